// Dataset: a detail's rows for each master taken from its whole table, read once and
// grouped by the link, while a pass reads every record (ReadWalk).
#include "datasetgroups.h"

#include "connection.h"
#include "statement.h"
#include "valuecompare.h"

#include <cmath>
#include <sqlite3.h>

namespace {

// A link value as the number the linked statement compares it as; false for what no
// number equals there (null, text, a blob) or what a double cannot hold exactly.
bool linkNumber(const QVariant &v, double &out)
{
    if (v.isNull() || !ValueCompare::isNumber(v))
        return false;
    out = v.toDouble();
    return std::isfinite(out);
}

// Whole numbers beyond 2^53 would share a double with their neighbours.
bool exact(const QVariant &v, double d)
{
    return std::fabs(d) <= 9007199254740992.0 || v.typeId() == QMetaType::Double;
}

} // namespace

void Dataset::setGroupedDetails(bool on)
{
    m_grouped = on;
    if (!on)
        m_groups.reset();
}

bool Dataset::loadGrouped(std::vector<Row> &rows)
{
    if (!m_grouped || !m_connection || !m_connection->isOpen())
        return false;
    const Source src = source();
    // Only rows read whole, for the columns the fields already stand for.
    if (!src.error.isEmpty() || !src.linked || src.groupSql.isEmpty() || src.table.isEmpty()
        || (m_readOnDemand && !src.keySql.isEmpty()) || m_table != src.table || m_columnList != src.columnList
        || m_dataCount == 0)
        return false;
    sqlite3 *db = m_connection->handle();
    const long long changes = sqlite3_total_changes64(db);
    if (!m_groups || m_groups->sql != src.groupSql || m_groups->changes != changes) {
        m_groups.reset();
        Statement st(*m_connection, src.groupSql);
        if (!st.isValid() || st.columnCount() != m_dataCount + 1)
            return false;
        for (int i = 1; i < st.columnCount(); ++i)
            if (st.columnName(i) != m_fieldList.at(i - 1)->m_name)
                return false;
        QList<int> link;
        for (const QString &name : src.linkColumns) {
            int at = -1;
            for (int i = 1; i < st.columnCount() && at < 0; ++i)
                if (st.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
                    at = i - 1;
            if (at < 0)
                return false;
            link.append(at);
        }
        int calcCount = 0;
        for (const auto &f : m_fields)
            if (f->m_kind == FieldKind::Calculated)
                ++calcCount;
        auto groups = std::make_unique<DetailGroups>();
        qint64 serial = 1;
        int rc;
        while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
            Row row = rowOf(st, true, calcCount, serial);
            std::vector<double> key;
            bool matchable = true;
            for (int at : link) {
                double d = 0;
                const QVariant &v = row.values.at(at);
                if (!linkNumber(v, d)) {
                    matchable = false; // no master's numbers equal it
                    break;
                }
                if (!exact(v, d))
                    return false;
                key.push_back(d == 0 ? 0.0 : d);
            }
            if (matchable)
                groups->rows[key].push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            return false;
        groups->sql = src.groupSql;
        groups->changes = changes;
        m_groups = std::move(groups);
    }
    std::vector<double> key;
    for (const QVariant &v : src.params) {
        double d = 0;
        if (!linkNumber(v, d)) { // no master row: no rows
            rows.clear();
            key.clear();
            break;
        }
        if (!exact(v, d))
            return false;
        key.push_back(d == 0 ? 0.0 : d);
    }
    if (key.size() == std::size_t(src.params.size())) {
        const auto it = m_groups->rows.find(key);
        rows = it == m_groups->rows.end() ? std::vector<Row>() : it->second;
    }
    m_linkInQuery = true;
    m_onDemand = false;
    m_loadedCount = 0;
    m_error = SqlError();
    return true;
}
