// A pass over the records (the exchange XML): the controls and grids stay where they were
// while it moves the cursors, its writes are kept, and at its end they show where the
// cursors stand.
#include "readwalk.h"

#include "datasource.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "qstringprinter.h"
#include "table.h"
#include "testdb.h"

#include <QApplication>
#include <QTableView>
#include <QWidget>

namespace {

class ReadWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.create(QStringLiteral("CREATE TABLE rodal (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), sup DOUBLE);"
                                 "INSERT INTO rodal (num, sup) VALUES ('1', 12.5), ('2', 7), ('3', 0.25);"));
        rodal.setConnection(&db.conn);
        rodal.setTableName(QStringLiteral("rodal"));
        ASSERT_TRUE(rodal.Open()) << rodal.lastError().text().toStdString();
        source.setDataSet(&rodal);
        edit = new DBEdit(&window);
        ASSERT_TRUE(edit->setDataSource(&source, QStringLiteral("num")));
        grid = new DBGrid(&window);
        grid->setGeometry(0, 30, 300, 150);
        grid->addColumn(QStringLiteral("num"));
        grid->addColumn(QStringLiteral("sup"));
        grid->setDataSource(&source);
        window.resize(320, 200);
        window.show();
        QApplication::processEvents();
    }

    int gridRow() const { return grid->view()->currentIndex().row(); }

    // What another program reading the file finds (the walk's writes once kept).
    QVariant inFile(const QString &sql)
    {
        Connection other;
        EXPECT_TRUE(other.open(db.path()));
        const QueryResult r = other.select(sql);
        EXPECT_TRUE(r.ok) << r.error.text().toStdString();
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    }

    TestDb db;
    Table rodal;
    DataSource source;
    QWidget window;
    DBEdit *edit = nullptr;
    DBGrid *grid = nullptr;
};

} // namespace

TEST_F(ReadWalkTest, ControlsStayWhileTheCursorMovesAndShowItsRecordAfterwards)
{
    rodal.setRecNo(2);
    ASSERT_EQ(edit->text(), QStringLiteral("2"));
    ASSERT_EQ(gridRow(), 1);
    {
        const ReadWalk walk(&db.conn);
        EXPECT_TRUE(db.conn.inTransaction());
        rodal.First();
        rodal.Last();
        EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("3"));
        EXPECT_EQ(edit->text(), QStringLiteral("2"));
        EXPECT_EQ(gridRow(), 1);
    }
    EXPECT_FALSE(db.conn.inTransaction());
    EXPECT_FALSE(rodal.ControlsDisabled());
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(gridRow(), 2);
    // The controls follow the cursor again.
    rodal.First();
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(gridRow(), 0);
}

// A pending edit that the walk's first move posts, and a row added during it, are in the
// file afterwards (the walk's transaction is committed, never rolled back).
TEST_F(ReadWalkTest, RowsWrittenDuringTheWalkAreKept)
{
    rodal.setRecNo(1);
    ASSERT_TRUE(rodal.Edit());
    rodal.FieldByName(QStringLiteral("sup"))->setAsString(QStringLiteral("99"));
    {
        const ReadWalk walk(&db.conn);
        rodal.Next();
        EXPECT_EQ(rodal.State(), DatasetState::Browse);
        ASSERT_TRUE(rodal.Append());
        rodal.FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("4"));
        ASSERT_TRUE(rodal.Post()) << rodal.lastError().text().toStdString();
        // Still inside the walk's transaction: another reader of the file does not see it yet.
        EXPECT_EQ(inFile(QStringLiteral("SELECT COUNT(*) FROM rodal")).toInt(), 3);
    }
    EXPECT_FALSE(db.conn.inTransaction());
    EXPECT_EQ(inFile(QStringLiteral("SELECT sup FROM rodal WHERE num = '1'")).toDouble(), 99.0);
    EXPECT_EQ(inFile(QStringLiteral("SELECT COUNT(*) FROM rodal")).toInt(), 4);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    EXPECT_EQ(gridRow(), 3);
}

