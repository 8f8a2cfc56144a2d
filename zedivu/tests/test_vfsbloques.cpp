/*
 * Checks the VfsBloques SQLite layer against SQLite's default VFS. The first test runs one seeded
 * workload through both layers and compares the SHA-256 of the two files, over several page and
 * cache sizes. The second lowers the process file-size limit before a COMMIT and expects the
 * commit or VfsBloques::vaciar to report the failure. The third reads a read-only database through
 * the layer and expects the default layer's query results. Base wraps one connection, and each
 * write test calls vaciar on the layer's connection before the file is read back.
 */
#include "vfsbloques.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

// Owns one connection for a scope; sqlite3_close_v2 is a no-op on a null handle, so a failed or
// skipped open still destructs cleanly.
struct Base
{
    ~Base() { sqlite3_close_v2(db); }
    // A null vfs selects SQLite's default layer; SQLite usually hands back a handle even when
    // opening fails, and the destructor closes it either way.
    bool abrir(const QString &path, int modo, const char *vfs)
    {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &db, modo, vfs) == SQLITE_OK;
    }
    // Runs every semicolon-separated statement in order, stopping at the first error; true only
    // when all of them succeed.
    bool ejecutar(const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Renders each row as its columns, each followed by '|', and ends the row with '\n', so a
    // passing integrity check reads "ok|\n"; a step error ends the rows as SQLITE_DONE would.
    QByteArray texto(const char *sql)
    {
        sqlite3_stmt *st = nullptr;
        QByteArray r;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return "sin sentencia";
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                r += QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, i))) + '|';
            r += '\n';
        }
        sqlite3_finalize(st);
        return r;
    }
    sqlite3 *db = nullptr;
};

// nombre becomes the test's name suffix, pagina is the page size in bytes and filas the number of
// rows inserted.
struct EscrituraCase
{
    const char *nombre;
    int pagina;
    int cache; // pages: a small cache writes pages out and reads them back mid-transaction
    int filas;
};

class Escritura : public ::testing::TestWithParam<EscrituraCase>
{
};

// The same statements give the same database through the layer as through SQLite's own,
// however its pages are written out, read back and rewritten.
TEST_P(Escritura, GivesTheBytesSQLitesOwnLayerGives)
{
    const EscrituraCase &c = GetParam();
    QTemporaryDir dir;
    QByteArray resultados[2];
    // Pass 0 writes through SQLite's own layer (null vfs) and pass 1 through VfsBloques, each into
    // its own file in the same directory.
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("b%1.db").arg(i));
        {
            Base b;
            ASSERT_TRUE(b.abrir(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, i == 0 ? nullptr : VfsBloques::nombre()));
            // page_size only takes effect before the first table exists, so it must come before
            // CREATE TABLE.
            ASSERT_TRUE(b.ejecutar(QByteArray("PRAGMA page_size = " + QByteArray::number(c.pagina)).constData()));
            ASSERT_TRUE(b.ejecutar(QByteArray("PRAGMA cache_size = " + QByteArray::number(c.cache)).constData()));
            // With no journal, only the main database file is written and compared; the trailing
            // BEGIN keeps one transaction open across the whole loop.
            ASSERT_TRUE(b.ejecutar("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                                   "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); CREATE INDEX ix ON t (v); BEGIN"));
            // The fixed seed gives both passes the same lengths and ids, so both receive identical
            // statements.
            std::mt19937 azar(11);
            sqlite3_stmt *insertar = nullptr;
            sqlite3_stmt *cambiar = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(b.db, "INSERT INTO t (v) VALUES (?1)", -1, &insertar, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_prepare_v2(b.db, "UPDATE t SET v = ?2 WHERE id = ?1", -1, &cambiar, nullptr), SQLITE_OK);
            for (int f = 0; f < c.filas; ++f) {
                // Length 0 to 299 bytes of one letter, cycling a..z by row number.
                const QByteArray v = QByteArray(int(azar() % 300), char('a' + f % 26));
                sqlite3_bind_text(insertar, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(insertar), SQLITE_DONE);
                sqlite3_reset(insertar);
                // Earlier rows, pages long written out, change again.
                sqlite3_bind_int(cambiar, 1, int(azar() % unsigned(f + 1)) + 1);
                // Binds only the first half of the value, e.g. 299 bytes become 149.
                sqlite3_bind_text(cambiar, 2, v.constData(), int(v.size()) / 2, SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(cambiar), SQLITE_DONE);
                sqlite3_reset(cambiar);
            }
            sqlite3_finalize(insertar);
            sqlite3_finalize(cambiar);
            ASSERT_TRUE(b.ejecutar("DELETE FROM t WHERE id % 7 = 0; COMMIT"));
            // Only the layer's connection has gathered writes to push out, and that must succeed.
            if (i == 1) {
                ASSERT_EQ(VfsBloques::vaciar(b.db), SQLITE_OK);
            }
            EXPECT_EQ(b.texto("PRAGMA integrity_check"), "ok|\n");
        }
        // The file is read only after the block above has closed the connection.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        resultados[i] = f.readAll();
    }
    // Guards against a trivially small file, where matching hashes would prove little.
    EXPECT_GT(resultados[0].size(), c.pagina * 4);
    EXPECT_EQ(QCryptographicHash::hash(resultados[1], QCryptographicHash::Sha256).toHex(),
              QCryptographicHash::hash(resultados[0], QCryptographicHash::Sha256).toHex());
}

