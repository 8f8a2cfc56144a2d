// The norm's rules over a document with its request form: each refuses bad data with its
// message and takes good data; a stand's number reaches the activities that name it.
#include "cobafixture.h"

#include "dbgrid.h"
#include "formcomponents.h"
#include "field.h"
#include "gridcolumn.h"
#include "gridfooter.h"

#include <QDir>

using Coba = CobaFixture;

namespace {

// The surface message as validarRodal shows it, line breaks included, so the cases can look for it
// inside the dialogs' text.
const QString kSuperficies = QStringLiteral("La suma de las superficies ingresadas por rodales \nsupera a la superficie "
                                            "declarada en la sección de \n\"Antecedentes Generales\".");
// Shared by the cases one year before and two years after the cut.
const QString kReforestacion =
    QStringLiteral("El año de reforestación debe ser igual\nal mismo año, o al siguiente año de la corta");

} // namespace

// Each case opens a fresh document and runs its preparation. It then clears the dialogs, so only
// messages from the tried row count, and checks whether that row was accepted and what message it
// showed.
TEST_F(Coba, EachRuleRefusesWhatItMustAndTakesTheRest)
{
    struct Caso
    {
        const char *nombre;
        // nullptr means the case tries its row on an empty document.
        std::function<bool(Coba &)> preparar; // the rows before the one tried; true when all went in
        std::function<bool(Coba &)> probar;
        bool aceptado;
        QString mensaje; // part of the message shown when refused; empty: any
    };
    // The surface cases imply a declared surface of 20: 12,5 + 7,5 passes and 12,5 + 7,6 = 20,1 is
    // refused. The rename case shows that a stand's own old surface is left out of the sum.
    // Otherwise 20 + 20 would exceed 20. The slope limit is inclusive at 100. Intensity must lie
    // above 25 and up to 50. Plantation-year rules accept the same year. Reforestation accepts the
    // cut year or the next. A quoted stand number must still find its plantation year (2005).
    const QList<Caso> casos = {
        {"surfaces equal to the request's", [](Coba &t) { return t.rodal("1", "12,5"); },
         [](Coba &t) { return t.rodal("2", "7,5"); }, true, {}},
        {"surfaces over the request's", [](Coba &t) { return t.rodal("1", "12,5"); },
         [](Coba &t) { return t.rodal("2", "7,6"); }, false, kSuperficies},
        {"a stand edited to its own surface again", [](Coba &t) { return t.rodal("1", "20"); },
         [](Coba &t) { return ModificarFila(t.tabla("car"), "num", "1", {{"sup", "20"}}); }, true, {}},
        {"slope 100", nullptr, [](Coba &t) { return t.rodal("1", "5", "100"); }, true, {}},
        {"slope 100,1", nullptr, [](Coba &t) { return t.rodal("1", "5", "100,1"); }, false, {}},
        {"intensity 25", [](Coba &t) { return t.rodal("1", "5"); }, [](Coba &t) { return t.raleo("1", "25"); }, false, {}},
        {"intensity 25,5", [](Coba &t) { return t.rodal("1", "5"); }, [](Coba &t) { return t.raleo("1", "25,5"); }, true, {}},
        {"intensity 50", [](Coba &t) { return t.rodal("1", "5"); }, [](Coba &t) { return t.raleo("1", "50"); }, true, {}},
        {"intensity 50,5", [](Coba &t) { return t.rodal("1", "5"); }, [](Coba &t) { return t.raleo("1", "50,5"); }, false, {}},
        {"density after over before", [](Coba &t) { return t.rodal("1", "5"); },
         [](Coba &t) { return t.raleo("1", "35", "2027", "1300"); }, false,
         QStringLiteral("La densidad después del raleo no puede superar \na la densidad anterior al raleo")},
        {"thinning before the plantation", [](Coba &t) { return t.rodal("1", "5", "20", "2005"); },
         [](Coba &t) { return t.raleo("1", "35", "2004"); }, false,
         QStringLiteral("El año de raleo no puede ser inferior\nal año de plantación del mismo rodal (2005)")},
        {"thinning in the plantation year", [](Coba &t) { return t.rodal("1", "5", "20", "2005"); },
         [](Coba &t) { return t.raleo("1", "35", "2005"); }, true, {}},
        {"cut before the plantation", [](Coba &t) { return t.rodal("1", "5", "20", "2005"); },
         [](Coba &t) { return t.cosecha("1", "2004", "2004"); }, false,
         QStringLiteral("El año de corta no puede ser inferior\nal año de plantación del mismo rodal (2005)")},
        {"reforestation the year of the cut", [](Coba &t) { return t.rodal("1", "5", "20", "2000"); },
         [](Coba &t) { return t.cosecha("1", "2004", "2004"); }, true, {}},
        {"reforestation the next year", [](Coba &t) { return t.rodal("1", "5", "20", "2000"); },
         [](Coba &t) { return t.cosecha("1", "2004", "2005"); }, true, {}},
        {"reforestation a year before", [](Coba &t) { return t.rodal("1", "5", "20", "2000"); },
         [](Coba &t) { return t.cosecha("1", "2004", "2003"); }, false, kReforestacion},
        {"reforestation two years after", [](Coba &t) { return t.rodal("1", "5", "20", "2000"); },
         [](Coba &t) { return t.cosecha("1", "2004", "2006"); }, false, kReforestacion},
        {"a stand name with a quote", nullptr,
         [](Coba &t) { return t.rodal("1'A", "5", "20", "2005") && t.raleo("1'A", "35", "2004"); }, false,
         QStringLiteral("(2005)")},
    };
    // Structured so that one failing case reports its name through SCOPED_TRACE and the loop goes
    // on with the next.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh document per case keeps rows from one case out of the sums and lookups of the
        // next.
        abrirDocumento();
        if (c.preparar) {
            // A refused preparation makes the check meaningless, so the test stops there.
            ASSERT_TRUE(c.preparar(*this)) << mensajesTexto();
        }
        // Messages from the preparation are dropped so they neither satisfy nor break the checks
        // below.
        dialogos.boxes.clear();
        EXPECT_EQ(c.probar(*this), c.aceptado) << mensajesTexto();
        // An empty expected message only checks the refusal.
        if (!c.aceptado && !c.mensaje.isEmpty()) {
            EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(c.mensaje)) << mensajesTexto();
        }
        // An accepted row must have shown no dialog at all, not even a warning.
        if (c.aceptado) {
            EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
        }
    }
}

