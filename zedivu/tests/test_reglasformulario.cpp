// Key relations declared per key: stands named by two tables and by comma lists, a
// climatic variable with its one source row.
#include "abort.h"
#include "connection.h"
#include "entrada/ventanaentrada.h"
#include "field.h"
#include "reglasformulario.h"
#include "scripteddialogs.h"
#include "table.h"
#include "util_bbdd.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Box texts that ScriptedDialogs records. Tests compare the recorded texts against these to know
// which question or refusal was shown.
const QString kConfirmarCambio =
    QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro de modificar este registro?");
const QString kConHijos = QStringLiteral("Este registro no se puede borrar, por que posee registros asociados");
const QString kConfirmarBorrado = QStringLiteral("¿Está seguro de eliminar este registro?");

class Claves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(conexion.open(dir.filePath(QStringLiteral("trabajo.db")), Connection::ReadWriteCreate));
        // rodal holds the stand numbers. fis and hidr name a stand in a plain column (both hidr
        // rows say '1'), obj holds comma lists of stand numbers, and var_cli and fte_inf are a
        // one-to-one pair. Doubled quotes put an apostrophe into SQL text.
        ASSERT_TRUE(conexion.execScript(QStringLiteral(
            "CREATE TABLE rodal (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(20));"
            "CREATE TABLE fis (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(20));"
            "CREATE TABLE hidr (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(20));"
            "CREATE TABLE obj (Id_obj INTEGER PRIMARY KEY AUTOINCREMENT, num TEXT);"
            "CREATE TABLE var_cli (id INTEGER PRIMARY KEY AUTOINCREMENT, var INTEGER);"
            "CREATE TABLE fte_inf (id INTEGER PRIMARY KEY AUTOINCREMENT, var INTEGER, fte VARCHAR(20));"
            "INSERT INTO rodal (num) VALUES ('1'), ('12'), ('2'), ('O''Higgins'), ('7');"
            "INSERT INTO fis (num) VALUES ('1'), ('12'), ('O''Higgins');"
            "INSERT INTO hidr (num) VALUES ('1'), ('1');"
            "INSERT INTO obj (num) VALUES ('1,12,2'), ('12'), ('2, 1'), ('O''Higgins, 7');"
            "INSERT INTO var_cli (var) VALUES (12);"
            "INSERT INTO fte_inf (var, fte) VALUES (12, 'A');")));
        // The window gets its connection before the tables are created as its children.
        ventana.ConexionBD = &conexion;
        for (const char *nombre : {"rodal", "fis", "hidr", "obj", "var_cli", "fte_inf"}) {
            auto *t = new Table(&ventana);
            // Object names are "adt" plus the table name; the dataset name lists in the relations
            // refer to these.
            t->setObjectName(QStringLiteral("adt") + QLatin1String(nombre));
            t->setTableName(QLatin1String(nombre));
            t->setConnection(&conexion);
            ASSERT_TRUE(t->Open()) << nombre;
            tablas[nombre] = t;
        }
        // rodal is only stored here, not declared, so each test can change its dependants,
        // deletion mode or uniqueness before declaring it. The obj dependant, whose values are
        // lists, is the one with the extra true.
        rodal = {tablas["rodal"], QStringLiteral("rodal"), QStringLiteral("num"), QStringLiteral("Id"),
                 {{QStringLiteral("fis"), QStringLiteral("num")},
                  {QStringLiteral("hidr"), QStringLiteral("num")},
                  {QStringLiteral("obj"), QStringLiteral("num"), true}},
                 RelacionClave::Borrado::Rechazar, false, {QStringLiteral("adtfis"), QStringLiteral("adtobj")}, nullptr, {}, false};
        // var_cli is declared in every test with cascade deletion and fte_inf as its dependant.
        // Appending a var_cli row also makes an fte_inf row.
        reglas.declararClave({tablas["var_cli"], QStringLiteral("var_cli"), QStringLiteral("var"), QStringLiteral("id"),
                              {{QStringLiteral("fte_inf"), QStringLiteral("var")}}, RelacionClave::Borrado::Cascada, true,
                              {QStringLiteral("adtfte_inf")}, nullptr, {}, false});
    }

    // One result column as strings, read straight from the file rather than from the datasets.
    QStringList columna(const char *sql) { return Consulta2(&conexion, QString::fromUtf8(sql)); }

    bool renombrar(const char *tabla, const QString &anterior, const QString &nuevo)
    {
        Table *t = tablas[tabla];
        // var_cli has no num column, so its key column is var.
        const QString clave = t->FindField(QStringLiteral("num")) ? QStringLiteral("num") : QStringLiteral("var");
        if (!t->Locate(clave, anterior))
            return false;
        // Edit, set and Post run inside catchAbort, so an abort from the rules (a refused
        // question, a failed statement, a too-long value) returns false instead of ending the
        // test. The table can then remain in Edit, which is why some callers Cancel it.
        return catchAbort([&] {
            t->Edit();
            t->FieldByName(clave)->setAsString(nuevo);
            t->Post();
        });
    }

    bool borrar(const char *tabla, const QString &clave, const QString &valor)
    {
        Table *t = tablas[tabla];
        if (!t->Locate(clave, valor))
            return false;
        // Returns false both when the value is not found and when the rules abort the delete.
        return catchAbort([&] { t->Delete(); });
    }

    QTemporaryDir dir;
    // Answers YES unless told otherwise and records every box text. responder changes the answers
    // given to the next boxes.
    ScriptedDialogs dialogos{ID::YES};
    VentanaEntrada ventana;
    Connection conexion;
    std::map<std::string, Table *> tablas;
    // Declared after ventana so it is destroyed before the window it was built on.
    ReglasFormulario reglas{&ventana};
    RelacionClave rodal;
};

