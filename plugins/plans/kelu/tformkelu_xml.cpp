// The KELU part of the exchange file: the form, its signatory and the property with its
// stands, sectors, diagnosis, management units and their activities, roads and
// protection measures. What belongs to the request (its type code, date, signatory,
// rolls, owners, coordinates) comes from the DORVO form of the document and is left out
// when there is none.
#include "tformkelu.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "util_texto.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

namespace {

using componentes::campo;
using componentes::texto;

using hijosxml::columna;
using hijosxml::entradasDeLista;
using hijosxml::unidadRodalOSector;

// Writes the KELU part of the exchange file on the form's writer; one per PrepararXML.
// The cursors it moves are put back when it goes away.
class ExportacionKelu
{
public:
    // The member list puts x first, but cursores is declared first, so it is built before ppal's
    // initializer calls it. Keep it declared above ppal. codPre is read once from the edt_cod_pre
    // edit and reused as PRED_CODIGO in every RODAL and SECTOR node.
    ExportacionKelu(TFormKELU *form, TXML &xml, Dataset *ppal)
        : x(xml)
        , form(form)
        , ppal(cursores(ppal))
        , codPre(componentes::textoEdit(form, QStringLiteral("edt_cod_pre")))
    {
    }

    // The stands and the forestable sectors.
    void rodalesYSectores()
    {
        // Fields are looked up once, before the loop, so each row only reads their values through
        // the same pointers.
        Dataset *rodales = cursores(componentes::tabla(form, QStringLiteral("desc")));
        const Field *rodal = campo(rodales, QStringLiteral("num"));
        const Field *supRodal = campo(rodales, QStringLiteral("sup"));
        const Field *anoPlantacion = campo(rodales, QStringLiteral("ano"));
        const Field *especie = campo(rodales, QStringLiteral("esp"));
        const Field *estadoSanitario = campo(rodales, QStringLiteral("est_san"));
        const Field *capRodal = campo(rodales, QStringLiteral("cap"));
        const Field *anoBonificacion = campo(rodales, QStringLiteral("ano_bon"));
        componentes::paraCadaRegistro(rodales, [&](int) {
            x.AbrirNodo(QStringLiteral("RODAL"));
            x.Hijo(QStringLiteral("PRED_CODIGO"), codPre);
            // CODIGO and NUMERO both carry the stand number, as they do for sectors below.
            x.Hijo(QStringLiteral("CODIGO"), rodal);
            x.Hijo(QStringLiteral("NUMERO"), rodal);
            x.Hijo(QStringLiteral("SUPERFICIE"), supRodal);
            x.Hijo(QStringLiteral("ANO_PLANTACION"), anoPlantacion);
            // The species goes out through tsmEspecieKELU rather than as the raw field, as the
            // activity species does later.
            x.Hijo(QStringLiteral("ESPECIE"), especie, tsmEspecieKELU);
            x.Hijo(QStringLiteral("ESTADO_SANITARIO"), estadoSanitario);
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), capRodal);
            x.Hijo(QStringLiteral("ANO_BONIFICACION"), anoBonificacion);
            x.CerrarNodo();
        });

