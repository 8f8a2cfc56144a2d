#pragma once
// A connection to one SQLite database file, the counterpart of a form's database
// connection component. Datasets attach to it (Dataset::setConnection) and are kept in
// attachment order: closing the connection closes them, setFile reopens them all.
//
// Errors: every call returns success (bool) or a QueryResult, and keeps the failure in
// lastError() with SQLite's message, the SQL text and the file name. Nothing here throws.
// Values always travel as bound parameters (? placeholders, QVariantList in order).
#include "queryresult.h"
#include "sqlerror.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Dataset;

class Connection : public QObject
{
    Q_OBJECT

public:
    enum OpenMode {
        ReadOnly,        // look-ups; the file must exist
        ReadWrite,       // the file must exist: a wrong path is an error, never a new empty database
        ReadWriteCreate, // creates the file when missing (templates, tests)
    };

    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Opens `path` (closing any open file first). Busy timeout 5 s by default.
    bool open(const QString &path, OpenMode mode = ReadWrite);
    // Closes every attached dataset (pending edits discarded), then the file.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString fileName() const { return m_fileName; }
    OpenMode openMode() const { return m_mode; }

    // Points the connection at another file: closes it, opens `path` in read-write mode
    // and opens every attached dataset in attachment order. False at the first failure.
    bool setFile(const QString &path);
    // Opens every attached dataset in attachment order (those already open are left).
    bool openDatasets();
    void closeDatasets();
    QList<Dataset *> datasets() const;

    // Runs one statement. changes() is then the number of rows it changed.
    bool exec(const QString &sql, const QVariantList &params = {});
    // Runs several statements without parameters (schema scripts).
    bool execScript(const QString &sql);
    QueryResult select(const QString &sql, const QVariantList &params = {});
    // The first column of every row as an integer, in the order read (keys of big
    // tables, without a QVariant per row). False, keys cleared, on failure.
    bool selectKeys(const QString &sql, const QVariantList &params, std::vector<qint64> &keys);
    int changes() const;
    qint64 lastInsertRowId() const;

    // Plain transaction control. Prefer the Transaction guard, which nests.
    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    void setBusyTimeout(int milliseconds);
    // A scratch file, thrown away when the program ends or fails (a form's working copy):
    // its writes are not forced to disk and its rollback journal stays in memory, at every
    // opening. A file that must survive a failure keeps the default (false).
    void setScratch(bool scratch);
    const SqlError &lastError() const { return m_error; }
    // For platform code (datasets, benchmarks): the raw handle, null when closed.
    sqlite3 *handle() const { return m_db; }

    // For Statement: a prepared statement of `sql` (the cached one, taken out of the cache,
    // or a new one; null when it does not prepare, the cause in sqlite3_errmsg), and its
    // return once run, reset and unbound, to be reused. A statement taken before the schema
    // last changed (`schema`, from schemaVersion() when it was taken) is not kept.
    sqlite3_stmt *takeStatement(const QByteArray &sql);
    void returnStatement(const QByteArray &sql, sqlite3_stmt *statement, quint64 schema);
    // Moves on whenever this connection prepares a change of the schema (a table, index,
    // view or trigger made, altered or dropped).
    quint64 schemaVersion() const { return m_schemaVersion; }

    // Called by Dataset::setConnection.
    void attach(Dataset *dataset);
    void detach(Dataset *dataset);
    // Records a failure (used by the datasets to report through the same channel).
    void setError(const QString &message, const QString &sql, int code = 0);
    void clearError() { m_error = SqlError(); }

private:
    bool failed(const QString &sql);
    void applyScratch();

    sqlite3 *m_db = nullptr;
    QString m_fileName;
    OpenMode m_mode = ReadWrite;
    int m_busyTimeout = 5000;
    bool m_scratch = false;
    SqlError m_error;
    QList<QPointer<Dataset>> m_datasets;
    // Prepared statements not in use, the oldest first (a form runs a few dozen texts over
    // and over: a row's post, its checks, its re-read). A kept statement would describe its
    // columns as they were before a change of the schema until it is run again, so a
    // change empties the cache (m_cachedSchema behind m_schemaVersion).
    QList<std::pair<QByteArray, sqlite3_stmt *>> m_statements;
    quint64 m_schemaVersion = 0;
    quint64 m_cachedSchema = 0;
    void finalizeStatements();
    static int authorize(void *connection, int action, const char *, const char *, const char *, const char *);
};
