/*
 * Tests for the dataset layer: Table and Query objects read and write a database file that TestDb
 * rebuilds from the schema before each test. Each test drives a dataset through opening, its
 * Browse, Edit and Insert states, navigation, filters, lookup and calculated fields, master-detail
 * links and DataSource notifications. Handlers such as BeforePost are std::function members; one
 * that calls Abort() throws EAbort, which stops the operation. Results are checked both through
 * the dataset and through a second connection to the same file, so a test sees what was really
 * written rather than the dataset's own copy of the row.
 */
#include "abort.h"
#include "dataseterror.h"
#include "datasource.h"
#include "query.h"
#include "table.h"
#include "testdb.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The five rodal inserts give ids 1 to 5 in this order. They never name cant or req, so every row
// takes the defaults 7 and 0. Row 2 holds sup 0 and NULL obs and fecha, which the filter and
// Locate cases depend on. det links to rodal by num, not by id: num '1' has two detail rows, '2'
// has none, '3' and '12' have one each. especie has no key column; its codes 10, 20 and 30 are the
// values det.esp holds.
const char *schema = R"(
CREATE TABLE rodal (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(10), sup DOUBLE, obs TEXT,
                    fecha DATETIME, firm BOOLEAN, cant SMALLINT DEFAULT 7, req INTEGER NOT NULL DEFAULT 0);
INSERT INTO rodal (num, sup, obs, fecha, firm) VALUES ('1', 12.5, 'uno', '2024-03-07 00:00:00', 1);
INSERT INTO rodal (num, sup, obs, fecha, firm) VALUES ('2', 0, NULL, NULL, 0);
INSERT INTO rodal (num, sup, obs, fecha, firm) VALUES ('3', 0.001, 'tres', '2024-12-31 10:30:00', 1);
INSERT INTO rodal (num, sup, obs, fecha, firm) VALUES ('12', 7, 'doce', NULL, 0);
INSERT INTO rodal (num, sup, obs, fecha, firm) VALUES ('20', 3.25, 'veinte', NULL, 1);
CREATE TABLE det (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(10), esp INTEGER, vol DOUBLE);
INSERT INTO det (num, esp, vol) VALUES ('1', 10, 1.5);
INSERT INTO det (num, esp, vol) VALUES ('1', 20, 2.5);
INSERT INTO det (num, esp, vol) VALUES ('3', 10, 4);
INSERT INTO det (num, esp, vol) VALUES ('12', 30, 8);
CREATE TABLE especie (espe_codigo INTEGER, espe_descripcion VARCHAR(50));
INSERT INTO especie VALUES (10, 'Pino radiata');
INSERT INTO especie VALUES (20, 'Eucalipto');
INSERT INTO especie VALUES (30, 'Raulí');
)";

// Every test starts from a freshly created file and a closed Table on rodal. Tests that need det
// or especie build their own Table on the same connection.
class DatasetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is rebuilt before each test, so no test's writes carry over into the next one.
        db.create(QString::fromUtf8(schema));
        // The object name is what the missing-field error message quotes, as checked in
        // FieldsFollowTheSchema.
        rodal.setObjectName(QStringLiteral("adtRodal"));
        rodal.setConnection(&db.conn);
        rodal.setTableName(QStringLiteral("rodal"));
    }

    // The rows of a column, read through a second connection to the file.
    QStringList column(const QString &sql)
    {
        // A separate read-only connection proves a value reached the file, not just the dataset's
        // cached row.
        Connection other;
        EXPECT_TRUE(other.open(db.path(), Connection::ReadOnly));
        // NULL is rendered as "<null>" so that a NULL and an empty string give different lists.
        QStringList out;
        for (const QVariantList &r : other.select(sql).rows)
            out.append(r.value(0).isNull() ? QStringLiteral("<null>") : r.value(0).toString());
        return out;
    }

    // walk always starts with First, whatever the current row. It returns one string per visible
    // row and leaves the dataset at Eof on its last row. Any test that depends on the position
    // afterwards has to move the dataset again itself.
    QStringList walk(Dataset &ds, const QString &field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out.append(ds.FieldByName(field)->AsString());
        return out;
    }

    // Members are destroyed in reverse order, so rodal goes before the database it is connected
    // to.
    TestDb db;
    Table rodal;
};

} // namespace

TEST_F(DatasetTest, FieldsFollowTheSchema)
{
    ASSERT_TRUE(rodal.Open()) << rodal.lastError().text().toStdString();
    // There is one Field for each of the eight columns, in the order they are declared.
    ASSERT_EQ(rodal.FieldCount(), 8);
    // Each declared SQL type maps to a FieldType: INTEGER PRIMARY KEY AUTOINCREMENT gives AutoInc,
    // VARCHAR(10) gives Text, TEXT gives Memo, and a plain INTEGER gives Integer. Only the VARCHAR
    // column reports a non-zero Size, and that size is its declared length.
    const struct
    {
        const char *name;
        FieldType type;
        int size;
    } expected[] = {{"id", FieldType::AutoInc, 0},   {"num", FieldType::Text, 10},    {"sup", FieldType::Float, 0},
                    {"obs", FieldType::Memo, 0},     {"fecha", FieldType::DateTime, 0}, {"firm", FieldType::Boolean, 0},
                    {"cant", FieldType::SmallInt, 0}, {"req", FieldType::Integer, 0}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rodal.Fields(i)->FieldName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(rodal.Fields(i)->DataType(), expected[i].type);
        EXPECT_EQ(rodal.Fields(i)->Size(), expected[i].size);
        // Index matches the field's position in Fields().
        EXPECT_EQ(rodal.Fields(i)->Index(), i);
    }
    // The AutoInc key is read-only. req is Required because it is NOT NULL, even though it also
    // has a default.
    EXPECT_TRUE(rodal.FieldByName(QStringLiteral("id"))->ReadOnly());
    EXPECT_TRUE(rodal.FieldByName(QStringLiteral("req"))->Required());
    // Name lookup ignores case: "NUM" returns the very same Field pointer as Fields(1).
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("NUM")), rodal.Fields(1));
    // FindField answers nullptr for an unknown name. FieldByName throws instead, and its message
    // names both the field and the dataset's object name.
    EXPECT_EQ(rodal.FindField(QStringLiteral("nada")), nullptr);
    try {
        rodal.FieldByName(QStringLiteral("nada"));
        FAIL() << "no exception";
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Campo \"nada\" no existe en DataSet \"adtRodal\""));
    }
    // With no label set, DisplayLabel falls back to the field name.
    EXPECT_EQ(rodal.Fields(1)->DisplayLabel(), QStringLiteral("num"));
}

// Field objects outlive Close. Anything holding a Field pointer, such as a bound control, stays
// valid across a reopen.
TEST_F(DatasetTest, FieldsSurviveReopenSoBindingsStayValid)
{
    ASSERT_TRUE(rodal.Open());
    Field *num = rodal.FieldByName(QStringLiteral("num"));
    num->setDisplayLabel(QStringLiteral("Rodal"));
    rodal.Close();
    EXPECT_EQ(rodal.State(), DatasetState::Inactive);
    // A closed dataset reads as null but keeps the label that was set on the field.
    EXPECT_TRUE(num->IsNull());
    ASSERT_TRUE(rodal.Open());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num")), num);
    EXPECT_EQ(num->DisplayLabel(), QStringLiteral("Rodal"));
    // After reopening, the dataset is back on the first row, num "1".
    EXPECT_EQ(num->AsString(), QStringLiteral("1"));
}

