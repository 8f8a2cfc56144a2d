// The DALU part of the exchange file: the form, its signatory and the property with its
// own leaves and protection measures, then the climate, the stands with their diameter
// classes, the natural setting, the objectives with their activities and criteria, the
// non-silvicultural activities and the inventory of each stand. What belongs to the
// request (its type code, date, signatory, rolls, owners, coordinates) comes from the
// DORVO form of the document and is left out when there is none.
//
// Rows of different tables that belong together are paired by their keys (the stand's
// number, the climatic variable, the class bounds), never by their positions: the tables
// are sorted and edited apart.
#include "tformdalu.h"

#include "componentesformulario.h"
#include "connection.h"
#include "predio/nodospredioxml.h"
#include "util_bbdd.h"
#include "util_texto.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

namespace {

using componentes::campo;
using componentes::texto;

using hijosxml::columna;
using hijosxml::entradasDeLista;

// Writes the DALU part of the exchange file on the form's writer; one per PrepararXML.
// The cursors it moves are put back when it goes away.
class ExportacionDalu
{
public:
    // Passing each of these tables through tabla hands it to cursores before any export step
    // scrolls it, so the rows they are restored to are the ones the user left. The order of the
    // list is the order in which they are registered.
    ExportacionDalu(TFormDALU *form, TXML &xml, Dataset *ppal)
        : x(xml)
        , form(form)
        , ppal(ppal)
    {
        // Masters before their details: putting a stand back re-reads its stand table.
        for (const char *s : {"car", "tab_rod", "tab_rod_det", "est_var", "obj", "crit", "desc", "desc_det", "prescripcion",
                              "inventario", "inv_parcela", "parcela", "car_inv"})
            tabla(s);
    }

    // PREDIO's own leaves, after PRED_ESTADO.
    void hojasPredio(TXML &)
    {
        // The TXML argument from the header callback is not used. Every leaf goes through the
        // member writer x, the one the exporter was built with, and the values come from the main
        // dataset ppal.
        x.Hijo(QStringLiteral("CTAPF_CARACT_SUELO"), campo(ppal, QStringLiteral("car_sue")));
        x.Hijo(QStringLiteral("CTAPF_FACTOR_LIMITANTE"), campo(ppal, QStringLiteral("fac_lim")));
        x.Hijo(QStringLiteral("DESC_PROBLEMA_SANIDAD"), campo(ppal, QStringLiteral("des_pro_san")));
        // The sampling leaves come from the lookup combos' shown text, not from a stored key. A
        // combo that is not found gives an empty string.
        x.Hijo(QStringLiteral("TIPO_MUESTREO_GENERAL"), textoCombo("lcb_lumo_tip_mue"));
        x.Hijo(QStringLiteral("FORMA_PARCELAS_GENERAL"), textoCombo("lcb_lumo_form_parc"));
        // The plot sizes are read straight from the edit controls on the form, not from a dataset
        // field.
        x.Hijo(QStringLiteral("TAMANO_PARCELAS_GENERAL"), componentes::textoEdit(form, QStringLiteral("edt_lumo_tam_parc")));
        x.Hijo(QStringLiteral("TIPO_MUESTREO_REGEN"), textoCombo("lcb_reg_tip_mue"));
        x.Hijo(QStringLiteral("FORMA_PARCELAS_REGEN"), textoCombo("lcb_reg_form_parc"));
        x.Hijo(QStringLiteral("TAMANO_PARCELAS_REGEN"), componentes::textoEdit(form, QStringLiteral("edt_reg_tam_parc")));
    }

