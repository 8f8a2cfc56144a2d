// The JOREV part of the exchange file: the head of a form bound to DORVO, then per area its
// data and, for each soil-fragility row of the area, that row's variables; the
// observations; the water resources.
#include "tformjorev.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

#include <optional>
#include <vector>

namespace {

using componentes::campo;

// The agency's variable codes of a fragility row, by field; the risks (ries_*) go as the
// texts their grid columns show.
const QList<std::pair<const char *, const char *>> kVariables = {
    {"73", "pend"}, {"74", "text"}, {"75", "prof"}, {"76", "pedr"},
    {"77", "rocos"}, {"78", "ries_des"}, {"79", "ries_eros"}, {"94", "estr"},
};

// A VARIABLE node: its code, and its quantity unless `cantidad` leaves it out.
void variable(TXML &x, const QString &codigo, const std::function<void()> &cantidad)
{
    x.AbrirNodo(QStringLiteral("VARIABLE"));
    x.Hijo(QStringLiteral("VARIABLES"), codigo);
    cantidad();
    x.CerrarNodo();
}

} // namespace

QByteArray TFormJOREV::ConstruirXML()
{
    return NodosPredioXML::Exportacion(this, NodosPredioXML::CabeceraEstudio(), [&](TXML &x, componentes::CursoresGuardados &cursores) {
        Dataset *areas = cursores(tabla(QStringLiteral("car")));
        Dataset *suelos = cursores(tabla(QStringLiteral("ant_frag_suelo")));
        const QString grillaSuelos = QStringLiteral("dbgJOREV_ant_frag_suelo");
        const componentes::RegistrosPorClave suelosDe(suelos, QStringLiteral("num_area"));
        const Field *areaSuelo = campo(suelos, QStringLiteral("num_area"));
        const Field *superficieSuelo = campo(suelos, QStringLiteral("sup_look"));
        // Each variable's field and, for a risk, the grid column whose list gives its text.
        struct Variable
        {
            QString codigo;
            const Field *campo;
            std::optional<TColumnaXML> riesgo;
        };
        std::vector<Variable> variables;
        const DBGrid *grilla = componentes::grilla(this, grillaSuelos);
        for (const auto &[codigo, nombre] : kVariables) {
            const Field *f = campo(suelos, QLatin1String(nombre));
            std::optional<TColumnaXML> riesgo;
            if (f && f->FieldName().startsWith(QLatin1String("ries_")))
                riesgo = TColumnaXML(grilla ? grilla->ColumnByFieldName(f->FieldName()) : nullptr);
            variables.push_back({QLatin1String(codigo), f, riesgo});
        }
        componentes::paraCadaRegistro(areas, [&](int) {
            const Field *num = campo(areas, QStringLiteral("num_area"));
            x.AbrirNodo(QStringLiteral("AREA"));
            x.Hijo(QStringLiteral("CODIGO"), num);
            x.Hijo(QStringLiteral("NUMERO"), num);
            x.Hijo(QStringLiteral("TIAR_CODIGO"), QStringLiteral("2"));
            x.Hijo(QStringLiteral("CLASE_CAP_USO_SII"), campo(areas, QStringLiteral("cap_sii")));
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), campo(areas, QStringLiteral("cap_et")));
            x.Hijo(QStringLiteral("CONDICION_PROTECCION"), campo(areas, QStringLiteral("cond")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(areas, QStringLiteral("sup")));
            x.Hijo(QStringLiteral("TIPO_BOSQUE"), campo(areas, QStringLiteral("tip_bos")));
            suelosDe.paraCada(num ? num->Value() : QVariant(), [&](int) {
                x.Hijo(QStringLiteral("NUMERO"), areaSuelo);
                // The area's surface is looked up once: writing the lookup field itself would
                // look it up again on every read.
                if (const QString sup = superficieSuelo ? Mayusculas(superficieSuelo->AsString()) : QString(); !sup.isEmpty())
                    x.Hijo(QStringLiteral("SUPERFICIE"), sup);
                for (const Variable &v : variables) {
                    variable(x, v.codigo, [&] {
                        // A risk code its list does not hold writes no quantity.
                        QString texto;
                        if (v.riesgo && !v.campo->IsNull())
                            v.riesgo->TextoDeClave(v.campo->AsString(), texto);
                        if (v.riesgo)
                            x.Hijo(QStringLiteral("CANTIDAD"), Mayusculas(texto));
                        else
                            x.Hijo(QStringLiteral("CANTIDAD"), v.campo);
                    });
                }
            });
            x.CerrarNodo();
        });
        x.Hijo(QStringLiteral("AREA_OBS"), componentes::textoMemo(this, QStringLiteral("mem_obs")));
        x.Hijo(QStringLiteral("SUELOS_OBS"), componentes::textoMemo(this, QStringLiteral("mem_obs2")));

        Dataset *aguas = cursores(tabla(QStringLiteral("ant_rec_hid")));
        const TColumnaXML columnaMasas = hijosxml::columna(this, QStringLiteral("dbgJOREV_ant_rec_hid"), QStringLiteral("curso"));
        componentes::paraCadaRegistro(aguas, [&](int) {
            x.AbrirNodo(QStringLiteral("HIDROGRAFIA"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(aguas, QStringLiteral("num_area")));
            x.Hijo(QStringLiteral("MASAS"), campo(aguas, QStringLiteral("curso")), columnaMasas);
            x.Hijo(QStringLiteral("NOMBRE_MASAS"), campo(aguas, QStringLiteral("nom_curso")));
            x.Hijo(QStringLiteral("TEMPORALIDAD"), campo(aguas, QStringLiteral("temp")));
            x.Hijo(QStringLiteral("ANCHO_MAX"), campo(aguas, QStringLiteral("ancho_max")));
            x.Hijo(QStringLiteral("ANCHO_FAJA_PROTECCION"), campo(aguas, QStringLiteral("ancho_faja")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(aguas, QStringLiteral("sup_look")));
            x.CerrarNodo();
        });
        x.Hijo(QStringLiteral("HIDROGRAFIA_OBS"), componentes::textoMemo(this, QStringLiteral("mem_obs3")));
    });
}
