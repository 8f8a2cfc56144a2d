// The generic form's part of the exchange file: the form with its signatory and the
// property of the document's DORVO form, the protection of the resource, the stands (not
// for burned forest, whose frame writes them), the climate with its sources, physiography,
// hydrography, flora and fauna, the activities numbered in one run, the protection
// measures and then what each frame section writes. Coded columns are found by field name,
// so columns a combination removes from a grid never shift a code.
#include "tformlumo.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "tframelumo.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

#include <functional>
#include <map>

namespace {

using componentes::campo;

// Writes the generic form's nodes under PREDIO on the form's writer; one per PrepararXML.
// The cursors it moves are put back when it goes away.
class ExportacionLumo
{
public:
    // Keeps a reference to the writer and a pointer to the form, owning neither, so the writer
    // must outlive this object; the cursor store starts empty and is filled by each table looked
    // up below and by the main table ConstruirXML registers.
    ExportacionLumo(TFormLUMO *form, TXML &xml)
        : x(xml)
        , form(form)
    {
    }

    // One PROTECCION_RECURSO node with four memo texts, plague and fire prevention and control,
    // read from the form's memo components by name, so no dataset or cursor is involved.
    void proteccionRecurso()
    {
        x.AbrirNodo(QStringLiteral("PROTECCION_RECURSO"));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_PREVENCION"), componentes::textoMemo(form, QStringLiteral("mem_mepr_plag")));
        x.Hijo(QStringLiteral("PLAGA_MEDIDA_CONTROL"), componentes::textoMemo(form, QStringLiteral("mem_meco_plag")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_PREVENCION"), componentes::textoMemo(form, QStringLiteral("mem_mepr_inc")));
        x.Hijo(QStringLiteral("INCENDIO_MEDIDA_CONTROL"), componentes::textoMemo(form, QStringLiteral("mem_meco_inc")));
        x.CerrarNodo();
    }

    // One RODAL per row of the table with suffix car; CODIGO and NUMERO both carry the row's num
    // field, and both species fields go through tsmEspecie rather than a grid column.
    void rodales()
    {
        Dataset *rodales = tabla(QStringLiteral("car"));
        // The grid whose columns decode the four coded stand fields; through codigo's cache each
        // is looked up once per export, however many stands there are.
        const QString g = QStringLiteral("dbgLumo_car2");
        porFila(QStringLiteral("RODAL"), rodales, [&] {
            valor(QStringLiteral("CODIGO"), rodales, QStringLiteral("num"));
            valor(QStringLiteral("NUMERO"), rodales, QStringLiteral("num"));
            valor(QStringLiteral("SUPERFICIE"), rodales, QStringLiteral("sup"));
            codigo(QStringLiteral("TIPO_FORESTAL"), rodales, g, QStringLiteral("tipo_for"));
            x.Hijo(QStringLiteral("ESPECIE"), campo(rodales, QStringLiteral("esp")), tsmEspecie);
            x.Hijo(QStringLiteral("ESPECIE_ARBUSTIVA"), campo(rodales, QStringLiteral("esp_arb")), tsmEspecie);
            valor(QStringLiteral("PENDIENTE_MEDIA"), rodales, QStringLiteral("pen"));
            valor(QStringLiteral("ANO_PLANTACION"), rodales, QStringLiteral("ano"));
            valor(QStringLiteral("DENSIDAD"), rodales, QStringLiteral("den"));
            codigo(QStringLiteral("ESTADO_DESARROLLO"), rodales, g, QStringLiteral("est_desa"));
            codigo(QStringLiteral("ESTADO_SANITARIO"), rodales, g, QStringLiteral("est_sani"));
            codigo(QStringLiteral("CLASE_CAP_USO"), rodales, g, QStringLiteral("cap_uso"));
            valor(QStringLiteral("ANO_BONIFICACION"), rodales, QStringLiteral("ano_bonif"));
            valor(QStringLiteral("ALTURA_MEDIA"), rodales, QStringLiteral("altura"));
            valor(QStringLiteral("AREA_BASAL"), rodales, QStringLiteral("ab_total"));
            valor(QStringLiteral("DMC"), rodales, QStringLiteral("dmc"));
            valor(QStringLiteral("RANGO"), rodales, QStringLiteral("rango"));
            valor(QStringLiteral("DENSIDAD_LENGA"), rodales, QStringLiteral("den_ini_len"));
            valor(QStringLiteral("DENSIDAD_COIGUE"), rodales, QStringLiteral("den_ini_coi"));
            valor(QStringLiteral("DENSIDAD_TOTAL"), rodales, QStringLiteral("den_ini_tot"));
            valor(QStringLiteral("PORC_AB_A"), rodales, QStringLiteral("ab_porc"));
        });
    }

    // Writes the climate block, then one node per row of the physiography, hydrography, flora and
    // fauna tables, in that fixed order; every table is fetched through tabla, so the cursors the
    // walks move are in the store.
    void diagnostico()
    {
        // The climate block shares this export's cursor store and is given the field names and the
        // grid that decodes its coded column.
        hijosxml::variablesClimaticas(x, form, cursores, QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("uni"),
                                      QStringLiteral("dbgLumo_var_cli"), true);
        Dataset *fisiografia = tabla(QStringLiteral("fis"));
        porFila(QStringLiteral("FISIOGRAFIA"), fisiografia, [&] {
            // Each physiography node opens with UNIDAD from the row's num and a fixed TIPO_UNIDAD,
            // before its own fields.
            unidad(fisiografia);
            // Three coded fields share grid dbgLumo_fis; each of the three is looked up once and
            // its column reused for every later row.
            codigo(QStringLiteral("FORMAS"), fisiografia, QStringLiteral("dbgLumo_fis"), QStringLiteral("for"));
            valor(QStringLiteral("PENDIENTE_MEDIA"), fisiografia, QStringLiteral("pen"));
            valor(QStringLiteral("ALTURA_MEDIA"), fisiografia, QStringLiteral("alt"));
            codigo(QStringLiteral("EXPOSICION"), fisiografia, QStringLiteral("dbgLumo_fis"), QStringLiteral("exp"));
            codigo(QStringLiteral("POSICIONAMIENTO"), fisiografia, QStringLiteral("dbgLumo_fis"), QStringLiteral("pos"));
        });
        Dataset *hidrografia = tabla(QStringLiteral("hid"));
        porFila(QStringLiteral("HIDROGRAFIA"), hidrografia, [&] {
            unidad(hidrografia);
            codigo(QStringLiteral("MASAS"), hidrografia, QStringLiteral("dbgLumo_hid"), QStringLiteral("mas"));
            codigo(QStringLiteral("TEMPORALIDAD"), hidrografia, QStringLiteral("dbgLumo_hid"), QStringLiteral("tmp"));
            valor(QStringLiteral("DISTANCIA"), hidrografia, QStringLiteral("dis"));
            valor(QStringLiteral("ANCHO_MAX"), hidrografia, QStringLiteral("anc"));
        });
        // One FLORA per row, with that row's values and one RODAL per stand of its list.
        Dataset *flora = tabla(QStringLiteral("flo"));
        porFila(QStringLiteral("FLORA"), flora, [&] {
            valor(QStringLiteral("ESPECIE"), flora, QStringLiteral("esp"));
            valor(QStringLiteral("CAT_CONSERVACION"), flora, QStringLiteral("cat"));
            valor(QStringLiteral("DENSIDAD"), flora, QStringLiteral("den"));
            hijosxml::entradasDeLista(x, QStringLiteral("RODAL"), campo(flora, QStringLiteral("rod")));
        });
        Dataset *fauna = tabla(QStringLiteral("fau"));
        porFila(QStringLiteral("FAUNA"), fauna, [&] {
            codigo(QStringLiteral("ESPECIE"), fauna, QStringLiteral("dbgLumo_fau"), QStringLiteral("esp"));
            codigo(QStringLiteral("CAT_CONSERVACION"), fauna, QStringLiteral("dbgLumo_fau"), QStringLiteral("cat"));
        });
    }

    // The activities of every table in a fixed order, numbered in one run.
    void actividades()
    {
        actividad(QStringLiteral("for"), QStringLiteral("XX1"), [&](Dataset *d) {
            codigo(QStringLiteral("ESPECIE"), d, QStringLiteral("dbgLumo_for"), QStringLiteral("esp"));
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("den"));
            codigo(QStringLiteral("TEMPORALIDAD"), d, QStringLiteral("dbgLumo_for"), QStringLiteral("tipo_plan"));
            valor(QStringLiteral("ANO"), d, QStringLiteral("ano"));
        });
        actividad(QStringLiteral("pod"), QStringLiteral("50"), [&](Dataset *d) {
            codigo(QStringLiteral("ESPECIE"), d, QStringLiteral("dbgLumo_pod2"), QStringLiteral("esp"));
            valor(QStringLiteral("NRO_ACTIVIDAD"), d, QStringLiteral("num_poda"));
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("den_tot"));
            valor(QStringLiteral("PORC_ARBOLES_A"), d, QStringLiteral("porc_poda"));
            valor(QStringLiteral("ALTURA_PODA"), d, QStringLiteral("alt"));
            valor(QStringLiteral("ANO"), d, QStringLiteral("ano"));
        });
        // An empty type makes actividad take TIPO_ACTIVIDAD from each thinning row's tipo_raleo
        // field instead of a fixed string.
        actividad(QStringLiteral("raleo"), QString(), [&](Dataset *d) {
            valor(QStringLiteral("DAP"), d, QStringLiteral("dap"));
            valor(QStringLiteral("DENSIDAD_ANTES"), d, QStringLiteral("den_antes"));
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("den_despues"));
            valor(QStringLiteral("INTENSIDAD_RALEO"), d, QStringLiteral("inten"));
            valor(QStringLiteral("ANO"), d, QStringLiteral("ano"));
        });
        // The cut's type depends on the form's Tag: 31 gives 170 and any other value gives 70; the
        // same Tag 31 makes ConstruirXML skip the stands.
        actividad(QStringLiteral("corta"), form->Tag == 31 ? QStringLiteral("170") : QStringLiteral("70"), [&](Dataset *d) {
            valor(QStringLiteral("SECTOR"), d, QStringLiteral("sec"));
            valor(QStringLiteral("ANO"), d, QStringLiteral("ano"));
            codigo(QStringLiteral("METODO_ACTIVIDAD"), d, QStringLiteral("dbgLumo_corta"), QStringLiteral("met_cor"));
            valor(QStringLiteral("AREA_BASAL"), d, QStringLiteral("ab"));
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("arb"));
            valor(QStringLiteral("ALTURA_MEDIA"), d, QStringLiteral("alt"));
        });
        actividad(QStringLiteral("refor"), QStringLiteral("90"), [&](Dataset *d) {
            x.Hijo(QStringLiteral("ESPECIE"), campo(d, QStringLiteral("esp")), tsmEspecie);
            codigo(QStringLiteral("METODO_ACTIVIDAD"), d, QStringLiteral("dbgLumo_refor"), QStringLiteral("met"));
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("den"));
            codigo(QStringLiteral("TIPO_PLANTA"), d, QStringLiteral("dbgLumo_refor"), QStringLiteral("tip_planta"));
            valor(QStringLiteral("ANO"), d, QStringLiteral("ano"));
        });
        actividad(QStringLiteral("cor_int"), QStringLiteral("40"), [&](Dataset *d) {
            // The cut kind is the only coded field here; DENSIDAD and AREA_BASAL take the before
            // values, and the two PORC tags take the residual ones.
            codigo(QStringLiteral("TIPO_CORTA"), d, QStringLiteral("dbgLumo_cor_int"), QStringLiteral("tip_cor"));
            x.Hijo(QStringLiteral("ESPECIE"), campo(d, QStringLiteral("esp")), tsmEspecie);
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("ant_den"));
            valor(QStringLiteral("PORC_ARBOLES_A"), d, QStringLiteral("res_den"));
            valor(QStringLiteral("AREA_BASAL"), d, QStringLiteral("ant_ab"));
            valor(QStringLiteral("PORC_AB_A"), d, QStringLiteral("res_ab"));
        });
        actividad(QStringLiteral("cor_reg"), QStringLiteral("80"), [&](Dataset *d) {
            codigo(QStringLiteral("METODO_ACTIVIDAD"), d, QStringLiteral("dbgLumo_cor_reg"), QStringLiteral("met"));
            x.Hijo(QStringLiteral("ESPECIE"), campo(d, QStringLiteral("esp_fav")), tsmEspecie);
            valor(QStringLiteral("DENSIDAD"), d, QStringLiteral("den_ant"));
            valor(QStringLiteral("PORC_ARBOLES_A"), d, QStringLiteral("den_res"));
            valor(QStringLiteral("AREA_BASAL"), d, QStringLiteral("ab_ant"));
            valor(QStringLiteral("PORC_AB_A"), d, QStringLiteral("ab_res"));
        });
        // The species of a regeneration are picked by name, as those of a reforestation.
        actividad(QStringLiteral("regen"), QStringLiteral("XX4"), [&](Dataset *d) {
            x.Hijo(QStringLiteral("ESPECIE"), campo(d, QStringLiteral("esp")), tsmEspecie);
            valor(QStringLiteral("ACT_PREPARATORIA"), d, QStringLiteral("act"));
        });
    }

    // One MEDIDA_PROTECCION per row of the mepr table, all four fields written raw; DESCRIPCION
    // comes from the field trozel and UNIDAD from num.
    void medidas()
    {
        Dataset *medidas = tabla(QStringLiteral("mepr"));
        porFila(QStringLiteral("MEDIDA_PROTECCION"), medidas, [&] {
            valor(QStringLiteral("MEPR_CODIGO"), medidas, QStringLiteral("id"));
            valor(QStringLiteral("TIPO_RESTRICCION"), medidas, QStringLiteral("tipo_rest"));
            valor(QStringLiteral("DESCRIPCION"), medidas, QStringLiteral("trozel"));
            valor(QStringLiteral("UNIDAD"), medidas, QStringLiteral("num"));
        });
    }

    // Hands the writer to each qualifying page's frame in the order of visible_pages, so frame
    // sections come after everything written above.
    void marcos()
    {
        // std::as_const keeps the range-for from detaching the shared Qt container.
        for (const QString &pagina : std::as_const(form->visible_pages)) {
            // Only pages whose name contains DynaSheet are searched; a page without a widget of
            // that name, or without a TFrameLumo child, writes nothing.
            if (!pagina.contains(QLatin1String("DynaSheet")))
                continue;
            const QWidget *p = findComponent<QWidget>(form, pagina);
            if (TFrameLumo *marco = p ? p->findChild<TFrameLumo *>() : nullptr)
                marco->getXML(&x);
        }
    }

    // Public so that ConstruirXML can register the main table in the same store before the header
    // is written.
    componentes::CursoresGuardados cursores;