TEST_F(Coba, TheMainRowWithoutStandsIsRefused)
{
    // The main dataset is reached with an empty suffix.
    Dataset *ppal = tabla(QString());
    // Editing the main record with no stands must be refused. The message names the stands grid's
    // caption.
    EXPECT_FALSE(ModificarFila(ppal, "id", ppal->FieldByName("id")->AsString(), {{"obs1", "Sin rodales"}}));
    EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(QStringLiteral("Características de los Rodales")))
        << mensajesTexto();
    // The refused edit is cancelled, so the main record leaves edit state before a stand is added.
    ppal->Cancel();
    ASSERT_TRUE(rodal("1", "5"));
    // The first stand's surface is written into the main record's affected surface at once.
    EXPECT_EQ(ppal->FieldByName("sup_afe")->AsString(), QStringLiteral("5"));
    EXPECT_TRUE(ModificarFila(ppal, "id", ppal->FieldByName("id")->AsString(), {{"obs1", "Con un rodal"}})) << mensajesTexto();
}

TEST_F(Coba, AStandRenameReachesItsActivitiesThinningsKeepItAndHarvestRowsGoWithIt)
{
    // The quote in 1'A checks that the number is carried as a value through rename, lookup and
    // delete.
    ASSERT_TRUE(rodal("1'A", "5", "20", "2000")) << mensajesTexto();
    ASSERT_TRUE(rodal("2", "3", "20", "2000")) << mensajesTexto();
    ASSERT_TRUE(raleo("1'A")) << mensajesTexto();
    ASSERT_TRUE(cosecha("1'A", "2027", "2027")) << mensajesTexto();
    ASSERT_TRUE(cosecha("2", "2027", "2028")) << mensajesTexto();

    // The rename also changes the density. The thinning's lookup fields must show both values.
    ASSERT_TRUE(ModificarFila(tabla("car"), "num", "1'A", {{"num", "1'B"}, {"den", "1300"}})) << mensajesTexto();
    EXPECT_EQ(filas("SELECT num FROM coba_act_ral"), QStringList{"1'B"});
    // Only the renamed stand's harvest row changes; stand 2's keeps its number.
    EXPECT_EQ(filas("SELECT num FROM coba_act_cor_ref ORDER BY id"), (QStringList{"1'B", "2"}));
    // The grids show the renamed stand and its new density at once.
    EXPECT_EQ(tabla("act_ral")->FieldByName("num_look")->AsString(), QStringLiteral("1'B"));
    // The thinning's density lookup reads the stand's density of 1300, just posted.
    EXPECT_EQ(tabla("act_ral")->FieldByName("den_ant_look")->AsString(), QStringLiteral("1300"));

    // Its thinning keeps it; once the thinning is gone, its harvest row goes with it.
    dialogos.boxes.clear();
    // Deletion is refused while a thinning names the stand, and a message explains why.
    EXPECT_FALSE(borrar("car", "num", "1'B"));
    EXPECT_FALSE(dialogos.textos().isEmpty());
    // The refused delete left both stands in the table.
    EXPECT_EQ(filas("SELECT count(*) FROM coba_car"), QStringList{"2"});
    ASSERT_TRUE(borrar("act_ral", "num", "1'B")) << mensajesTexto();
    // With the thinning gone, the delete goes through and takes the stand's harvest row with it.
    ASSERT_TRUE(borrar("car", "num", "1'B")) << mensajesTexto();
    EXPECT_EQ(filas("SELECT num FROM coba_act_cor_ref"), QStringList{"2"});
    // The grid's dataset is refreshed too, not only the table.
    EXPECT_EQ(tabla("act_cor_ref")->RecordCount(), 1);
    // The affected surface falls to stand 2's 3.
    EXPECT_EQ(tabla(QString())->FieldByName("sup_afe")->AsString(), QStringLiteral("3"));
}

