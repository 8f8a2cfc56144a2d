#pragma once
// One prepared SQLite statement with its values bound; finalized on destruction, or, when
// taken from a connection, reset and handed back to that connection's statement cache.
// Used by Connection and the datasets; callers outside platform/ go through Connection.
#include <QByteArray>
#include <QString>
#include <QVariant>

class Connection;
struct sqlite3;
struct sqlite3_stmt;

class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);
    // The same text run again reuses the statement the connection prepared before.
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Binds positional values (?); QDateTime/QDate as stored date text, bool as 0/1.
    bool bind(const QVariantList &params);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    int columnCount() const;
    QString columnName(int i) const;
    QString declaredType(int i) const;
    QVariant value(int i) const;
    qint64 int64(int i) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    Connection *m_cache = nullptr; // gets the statement back
    QByteArray m_sql;
    quint64 m_schema = 0; // the connection's schema version when taken
};
