/*
 * Tests the database helpers: single-value, column and row look-ups, existence checks, statements,
 * dataset refreshes, connection switching, field copying, the RUT check digit and rounding. Each
 * fixture test builds a new database file in a temporary directory holding three persona rows. It
 * then calls the helpers either by file path or through an opened Connection, and compares their
 * text against Spanish-locale formatting (comma decimals, day-month-year dates). UltimoErrorBBDD
 * holds the error state shared by the helpers and is read right after the call under check, so the
 * order of calls inside a test matters.
 */
#include "util_bbdd.h"

#include "abort.h"
#include "connection.h"
#include "dataseterror.h"
#include "reglasformulario.h"
#include "scripteddialogs.h"
#include "table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UtilBbdd : public ::testing::Test
{
protected:
    // Each row differs in a way some case reads: 11111111 has a NULL phone, the only birth date
    // and sup 12.5; 22222222 is the only inactive row; 33333333 has the smallest sup.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("bd.db"));
        // The file is created here with ReadWriteCreate because the helpers under test open it
        // without creating it. The connection closes when SetUp returns, so tests read only what
        // was stored.
        Connection c;
        ASSERT_TRUE(c.open(path, Connection::ReadWriteCreate));
        ASSERT_TRUE(c.execScript(QStringLiteral(
            "CREATE TABLE persona (pers_rut INTEGER, pers_nombre VARCHAR(50), pers_fono VARCHAR(20), sup DOUBLE,"
            "                      nacido DATETIME, activo BOOLEAN);"
            "INSERT INTO persona VALUES (11111111, 'Bernardo O''Higgins', NULL, 12.5, '1778-08-20 00:00:00', 1);"
            "INSERT INTO persona VALUES (22222222, 'José Miguel Carrera', '555', 12, NULL, 0);"
            "INSERT INTO persona VALUES (33333333, 'Manuel Rodríguez', '777', 0.001, NULL, 1);")))
            << c.lastError().text().toStdString();
    }

    // The persona table on a connection pointed at the test database.
    void openPersona(Connection &conn, Table &t)
    {
        // The table is named and attached before setArchivoADO because the next line expects that
        // call to leave the attached table active.
        t.setTableName(QStringLiteral("persona"));
        t.setConnection(&conn);
        ASSERT_TRUE(setArchivoADO(&conn, path));
        ASSERT_TRUE(t.Active());
    }

    // The directory and the database file inside it are removed when the fixture is destroyed, so
    // tests never share data.
    QTemporaryDir dir;
    QString path;
};

} // namespace

// The ? placeholders in sql are bound in order from params. The expected value is UTF-8, matching
// the toStdString conversion used in the comparison.
struct ConsultaCase
{
    const char *sql;
    QVariantList params;
    const char *expected;
};

class ConsultaText : public UtilBbdd, public ::testing::WithParamInterface<ConsultaCase>
{
};

// Each case runs twice: once by path, where the helper opens its own connection, and once through
// a connection the test opened. Both must give the same text.
TEST_P(ConsultaText, FirstValueAsText)
{
    const ConsultaCase &c = GetParam();
    EXPECT_EQ(Consulta(path, QString::fromUtf8(c.sql), c.params).toStdString(), c.expected);
    Connection conn;
    ASSERT_TRUE(conn.open(path));
    EXPECT_EQ(Consulta(&conn, QString::fromUtf8(c.sql), c.params).toStdString(), c.expected);
}