TEST(ListasDeClaves, ReemplazoEntradaPorEntradaConSusSeparadores)
{
    struct Caso
    {
        const char *lista, *anterior, *nuevo, *esperado;
    };
    // Only whole entries match, with separators kept. "1,12,2" with 1 to 3 gives "3,12,2", leaving
    // 12 alone. "12, 21" has no entry "1" and stays. "2, 1 " gives "2, 10 ", keeping the trailing
    // blank.
    const Caso casos[] = {{"1,12,2", "1", "3", "3,12,2"},  {"1, 12", "1", "3", "3, 12"},  {"12, 21", "1", "3", "12, 21"},
                          {"2, 1 ", "1", "10", "2, 10 "}, {"", "1", "3", ""},             {"O'Higgins,1", "O'Higgins", "X", "X,1"}};
    for (const Caso &c : casos)
        EXPECT_EQ(reemplazarEnLista(QString::fromUtf8(c.lista), QString::fromUtf8(c.anterior), QString::fromUtf8(c.nuevo)),
                  QString::fromUtf8(c.esperado))
            << c.lista;
    // numeros splits on commas, trims each entry and drops empty ones.
    EXPECT_EQ(numeros(QStringLiteral(" 1, ,12 ,2")), (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2")}));
}

TEST_F(Claves, RenombrarAlcanzaColumnasYListasTrasConfirmar)
{
    reglas.declararClave(rodal);
    // One confirmation, then fis row 1, both hidr rows and the obj lists holding a whole "1" all
    // change.
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("1"), QStringLiteral("3")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id"),
              (QStringList{QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("O'Higgins")}));
    EXPECT_EQ(columna("SELECT num FROM hidr"), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_EQ(columna("SELECT num FROM obj ORDER BY Id_obj"),
              (QStringList{QStringLiteral("3,12,2"), QStringLiteral("12"), QStringLiteral("2, 3"), QStringLiteral("O'Higgins, 7")}));
    // The datasets named show it.
    tablas["obj"]->First();
    // The open obj dataset shows the new list too, not only the file.
    EXPECT_EQ(tablas["obj"]->FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("3,12,2"));

    // An apostrophe in the key is a value like any other.
    dialogos.boxes.clear();
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("O'Higgins"), QStringLiteral("D'Or")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT count(*) FROM fis WHERE num = 'D''Or'"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(columna("SELECT num FROM obj WHERE Id_obj = 4"), QStringList{QStringLiteral("D'Or, 7")});

    // A key nobody uses is renamed without a question.
    dialogos.boxes.clear();
    // The row is inserted through SQL, so the dataset is refreshed before Locate can find it. No
    // dependant names 9, so no question is asked.
    ASSERT_TRUE(conexion.exec(QStringLiteral("INSERT INTO rodal (num) VALUES ('9')")));
    tablas["rodal"]->Refresh();
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("9"), QStringLiteral("19")));
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

// Fault: a renamed key longer than a dependant's column was written there whole by the
// rename's statements, so that the saved document would not open again. The rename is
// refused before the post with the dependant field's message, and nothing changes.
TEST_F(Claves, UnaClaveMasLargaQueLaColumnaDeUnDependienteSeRechazaAntesDelPost)
{
    // hidr is closed before its table is dropped and rebuilt with a six-character column, then
    // opened again.
    tablas["hidr"]->Close();
    ASSERT_TRUE(conexion.execScript(QStringLiteral("DROP TABLE hidr; CREATE TABLE hidr (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6));"
                                                   "INSERT INTO hidr (num) VALUES ('1'), ('1');")));
    ASSERT_TRUE(tablas["hidr"]->Open());
    reglas.declararClave(rodal);
    // "Sector Norte" has 12 characters against hidr's 6. The post is refused and rodal stays in
    // Edit, so the test cancels it.
    EXPECT_FALSE(renombrar("rodal", QStringLiteral("1"), QStringLiteral("Sector Norte")));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Error en Formulario PRUE: \n\nEl campo \"num\" admite hasta 6 caracteres y el texto tiene 12.")});
    EXPECT_EQ(tablas["rodal"]->State(), DatasetState::Edit);
    tablas["rodal"]->Cancel();
    EXPECT_EQ(columna("SELECT num FROM hidr"), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(columna("SELECT count(*) FROM rodal WHERE num = '1'"), QStringList{QStringLiteral("1")});
    // A key that fits is carried as before.
    dialogos.boxes.clear();
    // "Norte" has 5 characters and fits.
    EXPECT_TRUE(renombrar("rodal", QStringLiteral("1"), QStringLiteral("Norte")));
    EXPECT_EQ(columna("SELECT num FROM hidr"), (QStringList{QStringLiteral("Norte"), QStringLiteral("Norte")}));
}

