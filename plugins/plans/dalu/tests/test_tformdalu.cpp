// The DALU window as the program loads it: outline, pages, lists, saving and reopening.
#include "dalufixture.h"

#include "dblookupcombobox.h"
#include "gridcolumn.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTabWidget>

TEST_F(DaluFixture, OutlineHasTheTitleAndOneLinePerPage)
{
    // The outline is split on CRLF, and blank parts are dropped. Leading tabs give each line's
    // depth, so every check below pins both the text and its indentation.
    const QStringList lineas = form->Secciones.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 29);
    EXPECT_EQ(lineas[0], QStringLiteral("PLAN DE MANEJO BOSQUE NATIVO"));
    EXPECT_EQ(lineas[3], QStringLiteral("\t\t\tCaracterización del Sitio Forestal"));
    EXPECT_EQ(lineas[12], QStringLiteral("\t\t\t\tParámetros para el Cálculo Autómatico del Inventario"));
    EXPECT_EQ(lineas[22], QStringLiteral("\t\t\tPrescripciones y Medidas de Protección Ambiental"));
    EXPECT_EQ(lineas[28], QStringLiteral("\t\tMedidas de Prevención y Control"));
    // The outline and the page stack must both hold 29 entries.
    EXPECT_EQ(form->Paginas->count(), 29);
    // Only the first 15 characters are compared; the title may go on after them.
    EXPECT_EQ(form->windowTitle().left(15), QStringLiteral("Formulario DALU"));
}

TEST_F(DaluFixture, SetUpMarksThePropertyUnknownWithoutAnyMessage)
{
    // After set-up, the main table holds exactly one row, with cod_pre set to -1.
    EXPECT_EQ(filas(QStringLiteral("SELECT cod_pre FROM dalu")), QStringList{QStringLiteral("-1")});
    EXPECT_TRUE(mensajes().isEmpty()) << mensajesTexto();
}

TEST_F(DaluFixture, EveryPageHasItsHelpPage)
{
    for (int i = 0; i < form->Paginas->count(); ++i) {
        // Each page is visited in turn, and the help page name it reports must exist under the bin
        // directory's pres folder.
        form->CambiarHoja(i);
        EXPECT_TRUE(QFile::exists(QStringLiteral(BRENVIK_BIN_DIR "/pres/") + form->PaginaAyuda())) << form->PaginaAyuda().toStdString();
    }
}

// Coded columns show their list's descriptions; list columns open the selection window.
TEST_F(DaluFixture, ListsAreAttachedToTheirColumns)
{
    // Each entry gives a grid suffix, a field, and whether the column is coded (it must have a key
    // list) or must open the selection window (ellipsis button).
    const QList<std::tuple<const char *, const char *, bool>> columnas = {
        {"car", "exp", true},          {"var_cli", "var", true},       {"flo", "cat", true},
        {"mag_inc", "val", true},      {"des_cua", "tip_for", true},   {"rest", "pais", true},
        {"desc_det", "act", true},     {"cor_int", "tip_cor", true},   {"parcela", "esp", true},
        {"ocu_inc", "ano", false},     {"des_cua", "esp_dom", false},  {"crit", "esp", false},
        {"obj", "num", false},         {"flo", "rod", false},
    };
    for (const auto &[g, campo, codificada] : columnas) {
        // A missing grid or column stops the test here, naming the pair.
        GridColumn *c = grilla(QLatin1String(g))->ColumnByFieldName(QLatin1String(campo));
        ASSERT_NE(c, nullptr) << g << "." << campo;
        if (codificada)
            EXPECT_FALSE(c->KeyList().isEmpty()) << g << "." << campo;
        else
            EXPECT_EQ(c->buttonStyle(), GridColumn::ButtonStyle::Ellipsis) << g << "." << campo;
    }
}