// Regression: a rename reaching only the stand's harvest rows was not confirmed.
TEST_F(Coba, ARenameReachingActivityRowsIsConfirmedAndNoKeepsTheNumber)
{
    // One case with a thinning, one with only a harvest row, so both related tables trigger the
    // confirmation.
    const QList<std::pair<const char *, std::function<bool(Coba &)>>> casos = {
        {"a thinning", [](Coba &t) { return t.raleo("1"); }},
        {"a harvest row only", [](Coba &t) { return t.cosecha("1", "2027", "2027"); }},
    };
    // Lists every table's stand numbers, so one comparison shows that nothing moved.
    const QString kPorRodal = QStringLiteral(
        "SELECT 'car', num FROM coba_car UNION ALL SELECT 'ral', num FROM coba_act_ral UNION ALL "
        "SELECT 'cor', num FROM coba_act_cor_ref ORDER BY 1, 2");
    for (const auto &[nombre, actividad] : casos) {
        SCOPED_TRACE(nombre);
        abrirDocumento();
        ASSERT_TRUE(rodal("1", "5") && actividad(*this)) << mensajesTexto();
        const QStringList antes = filas(kPorRodal);
        dialogos.boxes.clear();
        // The confirmation is answered No, which must refuse the rename.
        dialogos.responder({ID::NO});
        EXPECT_FALSE(ModificarFila(tabla("car"), "num", "1", {{"num", "7"}}));
        // Cleared so the prepared answer does not reach the next case's dialogs.
        dialogos.respuestas.clear();
        // Exactly one question is shown and no error follows the No.
        EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Esta Modificación cambiará todos los campos relacionados "
                                                                "¿Está seguro de modificar este registro?")});
        EXPECT_EQ(filas(kPorRodal), antes);
    }
}

// Regression: a repeated stand number was refused with the generic unique-value message.
TEST_F(Coba, ARepeatedStandNumberIsRefusedBeforeAnyQuestion)
{
    // A new stand and a rename both collide with stand 1.
    const QList<std::pair<const char *, std::function<bool(Coba &)>>> casos = {
        {"a second stand 1", [](Coba &t) { return t.rodal("1", "3"); }},
        {"stand 2, thinned, renamed 1", [](Coba &t) { return ModificarFila(t.tabla("car"), "num", "2", {{"num", "1"}}); }},
    };
    const QString kPorRodal = QStringLiteral(
        "SELECT 'car', num FROM coba_car UNION ALL SELECT 'ral', num FROM coba_act_ral ORDER BY 1, 2");
    for (const auto &[nombre, probar] : casos) {
        SCOPED_TRACE(nombre);
        abrirDocumento();
        // Stand 2 is thinned, so a rename would reach an activity. The only dialog expected is the
        // uniqueness error, not the confirmation.
        ASSERT_TRUE(rodal("1", "5") && rodal("2", "4") && raleo("2")) << mensajesTexto();
        dialogos.boxes.clear();
        EXPECT_FALSE(probar(*this));
        EXPECT_EQ(dialogos.textos(),
                  QStringList{QStringLiteral("Error en Formulario COBA: \n\nEste campo no acepta valores duplicados.")});
        // Neither the stands nor the thinning changed.
        EXPECT_EQ(filas(kPorRodal), (QStringList{"car|1", "car|2", "ral|2"}));
    }
}