// NULL and a missing row both read as empty. Doubles use a comma and drop a zero fraction (12, not
// 12,0); 12.5 + 12 + 0.001 gives "24,501". count(*) on activo gives 2, from the first and third
// rows. A datetime reads as day-month-year with no time, and boolean 0 reads as "False". With
// several rows, only the first row is read: the descending order puts 33333333 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsultaText,
    ::testing::Values(ConsultaCase{"SELECT pers_nombre FROM persona WHERE pers_rut = ?", {11111111}, "Bernardo O'Higgins"},
                      ConsultaCase{"SELECT pers_rut FROM persona WHERE pers_nombre = ?", {QStringLiteral("Bernardo O'Higgins")}, "11111111"},
                      ConsultaCase{"SELECT pers_fono FROM persona WHERE pers_rut = ?", {11111111}, ""},   // NULL
                      ConsultaCase{"SELECT pers_fono FROM persona WHERE pers_rut = ?", {99}, ""},         // no row
                      ConsultaCase{"SELECT sup FROM persona WHERE pers_rut = ?", {11111111}, "12,5"},
                      ConsultaCase{"SELECT sup FROM persona WHERE pers_rut = ?", {22222222}, "12"},
                      ConsultaCase{"SELECT sup FROM persona WHERE pers_rut = ?", {33333333}, "0,001"},
                      ConsultaCase{"SELECT 0+SUM(sup) FROM persona", {}, "24,501"},
                      ConsultaCase{"SELECT count(*) FROM persona WHERE activo", {}, "2"},
                      ConsultaCase{"SELECT nacido FROM persona WHERE pers_rut = ?", {11111111}, "20-08-1778"},
                      ConsultaCase{"SELECT activo FROM persona WHERE pers_rut = ?", {22222222}, "False"},
                      ConsultaCase{"SELECT pers_nombre FROM persona ORDER BY pers_rut DESC", {}, "Manuel Rodríguez"}));

// A failed look-up returns an empty string and sets the last error. The next successful call
// clears it, so the error describes only the latest call. For a missing file, the error's file
// names that path and the file is not created.
TEST_F(UtilBbdd, ConsultaFailuresReadEmptyAndAreReported)
{
    EXPECT_EQ(Consulta(path, QStringLiteral("SELECT nada FROM persona")), QString());
    EXPECT_TRUE(UltimoErrorBBDD().isValid());
    EXPECT_EQ(Consulta(path, QStringLiteral("SELECT 1")), QStringLiteral("1"));
    EXPECT_FALSE(UltimoErrorBBDD().isValid());
    EXPECT_EQ(Consulta(dir.filePath(QStringLiteral("nada.db")), QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(UltimoErrorBBDD().file, dir.filePath(QStringLiteral("nada.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada.db"))));
    // The cast selects the Connection overload; a bare nullptr could also match the path overload.
    EXPECT_EQ(Consulta(static_cast<Connection *>(nullptr), QStringLiteral("SELECT 1")), QString());
    Connection closed;
    EXPECT_EQ(Consulta(&closed, QStringLiteral("SELECT 1")), QString());
    // The look-up connection is read-only.
    EXPECT_EQ(Consulta(path, QStringLiteral("DELETE FROM persona RETURNING pers_rut")), QString());
    // The count is still 3, so the DELETE run through the read-only look-up removed nothing, even
    // though RETURNING would have produced a row.
    EXPECT_EQ(Consulta(path, QStringLiteral("SELECT count(*) FROM persona")), QStringLiteral("3"));
}

// Consulta2 gathers the first column of every row and leaves out NULLs: the ordered phones are
// NULL, 555, 777, giving two entries. Consulta3 instead keeps NULL as an empty string in its
// place, so every row has one entry per column.
TEST_F(UtilBbdd, Consulta2And3)
{
    EXPECT_EQ(Consulta2(path, QStringLiteral("SELECT pers_fono FROM persona ORDER BY pers_rut")),
              (QStringList{QStringLiteral("555"), QStringLiteral("777")}));
    EXPECT_TRUE(Consulta2(path, QStringLiteral("SELECT pers_fono FROM persona WHERE pers_rut = ?"), {99}).isEmpty());
    // The bound 30000000 keeps the first two rows, and sup is formatted the same way as in
    // Consulta.
    const QList<QStringList> filas =
        Consulta3(path, QStringLiteral("SELECT pers_rut, pers_fono, sup FROM persona WHERE pers_rut < ? ORDER BY pers_rut"), {30000000});
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], (QStringList{QStringLiteral("11111111"), QString(), QStringLiteral("12,5")}));
    EXPECT_EQ(filas[1], (QStringList{QStringLiteral("22222222"), QStringLiteral("555"), QStringLiteral("12")}));
    EXPECT_TRUE(Consulta3(path, QStringLiteral("SELECT * FROM persona WHERE 0")).isEmpty());
}