// The species lists of the plan were in byte order: "Ñirre" came after "Ulmo".
TEST_F(DaluFixture, SpeciesListsAreInSpanishOrder)
{
    // This returns true only when both species are present and Ñirre comes first. A list missing
    // either species also fails.
    auto antes = [](const QStringList &lista) {
        const qsizetype nirre = lista.indexOf(QStringLiteral("Ñirre (Nothofagus antarctica)"));
        const qsizetype ulmo = lista.indexOf(QStringLiteral("Ulmo (Eucryphia cordifolia)"));
        return nirre >= 0 && ulmo >= 0 && nirre < ulmo;
    };
    const GridColumn *arboles = grilla(QStringLiteral("parcela"))->ColumnByFieldName(QStringLiteral("esp"));
    ASSERT_NE(arboles, nullptr);
    EXPECT_TRUE(antes(arboles->PickList())) << arboles->PickList().join(QLatin1Char('|')).toStdString();
    // Only combos bound to a field whose name starts with "esp" are counted. The expected 6 fails
    // if a combo loses its binding or its field is renamed.
    int combos = 0;
    for (const auto *combo : form->findChildren<DBLookupComboBox *>()) {
        if (!combo->field() || !combo->field()->FieldName().startsWith(QLatin1String("esp")))
            continue;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_TRUE(antes(items)) << combo->field()->FieldName().toStdString();
        ++combos;
    }
    EXPECT_EQ(combos, 6);
}

// The stand table's footer caption stands under the upper class, beside the sums.
TEST_F(DaluFixture, StandTableTotalStandsUnderTheUpperClass)
{
    DBGrid *g = grilla(QStringLiteral("tab_rod_det"));
    ASSERT_NE(g, nullptr);
    const GridColumn *mayor = g->ColumnByFieldName(QStringLiteral("clas_may"));
    ASSERT_NE(mayor, nullptr);
    // The caption is looked up by the upper class column's index, so it follows that column if the
    // columns move.
    EXPECT_EQ(g->FooterText(mayor->Index()), QStringLiteral("TOTAL"));
    // The first column must not carry the caption.
    EXPECT_NE(g->FooterText(0), QStringLiteral("TOTAL"));
}

TEST_F(DaluFixture, JudicialMemoIsWritableExactlyWhenTheBoxIsTicked)
{
    QWidget *memo = form->findChild<QWidget *>(QStringLiteral("mem_resJud_desc"));
    ASSERT_NE(memo, nullptr);
    // The memo starts disabled. The box is then toggled in edit mode without posting, and the memo
    // must follow each change at once.
    EXPECT_FALSE(memo->isEnabled());
    Dataset *ppal = tabla(QString());
    ppal->Edit();
    ppal->FieldByName(QStringLiteral("resJud_tiene"))->setAsBoolean(true);
    EXPECT_TRUE(memo->isEnabled());
    ppal->FieldByName(QStringLiteral("resJud_tiene"))->setAsBoolean(false);
    EXPECT_FALSE(memo->isEnabled());
}

