// The VORDA window as the program loads it, and its surface rules with and without the
// document's KELU plan.
#include "vordafixture.h"

#include "gridcolumn.h"

#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>

TEST_F(VordaFixture, OutlineHasTheTitleAndOneLinePerPage)
{
    // Checks the outline text, the page count, the title prefix and that each page after the first
    // has a help file on disk.
    abrirSolo();
    // Skipping empty parts drops the piece after a trailing line break; leading tabs stay, so the
    // number of tabs gives each line's depth under the title.
    const QStringList lineas = form->Secciones.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("AVISO DE EJECUCIÓN DE PLAN DE MANEJO PLANTACIONES FORESTALES"),
                                   QStringLiteral("\tCalendarización de actividades"),
                                   QStringLiteral("\t\tForestación - Act. Silvícolas"),
                                   QStringLiteral("\t\tOtras Act. Silvícolas - Caminos y Canchas de Acopio")}));
    ASSERT_NE(form->Paginas, nullptr);
    EXPECT_EQ(form->Paginas->count(), 4);
    EXPECT_EQ(form->windowTitle().left(16), QStringLiteral("Formulario VORDA"));
    // Starts at 1, so page 0 has no help file checked; CambiarHoja must run first because
    // PaginaAyuda is read for the current page.
    for (int i = 1; i < form->Paginas->count(); ++i) {
        form->CambiarHoja(i);
        // The streamed name tells which page's help file is missing.
        EXPECT_TRUE(QFile::exists(QStringLiteral(BRENVIK_BIN_DIR "/pres/") + form->PaginaAyuda())) << form->PaginaAyuda().toStdString();
    }
}

// A filled notice, pictured page by page (build/tests/vorda_paginas/NN.png), saved and reopened whole.
TEST_F(VordaFixture, FilledNoticeRendersSavesAndReopens)
{
    abrirSolo();
    // Each entry pairs a calendar suffix with the field texts typed into one row; surfaces use a
    // decimal comma, as typed on screen.
    const QList<std::pair<const char *, Valores>> filas_ = {
        {"for", {{"ano", "2025"}, {"num", "1"}, {"sup", "12,5"}, {"esp", "PINO RADIATA"}, {"den", "1250"}, {"tip_sue", "1"}, {"num_res", "R-15"}}},
        {"for", {{"ano", "2025"}, {"num_sec", "A"}, {"sup", "3"}, {"esp", "EUCALIPTO"}, {"den", "1100"}, {"tip_sue", "2"}}},
        {"act", {{"num", "2"}, {"sup", "7,25"}, {"ano_cor", "2026"}, {"ano_ref", "2027"}, {"esp_ref", "PINO RADIATA"}, {"den_ref", "1250"}}},
        {"otr", {{"ano", "2026"}, {"num", "1"}, {"sup", "12,5"}, {"tip_act", "2"}}},
        {"con", {{"ano", "2025"}, {"cam_id", "C-1"}, {"cam_lar", "1,2"}, {"cam_anc", "4"}, {"can_id", "K-1"}, {"can_sup", "0,3"}}},
    };
    // The assertion stops at the first refused row, and the streamed messages say why it was
    // refused.
    for (const auto &[sufijo, valores] : filas_)
        ASSERT_TRUE(agregar(QLatin1String(sufijo), valores)) << sufijo << ": " << mensajes().join(QLatin1Char('\n')).toStdString();
    // No row raised any message, not even one that still let the row in.
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    // The afforestation gives 12,5 + 3 = 15,5, the harvest adds 7,25 and the other activity 12,5,
    // so 35,25; the road and log yard row adds nothing.
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsString(), QStringLiteral("35,25"));

    FotografiarPaginas(form, area, QStringLiteral("vorda_paginas"));
    // Column 3 sums only the afforestation surfaces, 12,5 + 3 = 15,5, apart from the notice's
    // total.
    EXPECT_EQ(grilla(QStringLiteral("for"))->FooterText(3), QStringLiteral("15,5"));
    EXPECT_EQ(grilla(QStringLiteral("for"))->FooterText(0), QStringLiteral("Total:"));
    // The harvest table's caption is right-aligned; the group title over its cutting year
    // shows whole on screen.
    DBGrid *cosecha = grilla(QStringLiteral("act"));
    EXPECT_EQ(cosecha->FooterText(0), QStringLiteral("Total:"));
    // The alignment is a flag set, so only the horizontal bit is tested and any vertical bit may
    // be set too.
    EXPECT_TRUE(cosecha->Columns(0)->footerAt(0).alignment & Qt::AlignRight);
    const GridColumn *corta = cosecha->ColumnByFieldName(QStringLiteral("ano_cor"));
    ASSERT_NE(corta, nullptr);
    // Measured with the grid's own font metrics, so the check holds at whatever font the test
    // machine uses.
    EXPECT_GE(corta->Width(), cosecha->fontMetrics().horizontalAdvance(QStringLiteral("Actividades de corta")));

    // Posts any pending edit on the notice's main table, and must finish without an abort, so the
    // snapshot below matches what gets saved.
    ASSERT_TRUE(catchAbort([this] { tabla(QString())->CheckBrowseMode(); }));
    const QStringList tablas{QStringLiteral("vorda"), QStringLiteral("vorda_for"), QStringLiteral("vorda_act"),
                             QStringLiteral("vorda_otr"), QStringLiteral("vorda_con")};
    // Snapshot of the five tables, compared with the same tables after the file is read back.
    const QStringList antes = ContenidoTablas(form->ConexionBD, tablas);
    const QString archivo = app + QStringLiteral("aviso.fvor");
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form.data()}));
    // A fresh notice before loading, so the second snapshot shows what Cargar read from the file.
    abrirSolo();
    ASSERT_TRUE(form->Cargar(archivo));
    const QStringList despues = ContenidoTablas(form->ConexionBD, tablas);
    EXPECT_EQ(despues, antes);
}

