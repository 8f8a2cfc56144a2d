#pragma once
// All rows of one named table, in rowid order, editable. As a detail linked by integer
// columns (codes) it reads only the master's current rows, through their index.
#include "dataset.h"

#include <optional>

class Table : public Dataset
{
    Q_OBJECT

public:
    explicit Table(QObject *parent = nullptr);

    QString TableName() const { return m_tableName; }
    // Letters, digits and underscore only; any other name makes Open fail.
    void setTableName(const QString &name) { m_tableName = name; }
    // The key field that checks of unique values exclude the row by; empty: the first field.
    QString IndexName() const { return m_indexName; }
    void setIndexName(const QString &name) { m_indexName = name; }
    // Rows in the order of this column (then rowid) when read; empty: rowid order alone.
    // Not a valid column name: Open fails, naming it.
    QString OrderField() const { return m_orderField; }
    void setOrderField(const QString &field) { m_orderField = field; }

protected:
    Source source() const override;

private:
    bool integerColumns(const QStringList &names) const;
    bool integerTypes(const QStringList &names) const;

    QString m_tableName;
    // Declared column types (lower-case names) of m_tableName in m_typesFile.
    mutable QHash<QString, QString> m_types;
    mutable QString m_typesTable;
    mutable QString m_typesFile;
    // The names last asked about and the answer, while the types stay the same.
    mutable std::optional<std::pair<QStringList, bool>> m_integerNames;
    QString m_indexName;
    QString m_orderField;
    // The statements of the last source(): a detail reloaded for every master row reads
    // with the same text and new values.
    struct Textos
    {
        QString table;
        QString order;
        QStringList detail;
        bool linked = false;
        QString sql;
        QString keySql;
        QString groupSql; // linked: every master's rows, in the same order
    };
    mutable std::optional<Textos> m_textos;
};
