// The PELTO part of the exchange file: the head of an accreditation bound to FERUN (its city
// as LUGAR, the treasury and the assignees), the resolutions, the stands with their species
// as codes, and per pruning and thinning row an activity 50 for the pruning and 60 for the
// thinning, each only for a year given, both with the stand's surface.
#include "tformpelto.h"

#include "acreditacionferun.h"
#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "util_texto.h"
#include "xml/txml.h"

namespace {

using componentes::campo;

bool anoDado(const Dataset *ds, const QString &nombre)
{
    const Field *f = campo(ds, nombre);
    return f && !f->IsNull() && f->AsInteger() > 0;
}

} // namespace

QByteArray TFormPELTO::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    Dataset *caracteristicas = tabla(QStringLiteral("car"));
    if (!XML || !ppal || !ppal->Active())
        return {};
    // Nothing to accredit; the form's own check keeps this text out of an exchange file.
    if (!caracteristicas || !caracteristicas->Active() || caracteristicas->IsEmpty())
        return QByteArrayLiteral("XML MALO");
    return NodosPredioXML::Exportacion(this, NodosPredioXML::CabeceraEstudio(true), [&](TXML &x, componentes::CursoresGuardados &cursores) {
        AcreditacionFerun::NodosBonificacion(x, this);
        AcreditacionFerun::Resoluciones(x, tabla(QStringLiteral("ant_res")));

        Dataset *rodales = cursores(tabla(QStringLiteral("ant_plan")));
        x.AbrirNodo(QStringLiteral("RODAL"), rodales);
        x.HijoCampo(QStringLiteral("CODIGO"), QStringLiteral("num"));
        x.HijoCampo(QStringLiteral("NUMERO"), QStringLiteral("num"));
        x.HijoCampo(QStringLiteral("ANO_PLANTACION"), QStringLiteral("ano"));
        x.HijoCampo(QStringLiteral("SUPERFICIE"), QStringLiteral("sup"));
        x.HijoCampo(QStringLiteral("ESPECIE"), QStringLiteral("esp"), tsmEspecieKELU);
        x.HijoCampo(QStringLiteral("AREA_BASAL"), QStringLiteral("ab"));
        x.HijoCampo(QStringLiteral("DENSIDAD"), QStringLiteral("den"));
        x.CerrarNodo();

        Dataset *car = cursores(caracteristicas);
        const Field *superficieRodal = campo(car, QStringLiteral("sup_pod_look"));
        componentes::paraCadaRegistro(car, [&](int) {
            // The stand's surface is looked up once per row: writing the lookup field itself
            // would look it up again on every read, for each of the two activities.
            const QString superficie = superficieRodal ? Mayusculas(superficieRodal->AsString()) : QString();
            const auto actividad = [&](const QString &tipo, const QString &ano, const QList<std::pair<QString, QString>> &propios) {
                x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
                x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), tipo);
                x.Hijo(QStringLiteral("UNIDAD"), campo(car, QStringLiteral("num")));
                x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
                x.Hijo(QStringLiteral("ANO"), campo(car, ano));
                // The stand's surface for both activities.
                if (!superficie.isEmpty())
                    x.Hijo(QStringLiteral("SUPERFICIE"), superficie);
                for (const auto &[tag, nombre] : propios)
                    x.Hijo(tag, campo(car, nombre));
                x.CerrarNodo();
            };
            static const QList<std::pair<QString, QString>> kPoda = {{QStringLiteral("CANTIDAD"), QStringLiteral("num_arb_pod")},
                                                                     {QStringLiteral("ALTURA_PODA"), QStringLiteral("alt_pod")}};
            static const QList<std::pair<QString, QString>> kRaleo = {{QStringLiteral("DENSIDAD"), QStringLiteral("num_arb_ral")},
                                                                      {QStringLiteral("AREA_BASAL"), QStringLiteral("area_ral")}};
            const QString anoPoda = QStringLiteral("ano_pod");
            const QString anoRaleo = QStringLiteral("ano_ral");
            if (anoDado(car, anoPoda))
                actividad(QStringLiteral("50"), anoPoda, kPoda);
            if (anoDado(car, anoRaleo))
                actividad(QStringLiteral("60"), anoRaleo, kRaleo);
        });
    });
}