TEST_F(DatasetTest, StatesAndTransitions)
{
    EXPECT_EQ(rodal.State(), DatasetState::Inactive);
    // Edit needs an open dataset; on an inactive one it throws rather than returning false.
    EXPECT_THROW(rodal.Edit(), DatasetError);
    ASSERT_TRUE(rodal.Open());
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    Field *num = rodal.FieldByName(QStringLiteral("num"));
    // In Browse, fields are read-only until Edit or Insert is called.
    EXPECT_THROW(num->setAsString(QStringLiteral("x")), DatasetError);
    EXPECT_TRUE(rodal.Edit());
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    // Modified stays false until a field is actually written.
    EXPECT_FALSE(rodal.Modified());
    EXPECT_TRUE(num->setAsString(QStringLiteral("1b")));
    EXPECT_TRUE(rodal.Modified());
    // The AutoInc field refuses writes even while the dataset is in Edit.
    EXPECT_THROW(rodal.FieldByName(QStringLiteral("id"))->setAsInteger(5), DatasetError);
    // Cancel discards the unposted "1b" and puts the stored value back.
    rodal.Cancel();
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(num->AsString(), QStringLiteral("1"));
    EXPECT_TRUE(rodal.Insert());
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    // Insert starts a blank record, so every field is null.
    EXPECT_TRUE(num->IsNull());
    // Scrolling cancels an untouched insert and posts a modified edit.
    rodal.Next();
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    // The count is still 5 because the untouched insert was dropped and nothing was added.
    EXPECT_EQ(rodal.RecordCount(), 5);
    rodal.Edit();
    // The check below reads id 2. So the Next that dropped the insert also moved from row 1 to row
    // 2, and this edit is on row 2.
    num->setAsString(QStringLiteral("2b"));
    rodal.Next();
    // Next posted the modified record on its own: the second connection already sees "2b".
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM rodal WHERE id = 2")), QStringList{QStringLiteral("2b")});
    rodal.Close();
    EXPECT_EQ(rodal.State(), DatasetState::Inactive);
}

TEST_F(DatasetTest, EditOnEmptyDatasetAppends)
{
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    // The rows are deleted through the shared connection before Open, so det opens with no rows at
    // all.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("DELETE FROM det")));
    ASSERT_TRUE(det.Open());
    EXPECT_TRUE(det.IsEmpty());
    // Edit on an empty dataset does not fail; it switches to Insert.
    EXPECT_TRUE(det.Edit());
    EXPECT_EQ(det.State(), DatasetState::Insert);
}

TEST_F(DatasetTest, EventsFireInOrder)
{
    QStringList log;
    // rec builds one handler per event that appends the event's name. Each name points to a string
    // literal, so the captured pointer stays valid for the whole test.
    auto rec = [&log](const char *name) { return [&log, name](Dataset *) { log.append(QString::fromLatin1(name)); }; };
    rodal.AfterOpen = rec("AfterOpen");
    rodal.BeforeClose = rec("BeforeClose");
    rodal.BeforeInsert = rec("BeforeInsert");
    rodal.AfterInsert = rec("AfterInsert");
    rodal.OnNewRecord = rec("OnNewRecord");
    rodal.BeforeEdit = rec("BeforeEdit");
    rodal.AfterEdit = rec("AfterEdit");
    rodal.BeforePost = rec("BeforePost");
    rodal.AfterPost = rec("AfterPost");
    rodal.BeforeCancel = rec("BeforeCancel");
    rodal.AfterCancel = rec("AfterCancel");
    rodal.BeforeDelete = rec("BeforeDelete");
    rodal.AfterDelete = rec("AfterDelete");
    rodal.BeforeScroll = rec("BeforeScroll");
    rodal.AfterScroll = rec("AfterScroll");
    Field *num = nullptr;

    // step clears the log, runs a single operation and joins the logged names with spaces. Each
    // expectation therefore fixes the exact order of one operation's events.
    const auto step = [&](const std::function<void()> &f) {
        log.clear();
        f();
        return log.join(QLatin1Char(' ')).toStdString();
    };
    // Landing on the first row counts as a scroll, so Open is followed by AfterScroll.
    EXPECT_EQ(step([&] { rodal.Open(); }), "AfterOpen AfterScroll");
    num = rodal.FieldByName(QStringLiteral("num"));
    EXPECT_EQ(step([&] { rodal.Next(); }), "BeforeScroll AfterScroll");
    // Append brackets the scroll events and OnNewRecord between BeforeInsert and AfterInsert.
    EXPECT_EQ(step([&] { rodal.Append(); }), "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll");
    // Writing a field fires no dataset event, so Post logs only its own pair of events.
    EXPECT_EQ(step([&] {
                  num->setAsString(QStringLiteral("30"));
                  rodal.Post();
              }),
              "BeforePost AfterPost");
    EXPECT_EQ(step([&] { rodal.Edit(); }), "BeforeEdit AfterEdit");
    EXPECT_EQ(step([&] { rodal.Cancel(); }), "BeforeCancel AfterCancel");
    // Delete moves to another row, so BeforeScroll comes before AfterDelete and AfterScroll comes
    // last.
    EXPECT_EQ(step([&] { rodal.Delete(); }), "BeforeDelete BeforeScroll AfterDelete AfterScroll");
    // A modified edit followed by Prior logs an implicit post between the edit events and the
    // scroll events.
    EXPECT_EQ(step([&] {
                  rodal.Edit();
                  num->setAsString(QStringLiteral("x"));
                  rodal.Prior();
              }),
              "BeforeEdit AfterEdit BeforePost AfterPost BeforeScroll AfterScroll");
    // Close logs only BeforeClose and no scroll events.
    EXPECT_EQ(step([&] { rodal.Close(); }), "BeforeClose");
}

TEST_F(DatasetTest, AbortInBeforeHandlersCancelsTheOperation)
{
    ASSERT_TRUE(rodal.Open());
    Field *num = rodal.FieldByName(QStringLiteral("num"));

    // The EAbort escapes Post. The dataset stays in Edit with "zz" still in the field, and the
    // file keeps "1".
    rodal.BeforePost = [](Dataset *) { Abort(); };
    rodal.Edit();
    num->setAsString(QStringLiteral("zz"));
    EXPECT_THROW(rodal.Post(), EAbort);
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    EXPECT_EQ(num->AsString(), QStringLiteral("zz"));
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM rodal WHERE id = 1")), QStringList{QStringLiteral("1")});
    // Scrolling must post first, so the abort stops the scroll too.
    EXPECT_THROW(rodal.Next(), EAbort);
    // The aborted implicit post also stopped the move, so the dataset is still on row 1.
    EXPECT_EQ(rodal.RecNo(), 1);
    // The handler is removed so that later steps in this test run without it.
    rodal.BeforePost = nullptr;
    rodal.Cancel();

    rodal.BeforeDelete = [](Dataset *) { Abort(); };
    // catchAbort runs the call and reports false when it aborted; the check on setRecNo further
    // down sees true when no abort happened. The dataset's count and the file's count both stay at
    // 5.
    EXPECT_FALSE(catchAbort([&] { rodal.Delete(); }));
    EXPECT_EQ(rodal.RecordCount(), 5);
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM rodal")), QStringList{QStringLiteral("5")});

    rodal.BeforeInsert = [](Dataset *) { Abort(); };
    EXPECT_THROW(rodal.Append(), EAbort);
    // An abort in BeforeInsert leaves the dataset in Browse, with no blank record started.
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    rodal.BeforeInsert = nullptr;

    // The abort now comes from OnNewRecord, after the insert has already begun and its
    // BeforeScroll has fired. The dataset still falls back to Browse on its old row 1.
    rodal.OnNewRecord = [](Dataset *) { Abort(); };
    EXPECT_THROW(rodal.Append(), EAbort);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(rodal.RecNo(), 1);

    rodal.BeforeEdit = [](Dataset *) { Abort(); };
    // An abort in BeforeEdit keeps the dataset in Browse.
    EXPECT_THROW(rodal.Edit(), EAbort);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
}

