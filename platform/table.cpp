#include "table.h"

#include "connection.h"
#include "sqlidentifier.h"
#include "valuecompare.h"

Table::Table(QObject *parent)
    : Dataset(parent)
{
}

bool Table::integerColumns(const QStringList &names) const
{
    Connection *c = connection();
    if (!c || !c->isOpen())
        return false;
    // The types are read again for another table, for another file, or when none were read.
    if (m_typesTable != m_tableName || m_typesFile != c->fileName() || m_types.isEmpty()) {
        m_types.clear();
        const QueryResult info = c->select(QStringLiteral("PRAGMA table_info(") + SqlIdentifier::quoted(m_tableName) + QLatin1Char(')'));
        for (const QVariantList &r : info.rows)
            m_types.insert(r.value(1).toString().toLower(), r.value(2).toString());
        m_typesTable = m_tableName;
        m_typesFile = c->fileName();
        // New types invalidate the remembered answer.
        m_integerNames.reset();
    }
    // A detail asks for its link columns at every master move.
    if (m_integerNames && m_integerNames->first == names)
        return m_integerNames->second;
    m_integerNames = {names, integerTypes(names)};
    return m_integerNames->second;
}

bool Table::integerTypes(const QStringList &names) const
{
    for (const QString &n : names) {
        // Integer affinity: stored numbers are numbers, so "=" matches as the in-memory
        // comparison of a number does.
        const auto t = m_types.constFind(n.toLower());
        // SQLite gives integer affinity to any declared type containing INT, so INTEGER and BIGINT
        // pass. VARCHAR, or a name that is not a column, fails the whole list.
        if (t == m_types.constEnd() || !t->contains(QLatin1String("INT"), Qt::CaseInsensitive))
            return false;
    }
    return !names.isEmpty();
}

Dataset::Source Table::source() const
{
    Source s;
    // Texts made for these names were made once the names had passed.
    const bool namesChecked = m_textos && m_textos->table == m_tableName && m_textos->order == m_orderField;
    if (!namesChecked && !SqlIdentifier::isValid(m_tableName)) {
        s.error = QStringLiteral("DataSet \"%1\": nombre de tabla no válido \"%2\"").arg(displayName(), m_tableName);
        return s;
    }
    if (!namesChecked && !m_orderField.isEmpty() && !SqlIdentifier::isValid(m_orderField)) {
        s.error = QStringLiteral("DataSet \"%1\": nombre de columna de orden no válido \"%2\"").arg(displayName(), m_orderField);
        return s;
    }
    QStringList detail;
    QVariantList values;
    bool numbers = true;
    if (masterLink(&detail, &values)) {
        for (const QVariant &v : std::as_const(values))
            numbers = numbers && ValueCompare::isNumber(v);
    }
    // A master value that is not a number, or a column without integer affinity, leaves the query
    // unfiltered and s.linked false.
    const bool linked = !detail.isEmpty() && numbers && integerColumns(detail);
    if (linked) {
        // No master row: NULL matches nothing, and the fields are still defined.
        for (int i = 0; i < detail.size(); ++i)
            s.params << values.value(i);
        s.linked = true;
    }
    // The texts are rebuilt when the names changed, when the query turns linked or unlinked, or
    // when the link columns differ.
    if (!namesChecked || m_textos->linked != linked || (linked && m_textos->detail != detail)) {
        const QString t = SqlIdentifier::quoted(m_tableName);
        QString where;
        if (linked) {
            QStringList conditions;
            for (const QString &d : std::as_const(detail))
                conditions << SqlIdentifier::quoted(d) + QStringLiteral(" = ?");
            where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        }
        // rowid breaks ties, so equal order values come back in one order. With order field nombre
        // and link column codigo, the text is SELECT rowid, * FROM t WHERE codigo = ? ORDER BY
        // nombre, rowid, with the identifiers quoted.
        const QString orden = m_orderField.isEmpty() ? QStringLiteral(" ORDER BY rowid")
                                                     : QStringLiteral(" ORDER BY %1, rowid").arg(SqlIdentifier::quoted(m_orderField));
        m_textos = Textos{m_tableName, m_orderField, linked ? detail : QStringList(), linked,
                          QStringLiteral("SELECT rowid, * FROM ") + t + where + orden,
                          QStringLiteral("SELECT rowid FROM ") + t + where + orden,
                          linked ? QStringLiteral("SELECT rowid, * FROM ") + t + orden : QString()};
    }
    s.sql = m_textos->sql;
    s.keySql = m_textos->keySql;
    s.groupSql = m_textos->groupSql;
    if (linked)
        s.linkColumns = detail;
    s.table = m_tableName;
    s.columnList = QStringLiteral("*");
    return s;
}