// The three 10-page caches force pages out and back during the open transaction; the 2000-page
// cache is the contrast case.
INSTANTIATE_TEST_SUITE_P(Cases, Escritura,
                         ::testing::Values(EscrituraCase{"smallPagesTinyCache", 512, 10, 3000},
                                           EscrituraCase{"commonPagesTinyCache", 4096, 10, 3000},
                                           EscrituraCase{"largestPagesTinyCache", 65536, 10, 3000},
                                           EscrituraCase{"commonPagesWholeInCache", 4096, 2000, 3000}),
                         [](const ::testing::TestParamInfo<EscrituraCase> &info) { return std::string(info.param.nombre); });

// A write that fails once SQLite was told its pages were taken is told by the layer:
// whatever the point where the file can grow no more, a commit and the writing out of
// what is gathered never both succeed on a file left short.
TEST(Escritura, AWriteThatFailsIsNeverTakenForDone)
{
    QTemporaryDir dir;
    // 2000 rows of 300 'x' followed by the row number, left inside an open transaction so the
    // COMMIT can be run separately.
    const auto llenar = [](Base &b) {
        return b.ejecutar("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                          "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); BEGIN;"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                          "INSERT INTO t (v) SELECT printf('%.*c', 300, 'x') || i FROM n");
    };
    // A full run with no limit gives the size the limited runs are measured against.
    const QString lleno = dir.filePath(QStringLiteral("completo.db"));
    {
        Base b;
        ASSERT_TRUE(b.abrir(lleno, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsBloques::nombre()));
        ASSERT_TRUE(llenar(b) && b.ejecutar("COMMIT"));
        ASSERT_EQ(VfsBloques::vaciar(b.db), SQLITE_OK);
    }
    const qint64 completo = QFile(lleno).size();
    // Ensures 64 KiB and 300 KiB fall well inside the full file.
    ASSERT_GT(completo, 512 * 1024);
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the test
    // process; the old handler is restored after the loop.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    // Limits from far below the full size down to one page short and one byte short, each into its
    // own file.
    for (const qint64 limite : {qint64(64 * 1024), qint64(300 * 1024), completo - 64 * 1024, completo - 4096, completo - 1}) {
        const QString path = dir.filePath(QStringLiteral("corto%1.db").arg(limite));
        Base b;
        ASSERT_TRUE(b.abrir(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsBloques::nombre()));
        ASSERT_TRUE(llenar(b));
        rlimit corto = antes;
        // Only the soft limit is lowered, after the filling, so the shortage hits the commit or
        // the flush.
        corto.rlim_cur = rlim_t(limite);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
        const bool confirmado = b.ejecutar("COMMIT");
        const int vaciado = VfsBloques::vaciar(b.db);
        // Restored at once, so the next iteration's open and filling are not limited.
        setrlimit(RLIMIT_FSIZE, &antes);
        // Passes if either step reported failure; the limit is printed on failure.
        EXPECT_FALSE(confirmado && vaciado == SQLITE_OK) << limite;
        EXPECT_LE(QFile(path).size(), limite);
    }
    std::signal(SIGXFSZ, senal);
}

// A database opened read-only is read ahead in blocks: every query, and a file whose end
// is not a whole block, read as SQLite's own layer reads them.
TEST(Lectura, ReadsWhatSQLitesOwnLayerReads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("l.db"));
    {
        Base b;
        // Written with SQLite's own layer, so the reads alone exercise VfsBloques.
        ASSERT_TRUE(b.abrir(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        ASSERT_TRUE(b.ejecutar("PRAGMA page_size = 1024; CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); BEGIN;"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                               "INSERT INTO t (v) SELECT printf('%.*c', i % 500, 'x') || i FROM n; COMMIT"));
    }
    // Ensures the file ends partway through a 64 KiB span, so the last read is a partial one.
    ASSERT_NE(QFile(path).size() % (64 * 1024), 0);
    // Aggregates over every row plus one lookup by id, touching every table page and one index
    // path.
    const char *consulta = "SELECT count(*), sum(length(v)), max(v), (SELECT v FROM t WHERE id = 4321) FROM t";
    QByteArray esperado;
    {
        Base b;
        ASSERT_TRUE(b.abrir(path, SQLITE_OPEN_READONLY, nullptr));
        esperado = b.texto(consulta);
    }
    Base b;
    ASSERT_TRUE(b.abrir(path, SQLITE_OPEN_READONLY, VfsBloques::nombre()));
    EXPECT_EQ(b.texto(consulta), esperado);
    EXPECT_EQ(b.texto("PRAGMA integrity_check"), "ok|\n");
    // Confirms the query really saw all 5000 rows, so two matching empty results cannot pass.
    EXPECT_TRUE(esperado.startsWith("5000|"));
}

} // namespace
