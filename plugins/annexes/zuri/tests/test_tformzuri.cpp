// The accreditation's rules over a document with its request form: the described checks
// and the ones in code refuse bad rows with their message; a stand's number reaches every
// table that repeats it; the samples follow the plot count; the results flow from the
// statistics to the forestation.
#include "zurifixture.h"

#include "dbgrid.h"
#include "dosdecimales.h"
#include "field.h"
#include "gridcolumn.h"
#include "tcustommdichild.h"

#include <QDir>

#include <functional>


using Zuri = ZuriFixture;

namespace {

// The four per-stand tables. Every stand must have exactly one row in each of them, and the tests
// below check that row's count, number and deletion.
const QStringList kPorRodal = {QStringLiteral("zuri_res_plan"), QStringLiteral("zuri_res_cal_est"),
                               QStringLiteral("zuri_tam_num_parc"), QStringLiteral("zuri_car_for")};

} // namespace

// Each case starts from a fresh document, runs its steps, and compares the accepted-or-refused
// result. A refused case with a message must also find that text among the dialogs shown.
TEST_F(Zuri, EachRuleRefusesWhatItMustAndTakesTheRest)
{
    struct Caso
    {
        const char *nombre;
        // Returns true only when every step it runs is accepted; the `&&` chains stop at the first
        // refusal.
        std::function<bool(Zuri &)> probar;
        bool aceptado;
        // Only a substring of the dialogs' text is checked. An empty message checks the refusal
        // alone.
        QString mensaje;
    };
    auto resolucion = [](const ValoresFila &v) {
        // `v` is captured by value, so the returned step still holds the row's values when the
        // loop calls it later.
        return [v](Zuri &t) { return AgregarFila(t.tabla(QStringLiteral("ant_resol")), v); };
    };
    // Stand 1's forestation of 4,5 ha, `total` of them requested (all unless told), `mayor`
    // at more than 100%.
    auto forestacion = [](const QString &mayor, const QString &total = QStringLiteral("4,5")) {
        return [mayor, total](Zuri &t) {
            // The stand is posted first, because its post makes the `car_for` row that
            // `ModificarFila` then finds by `num` 1.
            return t.rodal("1")
                && ModificarFila(t.tabla(QStringLiteral("car_for")), "num", QStringLiteral("1"),
                                 {{"sup_for", "4,5"}, {"sup_bon_total", total}, {"sup_bon_may_100", mayor}, {"ano_plan", "2021"},
                                  {"esp", "Pino radiata (Pinus radiata)"}, {"tip_planta", "1"}, {"den_ini", "1600"},
                                  {"den_actual", "1100"}, {"cercos", "0"}, {"cerco_repara", "0"}});
        };
    };
    // In the forestation cases the part below 100% is total minus the part above. A part above of
    // 6 against a total of 4,5 gives −1,5 and is refused as negative. A total of 5 against 4,5
    // afforested is refused for exceeding it. Soil 12 is degraded, so it needs an erosion; 13 is
    // degraded but refused for the resolution type.
    const QList<Caso> casos = {
        {"resolution with both pairs empty", resolucion({{"num_cal", QString()}}), false, QStringLiteral("No puede ingresar una fila vacía")},
        {"resolution with only the plan's date", resolucion({{"fec_plan", "01-03-2020"}}), false,
         QStringLiteral("El campo \"Nº\" no puede quedar vacío.")},
        {"resolution with the plan's pair", resolucion({{"num_plan", "12/2020"}, {"fec_plan", "01-03-2020"}}), true, {}},
        {"resolution with only the certificate's number", resolucion({{"num_cal", "7"}}), false, QStringLiteral("Fecha")},
        {"degraded soil without erosion", [](Zuri &t) { return t.rodal("1", "12"); }, false, QStringLiteral("Erosión")},
        {"degraded soil with erosion", [](Zuri &t) { return t.rodal("1", "12", "2"); }, true, {}},
        {"soil the resolution does not admit", [](Zuri &t) { return t.rodal("1", "13", "2"); }, false,
         QStringLiteral("La Categoría de Suelo no corresponde al tipo de resolución seleccionada")},
        {"stand number twice", [](Zuri &t) { return t.rodal("1") && t.rodal("1"); }, false, {}},
        {"one plot", [](Zuri &t) { return t.rodal("1") && t.parcelas("1", "1"); }, false, {}},
        {"two plots", [](Zuri &t) { return t.rodal("1") && t.parcelas("1", "2"); }, true, {}},
        // Regression: the computed <100% surface went to the exchange file negative or empty.
        {"forestation with part above 100%", forestacion(QStringLiteral("1,5")), true, {}},
        {"forestation all above 100%", forestacion(QStringLiteral("4,5")), true, {}},
        {"forestation above 100% beyond its total", forestacion(QStringLiteral("6")), false,
         QStringLiteral("no puede contener valores negativos")},
        {"forestation without its surface above 100%", forestacion(QString()), false, QStringLiteral("no puede quedar vacío")},
        // Regression: a negative surface above 100% made the one below exceed the total.
        {"forestation with a negative surface above 100%", forestacion(QStringLiteral("-1")), false,
         QStringLiteral("no puede contener valores negativos")},
        {"forestation requesting less than it afforested", forestacion(QStringLiteral("1"), QStringLiteral("3")), true, {}},
        {"forestation requesting more than it afforested", forestacion(QStringLiteral("1"), QStringLiteral("5")), false,
         QStringLiteral("La superficie \"Total\" no puede superar a la superficie \"Forestada\"")},
    };
    for (const Caso &c : casos) {
        // Labels any failure below with the case's name.
        SCOPED_TRACE(c.nombre);
        // A fresh document per case keeps rows from earlier cases, such as stand 1, from causing a
        // duplicate-key refusal.
        abrirDocumento();
        // On failure the dialogs' texts are printed to show which rule refused or accepted.
        EXPECT_EQ(c.probar(*this), c.aceptado) << mensajesTexto();
        if (!c.aceptado && !c.mensaje.isEmpty()) {
            EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(c.mensaje)) << mensajesTexto();
        }
    }
}