// Asercion takes a query from FROM onward and is true when at least one row matches. An unknown
// table or a null connection gives false rather than an error being raised.
TEST_F(UtilBbdd, Asercion)
{
    EXPECT_FALSE(Asercion(path, QStringLiteral("FROM persona WHERE pers_rut = ?"), {99}));
    EXPECT_TRUE(Asercion(path, QStringLiteral("FROM persona WHERE pers_rut = ?"), {22222222}));
    EXPECT_TRUE(Asercion(path, QStringLiteral("FROM persona WHERE pers_nombre = ?"), {QStringLiteral("Bernardo O'Higgins")}));
    EXPECT_FALSE(Asercion(path, QStringLiteral("FROM nada")));
    Connection conn;
    ASSERT_TRUE(conn.open(path));
    EXPECT_TRUE(Asercion(&conn, QStringLiteral("FROM persona")));
    EXPECT_FALSE(Asercion(static_cast<Connection *>(nullptr), QStringLiteral("FROM persona")));
}

// Operacion reports whether the statement returned rows, not whether it succeeded. The UPDATE
// returns false although it ran, which the next look-up confirms. A SELECT is true only when it
// yields at least one row.
TEST_F(UtilBbdd, OperacionReportsRowsNotSuccess)
{
    // Created first so that every message box raised in this test is recorded instead of shown.
    ScriptedDialogs dialogs;
    // The apostrophe and the Ñ are bound as a parameter and come back unchanged.
    EXPECT_FALSE(Operacion(path, QStringLiteral("UPDATE persona SET pers_fono = ? WHERE pers_rut = ?"), {QStringLiteral("O'Ñ"), 11111111}));
    EXPECT_FALSE(UltimoErrorBBDD().isValid());
    EXPECT_EQ(Consulta(path, QStringLiteral("SELECT pers_fono FROM persona WHERE pers_rut = 11111111")), QStringLiteral("O'Ñ"));
    EXPECT_TRUE(Operacion(path, QStringLiteral("SELECT * FROM persona")));
    EXPECT_FALSE(Operacion(path, QStringLiteral("SELECT * FROM persona WHERE 0")));
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    // The false argument keeps the failure box from appearing, while the error is still recorded.
    EXPECT_FALSE(Operacion(path, QStringLiteral("UPDATE nada SET x = 1"), false));
    EXPECT_TRUE(UltimoErrorBBDD().isValid());
    EXPECT_TRUE(dialogs.boxes.isEmpty());

    EXPECT_FALSE(Operacion(path, QStringLiteral("UPDATE nada SET x = 1")));
    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].tipo, mtCustom);
    // The box text is a fixed heading, a blank line, then the statement as given.
    EXPECT_EQ(dialogs.boxes[0].texto, QStringLiteral("Error en ejecución de sentencia SQL:\n\nUPDATE nada SET x = 1"));

    // A statement never creates a missing database file.
    EXPECT_FALSE(Operacion(dir.filePath(QStringLiteral("nada.db")), QStringLiteral("CREATE TABLE t (a)"), false));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada.db"))));

    Connection conn;
    // An unopened connection returns false without raising a box; the count stays at one at the
    // end.
    EXPECT_FALSE(Operacion(&conn, QStringLiteral("SELECT 1")));
    ASSERT_TRUE(conn.open(path));
    // The DELETE returns no rows, so it gives false, yet it commits: the same connection then
    // counts two rows.
    EXPECT_FALSE(Operacion(&conn, QStringLiteral("DELETE FROM persona WHERE pers_rut = ?"), {33333333}));
    EXPECT_FALSE(UltimoErrorBBDD().isValid());
    EXPECT_EQ(Consulta(&conn, QStringLiteral("SELECT count(*) FROM persona")), QStringLiteral("2"));
    EXPECT_EQ(dialogs.boxes.size(), 1);
}

