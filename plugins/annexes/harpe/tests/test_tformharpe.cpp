// The lenga norm's rules over a document with its request form: the initial total
// density, the checks of a stand, and the one regeneration row each stand keeps.
#include "harpefixture.h"

#include "field.h"

using Harpe = HarpeFixture;

// The total is worked out as the densities are typed. With lenga 800 alone, coigüe is set to 0 and
// the total becomes 800. With lenga 800 then coigüe 150, the total is 950. Changing lenga to 900
// afterwards keeps the 150 and gives 1050.
TEST_F(Harpe, LaDensidadTotalEsLengaMasCoigue)
{
    struct Caso
    {
        const char *nombre;
        // These values are appended after the base values, so they are entered in the order
        // listed.
        ValoresFila tecleado; // in the order typed
        QString coigue;       // stored, "null" when empty
        QString total;
    };
    // In "coigüe then lenga", the total stays empty while only coigüe 150 is there; it becomes 750
    // when lenga 600 arrives.
    const QList<Caso> casos = {
        {"800 lenga, no coigüe", {{"den_ini_len", "800"}}, "0", "800"},
        {"lenga then coigüe", {{"den_ini_len", "800"}, {"den_ini_coi", "150"}}, "150", "950"},
        {"coigüe then lenga", {{"den_ini_coi", "150"}, {"den_ini_len", "600"}}, "150", "750"},
        {"lenga changed keeps coigüe", {{"den_ini_len", "800"}, {"den_ini_coi", "150"}, {"den_ini_len", "900"}},
         "150", "1050"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case reopens the document, so no stand from an earlier case makes the number "1"
        // repeat.
        abrirDocumento();
        // The base values fill the stand's other columns. The cut year 2098 passes the check that
        // the year is not in the past.
        ValoresFila valores = {{"num", "1"}, {"sup", "4"}, {"sit", "1"}, {"dmc", "40"}, {"pen", "10"},
                               {"ano_cor", "2098"}, {"alt", "22"}};
        valores << c.tecleado;
        ASSERT_TRUE(agregar(QStringLiteral("car"), valores)) << mensajesTexto();
        // filas returns one string per row, with the columns joined by '|'.
        EXPECT_EQ(filas(QStringLiteral("SELECT den_ini_coi, den_init_tot FROM harpe_car")),
                  QStringList{c.coigue + QLatin1Char('|') + c.total});
    }
    // Coigüe alone makes no total (and the row is refused for its missing lenga).
    Dataset *rodales = tabla(QStringLiteral("car"));
    // The appended row is never posted, because Cancel discards it. With lenga empty,
    // densidadTotal clears the total whatever coigüe holds.
    rodales->Append();
    rodales->FieldByName(QStringLiteral("den_ini_coi"))->setAsString(QStringLiteral("300"));
    EXPECT_TRUE(rodales->FieldByName(QStringLiteral("den_init_tot"))->IsNull());
    rodales->Cancel();
}

// Each case runs in a freshly opened document. A refused case may check part of the message it
// shows, and an accepted case must show no dialog at all.
TEST_F(Harpe, CadaRevisionRechazaLoQueDebeYAceptaElResto)
{
    struct Caso
    {
        const char *nombre;
        std::function<bool(Harpe &)> probar;
        bool aceptado;
        QString mensaje; // part of the message shown when refused
    };
    const QList<Caso> casos = {
        {"a cut year in the past", [](Harpe &t) { return t.rodal("1", "5", "2020"); }, false,
         QStringLiteral("El año debe ser mayor o igual que el año en curso")},
        {"a cut year to come", [](Harpe &t) { return t.rodal("1", "5", "2098"); }, true, {}},
        {"no lenga density", [](Harpe &t) { return t.rodal("1", "5", "2098", QString()); }, false,
         QStringLiteral("no puede quedar vacío")},
        {"a negative coigüe density", [](Harpe &t) { return t.rodal("1", "5", "2098", "800", "-1"); }, false,
         QStringLiteral("no puede contener valores negativos")},
        {"a stand number twice", [](Harpe &t) { return t.rodal("1", "5") && t.rodal("1", "3"); }, false, {}},
        {"a regeneration without species",
         [](Harpe &t) {
             // Posting stand 1 makes its regeneration row. Editing that row with a density and a
             // height but no species is refused.
             return t.rodal("1", "5") && t.modificar(QStringLiteral("car_reg"), "num", "1", {{"den", "3500"}, {"alt", "40"}});
         },
         false, QStringLiteral("no puede quedar vacío")},
        {"a full regeneration", [](Harpe &t) { return t.rodal("1", "5") && t.regeneracion("1", "3500"); }, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirDocumento();
        EXPECT_EQ(c.probar(*this), c.aceptado) << mensajesTexto();
        // The expected text is searched for in all the dialog texts joined together, so it can
        // appear in any of them.
        if (!c.aceptado && !c.mensaje.isEmpty()) {
            EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(c.mensaje)) << mensajesTexto();
        }
        if (c.aceptado) {
            EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();
        }
    }
}

// The sup_afe total is 5 + 3,5 = 8,5, using the comma as the decimal separator. It is worked out
// by sumaEnPrincipalSiCambio when a stand changes.
TEST_F(Harpe, CadaRodalTieneSuFilaDeRegeneracionQueLoSigue)
{
    ASSERT_TRUE(rodal("1", "5")) << mensajesTexto();
    ASSERT_TRUE(rodal("2", "3,5")) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM harpe_car_reg ORDER BY num")), (QStringList{"1", "2"}));
    EXPECT_EQ(tabla(QStringLiteral("car_reg"))->RecordCount(), 2);
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsString(), QStringLiteral("8,5"));
    ASSERT_TRUE(regeneracion("1", "3500")) << mensajesTexto();

    // A rename reaching the stand's own regeneration is asked first, and carries it, data and all.
    ASSERT_TRUE(modificar(QStringLiteral("car"), "num", "1", {{"num", "1'A"}})) << mensajesTexto();
    // The rename asks exactly one question, and it is the key relation's confirmation.
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro "
                                                            "de modificar este registro?")});
    // The dialogs are cleared so that the delete checks below see only their own messages.
    dialogos.boxes.clear();
    // Rows are ordered by Id, so the renamed row stays first: it is now "1'A" and keeps its
    // density of 3500, while stand 2's row still has no density.
    EXPECT_EQ(filas(QStringLiteral("SELECT num, den FROM harpe_car_reg ORDER BY Id")),
              (QStringList{"1'A|3500", "2|null"}));

    // A delete is confirmed first; refused, nothing goes.
    dialogos.porDefecto = ID::NO;
    // The confirmation is answered NO, so the delete is refused and both regeneration rows remain.
    EXPECT_FALSE(borrar(QStringLiteral("car"), "num", "1'A"));
    EXPECT_TRUE(dialogos.textos().join(QLatin1Char('\n')).contains(QStringLiteral("¿Está seguro de eliminar este registro?")));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM harpe_car_reg")), QStringList{"2"});
    // Confirmed, the stand and its regeneration go; the other stand keeps its own.
    dialogos.porDefecto = ID::YES;
    // The confirmation is answered YES, so the stand and its regeneration go. sup_afe falls back
    // to stand 2's 3,5.
    ASSERT_TRUE(borrar(QStringLiteral("car"), "num", "1'A")) << mensajesTexto();
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM harpe_car_reg")), QStringList{"2"});
    EXPECT_EQ(tabla(QStringLiteral("car_reg"))->RecordCount(), 1);
    EXPECT_EQ(tabla(QString())->FieldByName(QStringLiteral("sup_afe"))->AsString(), QStringLiteral("3,5"));
}