TEST_F(Zuri, AStandHasOneRowInEachPerStandTableAndItsNumberReachesThemAll)
{
    // The quote in "1'A" checks that the number reaches each table through bound values and stays
    // intact.
    ASSERT_TRUE(rodal(QStringLiteral("1'A"))) << mensajesTexto();
    for (const QString &t : kPorRodal)
        EXPECT_EQ(filas(QStringLiteral("SELECT num FROM ") + t), QStringList{QStringLiteral("1'A")}) << t.toStdString();
    // The starting values the statistics and the checks rely on.
    EXPECT_EQ(filas(QStringLiteral("SELECT t_stud FROM zuri_res_cal_est")), QStringList{QStringLiteral("196")});
    // These are starting values present right after the stand's rows are made; nothing in this
    // test wrote them.
    EXPECT_EQ(filas(QStringLiteral("SELECT porc_pren FROM zuri_res_plan")), QStringList{QStringLiteral("0")});

    // An edit of the stand's other fields makes no row.
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("sec_for")), "num", QStringLiteral("1'A"), {{"num_sec", "2"}}));
    // Editing only `num_sec` must leave one row per table; the per-stand inserts skip a stand that
    // already has its row.
    for (const QString &t : kPorRodal)
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM ") + t), QStringList{QStringLiteral("1")}) << t.toStdString();

    // A rename reaches the works and every per-stand table; the samples stay with their row.
    ASSERT_TRUE(parcelas(QStringLiteral("1'A"), QStringLiteral("2"))) << mensajesTexto();
    // A dune row that refers to the stand, so the rename must reach `zuri_car_est_dun` as well.
    ASSERT_TRUE(AgregarFila(tabla(QStringLiteral("car_est_duna")),
                            {{"num", "1'A"}, {"sup", "3"}, {"ano", "2020"}, {"act_ej", "6"}, {"cant", "2"}}))
        << mensajesTexto();
    // Renaming 1'A to 2 must change every per-stand table and the dune table.
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("sec_for")), "num", QStringLiteral("1'A"), {{"num", "2"}})) << mensajesTexto();
    for (const QString &t : kPorRodal + QStringList{QStringLiteral("zuri_car_est_dun")})
        EXPECT_EQ(filas(QStringLiteral("SELECT num FROM ") + t), QStringList{QStringLiteral("2")}) << t.toStdString();
    // The samples join to their plot-size row by `Id_par`, not by number, so both still belong to
    // the renamed stand.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM zuri_ant_muest m JOIN zuri_tam_num_parc p ON p.Id_par = m.Id_par "
                                   "WHERE p.num = '2'")),
              QStringList{QStringLiteral("2")});
}