// The filter keeps rows 1 and 3. After Last, the refresh lands on the first record of the filtered
// set.
TEST_F(UtilBbdd, RefrescarADSOnAFilteredDatasetEndsOnItsFirstRecord)
{
    Connection conn;
    Table t;
    openPersona(conn, t);
    ASSERT_TRUE(t.Active());
    ASSERT_TRUE(t.setFilter(QStringLiteral("activo = true")));
    t.setFiltered(true);
    t.Last();
    ASSERT_TRUE(RefrescarADS(&t));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.FieldByName(QStringLiteral("pers_rut"))->AsInteger(), 11111111);

    // The second half: record 2 has an unposted edit while another write renames it through the
    // same connection. The refresh cancels the edit (Browse, phone back to 555), keeps position 2
    // and shows the new name.
    t.setFiltered(false);
    t.setRecNo(2);
    t.Edit();
    t.FieldByName(QStringLiteral("pers_fono"))->setAsString(QStringLiteral("999"));
    // Its result is ignored; an UPDATE returns no rows, so it would report false anyway.
    Operacion(&conn, QStringLiteral("UPDATE persona SET pers_nombre = 'x' WHERE pers_rut = 22222222"));
    ASSERT_TRUE(RefrescarADS(&t));
    EXPECT_EQ(t.State(), DatasetState::Browse);
    EXPECT_EQ(t.RecNo(), 2);
    // ValorRS finds fields regardless of case. An unknown field or a null dataset reads as empty.
    EXPECT_EQ(ValorRS(&t, QStringLiteral("PERS_NOMBRE")), QStringLiteral("x"));
    EXPECT_EQ(ValorRS(&t, QStringLiteral("pers_fono")), QStringLiteral("555"));
    EXPECT_EQ(ValorRS(&t, QStringLiteral("nada")), QString());
    EXPECT_EQ(ValorRS(nullptr, QStringLiteral("pers_fono")), QString());
}

// RefrescarADT posts every record, walking from the last back to the first, so BeforePost sees
// 33333333, 22222222, 11111111. The table stays open afterwards.
TEST_F(UtilBbdd, RefrescarADTPostsEveryRecordFromTheLast)
{
    Connection conn;
    Table t;
    openPersona(conn, t);
    QList<qint64> posted;
    t.BeforePost = [&posted](Dataset *ds) { posted.append(ds->FieldByName(QStringLiteral("pers_rut"))->AsInteger()); };
    ASSERT_TRUE(RefrescarADT(&t));
    EXPECT_EQ(posted, (QList<qint64>{33333333, 22222222, 11111111}));
    EXPECT_TRUE(t.Active());
    // An abort raised in BeforePost leaves RefrescarADT as EAbort instead of being absorbed by the
    // walk.
    t.BeforePost = [](Dataset *) { Abort(); };
    EXPECT_THROW(RefrescarADT(&t), EAbort);
}

// Guards the walk's end: the table is read once after the posts, not again for the
// refreshes its posts asked for, and still shows what was written behind it.
TEST_F(UtilBbdd, RefrescarADTRunsEveryAfterPostAndShowsTheTableAsStored)
{
    Connection conn;
    Table t;
    openPersona(conn, t);
    int tras = 0;
    // Every AfterPost asks for a refresh through ReglasFormulario::refrescar. Three calls mean one
    // per record.
    t.AfterPost = [&tras](Dataset *ds) {
        ++tras;
        ReglasFormulario::refrescar(ds);
    };
    t.setRecNo(2);
    // The write goes straight through the connection, behind the table, so the final read must
    // come from storage.
    ASSERT_TRUE(conn.exec(QStringLiteral("UPDATE persona SET pers_fono = '999' WHERE pers_rut = 11111111")));
    ASSERT_TRUE(RefrescarADT(&t));
    EXPECT_EQ(tras, 3);
    EXPECT_EQ(t.State(), DatasetState::Browse);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(ValorRS(&t, QStringLiteral("pers_fono")), QStringLiteral("999"));
    // No deferred refresh is still in force once the walk returns.
    EXPECT_FALSE(RefrescoDiferido::vigente());
}