    // The protection measures, right after the owners.
    void proteccion(TXML &)
    {
        // The node opened here is closed before returning, so the writer's nesting is the same as
        // it was when the header called in.
        x.AbrirNodo(QStringLiteral("PROTECCION_RECURSO"));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_PREVENCION"), campo(ppal, QStringLiteral("mepr_plag")));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_CONTROL"), campo(ppal, QStringLiteral("meco_plag")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_PREVENCION"), campo(ppal, QStringLiteral("mepr_inc")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_CONTROL"), campo(ppal, QStringLiteral("meco_inc")));
        x.CerrarNodo();
    }

    // The cursores are passed along so that any table the shared climate writer moves is also put
    // back when the exporter goes away. The variable, estimate and unit are read from the fields
    // n, e and uni.
    void clima() { hijosxml::variablesClimaticas(x, form, cursores, QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("uni")); }

    // Each row of car produces one RODAL node. The other tables are matched to it by locating the
    // stand's num in them, never by row position, so a table without that stand leaves its leaves
    // out.
    void rodales()
    {
        Dataset *rodales = tabla("car");
        Dataset *cualitativa = tabla("des_cua");
        Dataset *muestreo = tabla("res_mue");
        Dataset *regeneracion = tabla("car_reg");
        Dataset *general = tabla("res_gral");
        Dataset *resumen = tabla("res_inv");
        Dataset *tablaRodal = tabla("tab_rod");
        // paraCadaRegistro walks every row of the stand table and gives a row index that these
        // lambdas ignore. Each body opens and closes exactly one node, so nesting stays balanced.
        componentes::paraCadaRegistro(rodales, [&](int) {
            const Field *num = campo(rodales, QStringLiteral("num"));
            const auto f = [rodales](const QString &n) { return campo(rodales, n); };
            x.AbrirNodo(QStringLiteral("RODAL"));
            // The stand's number is written twice, as CODIGO and as NUMERO.
            x.Hijo(QStringLiteral("CODIGO"), num);
            x.Hijo(QStringLiteral("NUMERO"), num);
            x.Hijo(QStringLiteral("SUPERFICIE"), f(QStringLiteral("sup")));
            x.Hijo(QStringLiteral("ALTURA_MEDIA"), f(QStringLiteral("altitud")));
            x.Hijo(QStringLiteral("EXPOSICION"), f(QStringLiteral("exp")));
            x.Hijo(QStringLiteral("PENDIENTE_MEDIA"), f(QStringLiteral("pen_pre")));
            x.Hijo(QStringLiteral("PENDIENTE"), f(QStringLiteral("pen_max")));
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), f(QStringLiteral("cap_uso")));
            x.Hijo(QStringLiteral("CARACT_SUELO_SERIE"), f(QStringLiteral("nom_ser")));
            x.Hijo(QStringLiteral("CARACT_SUELO_FORMULA"), f(QStringLiteral("for")));
            // When des_cua has no row for this stand, the forest type, species, health,
            // development and structure leaves are all omitted. A tip_for of 47 is written as
            // TIPO_FORESTAL 40 by the integer division, and a null tip_for writes no leaf.
            if (delRodal(cualitativa, num)) {
                // The agency codes the forest type by its tens.
                if (const Field *tipo = campo(cualitativa, QStringLiteral("tip_for")); tipo && !tipo->IsNull())
                    x.Hijo(QStringLiteral("TIPO_FORESTAL"), tipo->AsInteger() / 10 * 10);
                x.Hijo(QStringLiteral("ESPECIE"), campo(cualitativa, QStringLiteral("esp_dom")), tsmEspecie);
                x.Hijo(QStringLiteral("ESPECIE_ARBUSTIVA"), campo(cualitativa, QStringLiteral("esp_arb")), tsmEspecie);
                x.Hijo(QStringLiteral("ESTADO_SANITARIO"), campo(cualitativa, QStringLiteral("est_san")));
                x.Hijo(QStringLiteral("ESTADO_DESARROLLO"), campo(cualitativa, QStringLiteral("est_des")));
                x.Hijo(QStringLiteral("ESTRUCTURA"), campo(cualitativa, QStringLiteral("estr")));
            }
            if (delRodal(muestreo, num)) {
                // Static tables are built once on the first call. Their order is the order the
                // tags are written in, and each field is taken from the located row.
                static const std::pair<QString, QString> kMuestreo[] = {
                    {QStringLiteral("DENSIDAD"), QStringLiteral("num_arb_med")},
                    {QStringLiteral("AREA_BASAL"), QStringLiteral("are_bas_med")},
                    {QStringLiteral("DENSIDAD_DEVSTD"), QStringLiteral("num_arb_desv")},
                    {QStringLiteral("AREA_BASAL_DEVSTD"), QStringLiteral("are_bas_desv")},
                    {QStringLiteral("DENSIDAD_VAR"), QStringLiteral("num_arb_var")},
                    {QStringLiteral("AREA_BASAL_VAR"), QStringLiteral("are_bas_var")},
                    {QStringLiteral("DENSIDAD_COEF"), QStringLiteral("num_arb_coef")},
                    {QStringLiteral("AREA_BASAL_COEF"), QStringLiteral("are_bas_coef")},
                    {QStringLiteral("DENSIDAD_ERROR"), QStringLiteral("num_arb_err")},
                    {QStringLiteral("AREA_BASAL_ERROR"), QStringLiteral("area_bas_err")},
                    {QStringLiteral("NRO_UNIDAD_MUESTREO"), QStringLiteral("num_uni")},
                };
                // hijos writes each tag with the matching field of the res_mue row that delRodal
                // just located.
                hijos(muestreo, kMuestreo);
            }
            if (delRodal(regeneracion, num)) {
                static const std::pair<QString, QString> kRegeneracion[] = {
                    {QStringLiteral("ORIGEN"), QStringLiteral("origen")},
                    {QStringLiteral("FREC_MENOR_50"), QStringLiteral("men_50")},
                    {QStringLiteral("FREC_ENTRE_50_100"), QStringLiteral("f50_100")},
                    {QStringLiteral("FREC_ENTRE_100_200"), QStringLiteral("f100_200")},
                };
                hijos(regeneracion, kRegeneracion);
            }
            // The stand table follows the stand (a detail of it).
            const bool conTabla = tablaRodal && tablaRodal->Active() && !tablaRodal->IsEmpty();
            // tab_rod is not located by number because it follows the current stand as a detail.
            // An inactive or empty stand table drops both these species leaves and the stand's
            // CLASE_DIAMETRO nodes.
            if (conTabla) {
                x.Hijo(QStringLiteral("ESP1"), campo(tablaRodal, QStringLiteral("esp1")));
                x.Hijo(QStringLiteral("ESP2"), campo(tablaRodal, QStringLiteral("esp2")));
                x.Hijo(QStringLiteral("ESP3"), campo(tablaRodal, QStringLiteral("esp3")));
                x.Hijo(QStringLiteral("ESPO"), campo(tablaRodal, QStringLiteral("esps")), tsmEspecie);
            }
            // The gross volume of res_gral is written only when that table has a row for this
            // stand.
            if (delRodal(general, num))
                x.Hijo(QStringLiteral("VOLBRUTO"), campo(general, QStringLiteral("vol")));
            if (delRodal(resumen, num)) {
                static const std::pair<QString, QString> kResumen[] = {
                    {QStringLiteral("ESP1_DENSIDAD_TOTAL"), QStringLiteral("esp1_den")},
                    {QStringLiteral("ESP2_DENSIDAD_TOTAL"), QStringLiteral("esp2_den")},
                    {QStringLiteral("ESP3_DENSIDAD_TOTAL"), QStringLiteral("esp3_den")},
                    {QStringLiteral("ESPO_DENSIDAD_TOTAL"), QStringLiteral("otra_den")},
                    {QStringLiteral("ESP1_AREABASAL_TOTAL"), QStringLiteral("esp1_ab")},
                    {QStringLiteral("ESP2_AREABASAL_TOTAL"), QStringLiteral("esp2_ab")},
                    {QStringLiteral("ESP3_AREABASAL_TOTAL"), QStringLiteral("esp3_ab")},
                    {QStringLiteral("ESPO_AREABASAL_TOTAL"), QStringLiteral("otra_ab")},
                    {QStringLiteral("ESP1_VOLBRUTO_TOTAL"), QStringLiteral("esp1_vol")},
                    {QStringLiteral("ESP2_VOLBRUTO_TOTAL"), QStringLiteral("esp2_vol")},
                    {QStringLiteral("ESP3_VOLBRUTO_TOTAL"), QStringLiteral("esp3_vol")},
                    {QStringLiteral("ESPO_VOLBRUTO_TOTAL"), QStringLiteral("otra_vol")},
                };
                hijos(resumen, kResumen);
            }
            // The classes are written last and inside RODAL, so they nest under the stand, after
            // its summary leaves.
            if (conTabla)
                clasesDiametro();
            // This closes the RODAL opened at the top of this iteration. Every path through the
            // body reaches it.
            x.CerrarNodo();
        });
    }

    // Physiography to the restrictions.
    void medioNatural()
    {
        // Each natural-setting table is walked in full, one table after another, in this order:
        // physiography, hydrography, flora, fauna, fires, risks, restrictions.
        Dataset *fisiografia = tabla("fis");
        componentes::paraCadaRegistro(fisiografia, [&](int) {
            x.AbrirNodo(QStringLiteral("FISIOGRAFIA"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(fisiografia, QStringLiteral("num")));
            // TIPO_UNIDAD is written as the constant "1" for every physiographic unit.
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            // The grid column of dbgDALU_fis for for is passed along with the field to the writer.
            x.Hijo(QStringLiteral("FORMAS"), campo(fisiografia, QStringLiteral("for")),
                   columna(form, QStringLiteral("dbgDALU_fis"), QStringLiteral("for")));
            x.Hijo(QStringLiteral("POSICIONAMIENTO"), campo(fisiografia, QStringLiteral("pos")));
            x.CerrarNodo();
        });

        Dataset *hidrografia = tabla("hid");
        componentes::paraCadaRegistro(hidrografia, [&](int) {
            x.AbrirNodo(QStringLiteral("HIDROGRAFIA"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(hidrografia, QStringLiteral("num")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("MASAS"), campo(hidrografia, QStringLiteral("mas")),
                   columna(form, QStringLiteral("dbgDALU_hid"), QStringLiteral("mas")));
            x.Hijo(QStringLiteral("TEMPORALIDAD"), campo(hidrografia, QStringLiteral("tmp")));
            x.Hijo(QStringLiteral("DISTANCIA"), campo(hidrografia, QStringLiteral("dis")));
            x.Hijo(QStringLiteral("ANCHO_MAX"), campo(hidrografia, QStringLiteral("anc")));
            x.CerrarNodo();
        });

        Dataset *flora = tabla("flo");
        componentes::paraCadaRegistro(flora, [&](int) {
            x.AbrirNodo(QStringLiteral("FLORA"));
            x.Hijo(QStringLiteral("ESPECIE"), campo(flora, QStringLiteral("esp")));
            x.Hijo(QStringLiteral("CAT_CONSERVACION"), campo(flora, QStringLiteral("cat")));
            x.Hijo(QStringLiteral("DENSIDAD"), campo(flora, QStringLiteral("den")));
            // The stand list held in the flora row's rod field is written as RODAL entries inside
            // FLORA.
            entradasDeLista(x, QStringLiteral("RODAL"), campo(flora, QStringLiteral("rod")));
            x.CerrarNodo();
        });

        Dataset *fauna = tabla("fau");
        componentes::paraCadaRegistro(fauna, [&](int) {
            x.AbrirNodo(QStringLiteral("FAUNA"));
            // In FAUNA the conservation category comes before the species, the reverse of FLORA.
            x.Hijo(QStringLiteral("CAT_CONSERVACION"), campo(fauna, QStringLiteral("cat")));
            x.Hijo(QStringLiteral("ESPECIE"), campo(fauna, QStringLiteral("esp")));
            x.CerrarNodo();
        });

        Dataset *incendios = tabla("ocu_inc");
        componentes::paraCadaRegistro(incendios, [&](int) {
            // As a static local, the array is built once even though the lambda runs for every
            // fire row.
            static const std::pair<QString, QString> kIncendio[] = {
                {QStringLiteral("LUGAR"), QStringLiteral("lug")},
                {QStringLiteral("SUPERFICIE"), QStringLiteral("sup")},
                {QStringLiteral("ANO"), QStringLiteral("ano")},
                {QStringLiteral("CAUSA"), QStringLiteral("causa")},
                {QStringLiteral("ORIGEN"), QStringLiteral("origen")},
            };
            x.AbrirNodo(QStringLiteral("INCENDIO"));
            hijos(incendios, kIncendio);
            x.CerrarNodo();
        });

        Dataset *riesgos = tabla("mag_inc");
        componentes::paraCadaRegistro(riesgos, [&](int) {
            static const std::pair<QString, QString> kRiesgo[] = {
                {QStringLiteral("ZONA"), QStringLiteral("zona")},
                {QStringLiteral("MAGNITUD_RIESGO"), QStringLiteral("mag_rie")},
                {QStringLiteral("MAGNITUD_PELIGRO"), QStringLiteral("mag_pel")},
                {QStringLiteral("VALOR_DANO"), QStringLiteral("val")},
                {QStringLiteral("PRIORIDAD"), QStringLiteral("pri")},
            };
            x.AbrirNodo(QStringLiteral("RIESGO"));
            hijos(riesgos, kRiesgo);
            x.CerrarNodo();
        });

        Dataset *restricciones = tabla("rest");
        componentes::paraCadaRegistro(restricciones, [&](int) {
            static const std::pair<QString, QString> kRestriccion[] = {
                {QStringLiteral("UNIDAD"), QStringLiteral("num")},
                {QStringLiteral("TOPOGRAFIA"), QStringLiteral("topo")},
                {QStringLiteral("SUELO"), QStringLiteral("sue")},
                {QStringLiteral("FLORA"), QStringLiteral("flora")},
                {QStringLiteral("FAUNA"), QStringLiteral("fauna")},
                {QStringLiteral("PAISAJE"), QStringLiteral("pais")},
                {QStringLiteral("OTROS"), QStringLiteral("otros")},
            };
            x.AbrirNodo(QStringLiteral("RESTRICCION_BN"));
            hijos(restricciones, kRestriccion);
            x.CerrarNodo();
        });
    }

    // The objectives, each with its activities and then its criteria; the activities,
    // criteria, justification and prescriptions are details that follow the objective.
    void objetivos()
    {
        // The activities and the description are details that follow the current objective, so
        // they are walked without a key lookup each time the objective row changes.
        Dataset *objetivos = tabla("obj");
        Dataset *criterios = tabla("crit");
        Dataset *descripcion = tabla("desc");
        Dataset *actividades = tabla("desc_det");
        componentes::paraCadaRegistro(objetivos, [&](int) {
            const Field *rodales = campo(objetivos, QStringLiteral("num"));
            x.AbrirNodo(QStringLiteral("OBJETIVO_MANEJO"));
            x.Hijo(QStringLiteral("OBJETIVO"), campo(objetivos, QStringLiteral("obj")));
            x.Hijo(QStringLiteral("ESTRUCTURA"), campo(objetivos, QStringLiteral("estr")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(objetivos, QStringLiteral("sup")));
            entradasDeLista(x, QStringLiteral("RODAL"), rodales);
            // With an empty or inactive description table, PROGRAMA_OBS is left out.
            if (descripcion && descripcion->Active() && !descripcion->IsEmpty())
                x.Hijo(QStringLiteral("PROGRAMA_OBS"), campo(descripcion, QStringLiteral("jus")));
            // Each activity row becomes an ACTIVIDAD node nested inside the objective.
            componentes::paraCadaRegistro(actividades, [&](int) { actividad(actividades); });
            // OBJETIVO_MANEJO is closed before the criteria are written, so each
            // CRITERIO_TRATAMIENTO is a sibling that follows its objective, not a child of it.
            x.CerrarNodo();

            componentes::paraCadaRegistro(criterios, [&](int) {
                x.AbrirNodo(QStringLiteral("CRITERIO_TRATAMIENTO"));
                // The objective's stand list is repeated inside every criterion.
                entradasDeLista(x, QStringLiteral("RODAL"), rodales);
                x.Hijo(QStringLiteral("EDAD_DIAMETRO"), campo(criterios, QStringLiteral("edad")));
                x.Hijo(QStringLiteral("INCREMENTO"), campo(criterios, QStringLiteral("inc")));
                x.Hijo(QStringLiteral("VOLUMEN"), campo(criterios, QStringLiteral("vol")));
                x.Hijo(QStringLiteral("METODO_REGENERACION"), campo(criterios, QStringLiteral("met")));
                x.Hijo(QStringLiteral("ESPECIE"), campo(criterios, QStringLiteral("esp")), tsmEspecie);
                x.CerrarNodo();
            });
        });

        // The non-silvicultural activities are written once, after all objectives, and are not
        // tied to any objective.
        Dataset *noSilvicolas = tabla("act_nosil");
        componentes::paraCadaRegistro(noSilvicolas, [&](int) {
            x.AbrirNodo(QStringLiteral("NO_SILVICOLA"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), campo(noSilvicolas, QStringLiteral("act")));
            x.Hijo(QStringLiteral("TECNICA"), campo(noSilvicolas, QStringLiteral("car_tec")));
            x.CerrarNodo();
        });
    }

    // One study per stand, in stand order, with the stand's own inventory and sampling
    // results (found by the stand's number) and the codes stored for the sampling design.
    void inventario()
    {
        // The stands are walked again here, so each stand gets its ESTUDIO_PRENDIMIENTO after all
        // RODAL nodes.
        Dataset *rodales = tabla("car");
        Dataset *inventarios = tabla("inventario");
        Dataset *parcelas = tabla("inv_parcela");
        Dataset *arboles = tabla("parcela");
        Dataset *muestreo = tabla("res_mue");
        Dataset *caracteristicas = tabla("car_inv");
        // car_inv is checked once and never located, so every stand's study takes its design and
        // plot shape from the same current row of it.
        const bool conCaracteristicas = caracteristicas && caracteristicas->Active() && !caracteristicas->IsEmpty();
        componentes::paraCadaRegistro(rodales, [&](int) {
            const Field *num = campo(rodales, QStringLiteral("num"));
            // Locating the stand in inventario also moves its plots, which follow it as a detail
            // below.
            const bool conInventario = delRodal(inventarios, num);
            x.AbrirNodo(QStringLiteral("ESTUDIO_PRENDIMIENTO"));
            x.Hijo(QStringLiteral("UNIDAD"), num);
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            // Leaves from the two sources are interleaved in the order the tags must appear, so
            // the same check is repeated rather than grouped.
            if (conCaracteristicas)
                x.Hijo(QStringLiteral("DISENO_INVENTARIO"), campo(caracteristicas, QStringLiteral("lumo_tip_mue")));
            if (conInventario)
                x.Hijo(QStringLiteral("TIPO_PARCELA"), campo(inventarios, QStringLiteral("tip_parc")));
            if (conCaracteristicas)
                x.Hijo(QStringLiteral("FORMA_PARCELA"), campo(caracteristicas, QStringLiteral("lumo_form_parc")));
            if (conInventario) {
                x.Hijo(QStringLiteral("SUP_MEDIA"), campo(inventarios, QStringLiteral("mag")));
                x.Hijo(QStringLiteral("NRO_PARCELAS"), campo(inventarios, QStringLiteral("num_parc")));
                // The plots follow the inventory, the trees their plot.
                componentes::paraCadaRegistro(parcelas, [&](int) {
                    // One PARCELA is written per tree, not per plot, and the plot's id is repeated
                    // on each of its trees. A plot with no tree rows writes nothing.
                    componentes::paraCadaRegistro(arboles, [&](int) {
                        x.AbrirNodo(QStringLiteral("PARCELA"));
                        x.Hijo(QStringLiteral("NUMERO"), campo(parcelas, QStringLiteral("id_parc")));
                        x.Hijo(QStringLiteral("ESPECIE"), campo(arboles, QStringLiteral("esp")));
                        x.Hijo(QStringLiteral("DAP"), campo(arboles, QStringLiteral("dap")));
                        x.CerrarNodo();
                    });
                });
            }
            // res_mue is located again by the stand's number, independent of where the stand pass
            // left it.
            if (delRodal(muestreo, num)) {
                static const std::pair<QString, QString> kResultados[] = {
                    {QStringLiteral("MEDIA_MUESTREO"), QStringLiteral("num_arb_med")},
                    {QStringLiteral("DESV_STD"), QStringLiteral("num_arb_desv")},
                    {QStringLiteral("COEF_VAR"), QStringLiteral("num_arb_coef")},
                    {QStringLiteral("ERROR_MUESTREO"), QStringLiteral("num_arb_err")},
                };
                hijos(muestreo, kResultados);
            }
            // T_STUDENT is the constant "95" for every stand.
            x.Hijo(QStringLiteral("T_STUDENT"), QStringLiteral("95"));
            x.CerrarNodo();
        });
    }

private:
    // Every table read is put back where it stood.
    Dataset *tabla(const char *sufijo) { return cursores(componentes::tabla(form, QLatin1String(sufijo))); }

    // alDia wraps the combo before its text is read. An absent combo gives an empty QString rather
    // than failing.
    QString textoCombo(const char *nombre) const
    {
        const DBLookupComboBox *c = componentes::alDia(componentes::componente<DBLookupComboBox>(form, QLatin1String(nombre)));
        return c ? c->currentText() : QString();
    }

    // Puts `ds` on the row of the stand `num`; false when it has none.
    static bool delRodal(Dataset *ds, const Field *num)
    {
        // Every check runs before Locate, so a missing table, an inactive one, or a null number
        // returns false without touching the cursor. When it succeeds, ds is left on the matching
        // row of its num column.
        return ds && ds->Active() && num && !num->IsNull() && ds->Locate(QStringLiteral("num"), num->Value());
    }

    // N is deduced from the static array, so each list writes all of its pairs without a separate
    // count.
    template <std::size_t N>
    void hijos(const Dataset *ds, const std::pair<QString, QString> (&lista)[N])
    {
        // The tags come out in array order, each with the same-named field of the current row of
        // ds.
        for (const auto &[tag, nombre] : lista)
            x.Hijo(tag, campo(ds, nombre));
    }

    // One CLASE_DIAMETRO per row of the current stand table; the class's estimated
    // variables are the row with the same bounds, when there is one.
    void clasesDiametro()
    {
        // tab_rod_det follows the current stand table as a detail, while est_var is matched per
        // class by its bounds below.
        Dataset *clases = tabla("tab_rod_det");
        Dataset *estimadas = tabla("est_var");
        componentes::paraCadaRegistro(clases, [&](int) {
            const Field *menor = campo(clases, QStringLiteral("clas_men"));
            const Field *mayor = campo(clases, QStringLiteral("clas_may"));
            x.AbrirNodo(QStringLiteral("CLASE_DIAMETRO"));
            // The class label joins the bounds' texts with a hyphen: clas_men 10 and clas_may 20
            // give CLASE "10-20".
            x.Hijo(QStringLiteral("CLASE"), texto(menor) + QLatin1Char('-') + texto(mayor));
            static const std::pair<QString, QString> kClase[] = {
                {QStringLiteral("ESP1_DENSIDAD"), QStringLiteral("esp1_den")},
                {QStringLiteral("ESP1_AREABASAL"), QStringLiteral("esp1_area")},
                {QStringLiteral("ESP1_VOLBRUTO"), QStringLiteral("esp1_vol")},
                {QStringLiteral("ESP2_DENSIDAD"), QStringLiteral("esp2_den")},
                {QStringLiteral("ESP2_AREABASAL"), QStringLiteral("esp2_area")},
                {QStringLiteral("ESP2_VOLBRUTO"), QStringLiteral("esp2_vol")},
                {QStringLiteral("ESP3_DENSIDAD"), QStringLiteral("esp3_den")},
                {QStringLiteral("ESP3_AREABASAL"), QStringLiteral("esp3_area")},
                {QStringLiteral("ESP3_VOLBRUTO"), QStringLiteral("esp3_vol")},
                {QStringLiteral("ESPO_DENSIDAD"), QStringLiteral("otra_den")},
                {QStringLiteral("ESPO_AREABASAL"), QStringLiteral("otra_area")},
                {QStringLiteral("ESPO_VOLBRUTO"), QStringLiteral("otra_vol")},
            };
            hijos(clases, kClase);
            // The estimated row must match both bounds. If either bound is null, or est_var has no
            // such pair, the _FIN leaves are omitted and the class node still closes.
            if (menor && mayor && !menor->IsNull() && !mayor->IsNull() && estimadas && estimadas->Active()
                && estimadas->Locate(QStringLiteral("clas_men;clas_may"), {menor->Value(), mayor->Value()})) {
                static const std::pair<QString, QString> kFin[] = {
                    {QStringLiteral("ESP1_DENSIDAD_FIN"), QStringLiteral("esp1_den")},
                    {QStringLiteral("ESP1_AREABASAL_FIN"), QStringLiteral("esp1_ab")},
                    {QStringLiteral("ESP2_DENSIDAD_FIN"), QStringLiteral("esp2_den")},
                    {QStringLiteral("ESP2_AREABASAL_FIN"), QStringLiteral("esp2_ab")},
                    {QStringLiteral("ESP3_DENSIDAD_FIN"), QStringLiteral("esp3_den")},
                    {QStringLiteral("ESP3_AREABASAL_FIN"), QStringLiteral("esp3_ab")},
                    {QStringLiteral("ESPO_DENSIDAD_FIN"), QStringLiteral("otra_den")},
                    {QStringLiteral("ESPO_AREABASAL_FIN"), QStringLiteral("otra_ab")},
                };
                hijos(estimadas, kFin);
            }
            x.CerrarNodo();
        });
    }

    // The agency's class of a silvicultural activity (40 intermediate cut, 50 pruning, 80
    // regeneration cut, 90 reforestation, 130 establishing the regeneration); 0 unknown.
    int claseActividad(const Field *act) const
    {
        // No connection, a closed one, or an empty act field all return 0, which selects no
        // parameter table.
        if (!act || act->IsNull() || !form->ConexionBDPpal || !form->ConexionBDPpal->isOpen())
            return 0;
        // The activity value is bound to the placeholder rather than spliced into the SQL text.
        // Only the first row's first column is used.
        const QueryResult r = form->ConexionBDPpal->select(
            QStringLiteral("SELECT tiac_codigo FROM tipoactividad_bn WHERE tabn_codigo = ?"), {act->Value()});
        // No matching row gives 0. A value that does not convert to an integer also gives 0
        // through toInt.
        return r.rows.isEmpty() ? 0 : r.rows.first().value(0).toInt();
    }

    void actividad(Dataset *actividades)
    {
        const Field *id = campo(actividades, QStringLiteral("Id_desc_det"));
        x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
        // HijoSecuencia writes ACSO_NUMERO, and ESAC_CODIGO is the constant "1" for every
        // activity.
        x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
        x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
        x.Hijo(QStringLiteral("CONDICION_ESTIMADA"), campo(actividades, QStringLiteral("cond")));
        // The prescription follows its activity.
        if (Dataset *prescripcion = tabla("prescripcion"); prescripcion && prescripcion->Active() && !prescripcion->IsEmpty())
            x.Hijo(QStringLiteral("PRESCRIPCION"), campo(prescripcion, QStringLiteral("pres")));

        // An unknown class selects no table, so ACTIVIDAD then holds only its common leaves.
        const int clase = claseActividad(campo(actividades, QStringLiteral("act")));
        const char *sufijo = clase == 40 ? "cor_int" : clase == 50 ? "pod" : clase == 80 ? "cor_reg" : clase == 90 ? "reg_ref"
                                                                                                  : clase == 130 ? "est_reg" : nullptr;
        Dataset *ds = sufijo ? tabla(sufijo) : nullptr;
        // The class's table is located by the activity's Id_desc_det. A missing or null id, or no
        // matching row, writes no parameters.
        if (id && !id->IsNull() && ds && ds->Active() && ds->Locate(QStringLiteral("Id_desc_det"), id->Value()))
            parametros(clase, ds);
        x.CerrarNodo();
    }

    void parametros(int clase, const Dataset *ds)
    {
        const auto f = [ds](const QString &n) { return campo(ds, n); };
        // An intermediate cut whose tip_cor reads "10" is written as TIPO_ACTIVIDAD 60, otherwise
        // as 40. Every other class writes its own code, for example 50 for pruning.
        if (clase == 40)
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), texto(f(QStringLiteral("tip_cor"))) == QLatin1String("10") ? 60 : 40);
        else
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), clase);
        // SUTI_CODIGO is always 0.
        x.Hijo(QStringLiteral("SUTI_CODIGO"), 0);
        // Only the regeneration cut takes its species from esp_fav. All other classes use esp.
        x.Hijo(QStringLiteral("ESPECIE"), f(clase == 80 ? QStringLiteral("esp_fav") : QStringLiteral("esp")), tsmEspecie);
        switch (clase) {
        case 40:
            x.Hijo(QStringLiteral("DENSIDAD"), f(QStringLiteral("ant_den")));
            x.Hijo(QStringLiteral("AREA_BASAL"), f(QStringLiteral("ant_ab")));
            x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), f(QStringLiteral("num_raleo")));
            x.Hijo(QStringLiteral("PORC_ARBOLES_A"), f(QStringLiteral("res_den")));
            x.Hijo(QStringLiteral("PORC_AB_A"), f(QStringLiteral("res_ab")));
            x.Hijo(QStringLiteral("TIPO_CORTA"), f(QStringLiteral("tip_cor")));
            break;
        case 50:
            x.Hijo(QStringLiteral("DENSIDAD"), f(QStringLiteral("den_tot")));
            x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), f(QStringLiteral("num_poda")));
            x.Hijo(QStringLiteral("PORC_ARBOLES_A"), f(QStringLiteral("den_pod")));
            x.Hijo(QStringLiteral("ALTURA_PODA"), f(QStringLiteral("alt")));
            break;
        case 80:
            x.Hijo(QStringLiteral("DENSIDAD"), f(QStringLiteral("den_ant")));
            x.Hijo(QStringLiteral("AREA_BASAL"), f(QStringLiteral("ab_ant")));
            x.Hijo(QStringLiteral("PORC_ARBOLES_A"), f(QStringLiteral("den_res")));
            x.Hijo(QStringLiteral("PORC_AB_A"), f(QStringLiteral("ab_res")));
            // TIME_CODIGO is a fixed 7 for class 80 and a fixed 4 for class 90.
            x.Hijo(QStringLiteral("TIME_CODIGO"), 7);
            x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), f(QStringLiteral("met")), columna(form, QStringLiteral("dbgDALU_cor_reg"), QStringLiteral("met")));
            break;
        case 90:
            x.Hijo(QStringLiteral("DENSIDAD"), f(QStringLiteral("den")));
            x.Hijo(QStringLiteral("TIPO_PLANTA"), f(QStringLiteral("tip_planta")));
            x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), f(QStringLiteral("met")));
            x.Hijo(QStringLiteral("TIME_CODIGO"), 4);
            break;
        case 130:
            // Class 130 writes only the preparatory activity after the common leaves.
            x.Hijo(QStringLiteral("ACT_PREPARATORIA"), f(QStringLiteral("act")));
            break;
        }
    }

    // Declared first, cursores is destroyed last, after the other members. The restore of the
    // moved tables happens when the exporter leaves scope in ConstruirXML.
    componentes::CursoresGuardados cursores;
    // This is a reference to the form's writer, so the exporter must not outlive it.
    TXML &x;
    TFormDALU *form;
    Dataset *ppal;
};

} // namespace