private:
    // Finds the form's table by suffix and registers it with the cursor store before any walk
    // moves it.
    Dataset *tabla(const QString &sufijo) { return cursores(componentes::tabla(form, sufijo)); }

    // A node per record of `ds`, written record by record.
    void porFila(const QString &nodo, Dataset *ds, const std::function<void()> &hijos)
    {
        // The record index is ignored; hijos runs with the cursor on the current record and must
        // close every node it opens, so each AbrirNodo here meets its own CerrarNodo.
        componentes::paraCadaRegistro(ds, [&](int) {
            x.AbrirNodo(nodo);
            hijos();
            x.CerrarNodo();
        });
    }

    // Each activity node starts with the same prefix in this order: running number, ESAC_CODIGO,
    // TIPO_ACTIVIDAD, SUTI_CODIGO, UNIDAD and TIPO_UNIDAD; only then does propios add the table's
    // own fields.
    void actividad(const QString &sufijo, const QString &tipo, const std::function<void(Dataset *)> &propios)
    {
        Dataset *ds = tabla(sufijo);
        porFila(QStringLiteral("ACTIVIDAD"), ds, [&] {
            // The number comes from the writer, not from the row, so it keeps counting across
            // tables: two forestation rows followed by one pruning row give the pruning row the
            // number after the second forestation row's.
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            if (tipo.isEmpty())
                valor(QStringLiteral("TIPO_ACTIVIDAD"), ds, QStringLiteral("tipo_raleo"));
            else
                x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), tipo);
            x.Hijo(QStringLiteral("SUTI_CODIGO"), 1);
            unidad(ds);
            propios(ds);
        });
    }

    // UNIDAD comes from the row's num field, the same field that numbers the stands and the
    // measures; TIPO_UNIDAD is always the string 1.
    void unidad(Dataset *ds)
    {
        valor(QStringLiteral("UNIDAD"), ds, QStringLiteral("num"));
        x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
    }

    // Writes the field's value as campo returns it, with no column lookup.
    void valor(const QString &tag, Dataset *ds, const QString &nombre) { x.Hijo(tag, campo(ds, nombre)); }

    // A coded field through the grid's column that shows it, found by the field's name;
    // each column is found once per export.
    void codigo(const QString &tag, Dataset *ds, const QString &grilla, const QString &nombre)
    {
        // The cache key is the pair of grid and field name: with ten stands, the four coded stand
        // fields cost four column lookups, not forty.
        auto columna = columnas.find({grilla, nombre});
        if (columna == columnas.end())
            columna = columnas.emplace(std::pair{grilla, nombre}, hijosxml::columna(form, grilla, nombre)).first;
        x.Hijo(tag, campo(ds, nombre), columna->second);
    }

    // Every node this class writes goes through this writer.
    TXML &x;
    TFormLUMO *form;
    // Coded columns by grid and field; a grid's columns do not change during an export.
    std::map<std::pair<QString, QString>, TColumnaXML> columnas;
};

} // namespace