TEST_F(ReadWalkTest, AWalkInsideAnotherEndsNothingOfIt)
{
    rodal.setRecNo(1);
    {
        const ReadWalk outer(&db.conn);
        {
            const ReadWalk inner(&db.conn);
            rodal.Last();
        }
        EXPECT_TRUE(rodal.ControlsDisabled());
        EXPECT_TRUE(db.conn.inTransaction());
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
        EXPECT_EQ(gridRow(), 0);
        ASSERT_TRUE(rodal.Edit());
        rodal.FieldByName(QStringLiteral("sup"))->setAsString(QStringLiteral("5"));
        ASSERT_TRUE(rodal.Post());
        rodal.setRecNo(2);
    }
    EXPECT_FALSE(rodal.ControlsDisabled());
    EXPECT_FALSE(db.conn.inTransaction());
    EXPECT_EQ(inFile(QStringLiteral("SELECT sup FROM rodal WHERE num = '3'")).toDouble(), 5.0);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(gridRow(), 1);
}

// A dataset destroyed during the walk, or a connection that is not open, is left alone.
TEST_F(ReadWalkTest, ADatasetGoneOrAClosedConnectionIsHarmless)
{
    {
        auto *passing = new Table;
        passing->setConnection(&db.conn);
        passing->setTableName(QStringLiteral("rodal"));
        ASSERT_TRUE(passing->Open());
        const ReadWalk walk(&db.conn);
        delete passing;
    }
    EXPECT_FALSE(db.conn.inTransaction());
    Connection closed;
    { const ReadWalk walk(&closed); }
    { const ReadWalk walk(nullptr); }
    EXPECT_FALSE(closed.inTransaction());
}

// During a walk a detail takes each master's rows from its table read once: the same rows
// in the same order as its own query gives them, a number link matching as SQL matches it
// (1.0 is 1, text and NULL match no master), and what is written during the walk seen at
// the next master.
TEST_F(ReadWalkTest, ADetailShowsEachMastersRowsAsItsQueryDoes)
{
    ASSERT_TRUE(db.conn.execScript(QStringLiteral(
        "CREATE TABLE arbol (id INTEGER PRIMARY KEY AUTOINCREMENT, rodal_id INTEGER, dap INTEGER, esp VARCHAR(10));"
        "INSERT INTO arbol (rodal_id, dap, esp) VALUES (3, 20, 'roble'), (1, 30, 'coigüe'), (1, 10, 'raulí'),"
        " (NULL, 5, 'sin rodal'), ('x', 5, 'texto'), (1.0, 30, 'real'), (3, 20, 'lenga'), (1.5, 1, 'medio');")));
    Table arbol;
    arbol.setConnection(&db.conn);
    arbol.setTableName(QStringLiteral("arbol"));
    arbol.setOrderField(QStringLiteral("dap")); // ties go by rowid
    arbol.setMasterSource(&source, QStringLiteral("id"), QStringLiteral("rodal_id"));
    ASSERT_TRUE(arbol.Open()) << arbol.lastError().text().toStdString();

    const auto filas = [&] {
        QStringList r;
        for (arbol.First(); !arbol.Eof(); arbol.Next())
            r << arbol.FieldByName(QStringLiteral("esp"))->AsString() + QLatin1Char('/')
                     + QString::number(arbol.GetBookmark().key);
        return r.join(QLatin1Char(' '));
    };
    QStringList solas;
    for (rodal.First(); !rodal.Eof(); rodal.Next())
        solas << filas();
    ASSERT_EQ(solas, (QStringList{QStringLiteral("raulí/3 coigüe/2 real/6"), QString(), QStringLiteral("roble/1 lenga/7")}));

    const ReadWalk walk(&db.conn);
    QStringList enPasada;
    for (rodal.First(); !rodal.Eof(); rodal.Next())
        enPasada << filas();
    EXPECT_EQ(enPasada, solas);

    ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO arbol (rodal_id, dap, esp) VALUES (2, 15, 'ciprés')")));
    rodal.First();
    rodal.Next();
    EXPECT_EQ(filas(), QStringLiteral("ciprés/9"));
}
