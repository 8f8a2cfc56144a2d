// Dataset: the visible rows (filter, master link) and moving over them.
#include "dataset.h"

#include "datasetdetails.h"
#include "dataseterror.h"
#include "datasource.h"
#include "filterexpression.h"
#include "valuecompare.h"
#include "variants.h"

#include <QScopeGuard>

#include <algorithm>

// --- view, filter, master link ---------------------------------------------------------

QVariantList Dataset::masterValues(bool *ok) const
{
    // While reloadForMaster holds the values in m_masterKnown, they are returned as read at its
    // start, so the statement and the view use the same master record.
    if (m_masterKnown) {
        *ok = m_masterKnown->second;
        return m_masterKnown->first;
    }
    *ok = false;
    QVariantList values;
    Dataset *master = m_masterSource ? m_masterSource->DataSet() : nullptr;
    if (!master || !master->Active())
        return values;
    // An empty master still links while it inserts, giving the new record's values; otherwise the
    // result is an empty list with ok false.
    if (master->State() != DatasetState::Insert && master->IsEmpty())
        return values;
    for (const QString &name : m_masterFields) {
        const Field *f = master->FindField(name);
        // A missing master field or a null value ends the read with an empty list and ok false, so
        // the linked view shows no row.
        if (!f)
            return QVariantList();
        const QVariant v = f->Value();
        if (Variants::isNull(v))
            return QVariantList();
        values.append(v);
    }
    *ok = true;
    return values;
}

bool Dataset::masterLink(QStringList *detailFields, QVariantList *values) const
{
    // Returns false only when no link is set; a link whose master values cannot be read still
    // returns true, with empty values.
    if (!m_masterSource || m_masterFields.isEmpty())
        return false;
    bool ok = false;
    *values = masterValues(&ok);
    if (!ok)
        values->clear();
    *detailFields = m_detailFields;
    return true;
}

void Dataset::reloadForMaster()
{
    {
        // The master's values are read once for the query and the view: nothing here
        // moves the master.
        bool ok = false;
        m_masterKnown.emplace(masterValues(&ok), ok);
        // The guard drops the held values when the block ends, also when loading or rebuilding
        // throws, so later reads look at the master again.
        const auto forget = qScopeGuard([this] { m_masterKnown.reset(); });
        std::vector<Row> rows;
        const Source src = source();
        // A failed read shows no rows rather than another master's.
        if (loadGrouped(src, rows) || load(src, rows, true))
            m_rows = std::move(rows);
        else
            m_rows.clear();
        // Both run inside the block so that the masterValues call in rebuildView sees the held
        // values.
        calculateAll();
        rebuildView();
    }
    // After a reload the cursor is on the first visible row, or at -1 with bof and eof both set
    // when no row passes.
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyLayout();
    afterScroll();
}

Dataset::LinkFields Dataset::linkFields() const
{
    LinkFields fields;
    // Gives only as many fields as there are last master values, so the list is empty when those
    // could not be read. FindField may give null for a name, which passes treats as a failed
    // match.
    for (int i = 0; i < m_detailFields.size() && i < m_lastMasterValues.size(); ++i)
        fields.append(FindField(m_detailFields.at(i)));
    return fields;
}

bool Dataset::passes(const Row &row) const
{
    return passes(row, linkFields());
}

bool Dataset::passes(const Row &row, const LinkFields &link) const
{
    if (m_masterSource && !m_masterFields.isEmpty()) {
        // Master values that could not be read hide every row of a linked detail.
        if (!m_masterOk)
            return false;
        for (int i = 0; i < link.size(); ++i) {
            const Field *f = link.at(i);
            // Each link field's row value must equal the master value at the same position; a
            // detail field that does not exist rejects the row.
            if (!f || !ValueCompare::equals(rowValue(f, valuesOf(row)), m_lastMasterValues.at(i)))
                return false;
        }
    }
    if (m_filtered) {
        if (m_filterExpr) {
            // A name the expression uses but the dataset lacks reports found as false and yields a
            // null value.
            const bool ok = m_filterExpr->evaluate([&](const QString &name, bool *found) {
                const Field *f = FindField(name);
                if (!f) {
                    *found = false;
                    return QVariant();
                }
                return rowValue(f, valuesOf(row));
            });
            if (!ok)
                return false;
        }
        // With filtering on, a row must pass both the expression and the predicate, each only when
        // it is set.
        if (m_filterPredicate && !m_filterPredicate(RecordRef(this, &valuesOf(row))))
            return false;
    }
    return true;
}