TEST_F(Claves, RenombrarRechazadoNoEscribeNada)
{
    reglas.declararClave(rodal);
    dialogos.responder({ID::NO});
    // Answering NO aborts the rename. Cancel then discards the value still held in memory.
    EXPECT_FALSE(renombrar("rodal", QStringLiteral("1"), QStringLiteral("3")));
    tablas["rodal"]->Cancel();
    EXPECT_EQ(columna("SELECT count(*) FROM rodal WHERE num = '1'"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(columna("SELECT num FROM obj WHERE Id_obj = 1"), QStringList{QStringLiteral("1,12,2")});
}

TEST_F(Claves, UnaSentenciaFallidaDejaTodoComoEstaba)
{
    // The last dependant names a column that does not exist: its statement fails.
    rodal.dependientes << Dependiente{QStringLiteral("hidr"), QStringLiteral("no_existe")};
    reglas.declararClave(rodal);
    renombrar("rodal", QStringLiteral("1"), QStringLiteral("3"));
    // Two boxes: the confirmation, then the failure message.
    EXPECT_EQ(dialogos.textos().size(), 2);
    EXPECT_TRUE(dialogos.textos().value(1).contains(QStringLiteral("No se pudieron actualizar las tablas relacionadas")));
    // Every table holds what it held, and the dataset's field shows the old key again.
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").value(0), QStringLiteral("1"));
    EXPECT_EQ(columna("SELECT count(*) FROM fis WHERE num = '1'"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(columna("SELECT count(*) FROM hidr WHERE num = '1'"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(columna("SELECT num FROM obj WHERE Id_obj = 1"), QStringList{QStringLiteral("1,12,2")});
    EXPECT_EQ(tablas["rodal"]->FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("1"));
}

TEST_F(Claves, BorrarRechazaMientrasSeUseYCascadaSeLlevaSusFilas)
{
    reglas.declararClave(rodal);
    struct Caso
    {
        const char *num;
        bool rechaza;
    };
    // "2" and "7" are named only inside lists; "1" in a column; a list is never edited
    // silently, so they stay.
    for (const Caso &c : {Caso{"2", true}, Caso{"7", true}, Caso{"1", true}}) {
        dialogos.boxes.clear();
        EXPECT_FALSE(borrar("rodal", QStringLiteral("num"), QLatin1String(c.num))) << c.num;
        EXPECT_EQ(dialogos.textos(), QStringList{kConHijos}) << c.num;
    }
    // All five stands are still there after the three refusals.
    EXPECT_EQ(columna("SELECT count(*) FROM rodal"), QStringList{QStringLiteral("5")});
    ASSERT_TRUE(conexion.exec(QStringLiteral("INSERT INTO rodal (num) VALUES ('21')")));
    tablas["rodal"]->Refresh();
    dialogos.boxes.clear();
    // Nothing names "21", neither a column nor a whole list entry, so only the delete confirmation
    // appears.
    EXPECT_TRUE(borrar("rodal", QStringLiteral("num"), QStringLiteral("21")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarBorrado});

    // Cascade: the variable's source row goes with it.
    dialogos.boxes.clear();
    EXPECT_TRUE(borrar("var_cli", QStringLiteral("var"), QStringLiteral("12")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarBorrado});
    EXPECT_EQ(columna("SELECT count(*) FROM fte_inf"), QStringList{QStringLiteral("0")});
    // The cascade empties fte_inf both in the file and in its open dataset.
    EXPECT_EQ(tablas["fte_inf"]->RecordCount(), 0);
}

// Regression: a key typed with blanks or in another case passed the duplicate check (the
// exchange file trims and writes capitals, so it named the stand twice), and was stored
// with its blanks.
TEST_F(Claves, UnaClaveSeGuardaRecortadaYSeComparaComoLaEscribeElArchivo)
{
    // With unica set, a new or renamed number must not repeat an existing one.
    rodal.unica = true;
    reglas.declararClave(rodal);
    Table *rodales = tablas["rodal"];
    const auto agregar = [rodales](const QString &num) {
        return catchAbort([&] {
            rodales->Append();
            rodales->FieldByName(QStringLiteral("num"))->setAsString(num);
            rodales->Post();
        }) || (rodales->Cancel(), false);
    };
    for (const QString &repetido : {QStringLiteral("1 "), QStringLiteral(" 12"), QStringLiteral("o'higgins"),
                                    QStringLiteral("O'HIGGINS\t")}) {
        dialogos.boxes.clear();
        EXPECT_FALSE(agregar(repetido)) << repetido.toStdString();
        EXPECT_EQ(dialogos.textos().size(), 1) << repetido.toStdString();
    }
    EXPECT_TRUE(agregar(QStringLiteral(" 9 ")));
    // Appended as " 9 ", stored as "9".
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").last(), QStringLiteral("9"));

    dialogos.boxes.clear();
    // After trimming and case folding, "o'higgins " repeats another stand's number. It is refused
    // before the rename confirmation, and the row is left in Edit.
    EXPECT_FALSE(renombrar("rodal", QStringLiteral("2"), QStringLiteral("o'higgins ")));
    EXPECT_FALSE(dialogos.textos().contains(kConfirmarCambio));
    rodales->Cancel();
    // Its own number in another case is no repeat: a rename, asked and carried.
    dialogos.boxes.clear();
    // Changing only the case of the row's own number is not a repeat: it asks the usual question
    // and carries the new case to fis.
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("O'Higgins"), QStringLiteral("o'higgins")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id").last(), QStringLiteral("o'higgins"));
}

// Regression: renaming a stand whose only linked row was its companion (made with it in a
// one-to-one table) asked nothing.
TEST_F(Claves, UnRenombreQueSoloAlcanzaLaFilaCompaneraPregunta)
{
    rodal.unoAUno = true;
    // fis becomes the only dependant, with its fourth member true. In this schema the only row fis
    // has for "12" is such a linked row.
    rodal.dependientes = {{QStringLiteral("fis"), QStringLiteral("num"), false, true}};
    reglas.declararClave(rodal);
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("12"), QStringLiteral("13")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id"),
              (QStringList{QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("O'Higgins")}));
    dialogos.boxes.clear();
    dialogos.responder({ID::NO});
    // Refusing the question keeps fis at "13".
    EXPECT_FALSE(renombrar("rodal", QStringLiteral("13"), QStringLiteral("14")));
    EXPECT_EQ(columna("SELECT count(*) FROM fis WHERE num = '13'"), QStringList{QStringLiteral("1")});
}

TEST_F(Claves, UnoAUnoCreaLaFilaYLaRenombraSinPreguntar)
{
    Table *vars = tablas["var_cli"];
    ASSERT_TRUE(catchAbort([&] {
        vars->Append();
        vars->FieldByName(QStringLiteral("var"))->setAsInteger(9);
        vars->Post();
    }));
    EXPECT_EQ(columna("SELECT var FROM fte_inf ORDER BY id"), (QStringList{QStringLiteral("12"), QStringLiteral("9")}));
    // Renaming 12 to 4 asks nothing. The fte_inf row with fte 'A' follows to 4, and no row is
    // added or lost.
    ASSERT_TRUE(renombrar("var_cli", QStringLiteral("12"), QStringLiteral("4")));
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_EQ(columna("SELECT var || fte FROM fte_inf WHERE fte IS NOT NULL"), QStringList{QStringLiteral("4A")});
    EXPECT_EQ(columna("SELECT count(*) FROM fte_inf"), QStringList{QStringLiteral("2")});
}

} // namespace

// A key's own rows elsewhere do not keep it from being deleted; they go with it, after
// what hangs from them, in the deletion's transaction.
TEST_F(Claves, LasFilasPropiasNoImpidenElBorradoYSeVanConLaClave)
{
    ASSERT_TRUE(conexion.execScript(QStringLiteral(
        "CREATE TABLE det (Id INTEGER PRIMARY KEY AUTOINCREMENT, id_fis INTEGER);"
        "INSERT INTO det (id_fis) SELECT Id FROM fis;")));
    rodal.dependientes.first().propia = true; // fis
    // The extra delete statement takes the key value in place of ?. It removes det rows before the
    // fis rows they hang from.
    rodal.borrarTambien = {QStringLiteral("DELETE FROM det WHERE id_fis IN (SELECT Id FROM fis WHERE num = ?)")};
    reglas.declararClave(rodal);
    // "12" has only its own row in fis, yet the list of an objective names it.
    EXPECT_FALSE(borrar("rodal", QStringLiteral("num"), QStringLiteral("12")));
    ASSERT_TRUE(conexion.exec(QStringLiteral("UPDATE obj SET num = '1' WHERE num IN ('12', '1,12,2')")));
    dialogos.boxes.clear();
    EXPECT_TRUE(borrar("rodal", QStringLiteral("num"), QStringLiteral("12")));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarBorrado});
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id"), (QStringList{QStringLiteral("1"), QStringLiteral("O'Higgins")}));
    // det goes from 3 rows to 2, and the fis dataset shows 2 rows too.
    EXPECT_EQ(columna("SELECT count(*) FROM det"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(tablas["fis"]->RecordCount(), 2);
    // Renamed with the key all the same.
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("O'Higgins"), QStringLiteral("D'Agostini")));
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id"), (QStringList{QStringLiteral("1"), QStringLiteral("D'Agostini")}));
}

// Regression: with a number two stands carry, deleting or renaming one of them took the
// other's dependent rows with it.
TEST_F(Claves, UnNumeroRepetidoConservaSusFilasMientrasOtraFilaLoLleve)
{
    rodal.borrado = RelacionClave::Borrado::Cascada;
    reglas.declararClave(rodal);
    // With these two inserts, three stands carry "1".
    ASSERT_TRUE(conexion.exec(QStringLiteral("INSERT INTO rodal (num) VALUES ('1'), ('1')")));
    tablas["rodal"]->Refresh();

    // Renaming one "1" of three: nothing is asked and nothing else moves.
    ASSERT_TRUE(renombrar("rodal", QStringLiteral("1"), QStringLiteral("3")));
    // Two stands still carry "1" after the rename, so their dependants stay and nothing is asked.
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_EQ(columna("SELECT count(*) FROM hidr WHERE num = '1'"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(columna("SELECT num FROM obj WHERE Id_obj = 1"), QStringList{QStringLiteral("1,12,2")});

    // Deleting: the rows stay while a "1" is left, and go with the last one.
    for (const char *quedan : {"2", "0"}) {
        dialogos.boxes.clear();
        EXPECT_TRUE(borrar("rodal", QStringLiteral("num"), QStringLiteral("1")));
        EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarBorrado});
        EXPECT_EQ(columna("SELECT count(*) FROM hidr WHERE num = '1'"), QStringList{QLatin1String(quedan)});
    }
    EXPECT_EQ(columna("SELECT count(*) FROM rodal WHERE num = '1'"), QStringList{QStringLiteral("0")});
}