TEST_F(Zuri, AStandWithWorksStaysAndOneWithOnlyItsForestationGoesWithItsRowsAndSamples)
{
    ASSERT_TRUE(rodal(QStringLiteral("1")) && rodal(QStringLiteral("2")));
    // A soil-recovery row makes stand 1 refuse deletion.
    ASSERT_TRUE(AgregarFila(tabla(QStringLiteral("car_rec_suelo")), {{"num", "1"}, {"sup", "2"}, {"ano", "2020"}, {"obra", "1"},
                                                                     {"cant", "5"}, {"val", "1000"}}))
        << mensajesTexto();
    ASSERT_TRUE(parcelas(QStringLiteral("2"), QStringLiteral("3"))) << mensajesTexto();
    // Three plots made three samples, all under stand 2.
    ASSERT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM zuri_ant_muest")), QStringList{QStringLiteral("3")});

    // The refusal shows the associated-records message, and the stand's forestation row remains.
    EXPECT_FALSE(borrarRodal(QStringLiteral("1")));
    EXPECT_TRUE(mensajesTexto().find("posee registros asociados") != std::string::npos) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM zuri_car_for WHERE num = '1'")), QStringList{QStringLiteral("1")});

    // Stand 2 has only its per-stand rows, so it goes together with them.
    EXPECT_TRUE(borrarRodal(QStringLiteral("2"))) << mensajesTexto();
    for (const QString &t : kPorRodal)
        EXPECT_EQ(filas(QStringLiteral("SELECT num FROM ") + t), QStringList{QStringLiteral("1")}) << t.toStdString();
    // Stand 2's three samples went with it, leaving none.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM zuri_ant_muest")), QStringList{QStringLiteral("0")});
}

TEST_F(Zuri, WorksAreRoundedToTwoDecimalsAndTakeTheUnitOfTheirWork)
{
    ASSERT_TRUE(rodal(QStringLiteral("1")));
    // Values are typed with decimal commas; the post rounds each to two decimals.
    ASSERT_TRUE(AgregarFila(tabla(QStringLiteral("car_rec_suelo")), {{"num", "1"}, {"sup", "2,456"}, {"ano", "2020"}, {"obra", "2"},
                                                                     {"cant", "1,004"}, {"val", "10,005"}}));
    // The values come back as 2,456 → 2.46, 1,004 → 1 and 10,005 → 10.01. `unid` is the unit the
    // lookup found for work 2.
    EXPECT_EQ(filas(QStringLiteral("SELECT sup, cant, val, unid FROM zuri_car_rec_sue")),
              QStringList{QStringLiteral("2.46|1|10.01|11")});
}