// An empty QByteArray is returned when there is no writer or the main dataset is missing or
// inactive. Otherwise the writer is cleared, the whole document is written, and its text is
// returned.
QByteArray TFormDALU::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    if (!XML || !ppal || !ppal->Active())
        return {};
    // Clearing first keeps a repeated call from appending to an earlier document.
    XML->Limpiar();
    {
        // The inner block destroys the exporter, and with it restores the cursors, before the last
        // nodes are closed and the text is taken.
        ExportacionDalu exportacion(this, *XML, ppal);
        NodosPredioXML::Cabecera cabecera;
        cabecera.disposicion = NodosPredioXML::Cabecera::Disposicion::Dalu;
        // The callbacks capture exportacion by reference and are valid only while this block
        // lives.
        cabecera.predio = [&](TXML &x) { exportacion.hojasPredio(x); };
        cabecera.trasPropietarios = [&](TXML &x) { exportacion.proteccion(x); };
        // The header leaves PREDIO and FORMULARIO open, so the sections below nest inside them.
        // Its callbacks place the property's own leaves and the protection measures.
        NodosPredioXML::Encabezado(*XML, this, ppal, cabecera);
        // The section order is fixed: climate, stands, natural setting, objectives, then
        // inventory. The stand walk and the inventory walk each pass over car again.
        exportacion.clima();
        exportacion.rodales();
        exportacion.medioNatural();
        exportacion.objetivos();
        exportacion.inventario();
    }
    // These closes balance the nodes the header left open and must come after every section has
    // been written.
    XML->CerrarNodo(); // PREDIO
    XML->CerrarNodo(); // FORMULARIO
    // The text is taken only after every opened node has been closed.
    return XML->Texto();
}
