// Dataset: a detail's rows for each master taken from its whole table, read once and
// grouped by the link, while a pass reads every record (ReadWalk).
#include "datasetgroups.h"

#include "connection.h"
#include "statement.h"
#include "valuecompare.h"
#include "variants.h"

#include <cmath>
#include <sqlite3.h>

namespace {

enum class Enlace { Numero, Ninguno, Inexacto };

// A link value as the number the linked statement compares it as (-0 as 0): Ninguno for
// what no number equals there (null, text, a blob), Inexacto for a whole number a double
// cannot hold (beyond 2^53 it would share one with its neighbours).
Enlace agregarEnlace(const QVariant &v, std::vector<double> &clave)
{
    if (Variants::isNull(v) || !ValueCompare::isNumber(v))
        return Enlace::Ninguno;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return Enlace::Ninguno;
    if (std::fabs(d) > 9007199254740992.0 && v.typeId() != QMetaType::Double)
        return Enlace::Inexacto;
    clave.push_back(d == 0 ? 0.0 : d);
    return Enlace::Numero;
}

// The link values valor(0) .. valor(n - 1) as one key; the first that is no number says why.
template <typename Valor>
Enlace claveDe(qsizetype n, Valor valor, std::vector<double> &clave)
{
    Enlace e = Enlace::Numero;
    for (qsizetype i = 0; i < n && e == Enlace::Numero; ++i)
        e = agregarEnlace(valor(i), clave);
    return e;
}

} // namespace

void Dataset::setGroupedDetails(bool on)
{
    m_grouped = on;
    if (!on)
        m_groups.reset();
}

bool Dataset::loadGrouped(const Source &src, std::vector<Row> &rows)
{
    if (!m_grouped || !m_connection || !m_connection->isOpen())
        return false;
    // Only rows read whole, for the columns the fields already stand for.
    if (!src.error.isEmpty() || !src.linked || src.groupSql.isEmpty() || src.table.isEmpty()
        || (m_readOnDemand && !src.keySql.isEmpty()) || m_table != src.table || m_columnList != src.columnList
        || m_dataCount == 0)
        return false;
    const long long changes = sqlite3_total_changes64(m_connection->handle());
    if (!m_groups || m_groups->sql != src.groupSql || m_groups->changes != changes) {
        // A table that cannot be grouped is remembered as such until it changes, so that
        // it is not read whole again at every master.
        m_groups = std::make_unique<DetailGroups>();
        m_groups->sql = src.groupSql;
        m_groups->changes = changes;
        m_groups->usable = readGroups(src, *m_groups);
        if (!m_groups->usable)
            m_groups->rows.clear();
    }
    if (!m_groups->usable)
        return false;
    std::vector<double> clave;
    const Enlace e = claveDe(src.params.size(), [&](qsizetype i) -> const QVariant & { return src.params.at(i); }, clave);
    if (e == Enlace::Inexacto)
        return false;
    rows.clear();
    if (e == Enlace::Numero) { // else no master row: no rows
        if (const auto it = m_groups->rows.find(clave); it != m_groups->rows.end())
            rows = it->second;
    }
    m_linkInQuery = true;
    m_onDemand = false;
    m_loadedCount = 0;
    m_error = SqlError();
    return true;
}

bool Dataset::readGroups(const Source &src, DetailGroups &groups)
{
    Statement st(*m_connection, src.groupSql);
    if (!st.isValid() || st.columnCount() != m_dataCount + 1)
        return false;
    for (int i = 1; i < st.columnCount(); ++i)
        if (st.columnName(i) != m_fieldList.at(i - 1)->m_name)
            return false;
    QList<int> enlace;
    for (const QString &name : src.linkColumns) {
        int at = -1;
        for (int i = 1; i < st.columnCount() && at < 0; ++i)
            if (st.columnName(i).compare(name, Qt::CaseInsensitive) == 0)
                at = i - 1;
        if (at < 0)
            return false;
        enlace.append(at);
    }
    const int calcCount = calculatedCount();
    qint64 serial = 1;
    int rc;
    std::vector<double> clave;
    // Rows of one master mostly come one after another: the last group is tried first.
    auto ultimo = groups.rows.end();
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
        Row row = rowOf(st, true, calcCount, serial);
        clave.clear();
        const Enlace e = claveDe(enlace.size(), [&](qsizetype i) -> const QVariant & { return row.values.at(enlace.at(i)); }, clave);
        if (e == Enlace::Inexacto)
            return false;
        if (e != Enlace::Numero) // a row no master's numbers equal is left out
            continue;
        if (ultimo == groups.rows.end() || clave != ultimo->first)
            ultimo = groups.rows.try_emplace(clave).first;
        ultimo->second.push_back(std::move(row));
    }
    return rc == SQLITE_DONE;
}