TEST_F(DatasetTest, PostCancelDeleteWriteThroughToTheFile)
{
    ASSERT_TRUE(rodal.Open());
    // Row 2 is id 2, the row with sup 0 and NULL fecha.
    rodal.setRecNo(2);
    rodal.Edit();
    // Text input uses a comma as the decimal separator and day-month-year dates. The file receives
    // 4.75 and '2025-02-01 00:00:00'.
    rodal.FieldByName(QStringLiteral("sup"))->setAsString(QStringLiteral("4,75"));
    rodal.FieldByName(QStringLiteral("fecha"))->setAsString(QStringLiteral("01-02-2025"));
    rodal.FieldByName(QStringLiteral("firm"))->setAsBoolean(true);
    ASSERT_TRUE(rodal.Post()) << rodal.lastError().text().toStdString();
    // Joining the three columns with || lets a single string check all three stored values; the
    // boolean is stored as 1.
    EXPECT_EQ(column(QStringLiteral("SELECT sup || '|' || fecha || '|' || firm FROM rodal WHERE id = 2")),
              QStringList{QStringLiteral("4.75|2025-02-01 00:00:00|1")});

    // Only num is set on the appended row; the file supplies the rest.
    rodal.Append();
    rodal.FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("40"));
    ASSERT_TRUE(rodal.Post());
    // The new row shows what the file holds: its id and the column default.
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("id"))->AsInteger(), 6);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("cant"))->AsInteger(), 7);
    // The appended row goes to the end, and with five rows before it RecNo is 6.
    EXPECT_EQ(rodal.RecNo(), 6);
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM rodal WHERE id = 6")), QStringList{QStringLiteral("40")});

    rodal.Edit();
    rodal.FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("41"));
    rodal.Cancel();
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("40"));
    // Cancel after an edit touches neither the field's value nor the file.
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM rodal WHERE id = 6")), QStringList{QStringLiteral("40")});

    rodal.setRecNo(3);
    // Row 3 is num '3'. Deleting it leaves 6 − 1 = 5 rows and makes the following row, "12",
    // current.
    ASSERT_TRUE(rodal.Delete());
    EXPECT_EQ(rodal.RecordCount(), 5);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("12")); // the next row
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM rodal ORDER BY id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("40")}));
    rodal.Last();
    // Deleting the last row, "40", leaves the new last row, "20", current.
    ASSERT_TRUE(rodal.Delete());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("20"));
}

TEST_F(DatasetTest, InsertPutsTheRowBeforeTheCurrentOne)
{
    ASSERT_TRUE(rodal.Open());
    rodal.setRecNo(2);
    // Insert places the new record at the current position, so RecNo stays 2.
    rodal.Insert();
    EXPECT_EQ(rodal.RecNo(), 2);
    // rowCount already includes the unposted row, giving 5 + 1 = 6.
    EXPECT_EQ(rodal.rowCount(), 6);
    rodal.FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("1a"));
    // displayTextAt counts rows from 0, so row 1 is RecNo 2, the new record, and row 2 is the old
    // second row.
    EXPECT_EQ(rodal.displayTextAt(1, rodal.FieldByName(QStringLiteral("num"))), QStringLiteral("1a"));
    EXPECT_EQ(rodal.displayTextAt(2, rodal.FieldByName(QStringLiteral("num"))), QStringLiteral("2"));
    ASSERT_TRUE(rodal.Post());
    EXPECT_EQ(rodal.RecNo(), 2);
    // After Post the row keeps the place it was inserted at, even though its id, 6, is the
    // largest.
    EXPECT_EQ(walk(rodal, QStringLiteral("num")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1a"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("12"),
                           QStringLiteral("20")}));
}

TEST_F(DatasetTest, FailedPostKeepsTheEditAndNamesTheCause)
{
    ASSERT_TRUE(rodal.Open());
    rodal.Edit();
    // Clearing req, which is NOT NULL, makes the file reject the UPDATE.
    rodal.FieldByName(QStringLiteral("req"))->Clear();
    // A failed write makes Post return false rather than throw. The dataset stays in Edit with the
    // edit kept.
    EXPECT_FALSE(rodal.Post());
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    // lastError carries the database's message, the file path and the statement that failed.
    EXPECT_TRUE(rodal.lastError().message.contains(QStringLiteral("NOT NULL")));
    EXPECT_EQ(rodal.lastError().file, db.path());
    EXPECT_TRUE(rodal.lastError().sql.startsWith(QStringLiteral("UPDATE")));
    // A scroll cannot leave the unposted record behind.
    rodal.Next();
    // Next tries to post, the post fails, and the dataset neither moves nor leaves Edit.
    EXPECT_EQ(rodal.RecNo(), 1);
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    rodal.Cancel();
}

TEST_F(DatasetTest, NavigationEofBofAndRecNo)
{
    ASSERT_TRUE(rodal.Open());
    // A freshly opened dataset is at Bof on row 1.
    EXPECT_TRUE(rodal.Bof());
    EXPECT_FALSE(rodal.Eof());
    EXPECT_EQ(rodal.RecNo(), 1);
    EXPECT_EQ(walk(rodal, QStringLiteral("num")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("20")}));
    // Eof is set by a Next past the last row while RecNo stays at 5; it is not a separate
    // position.
    EXPECT_TRUE(rodal.Eof());
    EXPECT_EQ(rodal.RecNo(), 5);
    rodal.Prior();
    EXPECT_FALSE(rodal.Eof());
    EXPECT_EQ(rodal.RecNo(), 4);
    // From row 4, MoveBy(-10) can only go back three rows. It returns the distance actually moved,
    // −3, and sets Bof.
    EXPECT_EQ(rodal.MoveBy(-10), -3);
    EXPECT_TRUE(rodal.Bof());
    // From row 1, moving by 2 lands on row 3.
    EXPECT_EQ(rodal.MoveBy(2), 2);
    EXPECT_EQ(rodal.RecNo(), 3);
    rodal.Last();
    // Last sets Eof as well.
    EXPECT_TRUE(rodal.Eof());
    EXPECT_EQ(rodal.RecNo(), 5);
    rodal.setRecNo(2);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("2"));
    // A record number past the end goes to the last row: asking for 99 gives 5.
    rodal.setRecNo(99);
    EXPECT_EQ(rodal.RecNo(), 5);
}