void Dataset::rebuildView()
{
    // The key indexes map view positions to rows, so they are dropped before the view changes.
    rowsChanged();
    const bool linked = m_masterSource && !m_masterFields.isEmpty();
    // The master is read here, so m_lastMasterValues and m_masterOk describe the view being built.
    if (linked)
        m_lastMasterValues = masterValues(&m_masterOk);
    m_view.clear();
    m_view.reserve(m_rows.size());
    // With no link and no filter to test, every row is kept in load order. With 5 rows and a
    // filter passing rows 1 and 3, the view is {1, 3}.
    const bool test = linked || (m_filtered && (m_filterExpr || m_filterPredicate));
    const LinkFields link = test ? linkFields() : LinkFields();
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (!test || passes(m_rows[std::size_t(i)], link))
            m_view.push_back(i);
}

int Dataset::viewIndexOfKey(qint64 key) const
{
    // Linear scan over the view: a row that exists but is filtered out gives -1.
    for (int i = 0; i < int(m_view.size()); ++i)
        if (m_rows[std::size_t(m_view[std::size_t(i)])].key == key)
            return i;
    return -1;
}

bool Dataset::setFilter(const QString &filter)
{
    std::shared_ptr<const FilterExpression> expr;
    if (!filter.trimmed().isEmpty()) {
        QString error;
        expr = FilterExpression::parse(filter, &error);
        // A text that does not parse stores the error and leaves the current filter as it was.
        if (!expr) {
            m_error = SqlError{error, QString(), QString(), 0};
            return false;
        }
        // Field names are checked only while the dataset is open, when its fields are known.
        if (Active()) {
            for (const QString &name : expr->fieldNames()) {
                if (!FindField(name)) {
                    m_error = SqlError{QStringLiteral("Filtro no válido \"%1\": el campo \"%2\" no existe en DataSet \"%3\"")
                                           .arg(filter, name, displayName()),
                                       QString(), QString(), 0};
                    return false;
                }
            }
        }
    }
    m_filterText = filter;
    m_filterExpr = expr;
    // While filtering is off, the text is only stored and applies on setFiltered(true). A pending
    // edit that cannot be posted returns false with the new filter already stored.
    if (Active() && m_filtered) {
        if (!CheckBrowseMode())
            return false;
        rebuildView();
        notifyLayout();
        First();
    }
    return true;
}

void Dataset::setFilterPredicate(FilterPredicate predicate)
{
    m_filterPredicate = std::move(predicate);
    // The predicate is stored in every case; the view is rebuilt only when the dataset is open,
    // filtered and in browse mode.
    if (Active() && m_filtered && CheckBrowseMode()) {
        rebuildView();
        notifyLayout();
        First();
    }
}

void Dataset::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    // When a pending edit cannot be posted, the flag stays as it was.
    if (Active() && !CheckBrowseMode())
        return;
    m_filtered = filtered;
    if (Active()) {
        rebuildView();
        notifyLayout();
        First();
    }
}

void Dataset::setMasterSource(DataSource *master, const QString &masterFields, const QString &detailFields)
{
    // Leaving the old source first stops it from calling masterChanged on this dataset.
    if (m_masterSource)
        m_masterSource->removeDetail(this);
    m_masterSource = master;
    m_masterFields = splitNames(masterFields);
    m_detailFields = splitNames(detailFields);
    // Each master field needs one detail field, so two master names against one detail name throw.
    if (m_masterFields.size() != m_detailFields.size())
        throw DatasetError(QStringLiteral("DataSet \"%1\": campos maestro \"%2\" y detalle \"%3\" no se corresponden")
                               .arg(displayName(), masterFields, detailFields));
    if (m_masterSource)
        m_masterSource->addDetail(this);
    // A link held in the statement filtered the rows as they were read, so removing the link reads
    // all rows again.
    if (Active() && m_linkInQuery && (!m_masterSource || m_masterFields.isEmpty())) {
        // Unlinked: every row again.
        if (CheckBrowseMode())
            reloadForMaster();
    } else if (Active()) {
        // Inverting m_masterOk makes masterChanged find ok unlike the stored flag, so it does not
        // return early on equal master values.
        m_masterOk = !m_masterOk; // force the re-range
        masterChanged();
    }
}