// Each case leaves one required field empty or zero; the row must be refused with exactly one
// message that names that field.
TEST_F(VordaFixture, FieldChecksRefuseIncompleteRows)
{
    abrirSolo();
    const std::tuple<const char *, Valores, const char *> casos[] = {
        {"for", {{"ano", "2025"}, {"num", "1"}, {"sup", "2"}, {"den", "1000"}, {"tip_sue", "1"}}, "El campo \"Especie\" no puede quedar vacío"},
        {"for", {{"ano", "2025"}, {"num", "1"}, {"sup", "2"}, {"esp", "PINO"}, {"den", "0"}, {"tip_sue", "1"}}, "El campo \"Densidad\""},
        {"act", {{"sup", "2"}}, "El campo \"Rodal Nº\" no puede quedar vacío"},
        {"otr", {{"ano", "2025"}, {"num", "1"}}, "El campo \"Tipo de actividad\" no puede quedar vacío"},
        {"con", {{"cam_id", "C-1"}}, "El campo \"Año\" no puede quedar vacío"},
    };
    for (const auto &[sufijo, valores, mensaje] : casos) {
        // Cleared per case, so the count of one message belongs to this row alone.
        dialogos.boxes.clear();
        EXPECT_FALSE(agregar(QLatin1String(sufijo), valores)) << sufijo;
        ASSERT_EQ(mensajes().size(), 1) << sufijo;
        EXPECT_TRUE(mensajes().first().contains(QString::fromUtf8(mensaje))) << mensajes().first().toStdString();
    }
    // None of the refused afforestation rows reached the table.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM vorda_for")), QStringList{QStringLiteral("0")});
}

// --- the surface rules, driven as a consultant does, alone and beside the KELU plan.
class ReglasSuperficie : public VordaFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // The base setup runs first; with the parameter set the notice opens beside KELU and its plan
    // is filled before any test body runs.
    void SetUp() override
    {
        VordaFixture::SetUp();
        if (GetParam()) {
            abrirConKelu();
            planKelu();
        } else {
            abrirSolo();
        }
    }
    bool conKelu() const { return GetParam(); }
    // An afforestation row of a stand (num) or a sector (num_sec) with its surface; with
    // KELU the stand's surface comes from the plan and the one typed is ignored.
    bool forestacion(const char *clave, const QString &valor, const QString &sup)
    {
        // Only the key field and the surface change between calls; the other fields fill every
        // required one, so the row is accepted.
        return agregar(QStringLiteral("for"), {{clave, valor}, {"sup", sup}, {"ano", "2025"}, {"esp", "PINO RADIATA"},
                                               {"den", "1250"}, {"tip_sue", "1"}});
    }
    QString supAfe() const { return tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsString(); }
    // The footer text of one column of a calendar's grid, as the user sees it.
    QString pie(const char *sufijo, int columna) const { return grilla(QLatin1String(sufijo))->FooterText(columna); }
};

