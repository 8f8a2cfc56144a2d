// The accreditation's rules over a document with its FERUN request: the described checks
// and the resolution pairs refuse bad rows with their message; a stand's number reaches its
// pruning and thinning rows and a deleted stand takes them along, unless another stand
// carries the same number; the affected surface follows the stands; leaving the stands grid
// shows their surfaces without touching the document.
#include "peltofixture.h"

#include "dbgrid.h"
#include "field.h"
#include "tcustommdichild.h"

#include <functional>

using Pelto = PeltoFixture;

// Each case runs on a freshly opened document and reports whether its edit was accepted; a refused
// edit must raise a dialog containing the case's message, and an accepted one must raise none.
TEST_F(Pelto, CadaReglaRechazaLoQueDebeYAceptaElResto)
{
    struct Caso
    {
        const char *nombre;
        std::function<bool(Pelto &)> probar;
        bool aceptado;
        QString mensaje;
    };
    // Builds a case that adds a resolution row with the given values; v is captured by copy, so
    // the case outlives this call.
    const auto resolucion = [](const ValoresFila &v) { return [v](Pelto &t) { return t.agregar(QStringLiteral("ant_res"), v); }; };
    // Builds a case that adds a complete stand row minus the named field; a name that matches no
    // key, as in the complete case, removes nothing.
    const auto rodalSin = [](const char *campo) {
        return [campo](Pelto &t) {
            ValoresFila v = {{"num", "1"}, {"ano", "2012"}, {"sup", "3"}, {"esp", "Pino radiata (Pinus radiata)"},
                             {"ab", "18"}, {"den", "1250"}};
            v.removeIf([campo](const auto &p) { return qstrcmp(p.first, campo) == 0; });
            return t.agregar(QStringLiteral("ant_plan"), v);
        };
    };
    // Builds a case that edits the main row found by cod_pre -1, setting only the treasury field
    // tes.
    const auto principal = [](const QString &tes) {
        return [tes](Pelto &t) { return t.modificar(QString(), "cod_pre", QStringLiteral("-1"), {{"tes", tes}}); };
    };
    // Number and date go in pairs, certificate (num_cal, fec_cal) and plan (num_plan, fec_plan):
    // half a pair is refused with the missing half named, while a row with no pair or with whole
    // pairs is accepted.
    const QList<Caso> casos = {
        {"resolution with neither pair", resolucion({{"num_cal", QString()}}), true, {}},
        {"resolution with only the certificate's number", resolucion({{"num_cal", "R-1"}}), false, QStringLiteral("Fecha")},
        {"resolution with only the plan's date", resolucion({{"fec_plan", "01-03-2020"}}), false, QStringLiteral("Nº")},
        {"resolution with the plan's pair", resolucion({{"num_plan", "PM-1"}, {"fec_plan", "01-03-2020"}}), true, {}},
        {"resolution with both pairs",
         resolucion({{"num_cal", "R-1"}, {"fec_cal", "05-03-2004"}, {"num_plan", "PM-1"}, {"fec_plan", "01-03-2020"}}), true, {}},
        {"stand complete", rodalSin(""), true, {}},
        {"stand without number", rodalSin("num"), false, QStringLiteral("Rodal")},
        {"stand without species", rodalSin("esp"), false, QStringLiteral("Especie")},
        {"stand without basal area", rodalSin("ab"), false, QStringLiteral("Area basal")},
        {"stand with no surface", [](Pelto &t) { return t.rodal(QStringLiteral("1"), QStringLiteral("0")); }, false,
         QStringLiteral("Superficie")},
        {"pruning without stand", [](Pelto &t) { return t.poda(QString(), QStringLiteral("2020"), QString()); }, false,
         QStringLiteral("Rodal")},
        {"main row with the treasury alone", principal(QStringLiteral("12")), true, {}},
        {"main row without treasury", principal(QString()), false, QStringLiteral("Tesorería")},
    };
    // Reopening for every case keeps rows left by an earlier case from affecting the next;
    // mensajesTexto is printed only when an expectation fails.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirDocumento();
        EXPECT_EQ(c.probar(*this), c.aceptado) << mensajesTexto();
        if (!c.aceptado)
            EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(c.mensaje)) << mensajesTexto();
        else
            EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
    }
}

