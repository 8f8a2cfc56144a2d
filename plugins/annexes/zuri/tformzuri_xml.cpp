// The ZURI part of the exchange file: the head of an accreditation bound to FERUN with the
// forestation's observations, the treasury and the assignees; the resolutions and stands;
// per stand its soil-recovery (10) and dune (20) works with their work, the forestation
// (30); and per stand its establishment study: plots, samples, statistics and results,
// each table's row found by the stand's number.
#include "tformzuri.h"

#include "acreditacionferun.h"
#include "componentesformulario.h"
#include "dbdateedit.h"
#include "predio/nodospredioxml.h"
#include "xml/txml.h"

#include <memory>

namespace {

using componentes::campo;

// The confidence level the template's code for Student's t stands for; empty otherwise.
QString confianza(const Field *tStud)
{
    // A missing field and a null value both give an empty text instead of a level.
    if (!tStud || tStud->IsNull())
        return {};
    // The stored code is read as an integer, and only three codes are recognised. A stored 196
    // gives "95" and 258 gives "99"; any other value, such as 195, falls to the default and gives
    // an empty text.
    switch (tStud->AsInteger()) {
    case 164:
        return QStringLiteral("90");
    case 196:
        return QStringLiteral("95");
    case 258:
        return QStringLiteral("99");
    default:
        return {};
    }
}

} // namespace