        Dataset *sectores = cursores(componentes::tabla(form, QStringLiteral("det_sec")));
        const Field *sector = campo(sectores, QStringLiteral("num_sec"));
        const Field *supSector = campo(sectores, QStringLiteral("sup"));
        const Field *capSector = campo(sectores, QStringLiteral("cap"));
        const Field *resolucion = campo(sectores, QStringLiteral("num_res"));
        const Field *vegetacion = campo(sectores, QStringLiteral("tip_veg"));
        // The grid column is resolved once, outside the loop, and handed with the field to each
        // row's Hijo.
        const TColumnaXML columnaVegetacion = columna(form, QStringLiteral("dbgKELU_det_sec"), QStringLiteral("tip_veg"));
        componentes::paraCadaRegistro(sectores, [&](int) {
            x.AbrirNodo(QStringLiteral("SECTOR"));
            x.Hijo(QStringLiteral("CODIGO"), sector);
            x.Hijo(QStringLiteral("PRED_CODIGO"), codPre);
            x.Hijo(QStringLiteral("NUMERO"), sector);
            x.Hijo(QStringLiteral("SUPERFICIE"), supSector);
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), capSector);
            x.Hijo(QStringLiteral("NRO_RESOLUCION"), resolucion);
            x.Hijo(QStringLiteral("TIPO_VEGETACION"), vegetacion, columnaVegetacion);
            x.CerrarNodo();
        });
    }

    // Climate, physiography, hydrography, land use, fires, risk and restrictions.
    void diagnostico()
    {
        // This form passes n and e as the two field names; TISA passes coor_nte and coor_este for
        // the same helper.
        hijosxml::variablesClimaticas(x, form, cursores, QStringLiteral("n"), QStringLiteral("e"));

        Dataset *fisiografia = cursores(componentes::tabla(form, QStringLiteral("fis")));
        const Field *formas = campo(fisiografia, QStringLiteral("form"));
        const Field *pendiente = campo(fisiografia, QStringLiteral("pen"));
        const Field *altitud = campo(fisiografia, QStringLiteral("alt"));
        const Field *exposicion = campo(fisiografia, QStringLiteral("exp"));
        const Field *posicionamiento = campo(fisiografia, QStringLiteral("pos"));
        const TColumnaXML columnaFormas = columna(form, QStringLiteral("dbgKELU_fis"), QStringLiteral("form"));
        componentes::paraCadaRegistro(fisiografia, [&](int) {
            x.AbrirNodo(QStringLiteral("FISIOGRAFIA"));
            // The same helper fills the unit part of each MEDIDA_PROTECCION row in proteccion().
            unidadRodalOSector(x, fisiografia);
            x.Hijo(QStringLiteral("FORMAS"), formas, columnaFormas);
            x.Hijo(QStringLiteral("PENDIENTE"), pendiente);
            x.Hijo(QStringLiteral("ALTITUD"), altitud);
            x.Hijo(QStringLiteral("EXPOSICION"), exposicion);
            x.Hijo(QStringLiteral("POSICIONAMIENTO"), posicionamiento);
            x.CerrarNodo();
        });

        hijosxml::hidrografia(x, form, cursores);

        // USOSUELO is written from the main table through the dataset form of AbrirNodo. Its
        // children name fields of ppal by text, so a renamed column changes only these strings.
        x.AbrirNodo(QStringLiteral("USOSUELO"), ppal);
        x.HijoCampo(QStringLiteral("PLANTACIONES"), QStringLiteral("uso_rec_pla"));
        x.HijoCampo(QStringLiteral("BOSQUE_NATIVO"), QStringLiteral("uso_rec_bos"));
        x.HijoCampo(QStringLiteral("FORESTABLES"), QStringLiteral("sue_for"));
        x.HijoCampo(QStringLiteral("REFORESTABLES"), QStringLiteral("sue_ref"));
        x.CerrarNodo();

        Dataset *incendios = cursores(componentes::tabla(form, QStringLiteral("ocu_inc")));
        const Field *lugar = campo(incendios, QStringLiteral("lug"));
        const Field *rodalIncendio = campo(incendios, QStringLiteral("num"));
        const Field *supIncendio = campo(incendios, QStringLiteral("sup"));
        const Field *anoIncendio = campo(incendios, QStringLiteral("ano"));
        const Field *causa = campo(incendios, QStringLiteral("causa"));
        const Field *origen = campo(incendios, QStringLiteral("origen"));
        componentes::paraCadaRegistro(incendios, [&](int) {
            x.AbrirNodo(QStringLiteral("INCENDIO"));
            x.Hijo(QStringLiteral("LUGAR"), lugar);
            x.Hijo(QStringLiteral("UNIDAD"), rodalIncendio);
            // UNIDAD holds the row's num field, and the unit type is always written as the fixed
            // text 1. RESTRICCION does the same.
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("SUPERFICIE"), supIncendio);
            x.Hijo(QStringLiteral("ANO"), anoIncendio);
            x.Hijo(QStringLiteral("CAUSA"), causa);
            x.Hijo(QStringLiteral("ORIGEN"), origen);
            x.CerrarNodo();
        });

        // The if-initializer keeps the dataset in scope only for the test and the node. No RIESGO
        // node is written when the table is missing or closed.
        if (Dataset *riesgos = cursores(componentes::tabla(form, QStringLiteral("det_mag"))); riesgos && riesgos->Active()) {
            x.AbrirNodo(QStringLiteral("RIESGO"), riesgos);
            x.HijoCampo(QStringLiteral("ZONA"), QStringLiteral("zona"));
            x.HijoCampo(QStringLiteral("MAGNITUD_RIESGO"), QStringLiteral("mag_riesgo"));
            x.HijoCampo(QStringLiteral("MAGNITUD_PELIGRO"), QStringLiteral("mag_pel"));
            x.HijoCampo(QStringLiteral("PRIORIDAD"), QStringLiteral("prior"));
            x.CerrarNodo();
    }

    // Same guard as RIESGO. FLORA and FAUNA go out through tsmFlora and tsmFauna, not as raw
    // values.
    if (Dataset *restricciones = cursores(componentes::tabla(form, QStringLiteral("rest_var"))); restricciones && restricciones->Active()) {
        x.AbrirNodo(QStringLiteral("RESTRICCION"), restricciones);
        x.HijoCampo(QStringLiteral("UNIDAD"), QStringLiteral("num"));
        x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
        x.HijoCampo(QStringLiteral("TOPOGRAFIA"), QStringLiteral("top"));
        x.HijoCampo(QStringLiteral("FLORA"), QStringLiteral("esp_flora"), tsmFlora);
        x.HijoCampo(QStringLiteral("FAUNA"), QStringLiteral("esp_fauna"), tsmFauna);
        x.HijoCampo(QStringLiteral("SUELO"), QStringLiteral("suelo"));
        x.HijoCampo(QStringLiteral("RECURSO_HIDRICO"), QStringLiteral("rec_hid"));
        x.CerrarNodo();
    }
    }

    // The management units with their activities.
    void unidades()
    {
        // The management units; the activities of a unit are the detail rows the unit's
        // record shows, and each activity's parameters the rows of the table of its class,
        // each table grouped by activity once.
        Dataset *unidades = cursores(componentes::tabla(form, QStringLiteral("obj")));
        // The activity table is scanned in full once per unit and filtered by Id_obj, so the work
        // grows with units times activities.
        Dataset *actividades = cursores(componentes::tabla(form, QStringLiteral("desc_esq")));
        struct Parametros
        {
            const char *sufijo;
            int clase;
        };
        // Each suffix names a parameter table, and its number is written as TIPO_ACTIVIDAD and
        // picks the switch case in parametrosDeClase. The order here is the order in which an
        // activity's nodes come out: for, poda, ral, cor, ref.
        static const Parametros kParametros[] = {{"for", 30}, {"poda", 50}, {"ral", 60}, {"cor", 70}, {"ref", 90}};
        // A parameter table, its rows by activity and its fields, found once.
        struct TablaParametros
        {
            // deActividad is built here from the Id_desc field, so each table's rows are grouped
            // by activity once rather than rescanned per activity.
            TablaParametros(Dataset *ds, int clase)
                : ds(ds)
                , clase(clase)
                , deActividad(ds, QStringLiteral("Id_desc"))
            {
            }
            const Field *f(const char *nombre) const { return campo(ds, QString::fromLatin1(nombre)); }

            Dataset *ds;
            int clase;
            componentes::RegistrosPorClave deActividad;
            // These default initializers call f(), which reads ds. Members are initialized in
            // declaration order, so ds (and clase and deActividad) must stay declared above them.
            const Field *esp = f("esp"), *den = f("den"), *tipPlanta = f("tip_planta"), *met = f("met");
            const Field *numPoda = f("num_poda"), *arbPod = f("arb_pod"), *alt = f("alt");
            const Field *numRaleo = f("num_raleo"), *ab = f("ab"), *arbRal = f("arb_ral"), *abRal = f("ab_ral");
            const Field *arbCor = f("arb_cor"), *abCor = f("ab_cor");
        };
        std::vector<TablaParametros> tablasParametros;
        // Reserving room for the five tables means emplace_back never reallocates while the vector
        // is filled.
        tablasParametros.reserve(std::size(kParametros));
        for (const Parametros &p : kParametros)
            tablasParametros.emplace_back(cursores(componentes::tabla(form, QString::fromLatin1(p.sufijo))), p.clase);
        const TColumnaXML metodoCorta = columna(form, QStringLiteral("dbgKELU_cor"), QStringLiteral("met"));

        // Writes the children that differ by class. A clase outside the five cases writes nothing,
        // but every entry of kParametros has a case.
        const auto parametrosDeClase = [&](const TablaParametros &t) {
            switch (t.clase) {
            case 30:
                x.Hijo(QStringLiteral("DENSIDAD"), t.den);
                x.Hijo(QStringLiteral("TIPO_PLANTA"), t.tipPlanta);
                break;
            case 50:
                x.Hijo(QStringLiteral("DENSIDAD"), t.den);
                x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), t.numPoda);
                x.Hijo(QStringLiteral("PORC_ARBOLES_A"), t.arbPod);
                x.Hijo(QStringLiteral("ALTURA_PODA"), t.alt);
                break;
            case 60:
                x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), t.numRaleo);
                x.Hijo(QStringLiteral("DENSIDAD"), t.den);
                x.Hijo(QStringLiteral("AREA_BASAL"), t.ab);
                x.Hijo(QStringLiteral("PORC_ARBOLES_A"), t.arbRal);
                x.Hijo(QStringLiteral("PORC_AB_A"), t.abRal);
                break;
            case 70:
                x.Hijo(QStringLiteral("DENSIDAD"), t.den);
                x.Hijo(QStringLiteral("TIME_CODIGO"), 7);
                // Only class 70 passes the dbgKELU_cor column with met. Class 90 writes its met
                // field without a column.
                x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), t.met, metodoCorta);
                x.Hijo(QStringLiteral("PORC_ARBOLES_A"), t.arbCor);
                x.Hijo(QStringLiteral("PORC_AB_A"), t.abCor);
                break;
            case 90:
                x.Hijo(QStringLiteral("TIME_CODIGO"), 4);
                x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), t.met);
                x.Hijo(QStringLiteral("DENSIDAD"), t.den);
                x.Hijo(QStringLiteral("TIPO_PLANTA"), t.tipPlanta);
                break;
            }
        };

        const Field *objetivo = campo(unidades, QStringLiteral("obj"));
        const Field *nombreUnidad = campo(unidades, QStringLiteral("unidad"));
        const Field *supTot = campo(unidades, QStringLiteral("sup_tot"));
        const Field *rodalesUnidad = campo(unidades, QStringLiteral("num"));
        const Field *sectoresUnidad = campo(unidades, QStringLiteral("num_sec"));
        // Id_obj on the unit and Id_obj on desc_esq are the link between a unit and its
        // activities.
        const Field *unidad = campo(unidades, QStringLiteral("Id_obj"));
        const Field *deUnidad = campo(actividades, QStringLiteral("Id_obj"));
        const Field *id = campo(actividades, QStringLiteral("Id_desc"));
        const Field *edad = campo(actividades, QStringLiteral("edad"));
        const Field *prescripcion = campo(actividades, QStringLiteral("pres"));
        componentes::paraCadaRegistro(unidades, [&](int) {
            x.AbrirNodo(QStringLiteral("OBJETIVO_MANEJO"));
            x.Hijo(QStringLiteral("OBJETIVO"), objetivo);
            x.Hijo(QStringLiteral("UNIDAD"), nombreUnidad);
            x.Hijo(QStringLiteral("SUPERFICIE"), supTot);
            // The unit's stands and sectors come from its num and num_sec list fields, written as
            // RODAL and SECTOR entries by the shared helper.
            entradasDeLista(x, QStringLiteral("RODAL"), rodalesUnidad);
            entradasDeLista(x, QStringLiteral("SECTOR"), sectoresUnidad);
            // Read once per unit. When the field is missing the value is null, and the guard below
            // skips every activity of that unit.
            const QVariant idObj = unidad ? unidad->Value() : QVariant();
            componentes::paraCadaRegistro(actividades, [&](int) {
                // Activities of other units are skipped, as are all activities when either link
                // field is missing.
                if (!deUnidad || !id || idObj.isNull() || deUnidad->Value() != idObj)
                    return;
                // Id_desc of the activity row is the key into each parameter table's grouping.
                const QVariant idDesc = id->Value();
                for (const TablaParametros &t : tablasParametros) {
                    // One ACTIVIDAD is written per parameter row of this activity, table by table.
                    // For example, an activity with one poda row and two ral rows gives three
                    // nodes: the poda one, then the two ral ones. An activity with no parameter
                    // rows gives none.
                    t.deActividad.paraCada(idDesc, [&](int) {
                        x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
                        // ACSO_NUMERO comes from the writer's sequence, not from any row.
                        x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
                        x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
                        x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), t.clase);
                        // EDAD and PRESCRIPCION come from the desc_esq row of the outer loop;
                        // ESPECIE and the class children come from the parameter table t.
                        x.Hijo(QStringLiteral("EDAD"), edad);
                        x.Hijo(QStringLiteral("PRESCRIPCION"), prescripcion);
                        x.Hijo(QStringLiteral("SUTI_CODIGO"), 1);
                        x.Hijo(QStringLiteral("ESPECIE"), t.esp, tsmEspecieKELU);
                        parametrosDeClase(t);
                        x.CerrarNodo();
                    });
                }
            });
            // Closes OBJETIVO_MANEJO only after all of the unit's activities, so they nest inside
            // it.
            x.CerrarNodo();
        });
    }

    // Roads and log yards.
    void caminos()
    {
        // A row may hold a road, a log yard or both.
        Dataset *caminos = cursores(componentes::tabla(form, QStringLiteral("plan_cam")));
        // Both technical descriptions come from the main table, so every CAMINO carries the same
        // text, and every CANCHA likewise.
        const Field *descCaminos = campo(ppal, QStringLiteral("desc_tec_cam"));
        const Field *descCanchas = campo(ppal, QStringLiteral("desc_tec_can"));
        const Field *camino = campo(caminos, QStringLiteral("cam_id"));
        const Field *numCamino = campo(caminos, QStringLiteral("num_cam"));
        const Field *longitud = campo(caminos, QStringLiteral("long"));
        const Field *ancho = campo(caminos, QStringLiteral("ancho"));
        const Field *cancha = campo(caminos, QStringLiteral("can_id"));
        const Field *numCancha = campo(caminos, QStringLiteral("num_can"));
        const Field *supCancha = campo(caminos, QStringLiteral("sup"));
        componentes::paraCadaRegistro(caminos, [&](int) {
            // A row gives zero, one or two nodes. A row with only can_id filled gives a CANCHA and
            // no CAMINO; a row with both gives a CAMINO then a CANCHA.
            if (!texto(camino).isEmpty()) {
                x.AbrirNodo(QStringLiteral("CAMINO"));
                x.Hijo(QStringLiteral("IDENTIFICACION"), camino);
                x.Hijo(QStringLiteral("NUMERO"), numCamino);
                x.Hijo(QStringLiteral("LONGITUD"), longitud);
                x.Hijo(QStringLiteral("ANCHO"), ancho);
                x.Hijo(QStringLiteral("DESCRIPCION_TECNICA"), descCaminos);
                x.CerrarNodo();
            }
            if (!texto(cancha).isEmpty()) {
                x.AbrirNodo(QStringLiteral("CANCHA"));
                x.Hijo(QStringLiteral("IDENTIFICACION"), cancha);
                x.Hijo(QStringLiteral("NUMERO"), numCancha);
                x.Hijo(QStringLiteral("SUPERFICIE"), supCancha);
                x.Hijo(QStringLiteral("DESCRIPCION_TECNICA"), descCanchas);
                x.CerrarNodo();
            }
        });
    }

    // The protection measures of the environment and of the forest.
    void proteccion()
    {
        Dataset *medidas = cursores(componentes::tabla(form, QStringLiteral("mepr")));
        const Field *tipoRestriccion = campo(medidas, QStringLiteral("tip_rest"));
        const Field *medida = campo(medidas, QStringLiteral("med_prot"));
        // MEPR_CODIGO is the record number the loop passes, so it follows the rows' order. TISA
        // writes the row's Id instead.
        componentes::paraCadaRegistro(medidas, [&](int recNo) {
            x.AbrirNodo(QStringLiteral("MEDIDA_PROTECCION"));
            unidadRodalOSector(x, medidas);
            x.Hijo(QStringLiteral("MEPR_CODIGO"), recNo);
            x.Hijo(QStringLiteral("TIPO_RESTRICCION"), tipoRestriccion);
            x.Hijo(QStringLiteral("DESCRIPCION"), medida);
            x.CerrarNodo();
        });

        // PROTECCION_RECURSO is always written. Its four texts are read from the form's memo
        // controls, not from a dataset.
        x.AbrirNodo(QStringLiteral("PROTECCION_RECURSO"));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_PREVENCION"), componentes::textoMemo(form, QStringLiteral("mem_mepr_plag")));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_CONTROL"), componentes::textoMemo(form, QStringLiteral("mem_meco_plag")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_PREVENCION"), componentes::textoMemo(form, QStringLiteral("mem_mepr_inc")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_CONTROL"), componentes::textoMemo(form, QStringLiteral("mem_meco_inc")));
        x.CerrarNodo();
    }

private:
    // Declared first so it exists before the constructor's ppal initializer uses it. The cursors
    // it moved are put back when the object goes away.
    componentes::CursoresGuardados cursores;
    TXML &x;
    TFormKELU *form;
    Dataset *ppal;
    QString codPre;
};

} // namespace

QByteArray TFormKELU::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    // With no writer or no open main table the result is an empty byte array, and the writer is
    // left untouched.
    if (!XML || !ppal || !ppal->Active())
        return {};
    // Clears whatever an earlier build left in the writer.
    XML->Limpiar();
    {
        // The inner block ends the exporter's life, putting back the cursors it moved, before the
        // closing nodes and the text are produced.
        ExportacionKelu exportacion(this, *XML, ppal);
        // Encabezado leaves the two nodes open that are closed after the block. The sections below
        // are written inside them in this fixed order, which is their order in the file.
        NodosPredioXML::Encabezado(*XML, this, ppal);
        exportacion.rodalesYSectores();
        exportacion.diagnostico();
        exportacion.unidades();
        exportacion.caminos();
        exportacion.proteccion();
    }
    XML->CerrarNodo(); // PREDIO
    XML->CerrarNodo(); // FORMULARIO
    return XML->Texto();
}