// A plan with something on every page the rules touch.
class PlanLleno : public DaluFixture
{
protected:
    void llenar()
    {
        // The two stands are created first, because later rows refer to them: flo's rod "1" and
        // obj's num "1, 2". Figures are typed with a decimal comma.
        ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("12,5"))) << mensajesTexto();
        ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("7,25"))) << mensajesTexto();
        // Each pair is a table suffix and the field values of one new row, added through the
        // form's rules.
        const QList<std::pair<const char *, Valores>> filas = {
            {"var_cli", {{"var", "1"}, {"val", "12,4"}, {"uni", "1"}}},
            {"hid", {{"num", "2"}, {"mas", "1"}, {"tmp", "1"}, {"dis", "120"}, {"anc", "3,5"}}},
            {"flo", {{"esp", "142"}, {"rod", "1"}, {"den", "40"}}},
            {"fau", {{"esp", "1"}}},
            {"ocu_inc", {{"lug", "Ladera norte"}, {"sup", "0,75"}, {"ano", "2015"}, {"causa", "Quema"}, {"origen", "1"}}},
            {"mag_inc", {{"zona", "Norte"}, {"mag_rie", "1"}, {"mag_pel", "1"}, {"val", "1"}, {"pri", "1"}}},
            {"obj", {{"num", "1, 2"}, {"obj", "Producción de madera"}, {"estr", "Coetánea"}}},
            {"act_nosil", {{"act", "Camino de acceso"}, {"car_tec", "Ripio, 4 m de ancho"}}},
        };
        for (const auto &[sufijo, valores] : filas)
            ASSERT_TRUE(agregar(QLatin1String(sufijo), valores)) << sufijo << ": " << mensajesTexto();
        // modificar finds an existing des_cua row by num = 1 and changes it, rather than adding
        // one.
        ASSERT_TRUE(modificar(QStringLiteral("des_cua"), "num", QStringLiteral("1"),
                              {{"tip_for", "70"}, {"esp_dom", "Roble, Raulí"}, {"estr", "1"}, {"est_des", "1"}, {"est_san", "1"}}))
            << mensajesTexto();
        ASSERT_TRUE(agregar(QStringLiteral("desc_det"), {{"act", "1"}, {"cond", "Año 2027"}})) << mensajesTexto();
        ASSERT_TRUE(agregar(QStringLiteral("desc_det"), {{"act", "10"}, {"cond", "Año 2028"}})) << mensajesTexto();
        ASSERT_TRUE(modificar(QStringLiteral("rest"), "num", QStringLiteral("1"), {{"topo", "1"}})) << mensajesTexto();
        // The cor_int row is found by the objective added just above.
        ASSERT_TRUE(modificar(QStringLiteral("cor_int"), "obj", QStringLiteral("Producción de madera"),
                              {{"ant_den", "900"}, {"res_den", "600"}, {"ant_ab", "40"}, {"res_ab", "28"}}))
            << mensajesTexto();
        // The stand table of stand 2, as the inventory module writes it.
        Connection *c = form->ConexionBD;
        // The stand table is written with SQL, so no form rule runs on it.
        ASSERT_TRUE(c->exec(QStringLiteral("UPDATE dalu_tab_rod SET tip_for = 70, esp1 = 141, esp2 = 142, esp3 = 144, "
                                           "clas_min = 10, clas_max = 25 WHERE num = '2'")));
        // This inserts three class rows for stand 2: 10 to 15, 15 to 20 and 20 to 25, up to
        // clas_max 25.
        for (int clase = 10; clase < 25; clase += 5)
            ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO dalu_tab_rod_det (Id_tab_rod, clas_men, clas_may, esp1_den, esp2_den, "
                                               "esp3_den, otra_den, esp1_area, esp2_area, esp3_area, otra_area, esp1_vol, esp2_vol, "
                                               "esp3_vol, otra_vol) SELECT Id_tab_rod, ?, ?, 120, 45, 10, 5, 2.5, 0.9, 0.2, 0.1, 14, "
                                               "6.5, 1.2, 0.4 FROM dalu_tab_rod WHERE num = '2'"),
                                {clase, clase + 5}));
        // The datasets are refreshed so they show the rows written with SQL.
        for (const char *t : {"tab_rod", "tab_rod_det"})
            tabla(QLatin1String(t))->Refresh();
        Dataset *ppal = tabla(QString());
        ppal->Edit();
        for (const auto &[campo, v] : Valores{{"car_sue", "Trumao profundo"}, {"mepr_plag", "Monitoreo anual"},
                                               {"meco_plag", "Extracción de árboles enfermos"}, {"mepr_inc", "Cortafuegos"},
                                               {"meco_inc", "Brigada"}})
            ppal->FieldByName(QLatin1String(campo))->setAsString(v);
        // If posting the main row is rejected, catchAbort reports false and the test stops,
        // showing the messages.
        ASSERT_TRUE(catchAbort([ppal] { ppal->Post(); })) << mensajesTexto();
    }
};

// Pictures of every page, for looking at (build/tests/dalu_paginas/NN.png).
TEST_F(PlanLleno, EveryPageRenders)
{
    llenar();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajesTexto();
    // The pages are saved as pictures only; nothing is compared.
    FotografiarPaginas(form, area, QStringLiteral("dalu_paginas"));
}