// setArchivoADO fails on a null connection and on a missing file. When it succeeds, it opens the
// connection and activates the attached table.
TEST_F(UtilBbdd, ConnectionHelpers)
{
    Connection conn;
    Table t;
    t.setTableName(QStringLiteral("persona"));
    t.setConnection(&conn);
    EXPECT_FALSE(setArchivoADO(nullptr, path));
    EXPECT_FALSE(setArchivoADO(&conn, dir.filePath(QStringLiteral("nada.db"))));
    ASSERT_TRUE(setArchivoADO(&conn, path));
    t.Last();
    // DesactivarADO closes the connection and its datasets. ActivarADO reopens only the
    // connection, so datasets must be opened again by hand.
    DesactivarADO(&conn);
    EXPECT_FALSE(conn.isOpen());
    EXPECT_FALSE(t.Active());
    ASSERT_TRUE(ActivarADO(&conn));
    EXPECT_TRUE(conn.isOpen());
    EXPECT_FALSE(t.Active()); // a closed dataset stays closed
    ASSERT_TRUE(t.Open());
    t.Last();
    // AbreCierraADT closes and reopens the table, leaving it on record 1 even after Last.
    ASSERT_TRUE(AbreCierraADT(&t));
    EXPECT_EQ(t.RecNo(), 1);
}

// The destination table d lives in the same file. The source opens on persona's first row
// (11111111, sup 12.5), and d's single row is put in edit.
TEST_F(UtilBbdd, CopiarCampo)
{
    Connection conn;
    ASSERT_TRUE(conn.open(path));
    ASSERT_TRUE(conn.execScript(QStringLiteral("CREATE TABLE d (sup DOUBLE, sup_calc DOUBLE, pers_nombre VARCHAR(5), pers_nombre_look VARCHAR(50));"
                                               "INSERT INTO d (sup) VALUES (2.5);")));
    Table origen, destino;
    origen.setTableName(QStringLiteral("persona"));
    destino.setTableName(QStringLiteral("d"));
    origen.setConnection(&conn);
    destino.setConnection(&conn);
    ASSERT_TRUE(origen.Open());
    ASSERT_TRUE(destino.Open());
    destino.Edit();
    EXPECT_TRUE(CopiarCampo(&origen, QStringLiteral("sup"), &destino, QStringLiteral("sup")));
    // 12.5 is exact in binary, so exact equality holds.
    EXPECT_EQ(destino.FieldByName(QStringLiteral("sup"))->AsFloat(), 12.5);
    // A name longer than the column is refused whole, never cut.
    EXPECT_FALSE(CopiarCampo(&origen, QStringLiteral("pers_nombre"), &destino, QStringLiteral("pers_nombre")));
    EXPECT_TRUE(destino.FieldByName(QStringLiteral("pers_nombre"))->IsNull());
    EXPECT_TRUE(CopiarCampo(&origen, QStringLiteral("pers_nombre"), &destino, QStringLiteral("pers_nombre_look")));
    EXPECT_EQ(destino.FieldByName(QStringLiteral("pers_nombre_look"))->AsString(), QStringLiteral("Bernardo O'Higgins"));
    // "Berna" is exactly five characters, so it fits. Text into the double column sup is refused.
    ASSERT_TRUE(destino.FieldByName(QStringLiteral("pers_nombre"))->setAsString(QStringLiteral("Berna")));
    EXPECT_FALSE(CopiarCampo(&origen, QStringLiteral("pers_nombre"), &destino, QStringLiteral("sup")));
    // CopiarCampoCalc copies sup into sup_calc, and CopiarCampoLook copies pers_nombre into
    // pers_nombre_look, each within the same dataset.
    EXPECT_TRUE(CopiarCampoCalc(&destino, QStringLiteral("sup")));
    EXPECT_EQ(destino.FieldByName(QStringLiteral("sup_calc"))->AsString(), QStringLiteral("12,5"));
    EXPECT_TRUE(CopiarCampoLook(&destino, QStringLiteral("pers_nombre")));
    EXPECT_EQ(destino.FieldByName(QStringLiteral("pers_nombre_look"))->AsString(), QStringLiteral("Berna"));
    EXPECT_FALSE(CopiarCampo(nullptr, QStringLiteral("sup"), &destino, QStringLiteral("sup")));
    // A null source returns false, but an unknown source field throws DatasetError instead.
    EXPECT_THROW(CopiarCampo(&origen, QStringLiteral("nada"), &destino, QStringLiteral("sup")), DatasetError);
}

