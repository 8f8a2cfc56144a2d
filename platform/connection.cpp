/*
 * Wraps one SQLite handle and the datasets attached to it. open sets the flags for the mode,
 * installs the authorizer, the busy timeout, extended result codes and the Spanish collation, then
 * proves the file is a database by reading sqlite_master. exec, select and selectKeys share one
 * path: refuse when closed, get a Statement, bind, step until no row is left, then record the
 * failure or clear the error. Statements are reused by SQL text through takeStatement and
 * returnStatement. Any schema change the authorizer counts empties that cache before the next
 * take.
 */
#include "connection.h"

#include "dataset.h"
#include "spanishcollation.h"
#include "statement.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <cctype>

namespace {
// Nothing here asks SQLite how much memory it holds: without that count its allocations
// take no process-wide lock, which threads reading documents side by side would share.
// Set as the library loads, before anything starts SQLite.
[[maybe_unused]] const bool kSinCuentaDeMemoria = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
} // namespace

Connection::Connection(QObject *parent)
    : QObject(parent)
{
}

// Datasets still alive are told the connection is gone rather than closed. Cached statements are
// finalized before the handle is closed, so sqlite3_close_v2 is not left waiting on them.
Connection::~Connection()
{
    for (const QPointer<Dataset> &ds : std::as_const(m_datasets))
        if (ds)
            ds->connectionDestroyed();
    m_datasets.clear();
    finalizeStatements();
    if (m_db)
        sqlite3_close_v2(m_db);
}

bool Connection::open(const QString &path, OpenMode mode)
{
    // Closing first closes the attached datasets and drops statements prepared against the
    // previous file.
    close();
    m_error = SqlError();
    m_fileName = path;
    m_mode = mode;
    // One connection is used by one thread (the GUI thread): no per-call locking.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3 *db = nullptr;
    // QFile::encodeName turns the path into the local 8-bit file-name encoding SQLite expects.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle; its message is more specific than the bare
        // result code's text, and the handle is closed either way.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        m_error = SqlError{msg, QString(), path, rc};
        return false;
    }
    m_db = db;
    // Passing this as the context lets the static authorizer count schema changes for this
    // connection at every prepare.
    sqlite3_set_authorizer(m_db, &Connection::authorize, this);
    sqlite3_busy_timeout(m_db, m_busyTimeout);
    sqlite3_extended_result_codes(m_db, 1);
    registerSpanishCollation(m_db);
    // A file that is not a database opens fine; the first read tells.
    if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // The read's error is saved across close and put back, so lastError reports why the file
        // was refused.
        const SqlError err = m_error;
        close();
        m_error = err;
        return false;
    }
    if (m_scratch)
        applyScratch();
    return true;
}

void Connection::setScratch(bool scratch)
{
    m_scratch = scratch;
    if (m_db)
        applyScratch();
}