// The stands' total and the thinnings' surface follow every post and delete; walking the
// stands changes neither and leaves the main record alone.
TEST_F(Coba, SurfaceSumsFollowPostsAndDeletesNotMoves)
{
    Dataset *ppal = tabla(QString());
    // Joins the main record's affected surface and the thinning grid's surface footer as
    // "total|footer". Without the grid the footer part is empty.
    const auto sumas = [this, ppal] {
        DBGrid *g = findComponent<DBGrid>(form.data(), QStringLiteral("dbgCoba_act_ral"));
        const int c = g ? g->indexOf(g->ColumnByFieldName(QStringLiteral("sup_look"))) : -1;
        return ppal->FieldByName("sup_afe")->AsString() + QLatin1Char('|') + (g ? g->FooterText(c) : QString());
    };
    ASSERT_TRUE(rodal("1", "5")) << mensajesTexto();
    ASSERT_TRUE(rodal("2", "3")) << mensajesTexto();
    ASSERT_TRUE(raleo("2")) << mensajesTexto();
    // Stands 5 + 3 = 8. Only stand 2 is thinned, so the footer is 3.
    EXPECT_EQ(sumas(), QStringLiteral("8|3"));
    ASSERT_TRUE(ModificarFila(tabla("car"), "num", "2", {{"sup", "4,5"}})) << mensajesTexto();
    // Stand 2 raised to 4,5 gives 5 + 4,5 = 9,5, and the footer follows.
    EXPECT_EQ(sumas(), QStringLiteral("9,5|4,5"));
    ASSERT_TRUE(borrar("car", "num", "1")) << mensajesTexto();
    // Deleting stand 1 leaves 4,5 for both.
    EXPECT_EQ(sumas(), QStringLiteral("4,5|4,5"));
    ASSERT_TRUE(borrar("act_ral", "num", "2")) << mensajesTexto();
    // With no thinnings the footer is "0", not empty.
    EXPECT_EQ(sumas(), QStringLiteral("4,5|0"));

    ASSERT_TRUE(rodal("3", "1")) << mensajesTexto();
    // The main record's state and modified flag are captured, so scrolling the stands can be
    // checked against them.
    const DatasetState antes = ppal->State();
    const bool modificado = ppal->Modified();
    Dataset *rodales = tabla("car");
    for (rodales->First(); !rodales->Eof(); rodales->Next()) {
        EXPECT_EQ(ppal->State(), antes);
        EXPECT_EQ(ppal->Modified(), modificado);
    }
    // Stand 3 adds 1 to 4,5. Scrolling changed nothing.
    EXPECT_EQ(sumas(), QStringLiteral("5,5|0"));
}

// Posting another stand refreshes the activity grids. An unposted edit on a thinning must survive
// that refresh and post afterwards.
TEST_F(Coba, APendingActivityEditSurvivesAStandPost)
{
    ASSERT_TRUE(rodal("1", "5", "20", "2000"));
    ASSERT_TRUE(raleo("1"));
    Dataset *raleos = tabla("act_ral");
    raleos->Edit();
    raleos->FieldByName("dap")->setAsString(QStringLiteral("21"));
    ASSERT_TRUE(rodal("2", "4", "20", "2000")) << mensajesTexto();
    EXPECT_TRUE(raleos->State() == DatasetState::Edit);
    EXPECT_EQ(raleos->FieldByName("dap")->AsString(), QStringLiteral("21"));
    raleos->Post();
    EXPECT_EQ(filas("SELECT dap FROM coba_act_ral"), QStringList{"21"});
}

// Stand 1 has two thinnings but is counted once, giving 5 not 10. Harvest rows name stands 1 and
// 2, giving 5 + 2,5 = 7,5 under both surface columns.
TEST_F(Coba, TheActivityFootersCountEachStandOnce)
{
    ASSERT_TRUE(rodal("1", "5", "20", "2000"));
    ASSERT_TRUE(rodal("2", "2,5", "20", "2000"));
    ASSERT_TRUE(raleo("1", "30", "2026"));
    ASSERT_TRUE(raleo("1", "30", "2028"));
    ASSERT_TRUE(cosecha("1", "2030", "2030"));
    ASSERT_TRUE(cosecha("2", "2030", "2031"));
    const auto pie = [this](const char *grilla, const char *campo) {
        DBGrid *g = form->findChild<DBGrid *>(QLatin1String(grilla));
        return g->ColumnByFieldName(QLatin1String(campo))->Footer(0).value;
    };
    EXPECT_EQ(pie("dbgCoba_act_ral", "sup_look"), QStringLiteral("5"));
    // The stands' total is captioned under the species, also after the document is read again.
    form->InicializarDatasetPpal(QStringLiteral("Norma de prueba"));
    EXPECT_EQ(pie("dbgCoba_car", "esp"), QStringLiteral("Total:"));
    EXPECT_EQ(pie("dbgCoba_car", "num"), QString());
    EXPECT_EQ(pie("dbgCoba_act_cor_ref", "sup_cor_look"), QStringLiteral("7,5"));
    EXPECT_EQ(pie("dbgCoba_act_cor_ref", "sup_ref_look"), QStringLiteral("7,5"));
}

// Pictures each page of a document with a stand, a thinning and a harvest row, under the name
// coba_paginas.
TEST_F(Coba, PagesPictured)
{
    ASSERT_TRUE(rodal("1", "5", "20", "2000"));
    ASSERT_TRUE(raleo("1"));
    ASSERT_TRUE(cosecha("1", "2027", "2028"));
    FotografiarPaginas(form, area, QStringLiteral("coba_paginas"));
}