TEST_F(DatasetTest, BookmarksAndLocate)
{
    ASSERT_TRUE(rodal.Open());
    rodal.setRecNo(4);
    // The bookmark is taken on row 4, num 12.
    const Bookmark mark = rodal.GetBookmark();
    rodal.First();
    EXPECT_TRUE(rodal.BookmarkValid(mark));
    EXPECT_TRUE(rodal.GotoBookmark(mark));
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("12"));

    // With CaseInsensitive, "TRES" matches "tres" on row 3.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("obs"), QStringLiteral("TRES"), Dataset::CaseInsensitive));
    EXPECT_EQ(rodal.RecNo(), 3);
    // Without options the comparison is exact. The failed Locate leaves the dataset where it was.
    EXPECT_FALSE(rodal.Locate(QStringLiteral("obs"), QStringLiteral("TRES")));
    EXPECT_EQ(rodal.RecNo(), 3);
    // PartialKey matches by prefix: "vei" finds "veinte" on row 5.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("obs"), QStringLiteral("vei"), Dataset::PartialKey));
    EXPECT_EQ(rodal.RecNo(), 5);
    // Several fields are named with ';' and their values are given in the same order: num '12'
    // with firm false is row 4.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("num;firm"), {QStringLiteral("12"), false}));
    EXPECT_EQ(rodal.RecNo(), 4);
    // Two texts are two values: "1" and "2doce" are not "12" and "doce".
    rodal.First();
    EXPECT_FALSE(rodal.Locate(QStringLiteral("num;obs"), {QStringLiteral("1"), QStringLiteral("2doce")}));
    EXPECT_TRUE(rodal.Locate(QStringLiteral("num;obs"), {QStringLiteral("12"), QStringLiteral("doce")}));
    EXPECT_EQ(rodal.RecNo(), 4);
    // A double key finds the float column's row: 0.001 is row 3.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("sup"), 0.001));
    EXPECT_EQ(rodal.RecNo(), 3);
    // A null QVariant matches a NULL value, and row 2 is the first NULL obs.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("obs"), QVariant()));
    EXPECT_EQ(rodal.RecNo(), 2);
    // Lookup returns another field of the matching row without moving the dataset, so RecNo stays
    // 2.
    EXPECT_EQ(rodal.Lookup(QStringLiteral("num"), {QStringLiteral("20")}, QStringLiteral("sup")).toDouble(), 3.25);
    EXPECT_EQ(rodal.RecNo(), 2);
    // When no row matches, Lookup returns a null QVariant.
    EXPECT_TRUE(rodal.Lookup(QStringLiteral("num"), {QStringLiteral("99")}, QStringLiteral("sup")).isNull());

    // A row filtered out is no valid bookmark.
    rodal.setRecNo(2);
    const Bookmark second = rodal.GetBookmark();
    ASSERT_TRUE(rodal.setFilter(QStringLiteral("sup <> 0")));
    rodal.setFiltered(true);
    // Row 2 has sup 0, so this filter hides it and its bookmark stops being valid. The earlier
    // bookmark on row 4, with sup 7, still works.
    EXPECT_FALSE(rodal.BookmarkValid(second));
    EXPECT_FALSE(rodal.GotoBookmark(second));
    EXPECT_TRUE(rodal.GotoBookmark(mark));
}

struct FilterCase
{
    // The filter text as the user would type it.
    const char *filter;
    // The expected nums in row order, joined with commas; an empty string when no row passes.
    const char *nums;
};

class DatasetFilter : public DatasetTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(DatasetFilter, ShowsMatchingRows)
{
    ASSERT_TRUE(rodal.Open());
    ASSERT_TRUE(rodal.setFilter(QString::fromUtf8(GetParam().filter))) << rodal.lastError().text().toStdString();
    rodal.setFiltered(true);
    // The list is joined into one string so that a filter matching nothing compares as "".
    EXPECT_EQ(walk(rodal, QStringLiteral("num")).join(QLatin1Char(',')).toStdString(), GetParam().nums);
    // While filtered, RecordCount counts only the visible rows; turning the filter off gives 5
    // again.
    EXPECT_EQ(rodal.RecordCount(), walk(rodal, QStringLiteral("num")).size());
    rodal.setFiltered(false);
    EXPECT_EQ(rodal.RecordCount(), 5);
}

// "obs = NULL" matches the NULL row, where SQL's = NULL would match nothing. 'DOCE' finds "doce"
// because the comparison ignores case. "3,25" reads with a comma decimal and keeps sup 12.5, 7 and
// 3.25. "[num]" brackets a field name, and num compares as text: '1' and '12' are <= '12', while
// '2', '3' and '20' sort after it.
INSTANTIATE_TEST_SUITE_P(Cases, DatasetFilter,
                         ::testing::Values(FilterCase{"num = '12'", "12"}, FilterCase{"sup <> 0", "1,3,12,20"},
                                           FilterCase{"firm=true", "1,3,20"}, FilterCase{"firm = false AND sup > 1", "12"},
                                           FilterCase{"num = '1' OR num = '20' AND firm = true", "1,20"},
                                           FilterCase{"(num = '1' OR num = '2') AND firm = true", "1"},
                                           FilterCase{"obs = NULL", "2"}, FilterCase{"obs <> null", "1,3,12,20"},
                                           FilterCase{"sup >= 3,25", "1,12,20"}, FilterCase{"obs = 'DOCE'", "12"},
                                           FilterCase{"sup < 0", ""}, FilterCase{"[num] <= '12'", "1,12"}));

TEST_F(DatasetTest, BadFilterIsRefusedWithAMessage)
{
    ASSERT_TRUE(rodal.Open());
    // Each text is refused and leaves a message: a missing operand, an unknown operator, an open
    // quote or parenthesis, null with >, and an unknown field.
    for (const char *bad : {"num = ", "num == 1", "num = 'abc", "(num = 1", "num ~ 1", "sup > null", "nada = 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(rodal.setFilter(QString::fromLatin1(bad)));
        EXPECT_FALSE(rodal.lastError().message.isEmpty());
    }
    // A refused filter is not stored, so Filter() stays empty.
    EXPECT_TRUE(rodal.Filter().isEmpty());
}

// Rows kept in a column's order (ties in entry order) stay in it after a reopen; a column
// name that is no identifier is refused instead of reaching the SQL.
TEST_F(DatasetTest, OrderFieldSortsTheRowsAndRefusesABadName)
{
    // The added row (esp 40, num '1') gives det five rows, including a tie: ids 1 and 3 both have
    // esp 10.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO det (num, esp, vol) VALUES ('1', 40, 9)")));
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    det.setOrderField(QStringLiteral("esp"));
    ASSERT_TRUE(det.Open()) << det.lastError().text().toStdString();
    EXPECT_EQ(walk(det, QStringLiteral("esp")), QStringList({"10", "10", "20", "30", "40"}));
    // Within the tie, id 1 (num '1') comes before id 3 (num '3'), so equal keys keep their entry
    // order.
    EXPECT_EQ(walk(det, QStringLiteral("num")), QStringList({"1", "3", "1", "12", "1"}));

    det.Close();
    // The order field is checked when the table is opened. Open fails with a message, and det
    // still has its 4 + 1 = 5 rows.
    det.setOrderField(QStringLiteral("esp; DROP TABLE det"));
    EXPECT_FALSE(det.Open());
    EXPECT_TRUE(det.lastError().text().contains(QStringLiteral("columna de orden"))) << det.lastError().text().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM det")).toInt(), 5);
}

TEST_F(DatasetTest, PredicateFilter)
{
    ASSERT_TRUE(rodal.Open());
    // A C++ predicate filters instead of a text expression. Here it keeps the rows whose num is
    // two characters long.
    rodal.setFilterPredicate([](const RecordRef &r) { return r.value(QStringLiteral("num")).toString().size() == 2; });
    rodal.setFiltered(true);
    EXPECT_EQ(walk(rodal, QStringLiteral("num")), (QStringList{QStringLiteral("12"), QStringLiteral("20")}));
}

TEST_F(DatasetTest, RefreshKeepsTheCurrentRow)
{
    ASSERT_TRUE(rodal.Open());
    // Row 4 is id 4.
    rodal.setRecNo(4); // num 12, id 4
    Connection other;
    ASSERT_TRUE(other.open(db.path()));
    // Changes made through another connection only reach the dataset on Refresh.
    ASSERT_TRUE(other.exec(QStringLiteral("DELETE FROM rodal WHERE id = 1")));
    ASSERT_TRUE(other.exec(QStringLiteral("UPDATE rodal SET obs = 'cambiado' WHERE id = 4")));
    ASSERT_TRUE(rodal.Refresh());
    EXPECT_EQ(rodal.RecordCount(), 4);
    // Refresh follows the current row by identity. With id 1 gone, id 4 moves up to RecNo 3 and
    // shows its new obs.
    EXPECT_EQ(rodal.RecNo(), 3);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("cambiado"));
    // The current row itself gone: the same position.
    ASSERT_TRUE(other.exec(QStringLiteral("DELETE FROM rodal WHERE id = 4")));
    ASSERT_TRUE(rodal.Refresh());
    // When the current row itself is gone, the position is kept: RecNo 3 is now id 5, num "20".
    EXPECT_EQ(rodal.RecNo(), 3);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("20"));
}