// Both windows are unmarked first, so the Modificado checks below see only what the stands did.
TEST_F(Pelto, LaSuperficieAfectadaSigueALosRodalesYUnCambioModificaElDocumento)
{
    for (TCustomMDIChild *f : {form.data(), ferun.data()})
        f->Modificado = false;
    // Surfaces are typed with a decimal comma: 3,5 plus 2 gives 5.5 in sup_afe, and deleting stand
    // 1 leaves 2.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("3,5"))) << mensajesTexto();
    ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("2"))) << mensajesTexto();
    EXPECT_TRUE(form->Modificado);
    EXPECT_TRUE(ferun->Modificado);
    EXPECT_EQ(form->DatasetPpal->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 5.5);
    ASSERT_TRUE(borrar(QStringLiteral("ant_plan"), "num", QStringLiteral("1")));
    EXPECT_EQ(form->DatasetPpal->FieldByName(QStringLiteral("sup_afe"))->AsFloat(), 2);
}

// Regression: leaving the stands grid posted every row again, which marked an unchanged
// document modified.
TEST_F(Pelto, AlDejarLosRodalesLasCaracteristicasMuestranLaSuperficieSinModificarNada)
{
    // A stand and one pruning row on it, so the car table has a row whose lookup shows the stand's
    // surface.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("3"))) << mensajesTexto();
    ASSERT_TRUE(poda(QStringLiteral("1"), QStringLiteral("2023"), QString())) << mensajesTexto();
    DBGrid *rodales = grilla(QStringLiteral("ant_plan"));
    ASSERT_EQ(rodales->Tag(), 1);

    // A surface typed and the grid left with the edit pending: posted, and shown.
    Dataset *plan = tabla(QStringLiteral("ant_plan"));
    // The edit is left open on stand 1 with 4,25 typed; the exit handler must post it, so the
    // table is back in Browse, the lookup shows 4.25 and the database holds 4.25.
    ASSERT_TRUE(plan->Locate(QStringLiteral("num"), QStringLiteral("1")));
    plan->Edit();
    plan->FieldByName(QStringLiteral("sup"))->setAsString(QStringLiteral("4,25"));
    form->DbgEventoOnExit(rodales);
    EXPECT_EQ(plan->State(), DatasetState::Browse);
    Dataset *car = tabla(QStringLiteral("car"));
    car->First();
    EXPECT_EQ(car->FieldByName(QStringLiteral("sup_pod_look"))->AsFloat(), 4.25);
    EXPECT_EQ(filas(QStringLiteral("SELECT sup FROM pelto_ant_plan")), QStringList{QStringLiteral("4.25")});

    // Left again with nothing typed: the document stays as it was.
    for (TCustomMDIChild *f : {form.data(), ferun.data()})
        f->Modificado = false;
    // A second exit with nothing pending must neither mark the form modified nor raise a dialog.
    form->DbgEventoOnExit(rodales);
    EXPECT_FALSE(form->Modificado);
    EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
}

TEST_F(Pelto, UnRodalRenombradoOBorradoLlevaSusCaracteristicas)
{
    // Two stands and three pruning rows: two on stand 1 and one on stand 2.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("3")));
    ASSERT_TRUE(rodal(QStringLiteral("2"), QStringLiteral("2")));
    ASSERT_TRUE(poda(QStringLiteral("1"), QStringLiteral("2023"), QStringLiteral("2024")));
    ASSERT_TRUE(poda(QStringLiteral("1"), QStringLiteral("2024"), QString()));
    ASSERT_TRUE(poda(QStringLiteral("2"), QStringLiteral("2024"), QString()));

    // A rename reaches the rows after the question.
    dialogos.boxes.clear();
    // Renaming stand 1 to 1'A asks one question and rewrites both of its pruning rows, leaving
    // stand 2's row alone.
    ASSERT_TRUE(modificar(QStringLiteral("ant_plan"), "num", QStringLiteral("1"), {{"num", "1'A"}})) << mensajesTexto();
    EXPECT_EQ(dialogos.textos().size(), 1);
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM pelto_car ORDER BY Id")),
              (QStringList{QStringLiteral("1'A"), QStringLiteral("1'A"), QStringLiteral("2")}));

    // Deleting asks; No keeps everything, Yes takes the stand's rows along.
    dialogos.boxes.clear();
    // The queued No refuses the delete: borrar reports false and all three pruning rows stay.
    dialogos.responder({ID::NO});
    EXPECT_FALSE(borrar(QStringLiteral("ant_plan"), "num", QStringLiteral("1'A")));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("¿Está seguro de eliminar este registro?")});
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM pelto_car")), QStringList{QStringLiteral("3")});
    dialogos.boxes.clear();
    // With no answer queued, the delete goes through after the same single question, and only
    // stand 2's row is left, in the database and in the car dataset.
    ASSERT_TRUE(borrar(QStringLiteral("ant_plan"), "num", QStringLiteral("1'A"))) << mensajesTexto();
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("¿Está seguro de eliminar este registro?")});
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM pelto_car")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(tabla(QStringLiteral("car"))->RecordCount(), 1);
}

