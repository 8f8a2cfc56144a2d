// The rules of the generic form's data: the stands' total, the stand key across the
// per-stand tables and the flora lists, the climate pair, the conservation categories,
// the comparisons of the activity grids and the order of the protection measures.
#include "lumofixture.h"

#include "connection.h"
#include "datasource.h"
#include "registroprueba.h"

#include <QSignalSpy>

using LumoReglas = LumoFixture;

// The main record's sup_afe follows every stand post: 12,5 gives 12.5, adding 7 gives 19.5, and
// changing stand 2 from 7 to 3 gives 12.5 + 3 = 15.5, so the decimal comma typed in the grid's
// text is read as a decimal point.
TEST_F(LumoReglas, AffectedSurfaceIsTheStandsTotalWithTheRowJustPosted)
{
    // On failure, the messages collected by the fixture are printed with the assertion.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("12,5"))) << mensajesTexto();
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 12.5);
    ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("7"))) << mensajesTexto();
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 19.5);
    ASSERT_TRUE(modificar(QStringLiteral("car"), "num", QStringLiteral("2"), {{"sup", "3"}}));
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 15.5);
}

// A stand named anywhere stays; its rename reaches every table and the flora's lists.
TEST_F(LumoReglas, AStandNamedElsewhereIsRefusedOnDeleteAndRenamedEverywhere)
{
    // Stands 1 and 2 are named by the flora's list "1, 2", stand 2 also by mepr and frmLumo, and
    // stand 3 by nothing.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("5")));
    ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("5")));
    ASSERT_TRUE(rodal(QStringLiteral("3"), QStringLiteral("5")));
    ASSERT_TRUE(agregar(QStringLiteral("flo"), {{"esp", "1"}, {"rod", "1, 2"}, {"den", "10"}})) << mensajesTexto();
    ASSERT_TRUE(agregar(QStringLiteral("mepr"), {{"num", "2"}, {"tipo_rest", "1"}, {"trozel", "Franja"}})) << mensajesTexto();
    ASSERT_TRUE(agregar(QStringLiteral("frmLumo"), {{"num", "2"}, {"cmp1", "1"}})) << mensajesTexto();
    // Earlier dialogs are cleared, so the text checked below comes from the delete.
    dialogos.boxes.clear();

    // Stand 1 appears only as an item inside the flora's list, so this refusal shows that list
    // items count as references, not only whole values.
    EXPECT_FALSE(borrar(QStringLiteral("car"), "num", QStringLiteral("1")));
    EXPECT_TRUE(mensajesTexto().find("no se puede borrar") != std::string::npos) << mensajesTexto();
    // Stand 3 is named nowhere, so its delete goes through.
    EXPECT_TRUE(borrar(QStringLiteral("car"), "num", QStringLiteral("3"))) << mensajesTexto();

    ASSERT_TRUE(modificar(QStringLiteral("car"), "num", QStringLiteral("2"), {{"num", "20"}})) << mensajesTexto();
    // Only the renamed item changes, and the ", " separator stays as it was.
    EXPECT_EQ(filas(QStringLiteral("SELECT rod FROM lumo_flo")), QStringList{QStringLiteral("1, 20")});
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM lumo_mepr")), QStringList{QStringLiteral("20")});
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM lumo_frmLumo")), QStringList{QStringLiteral("20")});
}

// Fault guarded: entering the stands page posted every stand again and each post read
// every per-stand table again, whether anything was written or not.
TEST_F(LumoReglas, EnteringTheStandsPageReadsThePerStandTablesAtMostOnce)
{
    for (const char *n : {"1", "2", "3", "4"})
        ASSERT_TRUE(rodal(QLatin1String(n), QStringLiteral("2"))) << mensajesTexto();
    ASSERT_TRUE(agregar(QStringLiteral("mepr"), {{"num", "2"}, {"tipo_rest", "1"}, {"trozel", "Franja"}})) << mensajesTexto();
    Dataset *medidas = tabla(QStringLiteral("mepr"));
    ASSERT_FALSE(medidas->dataSources().isEmpty());
    // Each layoutChanged of the measures' data source counts as one read of that table.
    QSignalSpy lecturas(medidas->dataSources().first(), &DataSource::layoutChanged);
    QWidget *pagina = form->Paginas->findChild<QWidget *>(QStringLiteral("TabSheet1"));
    ASSERT_NE(pagina, nullptr);
    // Moving to page 0 first makes the next call a real page change, so currentChanged fires and
    // the stands page is entered.
    form->Paginas->setCurrentWidget(form->Paginas->widget(0));
    form->Paginas->setCurrentWidget(pagina);
    // At most one read is allowed, however many stands entering the page posts again.
    EXPECT_LE(lecturas.count(), 1);
    EXPECT_EQ(medidas->RecordCount(), 1);
    // A rename still reaches the table shown.
    ASSERT_TRUE(modificar(QStringLiteral("car"), "num", QStringLiteral("2"), {{"num", "20"}})) << mensajesTexto();
    // The shown dataset picks up the rename without the page being entered again.
    EXPECT_EQ(medidas->FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("20"));
}

