// The VORDA part of the exchange file: the form and the property (as every plan bound to
// the DORVO form writes them), then one ACTIVIDAD per calendar row (a harvest row writes
// its harvest and its reforestation) and the roads and log yards.
#include "tformvorda.h"

#include "chileantext.h"
#include "componentesformulario.h"
#include "connection.h"
#include "predio/nodospredioxml.h"
#include "xml/txml.h"

#include <QHash>

namespace {

using componentes::campo;
using componentes::texto;

// Writes the activities of the notice on the form's writer; the cursors it moves are put
// back when it goes away.
class ExportacionVorda
{
public:
    ExportacionVorda(TFormVORDA *form, TXML &xml)
        : x(xml)
        , form(form)
    {
    }

    void actividades()
    {
        Dataset *forestacion = tabla(QStringLiteral("for"));
        const Calendario cf(forestacion);
        const QStringList superficieYEstado{QStringLiteral("SUTI_CODIGO"), QStringLiteral("ESAC_CODIGO")};
        const Field *especie = campo(forestacion, QStringLiteral("esp"));
        const Field *densidad = campo(forestacion, QStringLiteral("den"));
        const Field *ano = campo(forestacion, QStringLiteral("ano"));
        const Field *sector = campo(forestacion, QStringLiteral("num_sec"));
        const Field *tipoSuelo = campo(forestacion, QStringLiteral("tip_sue"));
        componentes::paraCadaRegistro(forestacion, [&](int) {
            abrir(QStringLiteral("30"), superficieYEstado);
            x.Hijo(QStringLiteral("ESPECIE"), especie, tsmEspecieKELU);
            x.Hijo(QStringLiteral("DENSIDAD"), densidad);
            x.Hijo(QStringLiteral("ANO"), ano);
            x.Hijo(QStringLiteral("SUPERFICIE"), cf.superficie());
            x.Hijo(QStringLiteral("NRO_RESOLUCION"), cf.resolucion);
            x.Hijo(QStringLiteral("SECTOR"), sector);
            x.Hijo(QStringLiteral("RODAL"), cf.rodal);
            x.Hijo(QStringLiteral("TIPO_SUELO"), tipoSuelo);
            x.CerrarNodo();
        });

        // The harvest and then the reforestation of the same stand and surface.
        Dataset *cosecha = tabla(QStringLiteral("act"));
        const Calendario cc(cosecha);
        const Field *anoCorta = campo(cosecha, QStringLiteral("ano_cor"));
        const Field *anoReforestacion = campo(cosecha, QStringLiteral("ano_ref"));
        const Field *especieReforestacion = campo(cosecha, QStringLiteral("esp_ref"));
        const Field *densidadReforestacion = campo(cosecha, QStringLiteral("den_ref"));
        componentes::paraCadaRegistro(cosecha, [&](int) {
            abrir(QStringLiteral("70"));
            x.Hijo(QStringLiteral("ANO"), anoCorta);
            const Field *superficie = superficieYResolucion(cc, QStringLiteral("SUP_RODAL"), QStringLiteral("SUPERFICIE"));
            x.Hijo(QStringLiteral("RODAL"), cc.rodal);
            x.CerrarNodo();

            abrir(QStringLiteral("90"));
            x.Hijo(QStringLiteral("ANO"), anoReforestacion);
            x.Hijo(QStringLiteral("SUPERFICIE"), superficie);
            x.Hijo(QStringLiteral("SUP_RODAL"), superficie);
            x.Hijo(QStringLiteral("RODAL"), cc.rodal);
            x.Hijo(QStringLiteral("ESPECIE"), especieReforestacion, tsmEspecieKELU);
            x.Hijo(QStringLiteral("DENSIDAD"), densidadReforestacion);
            x.CerrarNodo();
        });

        // The activity's class and ordinal are the agency's, from the main database.
        Dataset *otras = tabla(QStringLiteral("otr"));
        const Calendario co(otras);
        const Field *tipo = campo(otras, QStringLiteral("tip_act"));
        const Field *anoOtra = campo(otras, QStringLiteral("ano"));
        componentes::paraCadaRegistro(otras, [&](int) {
            const ActividadPl &actividad = actividadPl(tipo ? tipo->Value() : QVariant());
            abrir(actividad.clase);
            x.Hijo(QStringLiteral("ANO"), anoOtra);
            x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), actividad.numero);
            superficieYResolucion(co, QStringLiteral("SUPERFICIE"), QStringLiteral("SUP_RODAL"));
            x.Hijo(QStringLiteral("RODAL"), co.rodal);
            x.CerrarNodo();
        });
    }

    // A row may hold a road, a log yard or both.
    void caminos()
    {
        Dataset *caminos = tabla(QStringLiteral("con"));
        const Field *camino = campo(caminos, QStringLiteral("cam_id"));
        const Field *largo = campo(caminos, QStringLiteral("cam_lar"));
        const Field *ancho = campo(caminos, QStringLiteral("cam_anc"));
        const Field *cancha = campo(caminos, QStringLiteral("can_id"));
        const Field *supCancha = campo(caminos, QStringLiteral("can_sup"));
        const Field *ano = campo(caminos, QStringLiteral("ano"));
        componentes::paraCadaRegistro(caminos, [&](int) {
            if (!texto(camino).isEmpty()) {
                x.AbrirNodo(QStringLiteral("CAMINO"));
                x.Hijo(QStringLiteral("IDENTIFICACION"), camino);
                x.Hijo(QStringLiteral("LONGITUD"), largo);
                x.Hijo(QStringLiteral("ANCHO"), ancho);
                x.Hijo(QStringLiteral("ANO"), ano);
                x.CerrarNodo();
            }
            if (!texto(cancha).isEmpty()) {
                x.AbrirNodo(QStringLiteral("CANCHA"));
                x.Hijo(QStringLiteral("IDENTIFICACION"), cancha);
                x.Hijo(QStringLiteral("SUPERFICIE"), supCancha);
                x.Hijo(QStringLiteral("ANO"), ano);
                x.CerrarNodo();
            }
        });
    }