TEST_F(DatasetTest, MasterDetail)
{
    ASSERT_TRUE(rodal.Open());
    DataSource master;
    master.setDataSet(&rodal);
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    // The detail shows only the det rows whose num equals the master's current num, and it
    // re-reads them whenever the master moves.
    det.setMasterSource(&master, QStringLiteral("num"), QStringLiteral("num"));
    ASSERT_TRUE(det.Open());
    // Master row 1 has num '1', whose detail rows are esp 10 and 20.
    EXPECT_EQ(walk(det, QStringLiteral("esp")), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    rodal.Next(); // num 2: no rows
    EXPECT_TRUE(det.IsEmpty());
    rodal.Next(); // num 3
    EXPECT_EQ(walk(det, QStringLiteral("esp")), QStringList{QStringLiteral("10")});

    det.Append();
    // A row appended in the detail gets the master's num, "3", without being set.
    EXPECT_EQ(det.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("3"));
    det.FieldByName(QStringLiteral("esp"))->setAsInteger(30);
    ASSERT_TRUE(det.Post());
    EXPECT_EQ(det.RecordCount(), 2);
    // Ordered by id, the esp 30 rows are the original '12' and the new '3'.
    EXPECT_EQ(column(QStringLiteral("SELECT num FROM det WHERE esp = 30 ORDER BY id")),
              (QStringList{QStringLiteral("12"), QStringLiteral("3")}));

    // Moving the master while the detail holds a modified edit posts it first.
    det.Edit();
    det.FieldByName(QStringLiteral("vol"))->setAsFloat(9.5);
    // Before the master moves, the detail's modified edit is posted. The file then holds 9.5, and
    // the detail shows master '12''s single row.
    rodal.Next(); // num 12
    EXPECT_EQ(det.State(), DatasetState::Browse);
    EXPECT_EQ(column(QStringLiteral("SELECT vol FROM det WHERE num = '3' AND esp = 30")), QStringList{QStringLiteral("9.5")});
    EXPECT_EQ(walk(det, QStringLiteral("esp")), QStringList{QStringLiteral("30")});

    // A master row being inserted has no detail rows yet.
    rodal.Append();
    EXPECT_TRUE(det.IsEmpty());
    // Cancelling the master insert brings back the detail rows of master '12'.
    rodal.Cancel();
    EXPECT_EQ(det.RecordCount(), 1);

    // The detail follows the master even while the master's controls are disabled.
    rodal.DisableControls();
    // The detail reloads even with the master's controls held: num '1' gives two rows.
    rodal.First();
    EXPECT_EQ(det.RecordCount(), 2);
    rodal.EnableControls();
}

// Regression: the master moved before its detail's post was refused, and the window then
// showed the next master over this one's detail rows.
TEST_F(DatasetTest, ADetailRowThatCannotPostKeepsTheMasterWhereItIs)
{
    // Every kind of master move is tried, Append included, while the detail holds a row it cannot
    // post.
    const QList<std::pair<const char *, std::function<void(Dataset &)>>> movimientos = {
        {"Next", [](Dataset &m) { m.Next(); }},
        {"Prior", [](Dataset &m) { m.Prior(); }},
        {"First", [](Dataset &m) { m.First(); }},
        {"Last", [](Dataset &m) { m.Last(); }},
        {"RecNo", [](Dataset &m) { m.setRecNo(1); }},
        {"Locate", [](Dataset &m) { m.Locate(QStringLiteral("num"), QStringLiteral("12")); }},
        {"Append", [](Dataset &m) { m.Append(); }},
    };
    ASSERT_TRUE(rodal.Open());
    DataSource master;
    master.setDataSet(&rodal);
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    det.setMasterSource(&master, QStringLiteral("num"), QStringLiteral("num"));
    ASSERT_TRUE(det.Open());
    // The appended detail rows set only vol, so esp stays null and every post attempt aborts.
    det.BeforePost = [](Dataset *d) {
        if (d->FieldByName(QStringLiteral("esp"))->IsNull())
            Abort();
    };
    for (const auto &[nombre, mover] : movimientos) {
        SCOPED_TRACE(nombre);
        // Each pass starts again from master row 3, num '3'.
        rodal.setRecNo(3); // num 3
        ASSERT_TRUE(det.Append());
        det.FieldByName(QStringLiteral("vol"))->setAsFloat(7);
        // The init-capture names mover because a structured binding cannot be captured directly
        // before C++20. catchAbort returns false: the move aborted, and both datasets stay where
        // they were.
        EXPECT_FALSE(catchAbort([&, &mover = mover] { mover(rodal); }));
        EXPECT_EQ(rodal.State(), DatasetState::Browse);
        EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("3"));
        EXPECT_EQ(det.State(), DatasetState::Insert);
        EXPECT_EQ(det.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("3"));
        det.Cancel();
        // After Cancel, master '3' shows only its original detail row, so the refused row left
        // nothing behind.
        EXPECT_EQ(walk(det, QStringLiteral("esp")), QStringList{QStringLiteral("10")});
    }
    // Staying on the row leaves the detail's edit alone.
    det.Edit();
    det.FieldByName(QStringLiteral("esp"))->Clear();
    // Setting the row it is already on is not a move. The detail is not posted, BeforePost does
    // not run, and nothing aborts.
    EXPECT_TRUE(catchAbort([&] { rodal.setRecNo(3); }));
    EXPECT_EQ(det.State(), DatasetState::Edit);
    det.Cancel();
}