// Returns an empty array when the form has no writer, no main table, or an inactive one; otherwise
// clears the writer, writes the header and every section, closes PREDIO and FORMULARIO and returns
// the text.
QByteArray TFormLUMO::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    if (!XML || !ppal || !ppal->Active())
        return {};
    XML->Limpiar();
    {
        // The inner scope ends the export object, putting its saved cursors back, before the
        // closing nodes and the text are produced.
        ExportacionLumo exportacion(this, *XML);
        // The main table is registered too, so its cursor is also put back.
        Dataset *principal = exportacion.cursores(ppal);
        NodosPredioXML::Cabecera cabecera;
        cabecera.disposicion = NodosPredioXML::Cabecera::Disposicion::Generico;
        // The header callbacks add the form-level SOLI_OBS, taken from the mem_obs memo, and a
        // fixed property-level TPRE_CODIGO of 2.
        cabecera.formulario = [this](TXML &x) { x.Hijo(QStringLiteral("SOLI_OBS"), componentes::textoMemo(this, QStringLiteral("mem_obs"))); };
        cabecera.predio = [](TXML &x) { x.Hijo(QStringLiteral("TPRE_CODIGO"), 2); };
        // Encabezado leaves FORMULARIO and PREDIO open; the two CerrarNodo calls after the scope
        // close them.
        NodosPredioXML::Encabezado(*XML, this, principal, cabecera);
        exportacion.proteccionRecurso();
        if (Tag != 31)
            exportacion.rodales();
        exportacion.diagnostico();
        exportacion.actividades();
        exportacion.medidas();
        exportacion.marcos();
    }
    XML->CerrarNodo(); // PREDIO
    XML->CerrarNodo(); // FORMULARIO
    return XML->Texto();
}