// digito '\0' marks a number the function refuses.
struct DigitoCase
{
    const char *numero;
    char16_t digito;
};

class Digito : public ::testing::TestWithParam<DigitoCase>
{
};

TEST_P(Digito, CheckDigit)
{
    EXPECT_EQ(DigitoVerificador(QString::fromLatin1(GetParam().numero)), QChar(GetParam().digito)) << GetParam().numero;
}

// The expected digits agree with the modulo-11 rule with weights 2 to 7 from the right: for "6",
// 6×2 = 12, 11 − (12 mod 11) = 10, written K. Empty and "0" give '0'. Letters, dots and a leading
// space are all refused.
INSTANTIATE_TEST_SUITE_P(Cases, Digito,
                         ::testing::Values(DigitoCase{"11111111", u'1'}, DigitoCase{"", u'0'}, DigitoCase{"0", u'0'},
                                           DigitoCase{"12345678", u'5'}, DigitoCase{"6", u'K'}, DigitoCase{"22222222", u'2'},
                                           DigitoCase{"76354771", u'K'}, DigitoCase{"1234a678", u'\0'}, DigitoCase{"12.345.678", u'\0'},
                                           DigitoCase{" 12345678", u'\0'}));

// Halves go away from zero in both signs. Values beyond the qint64 range saturate to its maximum,
// and NaN gives 0.
TEST(Redondeo, HalvesAwayFromZero)
{
    EXPECT_EQ(Redondea(2.5), 3);
    EXPECT_EQ(Redondea(-2.5), -3);
    EXPECT_EQ(Redondea(2.4999), 2);
    EXPECT_EQ(Redondea(-0.4), 0);
    EXPECT_EQ(Redondea(0.0), 0);
    EXPECT_EQ(Redondea(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Redondea(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(RedondeaSegundoDecimal(1.005), 1.0); // 1.005 * 100 is 100.49999...
    EXPECT_DOUBLE_EQ(RedondeaSegundoDecimal(2.675), 2.68);
    // Negative halves at the second decimal also move away from zero.
    EXPECT_DOUBLE_EQ(RedondeaSegundoDecimal(-1.235), -1.24);
}

// Pins the numeric values of four kinds, so inserting or reordering kinds in the enumeration fails
// this test.
TEST(TipoSeleccionMultiple, FourteenKindsInOrder)
{
    EXPECT_EQ(tsmNinguno, 0);
    EXPECT_EQ(tsmEspecieKELU, 7);
    EXPECT_EQ(tsmEspecieMARPO, 10);
    EXPECT_EQ(tsmEspecieHARPE, 13);
}

// With both handlers refreshing an unfiltered table, a post keeps the edited record's position and
// value. An appended row ends as the fourth record, and deleting it leaves the cursor on the new
// last record in Browse.
TEST_F(UtilBbdd, RefreshFromAfterPostAndAfterDeleteKeepsThePosition)
{
    Connection conn;
    Table t;
    openPersona(conn, t);
    // The framework binds this pair to every dataset of a form.
    t.AfterPost = [](Dataset *ds) { RefrescarADS(ds); };
    t.AfterDelete = [](Dataset *ds) { RefrescarADS(ds); };
    t.setRecNo(2);
    t.Edit();
    t.FieldByName(QStringLiteral("pers_fono"))->setAsString(QStringLiteral("123"));
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(t.FieldByName(QStringLiteral("pers_fono"))->AsString(), QStringLiteral("123"));
    t.Append();
    t.FieldByName(QStringLiteral("pers_rut"))->setAsInteger(44444444);
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.RecNo(), 4);
    ASSERT_TRUE(t.Delete());
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.State(), DatasetState::Browse);
}