TEST_F(DatasetTest, LookupField)
{
    Table especie;
    especie.setConnection(&db.conn);
    especie.setTableName(QStringLiteral("especie"));
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    // The arguments are, in order: the new field's name, det's key field, the dataset to search,
    // the key field there, and the field whose value is shown.
    Field *look = det.addLookupField(QStringLiteral("esp_look"), QStringLiteral("esp"), &especie, QStringLiteral("espe_codigo"),
                                     QStringLiteral("espe_descripcion"));
    // The lookup dataset may open after the dataset that uses it.
    ASSERT_TRUE(det.Open());
    // While especie is closed the lookup reads null instead of failing.
    EXPECT_TRUE(look->IsNull());
    ASSERT_TRUE(especie.Open());
    // The lookup takes the Text type and the size 50 from espe_descripcion's VARCHAR(50).
    EXPECT_EQ(look->Size(), 50);
    EXPECT_EQ(look->Kind(), FieldKind::Lookup);
    EXPECT_EQ(look->DataType(), FieldType::Text);
    // The lookup comes after the four table columns, at index 4.
    EXPECT_EQ(det.FieldCount(), 5);
    EXPECT_EQ(det.Fields(4), look);
    // det's esp values 10, 20, 10 and 30 give these descriptions.
    EXPECT_EQ(walk(det, QStringLiteral("esp_look")),
              (QStringList{QStringLiteral("Pino radiata"), QStringLiteral("Eucalipto"), QStringLiteral("Pino radiata"),
                           QStringLiteral("Raulí")}));
    // Display row 1 is the second det row, esp 20.
    EXPECT_EQ(det.displayTextAt(1, look), QStringLiteral("Eucalipto"));
    // Writing the lookup field writes the key.
    det.First();
    det.Edit();
    // Setting a description searches especie for it and writes the matching code, 30, into esp.
    EXPECT_TRUE(look->setValue(QStringLiteral("Raulí")));
    EXPECT_EQ(det.FieldByName(QStringLiteral("esp"))->AsInteger(), 30);
    // A description with no row returns false and leaves esp at 30.
    EXPECT_FALSE(look->setValue(QStringLiteral("Alerce")));
    EXPECT_EQ(det.FieldByName(QStringLiteral("esp"))->AsInteger(), 30);
    ASSERT_TRUE(det.Post());
    EXPECT_EQ(look->AsString(), QStringLiteral("Raulí"));
    // A key without a lookup row gives NULL.
    det.Edit();
    // Changing the key empties the lookup at once, before any post.
    det.FieldByName(QStringLiteral("esp"))->setAsInteger(99);
    EXPECT_TRUE(look->IsNull());
    det.Cancel();
}

// Rows found by key stay right as the rows change: posted, appended, deleted, refreshed,
// filtered; the first of two equal keys is the one found; a key compares as Locate
// compares it (a number against its text).
TEST_F(DatasetTest, LookupFollowsItsRowsAsTheyChange)
{
    Table especie;
    especie.setConnection(&db.conn);
    especie.setTableName(QStringLiteral("especie"));
    ASSERT_TRUE(especie.Open());
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    Field *look = det.addLookupField(QStringLiteral("esp_look"), QStringLiteral("esp"), &especie, QStringLiteral("espe_codigo"),
                                     QStringLiteral("espe_descripcion"));
    ASSERT_TRUE(det.Open());
    // nombre runs the same key search that the lookup field relies on.
    const auto nombre = [&especie](const QVariant &codigo) {
        return especie.Lookup(QStringLiteral("espe_codigo"), {codigo}, QStringLiteral("espe_descripcion")).toString();
    };
    // poner writes both columns and posts. The caller must have put especie in Edit or Insert
    // first.
    const auto poner = [&especie](int codigo, const QString &descripcion) {
        especie.FieldByName(QStringLiteral("espe_codigo"))->setAsInteger(codigo);
        especie.FieldByName(QStringLiteral("espe_descripcion"))->setAsString(descripcion);
        return especie.Post();
    };
    // The int 20, the texts "20" and "20,0", and the double 20.0 all find code 20. −0.0, "veinte"
    // and 40 find nothing.
    const QList<std::pair<QVariant, QString>> claves = {
        {20, QStringLiteral("Eucalipto")}, {QStringLiteral("20"), QStringLiteral("Eucalipto")},
        {20.0, QStringLiteral("Eucalipto")}, {QStringLiteral("20,0"), QStringLiteral("Eucalipto")},
        {-0.0, QString()}, {QStringLiteral("veinte"), QString()}, {40, QString()}};
    for (const auto &[codigo, esperado] : claves)
        EXPECT_EQ(nombre(codigo), esperado) << codigo.toString().toStdString();

    ASSERT_TRUE(especie.Locate(QStringLiteral("espe_codigo"), 20));
    especie.Edit();
    // After the post, code 20 is gone and 40 is found.
    ASSERT_TRUE(poner(40, QStringLiteral("Eucalipto globulus")));
    EXPECT_EQ(nombre(20), QString());
    EXPECT_EQ(nombre(40), QStringLiteral("Eucalipto globulus"));
    especie.Append();
    ASSERT_TRUE(poner(50, QStringLiteral("Alerce")));
    especie.Append();
    ASSERT_TRUE(poner(10, QStringLiteral("Otro pino")));
    EXPECT_EQ(nombre(50), QStringLiteral("Alerce"));
    // Two rows now have code 10, and the first in row order, the original, is the one found.
    EXPECT_EQ(nombre(10), QStringLiteral("Pino radiata"));
    ASSERT_TRUE(especie.Locate(QStringLiteral("espe_codigo"), 10));
    // The original code 10 row is RecNo 1.
    EXPECT_EQ(especie.RecNo(), 1);
    ASSERT_TRUE(especie.Delete());
    // With the first code 10 deleted, the appended one is found, and det's row 0 (esp 10) shows
    // it.
    EXPECT_EQ(nombre(10), QStringLiteral("Otro pino"));
    EXPECT_EQ(det.displayTextAt(0, look), QStringLiteral("Otro pino"));

    // An update through the connection stays unseen in especie's rows until Refresh; then det's
    // row 3 (esp 30) shows it.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("UPDATE especie SET espe_descripcion = 'Roble' WHERE espe_codigo = 30")));
    EXPECT_EQ(nombre(30), QStringLiteral("Raulí"));
    ASSERT_TRUE(especie.Refresh());
    EXPECT_EQ(nombre(30), QStringLiteral("Roble"));
    EXPECT_EQ(det.displayTextAt(3, look), QStringLiteral("Roble"));
    // Once code 30 is filtered out, Lookup, Locate and the lookup field all miss it.
    ASSERT_TRUE(especie.setFilter(QStringLiteral("espe_codigo <> 30")));
    especie.setFiltered(true);
    EXPECT_EQ(nombre(30), QString());
    EXPECT_FALSE(especie.Locate(QStringLiteral("espe_codigo"), 30));
    EXPECT_EQ(det.displayTextAt(3, look), QString());
}

