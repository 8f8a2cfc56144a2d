/*
 * Checks Connection against real files made by TestDb. Opening must refuse a missing file or a
 * file that is not a database. Bound values and declared types must come back as written, and kept
 * statements must follow schema changes. Errors must keep their message, SQL and file. Transaction
 * guards must nest and roll back unless committed, and read-only connections must refuse writes.
 * setFile must reopen attached Table datasets, and scratch mode must switch syncing and disk
 * journalling off.
 */
#include "table.h"
#include "testdb.h"
#include "transaction.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Connection, MissingFileIsAnErrorNotANewDatabase)
{
    QTemporaryDir dir;
    Connection c;
    const QString path = dir.filePath(QStringLiteral("nada.db"));
    // Opening does not create the file in either mode, and the error names the path.
    EXPECT_FALSE(c.open(path));
    EXPECT_FALSE(c.open(path, Connection::ReadOnly));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(c.lastError().file, path);
    EXPECT_FALSE(c.isOpen());
}

TEST(Connection, FileThatIsNotADatabaseIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texto.db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of x are no database header, so open() must already report a message.
    f.write(QByteArray(4096, 'x'));
    f.close();
    Connection c;
    EXPECT_FALSE(c.open(path));
    EXPECT_FALSE(c.lastError().message.isEmpty());
}

TEST(Connection, BoundValuesRoundTrip)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a VARCHAR(50), b DOUBLE, c INTEGER, d DATETIME, e BOOLEAN);"));
    // Quotes and accents check that the value travels as bound text, untouched.
    const QString text = QStringLiteral("D'Agostini, Ñuñoa 'á' \"é\"");
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    // 1 << 40 needs more than 32 bits, so the integer must be bound as 64 bits; the QDateTime is
    // stored as its text and the bool as 1.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?)"), {text, 2.5, qlonglong(1) << 40, when, true}));
    EXPECT_EQ(db.conn.changes(), 1);
    const QueryResult r = db.conn.select(QStringLiteral("SELECT a, b, c, d, e FROM t WHERE a = ?"), {text});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toString(), text);
    EXPECT_EQ(r.rows[0][1].toDouble(), 2.5);
    EXPECT_EQ(r.rows[0][2].toLongLong(), qlonglong(1) << 40);
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("2025-01-02 03:04:05"));
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
    EXPECT_EQ(r.columns, (QStringList{"a", "b", "c", "d", "e"}));
    // Declared types come back as written, length included.
    EXPECT_EQ(r.declaredTypes.at(0), QStringLiteral("VARCHAR(50)"));
}

// A query run again is read from a statement kept from before: a column added or a table
// made again in between is seen as the query would see it prepared anew, and a table gone
// is an error, with or without values bound.
TEST(Connection, AQueryKeptFromBeforeSeesTheTablesAsTheyAreNow)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);"));
    const QString todo = QStringLiteral("SELECT * FROM t");
    const QString conValor = QStringLiteral("SELECT * FROM t WHERE a = ?");
    EXPECT_EQ(db.conn.select(todo).columns, QStringList{"a"});
    EXPECT_EQ(db.conn.select(conValor, {1}).columns, QStringList{"a"});

    // A column added after both queries have run must show on the next run of each.
    ASSERT_TRUE(db.conn.exec(QStringLiteral("ALTER TABLE t ADD COLUMN b VARCHAR(5)")));
    ASSERT_TRUE(db.conn.exec(QStringLiteral("UPDATE t SET b = 'x'")));
    for (const QueryResult &r : {db.conn.select(todo), db.conn.select(conValor, {1})}) {
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.columns, (QStringList{"a", "b"}));
        EXPECT_EQ(r.declaredTypes.value(1), QStringLiteral("VARCHAR(5)"));
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.rows[0].value(1).toString(), QStringLiteral("x"));
    }

    ASSERT_TRUE(db.conn.execScript(QStringLiteral("DROP TABLE t;")));
    // After the drop, both kept queries fail instead of reading stale columns.
    EXPECT_FALSE(db.conn.select(todo).ok);
    EXPECT_FALSE(db.conn.select(conValor, {1}).ok);
    // For a table made again with other columns, the kept SELECT * returns the three new ones.
    ASSERT_TRUE(db.conn.execScript(QStringLiteral("CREATE TABLE t (x, y, z); INSERT INTO t VALUES (1, 2, 3);")));
    const QueryResult r = db.conn.select(todo);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"x", "y", "z"}));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].size(), 3);
}

TEST(Connection, ErrorsCarryMessageSqlAndFile)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    EXPECT_FALSE(db.conn.exec(QStringLiteral("SELEC 1")));
    EXPECT_TRUE(db.conn.lastError().message.contains(QStringLiteral("syntax")));
    EXPECT_EQ(db.conn.lastError().sql, QStringLiteral("SELEC 1"));
    EXPECT_EQ(db.conn.lastError().file, db.path());
    EXPECT_FALSE(db.conn.select(QStringLiteral("SELECT * FROM nada")).ok);
    // Two values for one slot fail, and the next successful exec clears lastError.
    EXPECT_FALSE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1, 2}));
    EXPECT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1}));
    EXPECT_FALSE(db.conn.lastError().isValid());
}