// Regression: with two stands "3" (a document of a version that let a number repeat),
// deleting or renaming one took the other's rows along.
TEST_F(Pelto, DosRodalesDelMismoNumeroConservanSusFilasMientrasQuedeUno)
{
    // One stand 3 with a pruning row; repetir then adds a second stand 3 straight into the
    // database, past the form's rules, and refreshes the dataset so the grid sees it.
    ASSERT_TRUE(rodal(QStringLiteral("3"), QStringLiteral("3")));
    ASSERT_TRUE(poda(QStringLiteral("3"), QStringLiteral("2023"), QStringLiteral("2024")));
    const auto repetir = [this](int id) {
        ASSERT_TRUE(form->ConexionBD->exec(QStringLiteral("INSERT INTO pelto_ant_plan (Id, num, ano, sup, esp, ab, den) "
                                                          "VALUES (?, '3', 2012, 1.5, 'Pino', 20, 1000)"),
                                           {id}));
        tabla(QStringLiteral("ant_plan"))->Refresh();
    };

    repetir(2);
    // Renaming the duplicate (Id 2) to 4 leaves the pruning row at 3, since stand Id 1 still
    // carries 3.
    ASSERT_TRUE(modificar(QStringLiteral("ant_plan"), "Id", QStringLiteral("2"), {{"num", "4"}})) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM pelto_car")), QStringList{QStringLiteral("3")});
    // A number another stand carries is not taken again.
    EXPECT_FALSE(modificar(QStringLiteral("ant_plan"), "num", QStringLiteral("4"), {{"num", "3"}}));
    // Stand 4 owns no pruning rows, so deleting it takes none.
    ASSERT_TRUE(borrar(QStringLiteral("ant_plan"), "num", QStringLiteral("4"))) << mensajesTexto();

    repetir(3);
    // Deleting the new duplicate (Id 3) keeps the 2023 pruning row while stand Id 1 still carries
    // 3; deleting that last stand 3 then takes the row along, leaving none.
    ASSERT_TRUE(borrar(QStringLiteral("ant_plan"), "Id", QStringLiteral("3"))) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT num || '|' || ano_pod FROM pelto_car")), QStringList{QStringLiteral("3|2023")});
    ASSERT_TRUE(borrar(QStringLiteral("ant_plan"), "num", QStringLiteral("3"))) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM pelto_car")), QStringList{QStringLiteral("0")});
}

// Regression: without pruning and thinning rows the form went on to export "XML MALO".
TEST_F(Pelto, SinCaracteristicasElFormularioSeRechaza)
{
    // With no pruning or thinning rows, validation is broken off, which catchAbort reports as
    // false, after exactly one dialog naming the grid's caption.
    EXPECT_FALSE(catchAbort([&] { form->ValidarFormulario(); }));
    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos().first().contains(QStringLiteral("\"Caracteristicas de la poda y raleo\""))) << mensajesTexto();
    // Once a stand and a pruning row exist, validation runs to its end, returns true and shows
    // nothing.
    ASSERT_TRUE(rodal(QStringLiteral("1"), QStringLiteral("3")));
    ASSERT_TRUE(poda(QStringLiteral("1"), QStringLiteral("2023"), QString()));
    dialogos.boxes.clear();
    bool valido = false;
    EXPECT_TRUE(catchAbort([&] { valido = form->ValidarFormulario(); }));
    EXPECT_TRUE(valido);
    EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
}