// A described calculated field becomes a lookup on a dataset found at run time: the same
// Field, so what shows it stays bound; refused while open or for any other field.
TEST_F(DatasetTest, CalculatedFieldBecomesALookupWhileClosed)
{
    Table especie;
    especie.setConnection(&db.conn);
    especie.setTableName(QStringLiteral("especie"));
    ASSERT_TRUE(especie.Open());
    Table det;
    det.setConnection(&db.conn);
    det.setTableName(QStringLiteral("det"));
    // The calculated text field has size 50, matching the description column it will show.
    Field *antes = det.addCalculatedField(QStringLiteral("esp_look"), FieldType::Text, 50);
    Field *otro = det.addCalculatedField(QStringLiteral("doble"), FieldType::Float);
    // OnCalcFields fills doble with vol × 2.
    det.OnCalcFields = [](Dataset *ds) {
        ds->FieldByName(QStringLiteral("doble"))->setAsFloat(ds->FieldByName(QStringLiteral("vol"))->AsFloat() * 2);
    };
    ASSERT_TRUE(det.Open());
    // Converting a field is refused while the dataset is open.
    EXPECT_THROW(det.makeLookupField(QStringLiteral("esp_look"), QStringLiteral("esp"), &especie, QStringLiteral("espe_codigo"),
                                     QStringLiteral("espe_descripcion")),
                 DatasetError);
    det.Close();
    // A data field ("vol") and an unknown name ("nada") are both refused.
    EXPECT_THROW(det.makeLookupField(QStringLiteral("vol"), QStringLiteral("esp"), &especie, QStringLiteral("espe_codigo"),
                                     QStringLiteral("espe_descripcion")),
                 DatasetError);
    EXPECT_THROW(det.makeLookupField(QStringLiteral("nada"), QStringLiteral("esp"), &especie, QStringLiteral("espe_codigo"),
                                     QStringLiteral("espe_descripcion")),
                 DatasetError);
    Field *look = det.makeLookupField(QStringLiteral("esp_look"), QStringLiteral("esp"), &especie,
                                      QStringLiteral("espe_codigo"), QStringLiteral("espe_descripcion"));
    // The conversion returns the same Field object, so anything already bound to it stays bound.
    EXPECT_EQ(look, antes);
    ASSERT_TRUE(det.Open());
    EXPECT_EQ(look->Kind(), FieldKind::Lookup);
    EXPECT_EQ(det.FindField(QStringLiteral("esp_look")), look);
    EXPECT_EQ(walk(det, QStringLiteral("esp_look")),
              (QStringList{QStringLiteral("Pino radiata"), QStringLiteral("Eucalipto"), QStringLiteral("Pino radiata"),
                           QStringLiteral("Raulí")}));
    // The calculated field left keeps its value.
    EXPECT_EQ(walk(det, QStringLiteral("doble")),
              (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("16")}));
    EXPECT_EQ(otro->Kind(), FieldKind::Calculated);
    det.Last();
    det.Edit();
    EXPECT_TRUE(look->setValue(QStringLiteral("Eucalipto")));
    ASSERT_TRUE(det.Post());
    // On the last row, writing "Eucalipto" to the lookup sets esp to 20, and doble keeps 8 × 2 =
    // 16.
    EXPECT_EQ(det.FieldByName(QStringLiteral("esp"))->AsInteger(), 20);
    EXPECT_EQ(otro->AsFloat(), 16);
}

TEST_F(DatasetTest, CalculatedFieldsFollowTheRow)
{
    Field *calc = rodal.addCalculatedField(QStringLiteral("sup_calc"), FieldType::Float);
    int calls = 0;
    // The handler checks that calculation runs in the CalcFields state.
    rodal.OnCalcFields = [&calls](Dataset *ds) {
        ++calls;
        EXPECT_EQ(ds->State(), DatasetState::CalcFields);
        ds->FieldByName(QStringLiteral("sup_calc"))->setAsFloat(ds->FieldByName(QStringLiteral("sup"))->AsFloat() * 2);
    };
    ASSERT_TRUE(rodal.Open());
    // Open calculates once for each of the five rows.
    EXPECT_EQ(calls, 5);
    // Row 1 has sup 12.5, so its calculated value is 25.
    EXPECT_EQ(calc->DisplayText(), QStringLiteral("25"));
    // Display row 4 is sup 3.25, doubled to 6.5 and shown with a comma.
    EXPECT_EQ(rodal.displayTextAt(4, calc), QStringLiteral("6,5"));
    rodal.Edit();
    rodal.FieldByName(QStringLiteral("sup"))->setAsFloat(1.25);
    // Writing sup recalculates at once, and Cancel recalculates from the restored 12.5.
    EXPECT_EQ(calc->AsFloat(), 2.5);
    rodal.Cancel();
    EXPECT_EQ(calc->AsFloat(), 25);
    rodal.Append();
    // On the new row sup is null and the calculated field reads 0.
    EXPECT_EQ(calc->AsFloat(), 0);
    rodal.FieldByName(QStringLiteral("sup"))->setAsFloat(4);
    ASSERT_TRUE(rodal.Post());
    // Posting sup 4 gives 8.
    EXPECT_EQ(calc->AsFloat(), 8);
    // A data field cannot be written while calculating.
    rodal.OnCalcFields = [](Dataset *ds) { ds->FieldByName(QStringLiteral("sup"))->setAsFloat(1); };
    // Refresh runs the calculation again, and the DatasetError from writing a data field escapes
    // it.
    EXPECT_THROW(rodal.Refresh(), DatasetError);
}

TEST_F(DatasetTest, ApostrophesAndAccentsRoundTrip)
{
    // The text carries both kinds of quote, non-ASCII letters and a statement-like tail. It must
    // come back unchanged.
    const QString text = QStringLiteral("O'Higgins \"Ñuble\" cañón ü; DROP TABLE rodal; --");
    ASSERT_TRUE(rodal.Open());
    rodal.Edit();
    rodal.FieldByName(QStringLiteral("obs"))->setAsString(text);
    ASSERT_TRUE(rodal.Post());
    EXPECT_EQ(column(QStringLiteral("SELECT obs FROM rodal WHERE id = 1")), QStringList{text});
    // The filter literal doubles the apostrophe to include one. The lower-case text matches
    // because the comparison ignores case, the accented capitals included.
    ASSERT_TRUE(rodal.setFilter(QStringLiteral("obs = 'o''higgins \"ñuble\" cañón ü; drop table rodal; --'")));
    rodal.setFiltered(true);
    EXPECT_EQ(rodal.RecordCount(), 1);
    rodal.setFiltered(false);
    rodal.Last();
    // Starting from the last row, Locate still finds row 1, so it searches the whole dataset.
    EXPECT_TRUE(rodal.Locate(QStringLiteral("obs"), text));
    EXPECT_EQ(rodal.RecNo(), 1);

    Query q;
    q.setConnection(&db.conn);
    // The text is bound to the "?" parameter.
    q.setSQL(QStringLiteral("SELECT id FROM rodal WHERE obs = ?"), {text});
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(DatasetTest, PlainSingleTableQueryIsEditable)
{
    Query q;
    q.setObjectName(QStringLiteral("adsRodal"));
    q.setConnection(&db.conn);
    // The rows with sup > 1 (12.5, 7 and 3.25) sorted descending as text come out "20", "12", "1".
    q.setSQL(QStringLiteral("select * from rodal where sup > ? order by num desc"), {1});
    // The editable table is known from the SQL before Open.
    EXPECT_EQ(q.editableTable(), QStringLiteral("rodal"));
    ASSERT_TRUE(q.Open()) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.CanModify());
    EXPECT_EQ(walk(q, QStringLiteral("num")), (QStringList{QStringLiteral("20"), QStringLiteral("12"), QStringLiteral("1")}));
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("obs"))->setAsString(QStringLiteral("editado"));
    ASSERT_TRUE(q.Post());
    // A post through the query updates rodal in the file.
    EXPECT_EQ(column(QStringLiteral("SELECT obs FROM rodal WHERE num = '20'")), QStringList{QStringLiteral("editado")});
}