// A saved plan reopens whole, and its rules keep working on the loaded data.
TEST_F(PlanLleno, SavedPlanReopensWhole)
{
    llenar();
    const QString archivo = app + QStringLiteral("plan.fdal");
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form.data()})) << mensajesTexto();
    const QStringList tablas{QStringLiteral("dalu"), QStringLiteral("dalu_car"), QStringLiteral("dalu_obj"),
                             QStringLiteral("dalu_des_cua"), QStringLiteral("dalu_cor_int"), QStringLiteral("dalu_pod"),
                             QStringLiteral("dalu_fte_inf"), QStringLiteral("dalu_flo")};
    // This takes a snapshot of eight tables, to compare after reopening.
    const QStringList antes = ContenidoTablas(form->ConexionBD, tablas);

    // A new document is opened, and the saved file is loaded into it.
    abrirDocumento();
    ASSERT_TRUE(form->Cargar(archivo));
    const QStringList despues = ContenidoTablas(form->ConexionBD, tablas);
    EXPECT_EQ(despues, antes);

    // Stand 2 is renamed to 2B. The rename must reach obj, inside the list "1, 2", and hid, whose
    // row points at stand 2.
    ASSERT_TRUE(modificar(QStringLiteral("car"), "num", QStringLiteral("2"), {{"num", "2B"}})) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM dalu_obj")), QStringList{QStringLiteral("1, 2B")});
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM dalu_hid")), QStringList{QStringLiteral("2B")});
}

// Fault guarded: a plan saved before its detail tables were indexed stayed without the
// indexes, so every stand or plot move read the whole detail table.
TEST_F(DaluFixture, APlanSavedWithoutIndexesGetsThemWhenItOpens)
{
    const auto indices = [this] {
        // The ix_ indexes are ordered by name, so the lists compare in a stable order.
        return filas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%' ORDER BY name"));
    };
    const QStringList nuevos = indices();
    ASSERT_TRUE(nuevos.contains(QStringLiteral("ix_dalu_tab_rod_det_id_tab_rod"))) << nuevos.join(QLatin1Char(' ')).toStdString();
    // Every index is dropped to make the file look like a plan saved before it had them.
    for (const QString &indice : nuevos)
        ASSERT_TRUE(form->ConexionBD->exec(QStringLiteral("DROP INDEX ") + indice));
    const QString archivo = app + QStringLiteral("antiguo.fdal");
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form.data()})) << mensajesTexto();

    abrirDocumento();
    ASSERT_TRUE(form->Cargar(archivo)) << mensajesTexto();
    // Reopening must recreate the same indexes, without any message.
    EXPECT_EQ(indices(), nuevos);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajesTexto();
}

// Typed letters become capitals, but the figures of the stands grid past its first column
// only turn the key-pad decimal into the other separator.
TEST_F(DaluFixture, TypingIsUpperCasedButTheStandFiguresKeepTheirSeparator)
{
    // The area is shown so that focus and key events reach the widgets.
    area->show();
    form->CambiarHoja(3);
    auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("mem_car_sue"));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("trumao"));
    // Lower-case typing must arrive as capitals.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("TRUMAO"));

    DBGrid *g = grilla(QStringLiteral("car"));
    tabla(QStringLiteral("car"))->Append();
    // Column 1 lies past the first column, where figures are not upper-cased.
    g->setSelectedIndex(1);
    g->view()->setFocus();
    // The first key opens the cell editor; that editor is then found as the view's QLineEdit.
    QTest::keyClick(g->view(), Qt::Key_1);
    auto *linea = g->view()->findChild<QLineEdit *>();
    ASSERT_NE(linea, nullptr);
    // The key-pad period becomes a comma, so typing 1, key-pad period and 5 gives "1,5".
    QTest::keyClick(linea, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(linea, Qt::Key_5);
    EXPECT_EQ(linea->text(), QStringLiteral("1,5"));
    // TeclaDecimal must be cleared once the key has been handled.
    EXPECT_FALSE(form->TeclaDecimal);
    // Cancel drops the appended row, so nothing typed is kept.
    tabla(QStringLiteral("car"))->Cancel();
}