// Regression: a repeated stand number was refused with the generic unique-value message.
TEST_F(Harpe, UnNumeroDeRodalRepetidoSeRechaza)
{
    // A duplicate stand number can arrive in two ways, by inserting a second stand 1 or by
    // renaming stand 2 to 1, and both must be refused the same way.
    const QList<std::pair<const char *, std::function<bool(Harpe &)>>> casos = {
        {"a second stand 1", [](Harpe &t) { return t.rodal("1", "3"); }},
        {"stand 2 renamed 1", [](Harpe &t) { return t.modificar(QStringLiteral("car"), "num", "2", {{"num", "1"}}); }},
    };
    for (const auto &[nombre, probar] : casos) {
        SCOPED_TRACE(nombre);
        abrirDocumento();
        ASSERT_TRUE(rodal("1", "5") && rodal("2", "3,5") && regeneracion("1", "3500")) << mensajesTexto();
        dialogos.boxes.clear();
        EXPECT_FALSE(probar(*this));
        // Exactly one dialog is expected, and it must carry the duplicate-value text named after
        // the form.
        EXPECT_EQ(dialogos.textos(),
                  QStringList{QStringLiteral("Error en Formulario HARPE: \n\nEste campo no acepta valores duplicados.")});
        // The join shows that both stands and their regeneration rows are left exactly as they
        // were before the refused attempt.
        EXPECT_EQ(filas(QStringLiteral("SELECT c.num, r.den FROM harpe_car c JOIN harpe_car_reg r ON r.num = c.num ORDER BY 1")),
                  (QStringList{"1|3500", "2|null"}));
    }
}

TEST_F(Harpe, PaginasFotografiadas)
{
    // The arguments are the number, surface, cut year, lenga density and coigüe density.
    ASSERT_TRUE(rodal("1", "5", "2098", "800", "120"));
    ASSERT_TRUE(regeneracion("1", "3500"));
    FotografiarPaginas(form, area, QStringLiteral("harpe_paginas"));
}