TEST_F(DatasetTest, OtherQueriesAreReadOnly)
{
    // A join, a grouping, an expression column, an alias and two tables each leave the query
    // read-only.
    for (const char *sql : {"SELECT r.num, d.esp FROM rodal r JOIN det d ON d.num = r.num",
                            "SELECT num, count(*) FROM det GROUP BY num", "SELECT 0+SUM(sup) FROM rodal",
                            "SELECT num AS n FROM rodal", "SELECT * FROM rodal, det"}) {
        SCOPED_TRACE(sql);
        Query q;
        q.setConnection(&db.conn);
        q.setSQL(QString::fromLatin1(sql));
        ASSERT_TRUE(q.Open()) << q.lastError().text().toStdString();
        EXPECT_FALSE(q.CanModify());
        // Editing a read-only query throws instead of returning false.
        EXPECT_THROW(q.Edit(), DatasetError);
        EXPECT_THROW(q.Append(), DatasetError);
    }
    Query sum;
    sum.setConnection(&db.conn);
    sum.setSQL(QStringLiteral("SELECT 0+SUM(sup) FROM rodal"));
    ASSERT_TRUE(sum.Open());
    EXPECT_EQ(sum.Fields(0)->DataType(), FieldType::Float);
    // An expression column is typed Float. 12.5 + 0 + 0.001 + 7 + 3.25 = 22.751, shown with a
    // comma.
    EXPECT_EQ(sum.Fields(0)->AsString(), QStringLiteral("22,751"));
}

TEST_F(DatasetTest, OpenFailuresAreReported)
{
    Table missing;
    missing.setConnection(&db.conn);
    missing.setTableName(QStringLiteral("nada"));
    EXPECT_FALSE(missing.Open());
    // The message names the missing table, and the dataset stays inactive.
    EXPECT_TRUE(missing.lastError().message.contains(QStringLiteral("nada")));
    EXPECT_FALSE(missing.Active());

    Table bad;
    bad.setConnection(&db.conn);
    // A table name carrying a second statement does not open, and rodal still has its five rows.
    bad.setTableName(QStringLiteral("rodal; DROP TABLE rodal"));
    EXPECT_FALSE(bad.Open());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM rodal")).toInt(), 5);

    Table noConnection;
    noConnection.setTableName(QStringLiteral("rodal"));
    // Without a connection, Open returns false.
    EXPECT_FALSE(noConnection.Open());
}

TEST_F(DatasetTest, DataSourceNotificationsAndDisableControls)
{
    DataSource src;
    QSignalSpy state(&src, &DataSource::stateChanged);
    QSignalSpy layout(&src, &DataSource::layoutChanged);
    QSignalSpy data(&src, &DataSource::dataChanged);
    // Two sources on one dataset are notified separately.
    src.setDataSet(&rodal);
    DataSource second;
    second.setDataSet(&rodal);
    QSignalSpy secondData(&second, &DataSource::dataChanged);
    // The counts are cleared after attaching, so only what Open emits is counted.
    state.clear();
    layout.clear();
    ASSERT_TRUE(rodal.Open());
    // Open gives exactly one state change and one layout change.
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(src.State(), DatasetState::Browse);

    data.clear();
    rodal.Next();
    ASSERT_EQ(data.count(), 1);
    // A move emits one dataChanged with a null Field, meaning the whole record; the second source
    // gets it too.
    EXPECT_EQ(data.at(0).at(0).value<Field *>(), nullptr);
    EXPECT_EQ(secondData.count(), 1);

    data.clear();
    state.clear();
    rodal.Edit();
    Field *num = rodal.FieldByName(QStringLiteral("num"));
    int changes = 0;
    num->OnChange = [&changes](Field *) { ++changes; };
    // Edit plus the write give one state change, one OnChange and one dataChanged carrying the
    // written field.
    num->setAsString(QStringLiteral("x"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.count(), 1);
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).value<Field *>(), num);
    rodal.Cancel();

    std::vector<Field *> seen;
    src.OnDataChange = [&seen](DataSource *, Field *f) { seen.push_back(f); };
    state.clear();
    layout.clear();
    data.clear();
    // Disabling nests: two DisableControls need two EnableControls.
    rodal.DisableControls();
    rodal.DisableControls();
    for (rodal.First(); !rodal.Eof(); rodal.Next()) {
    }
    // The first EnableControls still holds the controls, so the whole walk has emitted nothing
    // yet.
    rodal.EnableControls();
    EXPECT_EQ(data.count(), 0);
    EXPECT_TRUE(seen.empty());
    // The last release emits one state, one layout and one data signal for everything that
    // happened while held.
    rodal.EnableControls();
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(seen.size(), 2u); // layout and record, both as "whole record"

    // A disabled source stops relaying, even while its dataset keeps moving.
    src.setEnabled(false);
    data.clear();
    rodal.First();
    EXPECT_EQ(data.count(), 0);
}

TEST_F(DatasetTest, DeletingADataSourceOrDatasetLeavesNoDanglingLinks)
{
    auto *src = new DataSource;
    src->setDataSet(&rodal);
    ASSERT_TRUE(rodal.Open());
    // Deleting a source unregisters it, so the dataset no longer reaches it.
    delete src;
    rodal.Next();
    EXPECT_TRUE(rodal.dataSources().isEmpty());

    DataSource keep;
    auto *t = new Table;
    t->setConnection(&db.conn);
    t->setTableName(QStringLiteral("det"));
    keep.setDataSet(t);
    ASSERT_TRUE(t->Open());
    bool notified = false;
    keep.OnDataChange = [&notified](DataSource *, Field *) { notified = true; };
    QSignalSpy layout(&keep, &DataSource::layoutChanged);
    // Deleting the dataset sets the source's DataSet to null and removes the dataset from the
    // connection, leaving only rodal.
    delete t;
    EXPECT_EQ(keep.DataSet(), nullptr);
    EXPECT_EQ(db.conn.datasets().size(), 1);
    // A handler of the owning window must not run while the window is being destroyed.
    EXPECT_FALSE(notified);
    EXPECT_EQ(layout.count(), 0);
}

// A plain INTEGER PRIMARY KEY (an agency code) was taken for an auto-increment and refused writes.
TEST_F(DatasetTest, OnlyAutoincrementKeysAreReadOnly)
{
    // INTEGER PRIMARY KEY without AUTOINCREMENT maps to a writable Integer field.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("CREATE TABLE tipo (tiso_codigo INTEGER PRIMARY KEY, d VARCHAR(20))")));
    Table tipo;
    tipo.setConnection(&db.conn);
    tipo.setTableName(QStringLiteral("tipo"));
    ASSERT_TRUE(tipo.Open());
    Field *code = tipo.FieldByName(QStringLiteral("tiso_codigo"));
    EXPECT_EQ(code->DataType(), FieldType::Integer);
    EXPECT_FALSE(code->ReadOnly());
    tipo.Append();
    code->setAsInteger(301);
    ASSERT_TRUE(tipo.Post());
    // The value chosen for the key, 301, is what the file stores.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT tiso_codigo FROM tipo")).toInt(), 301);
}