TEST_F(Zuri, TheSamplesFollowThePlotCount)
{
    ASSERT_TRUE(rodal(QStringLiteral("1")));
    // Lists each sample as `num_parc|num_plan`, ordered by plot number.
    auto muestras = [this] { return filas(QStringLiteral("SELECT num_parc, num_plan FROM zuri_ant_muest ORDER BY num_parc")); };
    ASSERT_TRUE(parcelas(QStringLiteral("1"), QStringLiteral("5"))) << mensajesTexto();
    EXPECT_EQ(muestras().size(), 5);
    // The plot count is copied into the statistics row's `num_parc`.
    EXPECT_EQ(filas(QStringLiteral("SELECT num_parc FROM zuri_res_cal_est")), QStringList{QStringLiteral("5")});

    // Answering NO to the discard question must refuse the post and leave the count and the five
    // samples as they were.
    dialogos.respuestas = {ID::NO};
    EXPECT_FALSE(parcelas(QStringLiteral("1"), QStringLiteral("3")));
    EXPECT_TRUE(mensajesTexto().find("¿Desea descartar las filas adicionales?") != std::string::npos) << mensajesTexto();
    EXPECT_EQ(muestras().size(), 5);
    EXPECT_EQ(filas(QStringLiteral("SELECT num_par FROM zuri_tam_num_parc")), QStringList{QStringLiteral("5")});

    // Marks sample 2 so the shrink can show which rows it keeps.
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("ant_muest")), "num_parc", QStringLiteral("2"), {{"num_plan", "7"}}));
    dialogos.respuestas = {ID::YES};
    ASSERT_TRUE(parcelas(QStringLiteral("1"), QStringLiteral("3"))) << mensajesTexto();
    // Shrinking to 3 keeps samples 1 to 3, with sample 2 still at 7, and drops 4 and 5.
    EXPECT_EQ(muestras(), (QStringList{QStringLiteral("1|0"), QStringLiteral("2|7"), QStringLiteral("3|0")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT num_parc FROM zuri_res_cal_est")), QStringList{QStringLiteral("3")});

    // Clearing the boxes lets the next check see only what growing shows.
    dialogos.boxes.clear();
    // Growing asks nothing and adds samples 4 and 5 with `num_plan` 0.
    ASSERT_TRUE(parcelas(QStringLiteral("1"), QStringLiteral("5"))) << mensajesTexto();
    EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
    EXPECT_EQ(muestras(), (QStringList{QStringLiteral("1|0"), QStringLiteral("2|7"), QStringLiteral("3|0"), QStringLiteral("4|0"),
                                       QStringLiteral("5|0")}));
    // The flag set while the samples are adjusted must be back to false afterwards.
    EXPECT_FALSE(form->Guardando);
}

TEST_F(Zuri, ResultsFlowFromTheStatisticsToTheForestation)
{
    ASSERT_TRUE(rodal(QStringLiteral("1")));
    // `media` 1100 and `sup_for` 4,5 flow to the plantation as `den_real` and `sup`.
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("res_cal_est")), "num", QStringLiteral("1"), {{"media", "1100"}, {"sup_for", "4,5"}}))
        << mensajesTexto();
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("res_plan")), "num", QStringLiteral("1"), {{"den_ini", "1600"}})) << mensajesTexto();
    // The plantation's values then flow on to the forestation row.
    EXPECT_EQ(filas(QStringLiteral("SELECT sup, den_real FROM zuri_res_plan")), QStringList{QStringLiteral("4.5|1100")});
    EXPECT_EQ(filas(QStringLiteral("SELECT sup_for, sup_bon_total, den_ini, den_actual FROM zuri_car_for")),
              QStringList{QStringLiteral("4.5|4.5|1600|1100")});
    Dataset *plan = tabla(QStringLiteral("res_plan"));
    ASSERT_TRUE(plan->Locate(QStringLiteral("num"), QStringLiteral("1")));
    // The percentage is 1100 × 100 / 1600 = 68.75.
    EXPECT_EQ(plan->FieldByName(QStringLiteral("proc_pren_calc"))->AsFloat(), 68.75);

    // A `den_ini` of 0 must leave the percentage null rather than divide by zero.
    ASSERT_TRUE(ModificarFila(plan, "num", QStringLiteral("1"), {{"den_ini", "0"}})) << mensajesTexto();
    EXPECT_TRUE(plan->FieldByName(QStringLiteral("proc_pren_calc"))->IsNull());

    Dataset *forestacion = tabla(QStringLiteral("car_for"));
    ASSERT_TRUE(forestacion->Locate(QStringLiteral("num"), QStringLiteral("1")));
    // The part below 100% is null while the part above is still empty.
    EXPECT_TRUE(forestacion->FieldByName(QStringLiteral("sup_bon_men_100_calc"))->IsNull());
    ASSERT_TRUE(ModificarFila(forestacion, "num", QStringLiteral("1"), {{"sup_bon_may_100", "1,5"}, {"ano_plan", "2021"}, {"esp", "Pino radiata (Pinus radiata)"},
                               {"tip_planta", "1"}, {"cercos", "0"}, {"cerco_repara", "0"}})) << mensajesTexto();
    // Once the part above is 1,5, the part below is 4.5 − 1.5 = 3.
    EXPECT_EQ(forestacion->FieldByName(QStringLiteral("sup_bon_men_100_calc"))->AsFloat(), 3.0);
    // The main record's afforested surface is the sum of the forestation rows' `sup_for`, here the
    // single 4.5.
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 4.5);
}

TEST_F(Zuri, TheErosionColumnFollowsTheSoilOfTheCurrentRow)
{
    // Stand 1 has degraded soil 12 with erosion 2; stand 2 has soil 3, which is not degraded.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2"))) << mensajesTexto();
    ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("3"))) << mensajesTexto();
    Dataset *rodales = tabla(QStringLiteral("sec_for"));
    GridColumn *erosion = form->findChild<DBGrid *>(QStringLiteral("dbgZURI_sec_for"))->ColumnByFieldName(QStringLiteral("car_erosion"));
    ASSERT_TRUE(erosion);
    // Moving to stand 2 makes the erosion column read-only, and moving back to stand 1 makes it
    // editable.
    ASSERT_TRUE(rodales->Locate(QStringLiteral("num"), QStringLiteral("2")));
    EXPECT_TRUE(erosion->ReadOnly());
    ASSERT_TRUE(rodales->Locate(QStringLiteral("num"), QStringLiteral("1")));
    EXPECT_FALSE(erosion->ReadOnly());

    // A non-degraded category clears the row's erosion.
    rodales->Edit();
    // While the row is being edited, changing to category 8 clears the erosion and locks the
    // column. `Cancel` then drops the change.
    rodales->FieldByName(QStringLiteral("cat_suelo"))->setAsString(QStringLiteral("8"));
    EXPECT_TRUE(rodales->FieldByName(QStringLiteral("car_erosion"))->IsNull());
    EXPECT_TRUE(erosion->ReadOnly());
    rodales->Cancel();
}