TEST_P(ReglasSuperficie, TwoRowsOfOneStandCountItsSurfaceOnce)
{
    // The same stand entered twice with the same surface.
    ASSERT_TRUE(forestacion("num", QStringLiteral("1"), QStringLiteral("12,5")));
    ASSERT_TRUE(forestacion("num", QStringLiteral("1"), QStringLiteral("12,5")));
    // Stand 1 counts once in its calendar: the footer shows 12,5, not 25.
    EXPECT_EQ(pie("for", 3), QStringLiteral("12,5"));
    EXPECT_EQ(supAfe(), QStringLiteral("12,5"));
    // The same stand in the harvest calendar counts there too.
    ASSERT_TRUE(agregar(QStringLiteral("act"), {{"num", "2"}, {"sup", "7,25"}, {"ano_cor", "2026"}}));
    // Each calendar counts the stand on its own, so the notice total is 12,5 + 7,25 = 19,75.
    EXPECT_EQ(pie("act", 1), QStringLiteral("7,25"));
    EXPECT_EQ(supAfe(), QStringLiteral("19,75"));
}

TEST_P(ReglasSuperficie, TwoSectorsOfEqualSurfaceCountTwice)
{
    // Two sectors with no stand number: nothing ties them together, so each counts.
    ASSERT_TRUE(forestacion("num_sec", QStringLiteral("A"), QStringLiteral("3")));
    ASSERT_TRUE(forestacion("num_sec", QStringLiteral("B"), QStringLiteral("3")));
    // 3 + 3 = 6, in the footer and in the notice total.
    EXPECT_EQ(pie("for", 3), QStringLiteral("6"));
    EXPECT_EQ(supAfe(), QStringLiteral("6"));
    // A row without a stand rewrites no other row.
    EXPECT_EQ(filas(QStringLiteral("SELECT num_sec, sup FROM vorda_for ORDER BY Id")),
              (QStringList{QStringLiteral("A|3"), QStringLiteral("B|3")}));
}

TEST_P(ReglasSuperficie, AStandsSurfaceIsTheSameInTheThreeCalendars)
{
    // Stand 1 typed with a different surface in each calendar: 12,5, then 10, then 11.
    ASSERT_TRUE(forestacion("num", QStringLiteral("1"), QStringLiteral("12,5")));
    ASSERT_TRUE(agregar(QStringLiteral("act"), {{"num", "1"}, {"sup", "10"}, {"ano_cor", "2026"}}));
    ASSERT_TRUE(agregar(QStringLiteral("otr"), {{"ano", "2026"}, {"num", "1"}, {"sup", "11"}, {"tip_act", "2"}}));
    // With KELU every row takes the plan's surface; alone the last one typed wins.
    const QString esperado = conKelu() ? QStringLiteral("12.5") : QStringLiteral("11");
    for (const char *t : {"vorda_for", "vorda_act", "vorda_otr"})
        EXPECT_EQ(filas(QStringLiteral("SELECT sup FROM %1").arg(QLatin1String(t))), QStringList{esperado}) << t;
    if (!conKelu()) {
        // Changing the harvest row's surface rewrites the other two calendars' rows of the same
        // stand.
        ASSERT_TRUE(modificar(QStringLiteral("act"), "num", QStringLiteral("1"), {{"sup", "9,5"}}));
        for (const char *t : {"vorda_for", "vorda_act", "vorda_otr"})
            EXPECT_EQ(filas(QStringLiteral("SELECT sup FROM %1").arg(QLatin1String(t))), QStringList{QStringLiteral("9.5")}) << t;
        // The afforestation dataset already shows the new value with no refresh.
        EXPECT_EQ(tabla(QStringLiteral("for"))->FieldByName(QStringLiteral("sup"))->AsString(), QStringLiteral("9,5"));
    }
    // Three calendars times one surface: 3 × 12,5 = 37,5 with the plan, 3 × 9,5 = 28,5 alone after
    // the edit.
    EXPECT_EQ(supAfe(), conKelu() ? QStringLiteral("37,5") : QStringLiteral("28,5"));
}