// Fault guarded: entering the stands page posts every stand, and each post read the whole
// stands table again, so the page took time growing with the square of the stands.
TEST_F(LumoReglas, EnteringTheStandsPageReadsTheStandsOnceNotOncePerStand)
{
    for (const char *n : {"1", "2", "3", "4", "5", "6"})
        ASSERT_TRUE(rodal(QLatin1String(n), QStringLiteral("2"))) << mensajesTexto();
    Dataset *rodales = tabla(QStringLiteral("car"));
    ASSERT_FALSE(rodales->dataSources().isEmpty());
    QWidget *pagina = form->Paginas->findChild<QWidget *>(QStringLiteral("TabSheet1"));
    ASSERT_NE(pagina, nullptr);
    form->Paginas->setCurrentWidget(form->Paginas->widget(0));
    // The stands dataset is put on its last row before the spy starts, so only the reads caused by
    // entering the page are counted.
    rodales->Last();
    QSignalSpy lecturas(rodales->dataSources().first(), &DataSource::layoutChanged);
    form->Paginas->setCurrentWidget(pagina);
    // Three reads for six stands means the count cannot grow once per stand.
    EXPECT_LE(lecturas.count(), 3);
    EXPECT_EQ(rodales->RecordCount(), 6);
    // Six stands of 2 each total 12.
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 12);
}

// The source row of a climate variable is made unchecked, follows the variable's code and
// goes with it; checks run again on the next post.
TEST_F(LumoReglas, ClimateSourceRowsFollowTheirVariableAndChecksComeBack)
{
    // Adding variable 4 fills its unit (22) and creates one source row for it with fte left null.
    ASSERT_TRUE(agregar(QStringLiteral("var_cli"), {{"var", "4"}, {"val", "1200"}})) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT var, uni FROM lumo_var_cli")), QStringList{QStringLiteral("4|22")});
    EXPECT_EQ(filas(QStringLiteral("SELECT var, fte FROM lumo_fte_inf")), QStringList{QStringLiteral("4|null")});
    // Guardando is false again after the insert, so the comparison checks, which return early
    // while it is set, are live again.
    EXPECT_FALSE(form->Guardando);
    // A stand without surface is refused after the unchecked source row.
    EXPECT_FALSE(agregar(QStringLiteral("car"), {{"num", "1"}}));
    dialogos.boxes.clear();

    // Changing the code from 4 to 1 moves its source row to 1 and gives the unit 21.
    ASSERT_TRUE(modificar(QStringLiteral("var_cli"), "var", QStringLiteral("4"), {{"var", "1"}})) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT var FROM lumo_fte_inf")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(filas(QStringLiteral("SELECT uni FROM lumo_var_cli")), QStringList{QStringLiteral("21")});
    EXPECT_TRUE(borrar(QStringLiteral("var_cli"), "var", QStringLiteral("1"))) << mensajesTexto();
    // Deleting the variable takes its source row with it.
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM lumo_fte_inf")).isEmpty());
    EXPECT_FALSE(form->Guardando);
}

TEST_F(LumoReglas, ConservationCategoryComesWithTheSpeciesFlag)
{
    {
        // The connection is scoped to this block, so the species exists before any case runs.
        Connection bd;
        ASSERT_TRUE(bd.open(RutaBDPpal()));
        ASSERT_TRUE(bd.exec(QStringLiteral("INSERT INTO especie (espe_codigo, espe_descripcion, espe_conservacion, tipo_codigo) "
                                           "VALUES (990, 'Sin categoría', 1, NULL)")));
    }
    struct Caso
    {
        const char *tabla;
        const char *esp;
        QString cat;
    };
    const QList<Caso> casos = {
        {"flo", "105", "2"},   // flagged, category 2
        {"flo", "1", "null"},  // not flagged: cleared
        {"flo", "990", "0"},   // flagged without a category: 0
        {"fau", "2", "1"},
        {"fau", "14", "null"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.esp);
        Dataset *ds = tabla(QLatin1String(c.tabla));
        ds->Append();
        // cat is set to 9 before esp, so each expected value shows that the species change
        // overwrote it. The "null" cases show that it was cleared.
        ds->FieldByName(QStringLiteral("cat"))->setAsString(QStringLiteral("9"));
        ds->FieldByName(QStringLiteral("esp"))->setAsString(QLatin1String(c.esp));
        const Field *cat = ds->FieldByName(QStringLiteral("cat"));
        EXPECT_EQ(cat->IsNull() ? QStringLiteral("null") : cat->AsString(), c.cat);
        // Cancel drops the row, so each case starts from a fresh Append.
        ds->Cancel();
    }
}