TEST(ZuriDosDecimales, RoundsTheShortDecimalFormHalvesAwayFromZero)
{
    // These cases round by the short decimal form rather than the binary value: 2.675 and 1.005 go
    // up even though their doubles lie just below the half. Negative halves round away from zero,
    // and tiny values become 0.
    const QList<std::pair<double, double>> casos = {{0.456, 0.46}, {0, 0},         {12.3, 12.3},   {2.675, 2.68},
                                                    {-2.675, -2.68}, {1.005, 1.01}, {0.004, 0},     {0.005, 0.01},
                                                    {68.75, 68.75}, {1e-20, 0},     {123456.785, 123456.79}};
    for (const auto &[valor, esperado] : casos)
        EXPECT_EQ(DosDecimalesZURI(valor), esperado) << valor;
}

TEST_F(Zuri, ASavedAccreditationReopensWholeAndTheSamplingPageShows)
{
    ASSERT_TRUE(rodal(QStringLiteral("1")) && rodal(QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("1")));
    ASSERT_TRUE(parcelas(QStringLiteral("1"), QStringLiteral("4"))) << mensajesTexto();
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("res_cal_est")), "num", QStringLiteral("1"), {{"sup_for", "4,5"}})) << mensajesTexto();
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("res_plan")), "num", QStringLiteral("1"), {{"den_ini", "1600"}})) << mensajesTexto();
    // The document is saved with one stand, degraded stand 2, four plots and the statistics and
    // plantation values.
    const QString archivo = app + QStringLiteral("acreditacion.fzur");
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form.data()}));
    const QStringList tablas = kPorRodal + QStringList{QStringLiteral("zuri_sec_for"), QStringLiteral("zuri_ant_muest"), QStringLiteral("zuri")};
    const QStringList antes = ContenidoTablas(form->ConexionBD, tablas);

    abrirDocumento();
    ASSERT_TRUE(form->Cargar(archivo));
    // Every listed table must read back exactly as it was before saving.
    EXPECT_EQ(ContenidoTablas(form->ConexionBD, tablas), antes);

    area->show();
    // Shows the sampling page with stand 1's plots selected and saves a picture of it.
    // `processEvents` lets the page lay out before `grab`.
    form->CambiarHoja(6);
    Dataset *parc = tabla(QStringLiteral("tam_num_par"));
    ASSERT_TRUE(parc->Locate(QStringLiteral("num"), QStringLiteral("1")));
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral("zuri_paginas"));
    EXPECT_TRUE(form->grab().save(QStringLiteral("zuri_paginas/06_muestreo.png")));
}

TEST_F(Zuri, InsuranceAndSubsoilingArePickedAsNoOrYesAndWorkAmountsShowTwoDecimals)
{
    DBGrid *g = form->findChild<DBGrid *>(QStringLiteral("dbgZURI_car_for"));
    ASSERT_TRUE(g);
    // Both columns show NO and SI for the stored keys 0 and 1.
    for (const char *campo : {"seguro_for", "subsolado"}) {
        GridColumn *c = g->ColumnByFieldName(QLatin1String(campo));
        ASSERT_TRUE(c) << campo;
        EXPECT_EQ(c->PickList(), (QStringList{QStringLiteral("NO"), QStringLiteral("SI")})) << campo;
        EXPECT_EQ(c->KeyList(), (QStringList{QStringLiteral("0"), QStringLiteral("1")})) << campo;
    }
    ASSERT_TRUE(rodal(QStringLiteral("1")));
    ASSERT_TRUE(AgregarFila(tabla(QStringLiteral("car_rec_suelo")), {{"num", "1"}, {"sup", "2,4"}, {"ano", "2020"}, {"obra", "1"},
                                                                     {"cant", "5"}, {"val", "1000"}}))
        << mensajesTexto();
    Dataset *obras = tabla(QStringLiteral("car_rec_suelo"));
    // Amounts show two decimals with a comma, while the year shows as an integer.
    EXPECT_EQ(obras->FieldByName(QStringLiteral("sup"))->DisplayText(), QStringLiteral("2,40"));
    EXPECT_EQ(obras->FieldByName(QStringLiteral("val"))->DisplayText(), QStringLiteral("1000,00"));
    EXPECT_EQ(obras->FieldByName(QStringLiteral("ano"))->DisplayText(), QStringLiteral("2020"));
}