// The study header comes from NodosPredioXML, and its property part is replaced by the forestation
// observations memo. The body then writes its parts in a fixed order: bonus nodes, resolutions,
// stands, works, forestation and the establishment study.
QByteArray TFormZURI::ConstruirXML()
{
    NodosPredioXML::Cabecera cabecera = NodosPredioXML::CabeceraEstudio();
    // The property hook writes only the memo's text as ACRED_ACT_FOR_OBS.
    cabecera.predio = [this](TXML &xml) {
        xml.Hijo(QStringLiteral("ACRED_ACT_FOR_OBS"), componentes::textoMemo(this, QStringLiteral("mem_act_for_obs")));
    };
    // Each table the body walks is first handed to cursores, and the dataset it returns is the one
    // used. The plot-size and sample copies below are read without it.
    return NodosPredioXML::Exportacion(this, cabecera, [&](TXML &x, componentes::CursoresGuardados &cursores) {
        AcreditacionFerun::NodosBonificacion(x, this);
        AcreditacionFerun::Resoluciones(x, tabla(QStringLiteral("adtZURI_ant_resol")));

        Dataset *rodales = cursores(tabla(QStringLiteral("adtZURI_sec_for")));
        // The stand dataset is given to AbrirNodo, and the HijoCampo calls that follow name its
        // fields, so each child takes its value from that dataset.
        x.AbrirNodo(QStringLiteral("RODAL"), rodales);
        x.HijoCampo(QStringLiteral("SECTOR"), QStringLiteral("num_sec"));
        // NUMERO and CODIGO both carry the stand's num.
        x.HijoCampo(QStringLiteral("NUMERO"), QStringLiteral("num"));
        x.HijoCampo(QStringLiteral("CODIGO"), QStringLiteral("num"));
        x.HijoCampo(QStringLiteral("TIPO_RESOLUCION"), QStringLiteral("tip_res"));
        x.HijoCampo(QStringLiteral("TIPO_SUELO"), QStringLiteral("cat_suelo"));
        x.HijoCampo(QStringLiteral("TIPO_EROSION"), QStringLiteral("car_erosion"));
        x.CerrarNodo();

        // The works of each stand, stand by stand: soil recovery, then dunes.
        struct Obras
        {
            QString tabla;
            QString tipo;
            QList<std::pair<QString, QString>> obra;
        };
        // Both work tables go through one loop and differ only in the table, the activity type and
        // the OBRA children. The dune table names its work act_ej and writes no VALOR.
        const QList<Obras> obras = {
            {QStringLiteral("adtZURI_car_rec_suelo"), QStringLiteral("10"),
             {{QStringLiteral("TIPO_OBRA"), QStringLiteral("obra")}, {QStringLiteral("CANTIDAD"), QStringLiteral("cant")},
              {QStringLiteral("UNIDAD_MEDIDA"), QStringLiteral("unid")}, {QStringLiteral("VALOR"), QStringLiteral("val")}}},
            {QStringLiteral("adtZURI_car_est_duna"), QStringLiteral("20"),
             {{QStringLiteral("TIPO_OBRA"), QStringLiteral("act_ej")}, {QStringLiteral("CANTIDAD"), QStringLiteral("cant")},
              {QStringLiteral("UNIDAD_MEDIDA"), QStringLiteral("unid")}}},
        };
        // The loops nest as table, then stand, then that stand's rows. So every soil-recovery
        // activity comes before any dune activity, each group in stand order rather than in the
        // work table's own row order.
        for (const Obras &o : obras) {
            Dataset *filas = cursores(tabla(o.tabla));
            // The rows are indexed by num, so each stand finds its own works by key and not by
            // position. A stand with no rows in this table writes nothing for it.
            const componentes::RegistrosPorClave deRodal(filas, QStringLiteral("num"));
            componentes::paraCadaRegistro(rodales, [&](int) {
                const Field *num = campo(rodales, QStringLiteral("num"));
                // A stand table without a num field passes a null key.
                deRodal.paraCada(num ? num->Value() : QVariant(), [&](int) {
                    x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
                    x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), o.tipo);
                    // UNIDAD and RODAL both carry the work row's num, which is the stand's number
                    // because the rows were matched by it.
                    x.Hijo(QStringLiteral("UNIDAD"), campo(filas, QStringLiteral("num")));
                    x.Hijo(QStringLiteral("RODAL"), campo(filas, QStringLiteral("num")));
                    // Every activity and study unit in this export writes TIPO_UNIDAD as "1".
                    x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
                    x.Hijo(QStringLiteral("SUPERFICIE"), campo(filas, QStringLiteral("sup")));
                    x.Hijo(QStringLiteral("ANO"), campo(filas, QStringLiteral("ano")));
                    x.AbrirNodo(QStringLiteral("OBRA"));
                    for (const auto &[tag, nombre] : o.obra)
                        x.Hijo(tag, campo(filas, nombre));
                    x.CerrarNodo();
                    x.CerrarNodo();
                });
            });
        }

        // The forestation rows are written straight from their table and are not matched through
        // the stand loop.
        x.AbrirNodo(QStringLiteral("ACTIVIDAD"), cursores(tabla(QStringLiteral("adtZURI_car_for"))));
        x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("30"));
        x.HijoCampo(QStringLiteral("RODAL"), QStringLiteral("num"));
        x.HijoCampo(QStringLiteral("UNIDAD"), QStringLiteral("num"));
        x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
        for (const auto &[tag, nombre] : {std::pair{"SUPERFICIE", "sup_for"}, std::pair{"TOTAL", "sup_bon_total"},
                                          std::pair{"FORESTA_SUPERF_MENOR", "sup_bon_men_100_calc"},
                                          std::pair{"FORESTA_SUPERF_MAYOR", "sup_bon_may_100"}, std::pair{"ANO", "ano_plan"}})
            x.HijoCampo(QLatin1String(tag), QLatin1String(nombre));
        x.HijoCampo(QStringLiteral("ESPECIE"), QStringLiteral("esp"), tsmEspecieKELU);
        for (const auto &[tag, nombre] : {std::pair{"TIPO_PLANTA", "tip_planta"}, std::pair{"DENSIDAD_ANTES", "den_ini"},
                                          std::pair{"DENSIDAD", "den_actual"}, std::pair{"CERCOS", "cercos"},
                                          std::pair{"CERCOS_REPARA", "cerco_repara"}, std::pair{"SEGURO_FORESTAL", "seguro_for"},
                                          std::pair{"SUBSOLADO", "subsolado"}})
            x.HijoCampo(QLatin1String(tag), QLatin1String(nombre));
        x.CerrarNodo();

        // The method and the date are written once for the whole study, not once per stand.
        x.Hijo(QStringLiteral("ESTUDIO_PRENDIMIENTO_METODO"), componentes::textoEdit(this, QStringLiteral("edt_met_mue")));
        // The date as its editor shows it (dd-mm-yyyy).
        const DBDateEdit *fecha = componentes::alDia(componentes::componente<DBDateEdit>(this, QStringLiteral("dte_fec_mue")));
        // Without the date editor, an empty text is written.
        x.Hijo(QStringLiteral("ESTUDIO_PRENDIMIENTO_FECHA"), fecha ? fecha->text() : QString());

        // Per stand, its row of each study table found by its number (the tables may hold
        // them in another order). The plot sizes and their samples are read once, each in a
        // table of its own with the samples grouped by plot-size row: moving the form's
        // plot-size table would read its samples again for every stand.
        Dataset *formParcelas = tabla(QStringLiteral("adtZURI_tam_num_par"));
        Dataset *formMuestras = tabla(QStringLiteral("adtZURI_ant_muest"));
        // The samples' pending edit is posted before the plot sizes' rows are read.
        const std::unique_ptr<Table> todasMuestras = componentes::copiaCompleta(formMuestras, QStringLiteral("zuri_ant_muest"));
        // The plot sizes are copied after the samples, keeping the order the comment above
        // requires.
        const std::unique_ptr<Table> todasParcelas = componentes::copiaCompleta(formParcelas, QStringLiteral("zuri_tam_num_parc"));
        // The Locate calls below move these copies, not the form's plot-size and sample tables.
        Dataset *parcelas = todasParcelas.get();
        Dataset *muestras = todasMuestras.get();
        // Samples are grouped by Id_par, the plot-size row's id, not by the stand number.
        const componentes::RegistrosPorClave muestrasDe(muestras, QStringLiteral("Id_par"));
        Dataset *estadistica = cursores(tabla(QStringLiteral("adtZURI_res_cal_est")));
        Dataset *plantacion = cursores(tabla(QStringLiteral("adtZURI_res_plan")));
        componentes::paraCadaRegistro(rodales, [&](int) {
            // When the stand table has no num field, the key is null. fila then fails for every
            // table, and the stand's study node is written empty.
            const QVariant num = campo(rodales, QStringLiteral("num")) ? rodales->FieldByName(QStringLiteral("num"))->Value() : QVariant();
            // fila moves ds to the row whose num is the stand's and says whether it found one. An
            // inactive dataset, a null key or no match all give false, and that block is skipped.
            const auto fila = [&num](Dataset *ds) { return ds && ds->Active() && !num.isNull() && ds->Locate(QStringLiteral("num"), num); };
            // The node is opened for every stand, even one with no row in any study table.
            x.AbrirNodo(QStringLiteral("ESTUDIO_PRENDIMIENTO"));
            if (fila(parcelas)) {
                x.Hijo(QStringLiteral("UNIDAD"), campo(parcelas, QStringLiteral("num")));
                x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
                x.Hijo(QStringLiteral("SUP_MEDIA"), campo(parcelas, QStringLiteral("sup")));
                x.Hijo(QStringLiteral("NRO_PARCELAS"), campo(parcelas, QStringLiteral("num_par")));
                const Field *idPar = campo(parcelas, QStringLiteral("Id_par"));
                // Each sample of the plot-size row writes one PARCELA. A plot size without samples
                // writes none.
                muestrasDe.paraCada(idPar ? idPar->Value() : QVariant(), [&](int) {
                    x.AbrirNodo(QStringLiteral("PARCELA"));
                    x.Hijo(QStringLiteral("NUMERO"), campo(muestras, QStringLiteral("num_parc")));
                    x.Hijo(QStringLiteral("PLANTAS_VIVAS"), campo(muestras, QStringLiteral("num_plan")));
                    x.CerrarNodo();
                });
            }
            if (fila(estadistica)) {
                static const std::pair<QString, QString> kEstadistica[] = {
                    {QStringLiteral("MEDIA_MUESTREO"), QStringLiteral("media")}, {QStringLiteral("DESV_STD"), QStringLiteral("desv")},
                    {QStringLiteral("COEF_VAR"), QStringLiteral("coef")},        {QStringLiteral("ERROR_STD"), QStringLiteral("err_std")},
                    {QStringLiteral("ERROR_MUESTREO"), QStringLiteral("err_muest")},
                    {QStringLiteral("NRO_PARCELAS"), QStringLiteral("num_parc")}};
                for (const auto &[tag, nombre] : kEstadistica)
                    x.Hijo(tag, campo(estadistica, nombre));
                // The stored code is converted through confianza: 258 is written as "99", and an
                // unrecognised code is written as an empty text.
                x.Hijo(QStringLiteral("T_STUDENT"), confianza(campo(estadistica, QStringLiteral("t_stud"))));
            }
            if (fila(plantacion)) {
                static const std::pair<QString, QString> kPlantacion[] = {
                    {QStringLiteral("SUP_FORESTADA"), QStringLiteral("sup")}, {QStringLiteral("DENSIDAD_INICIAL"), QStringLiteral("den_ini")},
                    {QStringLiteral("DENSIDAD_REAL"), QStringLiteral("den_real")},
                    {QStringLiteral("PORC_PRENDIMIENTO"), QStringLiteral("proc_pren_calc")}};
                for (const auto &[tag, nombre] : kPlantacion)
                    x.Hijo(tag, campo(plantacion, nombre));
            }
            // This closes the current stand's study node, opened whatever was found.
            x.CerrarNodo();
        });
    });
}