void Connection::applyScratch()
{
    if (m_mode == ReadOnly)
        return;
    sqlite3_exec(m_db, m_scratch ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, m_scratch ? "PRAGMA journal_mode = MEMORY" : "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
}

void Connection::close()
{
    if (!m_db)
        return;
    closeDatasets();
    finalizeStatements();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Never denies anything (always SQLITE_OK). It runs while a statement is prepared, so preparing a
// DDL text advances m_schemaVersion even if that statement is never run.
int Connection::authorize(void *connection, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        ++static_cast<Connection *>(connection)->m_schemaVersion;
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

sqlite3_stmt *Connection::takeStatement(const QByteArray &sql)
{
    // Example: a statement is cached at version 0, then "CREATE TABLE" is prepared, so
    // m_schemaVersion becomes 1. The next take finalizes the whole cache and records 1.
    if (m_cachedSchema != m_schemaVersion) {
        finalizeStatements();
        m_cachedSchema = m_schemaVersion;
    }
    // Searched from the newest. The match is removed, so the same text in use twice at once gets a
    // second statement; several copies of one text may later sit in the cache.
    for (qsizetype i = m_statements.size() - 1; i >= 0; --i) {
        if (m_statements.at(i).first == sql)
            return m_statements.takeAt(i).second;
    }
    sqlite3_stmt *st = nullptr;
    // On failure the cause is left in sqlite3_errmsg for the caller. Finalizing a null statement
    // does nothing.
    if (!m_db || sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

namespace {

// Skips leading blanks, then compares six characters case-insensitively: "  select x" is true,
// "WITH t AS (...) SELECT" is false.
bool isSelect(const QByteArray &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql.at(i))))
        ++i;
    return sql.size() - i >= 6 && qstrnicmp(sql.constData() + i, "SELECT", 6) == 0;
}

} // namespace

void Connection::returnStatement(const QByteArray &sql, sqlite3_stmt *statement, quint64 schema)
{
    constexpr qsizetype kGuardados = 64;
    // Kept: the texts run with values and the queries, those run over and over (a row's
    // read, a check, a table read whole at every export); not the one-off ones (schema,
    // pragmas, transaction control with its own savepoint name).
    if (!statement || !m_db || sqlite3_db_handle(statement) != m_db || schema != m_schemaVersion
        || (sqlite3_bind_parameter_count(statement) == 0 && !isSelect(sql))) {
        sqlite3_finalize(statement);
        return;
    }
    // A reset statement holds no lock and no read of the file open.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_statements.append({sql, statement});
    // At most 64 kept. The longest-unused entry, at the front, is finalized first.
    if (m_statements.size() > kGuardados)
        sqlite3_finalize(m_statements.takeFirst().second);
}

void Connection::finalizeStatements()
{
    for (const auto &[sql, st] : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
}

bool Connection::setFile(const QString &path)
{
    close();
    if (!open(path, ReadWrite))
        return false;
    return openDatasets();
}

bool Connection::openDatasets()
{
    // The loop runs over a copy, so m_datasets changing while a dataset opens does not disturb it.
    const auto list = m_datasets;
    for (const QPointer<Dataset> &ds : list) {
        if (ds && !ds->Active() && !ds->Open()) {
            // It stops at the first failure. The dataset's error is used only when the connection
            // holds none of its own.
            if (!m_error.isValid())
                m_error = ds->lastError();
            return false;
        }
    }
    return true;
}

void Connection::closeDatasets()
{
    const auto list = m_datasets;
    for (const QPointer<Dataset> &ds : list)
        if (ds)
            ds->Close();
}

QList<Dataset *> Connection::datasets() const
{
    QList<Dataset *> out;
    for (const QPointer<Dataset> &ds : m_datasets)
        if (ds)
            out.append(ds.data());
    return out;
}

namespace {

// The statement prepared and bound; false, the failure kept in the connection, otherwise.
bool ready(Connection &connection, Statement &st, const QString &sql, const QVariantList &params)
{
    // An invalid Statement failed to prepare, and the handle's message explains why.
    if (!st.isValid()) {
        sqlite3 *db = connection.handle();
        connection.setError(QString::fromUtf8(sqlite3_errmsg(db)), sql, sqlite3_extended_errcode(db));
        return false;
    }
    if (!st.bind(params)) {
        connection.setError(QStringLiteral("cantidad de parámetros incorrecta"), sql, SQLITE_RANGE);
        return false;
    }
    return true;
}

} // namespace

// Always returns false, so callers can end with "return failed(sql);".
bool Connection::failed(const QString &sql)
{
    m_error = SqlError{QString::fromUtf8(sqlite3_errmsg(m_db)), sql, m_fileName, sqlite3_extended_errcode(m_db)};
    return false;
}

void Connection::setError(const QString &message, const QString &sql, int code)
{
    m_error = SqlError{message, sql, m_fileName, code};
}

bool Connection::exec(const QString &sql, const QVariantList &params)
{
    if (!m_db) {
        m_error = SqlError{QStringLiteral("la conexión no está abierta"), sql, m_fileName, SQLITE_MISUSE};
        return false;
    }
    Statement st(*this, sql);
    if (!ready(*this, st, sql, params))
        return false;
    int rc;
    // Rows are stepped over and dropped, so a statement that returns rows still runs to the end.
    while ((rc = st.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return failed(sql);
    // Success clears any earlier error, so lastError describes only the latest call.
    m_error = SqlError();
    return true;
}

bool Connection::execScript(const QString &sql)
{
    if (!m_db) {
        m_error = SqlError{QStringLiteral("la conexión no está abierta"), sql, m_fileName, SQLITE_MISUSE};
        return false;
    }
    char *msg = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first failure. Those before it
    // stay applied. msg is allocated by SQLite, hence sqlite3_free.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        m_error = SqlError{QString::fromUtf8(msg), sql, m_fileName, sqlite3_extended_errcode(m_db)};
        sqlite3_free(msg);
        return false;
    }
    m_error = SqlError();
    return true;
}

bool Connection::selectKeys(const QString &sql, const QVariantList &params, std::vector<qint64> &keys)
{
    keys.clear();
    if (!m_db) {
        m_error = SqlError{QStringLiteral("la conexión no está abierta"), sql, m_fileName, SQLITE_MISUSE};
        return false;
    }
    Statement st(*this, sql);
    if (!ready(*this, st, sql, params))
        return false;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        keys.push_back(st.int64(0));
    if (rc != SQLITE_DONE) {
        // Keys read before the failure are dropped, so the caller never sees a partial list.
        keys.clear();
        return failed(sql);
    }
    m_error = SqlError();
    return true;
}

QueryResult Connection::select(const QString &sql, const QVariantList &params)
{
    QueryResult result;
    if (!m_db) {
        m_error = SqlError{QStringLiteral("la conexión no está abierta"), sql, m_fileName, SQLITE_MISUSE};
        result.error = m_error;
        return result;
    }
    Statement st(*this, sql);
    if (!st.isValid()) {
        failed(sql);
        result.error = m_error;
        return result;
    }
    if (!st.bind(params)) {
        setError(QStringLiteral("cantidad de parámetros incorrecta"), sql, SQLITE_RANGE);
        result.error = m_error;
        return result;
    }
    // Names and declared types are read before stepping, so a query with no rows still describes
    // its columns.
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        result.columns.append(st.columnName(i));
        result.declaredTypes.append(st.declaredType(i));
    }
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(st.value(i));
        result.rows.append(row);
    }
    if (rc != SQLITE_DONE) {
        failed(sql);
        result.error = m_error;
        // Rows read before the failing step are discarded.
        result.rows.clear();
        return result;
    }
    m_error = SqlError();
    result.ok = true;
    return result;
}

int Connection::changes() const
{
    // 0 while closed, as with lastInsertRowId.
    return m_db ? sqlite3_changes(m_db) : 0;
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Connection::begin()
{
    return exec(QStringLiteral("BEGIN"));
}

bool Connection::commit()
{
    return exec(QStringLiteral("COMMIT"));
}

bool Connection::rollback()
{
    return exec(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    // Autocommit is off only inside an explicit transaction opened by BEGIN.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Connection::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    // The value is kept for later opens and applied now if a file is open.
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

void Connection::attach(Dataset *dataset)
{
    // Attaching the same dataset twice keeps a single entry, in its first position.
    for (const QPointer<Dataset> &ds : std::as_const(m_datasets))
        if (ds == dataset)
            return;
    m_datasets.append(dataset);
}

void Connection::detach(Dataset *dataset)
{
    // Datasets already destroyed are pruned at the same time.
    m_datasets.removeIf([dataset](const QPointer<Dataset> &ds) { return ds.isNull() || ds == dataset; });
}