// The sums touch nothing of the process: number texts read the same before and after.
TEST_P(ReglasSuperficie, NumberTextsAreUnchangedAfterASum)
{
    // The default locale as it was before the sum, compared by name and decimal point afterwards.
    const QLocale antes;
    ASSERT_TRUE(forestacion("num", QStringLiteral("2"), QStringLiteral("7,25")));
    EXPECT_EQ(QLocale().name(), antes.name());
    EXPECT_EQ(QLocale().decimalPoint(), antes.decimalPoint());
    // The density reads as 1250, with no group separator.
    EXPECT_EQ(tabla(QStringLiteral("for"))->FieldByName(QStringLiteral("den"))->AsString(), QStringLiteral("1250"));
    EXPECT_EQ(QString::number(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(supAfe(), QStringLiteral("7,25"));
}

// Runs every surface test twice, alone and beside KELU; the name generator gives the two runs the
// suffixes Solo and ConKelu.
INSTANTIATE_TEST_SUITE_P(Vorda, ReglasSuperficie, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "ConKelu" : "Solo"; });

// Regression: a deleted row's surface stayed in sup_afe, and the exchange file carried it.
TEST_F(VordaFixture, ADeletedRowTakesItsSurfaceOutOfTheNotice)
{
    // For each calendar: its suffix, the footer column that sums its surface, and the other fields
    // its rows require.
    const std::tuple<const char *, int, Valores> calendarios[] = {
        {"for", 3, {{"ano", "2025"}, {"esp", "PINO RADIATA"}, {"den", "1250"}, {"tip_sue", "1"}}},
        {"act", 1, {{"ano_cor", "2026"}}},
        {"otr", 2, {{"ano", "2026"}, {"tip_act", "2"}}},
    };
    for (const auto &[sufijo, columna, resto] : calendarios) {
        SCOPED_TRACE(sufijo);
        // Each calendar starts from an empty notice, so the totals below hold only its own rows.
        abrirSolo();
        const QString calendario = QLatin1String(sufijo);
        // Stands 1 and 2 with surfaces 10 and 5, so the notice starts at 15.
        for (const auto &[num, sup] : {std::pair{"1", "10"}, std::pair{"2", "5"}})
            ASSERT_TRUE(agregar(calendario, Valores{{"num", num}, {"sup", sup}} + resto)) << mensajes().join(QLatin1Char('\n')).toStdString();
        Field *supAfe = tabla(QString())->FieldByName(QStringLiteral("sup_afe"));
        ASSERT_EQ(supAfe->AsString(), QStringLiteral("15"));
        // Stand 2 goes first, leaving 10; then stand 1, leaving 0.
        for (const auto &[num, queda] : {std::pair{"2", "10"}, std::pair{"1", "0"}}) {
            Dataset *ds = tabla(calendario);
            ASSERT_TRUE(ds->Locate(QStringLiteral("num"), QLatin1String(num)));
            bool borrado = false;
            // Passes only if Delete ran without an abort and reported the row gone.
            ASSERT_TRUE(catchAbort([&] { borrado = ds->Delete(); }) && borrado);
            EXPECT_EQ(supAfe->AsString(), QLatin1String(queda));
            EXPECT_EQ(grilla(calendario)->FooterText(columna), QLatin1String(queda));
            // The export carries the same number as the field and the footer after every delete.
            EXPECT_TRUE(QString::fromLatin1(form->PrepararXML())
                            .contains(QStringLiteral("<FORMULARIO.SOLI_SUP_SOLICITADA>%1</FORMULARIO.SOLI_SUP_SOLICITADA>").arg(QLatin1String(queda))));
        }
    }
}

// A stand number is a value, never part of a statement.
TEST_F(VordaFixture, StandNumbersWithQuotesAreValues)
{
    abrirSolo();
    const QString raro = QStringLiteral("O'Higgins");
    // The stand number holds a single quote, and the row must still be accepted.
    ASSERT_TRUE(agregar(QStringLiteral("act"), {{"num", raro}, {"sup", "4"}}));
    ASSERT_TRUE(agregar(QStringLiteral("act"), {{"num", "2"}, {"sup", "5"}}));
    // Same stand in another calendar with surface 6; alone, this rewrites the harvest row of that
    // stand, and only that row.
    ASSERT_TRUE(agregar(QStringLiteral("otr"), {{"ano", "2026"}, {"num", raro}, {"sup", "6"}, {"tip_act", "2"}}));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    // The first row now holds 6 and stand 2 keeps 5, so the quoted number matched exactly its own
    // row.
    EXPECT_EQ(filas(QStringLiteral("SELECT num, sup FROM vorda_act ORDER BY Id")),
              (QStringList{QStringLiteral("O'Higgins|6"), QStringLiteral("2|5")}));
}

// Beside KELU the stand, sector and surface columns show the plan's rows.
TEST_F(VordaFixture, WithKeluTheColumnsLookUpThePlan)
{
    abrirConKelu();
    planKelu();
    DBGrid *g = grilla(QStringLiteral("for"));
    EXPECT_EQ(g->Columns(1)->FieldName(), QStringLiteral("num_sec_look"));
    EXPECT_EQ(g->Columns(2)->FieldName(), QStringLiteral("num_look"));
    EXPECT_EQ(g->Columns(3)->FieldName(), QStringLiteral("sup_look"));
    EXPECT_EQ(grilla(QStringLiteral("act"))->Columns(1)->FieldName(), QStringLiteral("sup_look"));
    EXPECT_EQ(grilla(QStringLiteral("otr"))->Columns(2)->FieldName(), QStringLiteral("sup_look"));
    Dataset *forest = tabla(QStringLiteral("for"));
    // Stand 2 is typed with no surface; the row takes it from the plan.
    ASSERT_TRUE(agregar(QStringLiteral("for"), {{"num", "2"}, {"ano", "2025"}, {"esp", "PINO"}, {"den", "1000"}, {"tip_sue", "1"}}));
    // The plan gives stand 2 a surface of 7,25, shown through the lookup field.
    EXPECT_EQ(forest->FieldByName(QStringLiteral("sup_look"))->AsString(), QStringLiteral("7,25"));
    EXPECT_EQ(forest->FieldByName(QStringLiteral("num_look"))->AsString(), QStringLiteral("2"));
    // The plan's surface is also written into the stored row.
    EXPECT_EQ(filas(QStringLiteral("SELECT sup FROM vorda_for")), QStringList{QStringLiteral("7.25")});
    // Alone, the same columns keep the typed fields.
    abrirSolo();
    EXPECT_EQ(grilla(QStringLiteral("for"))->Columns(3)->FieldName(), QStringLiteral("sup"));
}

// Regression: beside its KELU plan, a stand's new surface in the plan left the notice's
// requested surface stale, and an activity on a stand the plan deleted was exported.
TEST_F(VordaFixture, ElAvisoSigueLosRodalesDelPlan)
{
    abrirConKelu();
    planKelu();
    ASSERT_TRUE(agregar(QStringLiteral("for"), {{"num", "1"}, {"ano", "2025"}, {"esp", "PINO"}, {"den", "1000"}, {"tip_sue", "1"}}));
    // With the plan's 12,5 for stand 1 and 7,25 for stand 2, the notice total starts at 12,5 +
    // 7,25 = 19,75.
    ASSERT_TRUE(agregar(QStringLiteral("act"), {{"num", "2"}, {"ano_cor", "2026"}}));
    Field *supAfe = tabla(QString())->FieldByName(QStringLiteral("sup_afe"));
    ASSERT_EQ(supAfe->AsString(), QStringLiteral("19,75"));
    // Builds the export anew on each call and returns the requested surface, the text up to the
    // next tag.
    const auto solicitada = [this] {
        const QRegularExpression re(QStringLiteral("<FORMULARIO.SOLI_SUP_SOLICITADA>([^<]*)<"));
        return re.match(QString::fromLatin1(form->PrepararXML())).captured(1);
    };

    // Stand 1 grows in the plan: shown, saved and exported at once.
    ASSERT_TRUE(ModificarFila(tabla(QStringLiteral("desc"), kelu), "num", QStringLiteral("1"), {{"sup", "20"}}));
    // 20 + 7,25 = 27,25, updated without touching the notice.
    EXPECT_EQ(supAfe->AsString(), QStringLiteral("27,25"));
    EXPECT_EQ(grilla(QStringLiteral("for"))->FooterText(3), QStringLiteral("20"));
    EXPECT_EQ(filas(QStringLiteral("SELECT sup FROM vorda_for")), QStringList{QStringLiteral("20")});
    EXPECT_EQ(solicitada(), QStringLiteral("27,25"));
    // While every stand in the notice is still in the plan, validation passes.
    EXPECT_TRUE(form->ValidarFormulario()) << mensajes().join(QLatin1Char('\n')).toStdString();

    // Stand 2 goes from the plan: its activity no longer counts, and the export refuses it by name.
    Dataset *rodales = tabla(QStringLiteral("desc"), kelu);
    ASSERT_TRUE(rodales->Locate(QStringLiteral("num"), QStringLiteral("2")));
    bool borrado = false;
    ASSERT_TRUE(catchAbort([&] { borrado = rodales->Delete(); }) && borrado) << mensajes().join(QLatin1Char('\n')).toStdString();
    // Only stand 1's 20 is left once the plan drops stand 2.
    EXPECT_EQ(supAfe->AsString(), QStringLiteral("20"));
    EXPECT_EQ(solicitada(), QStringLiteral("20"));
    // Cleared, so the messages below hold only the validation's own.
    dialogos.boxes.clear();
    // Validation refuses the notice, and its message names the harvest section and stand 2.
    EXPECT_FALSE(form->ValidarFormulario());
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error en Formulario VORDA: \n\nLa sección \"Actividades silvícolas de corta o "
                                                     "cosecha y reforestación\" tiene una actividad en el rodal 2, que el plan de "
                                                     "manejo ya no tiene.")});
}