TEST(Connection, TransactionGuardRollsBackUnlessCommitted)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    {
        Transaction tr(db.conn);
        ASSERT_TRUE(tr.isActive());
        ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        // The failed insert leaves the guard active, and leaving the scope without commit rolls
        // back the first insert too.
        EXPECT_FALSE(db.conn.exec(QStringLiteral("INSERT INTO nada VALUES (1)")));
    }
    EXPECT_TRUE(db.conn.lastError().message.contains(QStringLiteral("nada"))) << "the rollback keeps the cause";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    {
        Transaction outer(db.conn);
        ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        {
            // The inner guard ends without commit, so only its row 2 is undone while the outer
            // commit keeps row 1.
            Transaction inner(db.conn);
            ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(a) FROM t")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(db.conn.inTransaction());
}

TEST(Connection, ReadOnlyConnectionRefusesWrites)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    Connection ro;
    ASSERT_TRUE(ro.open(db.path(), Connection::ReadOnly));
    EXPECT_FALSE(ro.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_TRUE(ro.lastError().message.contains(QStringLiteral("readonly")));
}

TEST(Connection, SetFileRepointsAndReopensAttachedDatasetsInOrder)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE a (x INTEGER); CREATE TABLE b (y INTEGER); INSERT INTO a VALUES (1);"), QStringLiteral("one.db"));
    db.create(QStringLiteral("CREATE TABLE a (x INTEGER); CREATE TABLE b (y INTEGER); INSERT INTO a VALUES (2); INSERT INTO a VALUES (3);"),
              QStringLiteral("two.db"));
    Connection conn;
    Table ta, tb;
    ta.setTableName(QStringLiteral("a"));
    tb.setTableName(QStringLiteral("b"));
    // tb is attached before ta, and the expected order b, a shows that datasets reopen in the
    // order they were attached.
    tb.setConnection(&conn);
    ta.setConnection(&conn);
    QStringList opened;
    ta.AfterOpen = [&opened](Dataset *) { opened.append(QStringLiteral("a")); };
    tb.AfterOpen = [&opened](Dataset *) { opened.append(QStringLiteral("b")); };
    ASSERT_TRUE(conn.setFile(db.path(QStringLiteral("one.db"))));
    EXPECT_EQ(opened, (QStringList{"b", "a"}));
    EXPECT_EQ(ta.FieldByName(QStringLiteral("x"))->AsInteger(), 1);
    // The Field pointer is kept across setFile: it stays valid and then shows the new file's first
    // row.
    Field *x = ta.FieldByName(QStringLiteral("x"));
    ASSERT_TRUE(conn.setFile(db.path(QStringLiteral("two.db"))));
    EXPECT_EQ(conn.fileName(), db.path(QStringLiteral("two.db")));
    EXPECT_EQ(ta.RecordCount(), 2);
    EXPECT_EQ(x->AsInteger(), 2);
    conn.close();
    EXPECT_FALSE(ta.Active());
    EXPECT_FALSE(tb.Active());
    // A file that does not exist fails setFile and leaves the datasets closed.
    EXPECT_FALSE(conn.setFile(db.path(QStringLiteral("three.db"))));
    EXPECT_FALSE(ta.Active());
}

TEST(Connection, DestroyingTheConnectionClosesDatasetsWithoutHandlers)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE a (x INTEGER);"));
    Table t;
    bool called = false;
    // BeforeClose must not run when the connection is destroyed, and the dataset must drop its
    // pointer to it.
    t.BeforeClose = [&called](Dataset *) { called = true; };
    {
        Connection conn;
        ASSERT_TRUE(conn.open(db.path()));
        t.setTableName(QStringLiteral("a"));
        t.setConnection(&conn);
        ASSERT_TRUE(t.Open());
    }
    EXPECT_FALSE(t.Active());
    EXPECT_FALSE(called);
    EXPECT_EQ(t.connection(), nullptr);
}

// A working copy's writes were forced to disk like the main database's, four waits per row.
TEST(Connection, AScratchFileIsNeitherSyncedNorJournalledOnDiskAtEveryOpening)
{
    TestDb db;
    db.create(QStringLiteral("CREATE TABLE t (a INTEGER);"));
    const auto modo = [&] {
        // synchronous 2 is FULL and 0 is OFF; journal_mode memory keeps the rollback journal in
        // memory.
        return std::pair{db.conn.select(QStringLiteral("PRAGMA synchronous")).rows.value(0).value(0).toInt(),
                         db.conn.select(QStringLiteral("PRAGMA journal_mode")).rows.value(0).value(0).toString()};
    };
    EXPECT_EQ(modo(), (std::pair{2, QStringLiteral("delete")})) << "a file that must survive is synced";
    db.conn.setScratch(true);
    EXPECT_EQ(modo(), (std::pair{0, QStringLiteral("memory")}));
    ASSERT_TRUE(db.conn.setFile(db.path()));
    EXPECT_EQ(modo(), (std::pair{0, QStringLiteral("memory")})) << "kept when the file is opened again";
    {
        // Rolling back still works, and no journal file is left beside the database.
        Transaction tr(db.conn);
        ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        // With the journal in memory, no -journal file appears even inside a transaction.
        EXPECT_FALSE(QFile::exists(db.path() + QStringLiteral("-journal")));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    db.conn.setScratch(false);
    // Turning scratch off restores full syncing and the delete journal.
    EXPECT_EQ(modo(), (std::pair{2, QStringLiteral("delete")}));
}