DataSource *Dataset::MasterSource() const
{
    return m_masterSource.data();
}

bool Dataset::isMasterField(const Field *field) const
{
    for (const QString &name : m_masterFields)
        if (name.compare(field->m_name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Dataset::masterChanged()
{
    if (!Active() || !m_masterSource || m_masterFields.isEmpty())
        return;
    bool ok = false;
    const QVariantList values = masterValues(&ok);
    // The same read state and equal values, for example the master moving to another record with
    // the same key, leave the view and cursor untouched.
    if (ok == m_masterOk) {
        bool same = values.size() == m_lastMasterValues.size();
        for (int i = 0; same && i < values.size(); ++i)
            same = ValueCompare::equals(values.at(i), m_lastMasterValues.at(i));
        if (same)
            return;
    }
    // A pending edit that cannot be posted stays as it is; the next master move retries.
    if (!CheckBrowseMode())
        return;
    // Rows read with the master's values in the statement must be read again; otherwise the loaded
    // rows are filtered anew in memory.
    if (m_linkInQuery || source().linked) {
        reloadForMaster();
        return;
    }
    rebuildView();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyLayout();
    afterScroll();
}

// --- navigation ------------------------------------------------------------------------

void Dataset::afterScroll()
{
    // Controls hear of the new record first, then the detail datasets, then the AfterScroll
    // handler.
    notifyData(nullptr);
    notifyDetails();
    if (AfterScroll)
        AfterScroll(this);
}

bool leaveDetails(Dataset *master)
{
    // Puts every active detail of each of this dataset's data sources, and their details in turn,
    // in browse mode; the first one that fails stops the move.
    for (DataSource *s : master->dataSources())
        for (Dataset *detail : s->details())
            if (detail->Active() && !(detail->CheckBrowseMode() && leaveDetails(detail)))
                return false;
    return true;
}

void Dataset::First()
{
    checkActive("First");
    // Details are left only when the cursor moves; on row 0 there is nothing to leave.
    if (!CheckBrowseMode() || (m_cur != 0 && !leaveDetails(this)))
        return;
    if (BeforeScroll)
        BeforeScroll(this);
    // An empty view leaves no current row: m_cur is -1 with bof and eof set.
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    afterScroll();
}

void Dataset::Last()
{
    checkActive("Last");
    if (!CheckBrowseMode() || (m_cur != int(m_view.size()) - 1 && !leaveDetails(this)))
        return;
    if (BeforeScroll)
        BeforeScroll(this);
    // On an empty view this gives -1 and sets bof too; otherwise bof is cleared.
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    afterScroll();
}

void Dataset::Next()
{
    MoveBy(1);
}

void Dataset::Prior()
{
    MoveBy(-1);
}

int Dataset::MoveBy(int distance)
{
    checkActive("MoveBy");
    if (!CheckBrowseMode())
        return 0;
    const int size = int(m_view.size());
    // The target is clamped before the comparison, so a move past an end that stays on the same
    // row does not leave the details.
    if (size > 0 && std::clamp(m_cur + distance, 0, size - 1) != m_cur && !leaveDetails(this))
        return 0;
    if (BeforeScroll)
        BeforeScroll(this);
    // A distance of 0 moves nothing and returns 0, but BeforeScroll and afterScroll still run.
    int moved = 0;
    if (size == 0) {
        m_bof = m_eof = true;
    } else if (distance > 0) {
        // With 5 rows, m_cur 3 and distance 4, the target is 4, eof is set since 7 > 4, and 1 is
        // returned.
        const int target = std::min(m_cur + distance, size - 1);
        m_eof = m_cur + distance > size - 1;
        m_bof = false;
        moved = target - m_cur;
        m_cur = target;
    } else if (distance < 0) {
        const int target = std::max(m_cur + distance, 0);
        m_bof = m_cur + distance < 0;
        m_eof = false;
        moved = target - m_cur;
        m_cur = target;
    }
    afterScroll();
    return moved;
}

int Dataset::RecNo() const
{
    // During Insert the number is the insertion position plus one; otherwise it is 0 when there is
    // no current row.
    if (m_state == DatasetState::Insert)
        return m_insertAt + 1;
    return m_cur + 1;
}

void Dataset::setRecNo(int recNo)
{
    checkActive("RecNo");
    if (!CheckBrowseMode() || m_view.empty())
        return;
    // Out-of-range numbers are clamped: with 3 rows, 0 goes to the first row and 10 to the last
    // (m_cur 2).
    const int target = std::clamp(recNo, 1, int(m_view.size())) - 1;
    if (target != m_cur && !leaveDetails(this))
        return;
    if (BeforeScroll)
        BeforeScroll(this);
    m_cur = target;
    m_bof = m_eof = false;
    afterScroll();
}

Bookmark Dataset::GetBookmark() const
{
    // Gives an invalid bookmark when closed or with no current row; otherwise the key of the
    // current row.
    if (!Active() || m_cur < 0)
        return Bookmark();
    return Bookmark{m_rows[std::size_t(m_view[std::size_t(m_cur)])].key, true};
}

bool Dataset::BookmarkValid(const Bookmark &bookmark) const
{
    // A bookmark whose row is filtered out or gone counts as invalid.
    return Active() && bookmark.valid && viewIndexOfKey(bookmark.key) >= 0;
}

bool Dataset::GotoBookmark(const Bookmark &bookmark)
{
    checkActive("GotoBookmark");
    if (!bookmark.valid || !CheckBrowseMode())
        return false;
    const int idx = viewIndexOfKey(bookmark.key);
    if (idx < 0 || (idx != m_cur && !leaveDetails(this)))
        return false;
    if (BeforeScroll)
        BeforeScroll(this);
    m_cur = idx;
    m_bof = m_eof = false;
    afterScroll();
    return true;
}

bool Dataset::Locate(const QString &fieldNames, const QVariantList &values, LocateOptions options)
{
    checkActive("Locate");
    const QStringList names = splitNames(fieldNames);
    // Names and values must pair one to one; otherwise it throws before any search.
    if (names.size() != values.size())
        throw DatasetError(QStringLiteral("DataSet \"%1\": Locate con %2 campos y %3 valores").arg(displayName()).arg(names.size()).arg(values.size()));
    QList<Field *> fields;
    for (const QString &n : names)
        fields.append(FieldByName(n));
    if (!CheckBrowseMode())
        return false;
    const int found = findRow(QList<const Field *>(fields.begin(), fields.end()), values, options);
    if (found < 0 || (found != m_cur && !leaveDetails(this)))
        return false;
    if (BeforeScroll)
        BeforeScroll(this);
    m_cur = found;
    m_bof = m_eof = false;
    afterScroll();
    return true;
}

bool Dataset::matches(const QList<const Field *> &fields, const QVariantList &row, const QVariantList &values,
                      LocateOptions options) const
{
    // PartialKey affects only text and memo fields; other types compare for equality, and
    // CaseInsensitive goes to either comparison.
    const bool ci = options.testFlag(CaseInsensitive);
    const bool partial = options.testFlag(PartialKey);
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = rowValue(fields.at(i), row);
        const bool text = fields.at(i)->DataType() == FieldType::Text || fields.at(i)->DataType() == FieldType::Memo;
        if (!((partial && text) ? ValueCompare::startsWith(v, values.at(i), ci) : ValueCompare::equals(v, values.at(i), ci)))
            return false;
    }
    return true;
}

bool Dataset::Locate(const QString &fieldName, const QVariant &value, LocateOptions options)
{
    return Locate(fieldName, QVariantList{value}, options);
}

QVariant Dataset::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    if (!Active())
        return QVariant();
    const QList<const Field *> fields = fieldsNamed(keyFields);
    const QList<const Field *> results = fieldsNamed(resultField);
    const Field *result = results.size() == 1 ? results.first() : nullptr;
    // A null value comes back when the dataset is closed, when the result names other than one
    // field, when key and value counts differ or when a key field is null; the cursor never moves.
    if (!result || fields.size() != values.size() || fields.contains(nullptr))
        return QVariant();
    const int found = findRow(fields, values, NoLocateOptions);
    // The view position from findRow is mapped through m_view to the stored row.
    if (found >= 0)
        return rowValue(result, valuesOf(m_rows[std::size_t(m_view[std::size_t(found)])]));
    return QVariant();
}