private:
    // The fields a calendar's rows share: the stand, the surfaces and the resolution.
    struct Calendario
    {
        explicit Calendario(const Dataset *ds)
            : rodal(campo(ds, QStringLiteral("num")))
            , tecleada(campo(ds, QStringLiteral("sup")))
            , deKeluCampo(campo(ds, QStringLiteral("sup_look")))
            , resolucion(campo(ds, QStringLiteral("num_res")))
        {
        }
        // The surface looked up in the KELU plan when it has one, else the one typed (the
        // lookup is searched on every read: read once).
        bool deKelu() const
        {
            if (!deKeluCampo)
                return false;
            const QVariant v = deKeluCampo->Value();
            if (v.isNull())
                return false;
            const double sup = v.typeId() == QMetaType::QString ? ChileanText::toDouble(v.toString()).value_or(0) : v.toDouble();
            return sup > 0;
        }
        const Field *superficie() const { return deKelu() ? deKeluCampo : tecleada; }

        const Field *rodal;
        const Field *tecleada;
        const Field *deKeluCampo;
        const Field *resolucion;
    };

    static const QStringList &estadoYSuperficie()
    {
        static const QStringList codigos{QStringLiteral("ESAC_CODIGO"), QStringLiteral("SUTI_CODIGO")};
        return codigos;
    }

    // An activity class of the main database: its class code and ordinal as written.
    struct ActividadPl
    {
        QString clase;
        QString numero;
    };

    Dataset *tabla(const QString &sufijo) { return cursores(componentes::tabla(form, sufijo)); }

    // ACTIVIDAD with its running number and fixed codes; the forestation names the
    // surface type before the state, the other calendars after it.
    void abrir(const QString &tipo, const QStringList &codigos = estadoYSuperficie())
    {
        x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
        x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
        for (const QString &c : codigos)
            x.Hijo(c, QStringLiteral("1"));
        x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), tipo);
    }

    // The surface twice (tags in the calendar's order); a typed surface names the
    // resolution it comes under, one from the plan does not.
    // Returns the surface written.
    const Field *superficieYResolucion(const Calendario &c, const QString &primera, const QString &segunda)
    {
        const bool deKelu = c.deKelu();
        const Field *superficie = deKelu ? c.deKeluCampo : c.tecleada;
        x.Hijo(primera, superficie);
        x.Hijo(segunda, superficie);
        if (!deKelu)
            x.Hijo(QStringLiteral("NRO_RESOLUCION"), c.resolucion);
        return superficie;
    }

    // Read once per activity type of the export: the rows name a handful of types.
    const ActividadPl &actividadPl(const QVariant &codigo)
    {
        static const ActividadPl kNinguna;
        if (codigo.isNull() || !form->ConexionBDPpal)
            return kNinguna;
        const QString clave = codigo.toString();
        if (const auto it = m_actividades.constFind(clave); it != m_actividades.cend())
            return *it;
        const QueryResult r = form->ConexionBDPpal->select(
            QStringLiteral("SELECT tiac_codigo, tiac_num FROM tipoactividad_pl WHERE tapl_codigo = ?"), {codigo});
        ActividadPl actividad;
        if (!r.rows.isEmpty()) {
            const QVariantList &fila = r.rows.first();
            actividad.clase = fila.value(0).isNull() ? QString() : fila.value(0).toString();
            actividad.numero = fila.value(1).isNull() ? QString() : fila.value(1).toString();
        }
        return *m_actividades.insert(clave, actividad);
    }

    TXML &x;
    TFormVORDA *form;
    componentes::CursoresGuardados cursores;
    QHash<QString, ActividadPl> m_actividades;
};

} // namespace

QByteArray TFormVORDA::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    if (!XML || !ppal || !ppal->Active())
        return {};
    XML->Limpiar();
    {
        ExportacionVorda exportacion(this, *XML);
        NodosPredioXML::Encabezado(*XML, this, ppal);
        exportacion.actividades();
        exportacion.caminos();
    }
    XML->CerrarNodo(); // PREDIO
    XML->CerrarNodo(); // FORMULARIO
    return XML->Texto();
}