// Every comparison refuses only when the checked value is strictly greater: 800 against 800 is
// accepted, 801 is refused, and for basal area 30,5 against 30 is refused.
TEST_F(LumoReglas, ActivityComparisonsAcceptEqualityAndRefuseMore)
{
    // Stand 1 exists, so every row's num names a known stand.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("5")));
    struct Caso
    {
        const char *tabla;
        ValoresFila valores;
        bool acepta;
        QString mensaje;
    };
    const QString poda = QStringLiteral("La densidad a podar supera la densidad total");
    const QString raleo = QStringLiteral("La densidad después del raleo no puede superar \na la densidad anterior al raleo");
    const QString densidad = QStringLiteral("La densidad residual supera a la densidad antes de la corta");
    const QString area = QStringLiteral("El área basal residual supera al área basal antes de la corta");
    const QList<Caso> casos = {
        {"pod", {{"num", "1"}, {"num_poda", "1"}, {"den_tot", "800"}, {"den_pod", "800"}, {"alt", "2"}}, true, {}},
        {"pod", {{"num", "1"}, {"num_poda", "1"}, {"den_tot", "800"}, {"den_pod", "801"}, {"alt", "2"}}, false, poda},
        {"raleo", {{"num", "1"}, {"den_antes", "900"}, {"den_despues", "900"}, {"ano", "2026"}}, true, {}},
        {"raleo", {{"num", "1"}, {"den_antes", "900"}, {"den_despues", "901"}, {"ano", "2026"}}, false, raleo},
        // The year is checked after the comparison.
        {"raleo", {{"num", "1"}, {"den_antes", "900"}, {"den_despues", "600"}}, false, QStringLiteral("Año del raleo")},
        {"cor_int", {{"num", "1"}, {"tip_cor", "1"}, {"esp", "ROBLE"}, {"ant_den", "500"}, {"res_den", "500"}, {"ant_ab", "30"}, {"res_ab", "30"}}, true, {}},
        {"cor_int", {{"num", "1"}, {"tip_cor", "1"}, {"esp", "ROBLE"}, {"ant_den", "500"}, {"res_den", "501"}, {"ant_ab", "30"}, {"res_ab", "30"}}, false, densidad},
        {"cor_int", {{"num", "1"}, {"tip_cor", "1"}, {"esp", "ROBLE"}, {"ant_den", "500"}, {"res_den", "400"}, {"ant_ab", "30"}, {"res_ab", "31"}}, false, area},
        {"cor_reg", {{"num", "1"}, {"met", "1"}, {"esp_fav", "ROBLE"}, {"den_ant", "500"}, {"den_res", "500"}, {"ab_ant", "30"}, {"ab_res", "30"}}, true, {}},
        {"cor_reg", {{"num", "1"}, {"met", "1"}, {"esp_fav", "ROBLE"}, {"den_ant", "500"}, {"den_res", "501"}, {"ab_ant", "30"}, {"ab_res", "30"}}, false, densidad},
        {"cor_reg", {{"num", "1"}, {"met", "1"}, {"esp_fav", "ROBLE"}, {"den_ant", "500"}, {"den_res", "500"}, {"ab_ant", "30"}, {"ab_res", "30,5"}}, false, area},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.mensaje.toStdString());
        // Dialogs are cleared per case, so a refusal must raise exactly one.
        dialogos.boxes.clear();
        EXPECT_EQ(agregar(QLatin1String(c.tabla), c.valores), c.acepta) << mensajesTexto();
        if (!c.acepta) {
            // ASSERT stops this case before first() would be taken on an empty list.
            ASSERT_EQ(dialogos.boxes.size(), 1) << mensajesTexto();
            // Only containment is checked, so the dialog may add text around the rule's message.
            EXPECT_TRUE(dialogos.textos().first().contains(c.mensaje)) << mensajesTexto();
        }
    }
}

TEST_F(LumoReglas, ProtectionMeasuresShowInStandOrder)
{
    // Stands and measures are created in the order 3, 1, 2, so a sorted result cannot come from
    // insertion order.
    for (const char *n : {"3", "1", "2"})
        ASSERT_TRUE(rodal(QLatin1String(n), QStringLiteral("1")));
    for (const char *n : {"3", "1", "2"})
        ASSERT_TRUE(agregar(QStringLiteral("mepr"), {{"num", n}, {"tipo_rest", "1"}, {"trozel", "Franja"}})) << mensajesTexto();
    Dataset *medidas = tabla(QStringLiteral("mepr"));
    // The dataset is read again, so its rows come in the table's order field, num.
    ASSERT_TRUE(RefrescarADT(medidas));
    QStringList orden;
    for (medidas->First(); !medidas->Eof(); medidas->Next())
        orden << medidas->FieldByName(QStringLiteral("num"))->AsString();
    EXPECT_EQ(orden, QStringList({"1", "2", "3"}));
}
