// Dataset: field values, calculated fields, and Edit/Insert/Post/Cancel/Delete.
#include "dataset.h"

#include "connection.h"
#include "datasetdetails.h"
#include "dataseterror.h"
#include "datasource.h"
#include "sqlidentifier.h"
#include "statement.h"
#include "valuecompare.h"

#include <algorithm>
#include <sqlite3.h>

// --- values ----------------------------------------------------------------------------

const QVariantList *Dataset::currentValues() const
{
    // Picks the row that field reads see. During CalcFields it is the row being calculated, in
    // Edit or Insert it is the edit buffer, and in Browse it is the current record. It is nullptr
    // when the dataset is inactive or has no current record.
    switch (m_state) {
    case DatasetState::CalcFields:
        return m_calcRow;
    case DatasetState::Edit:
    case DatasetState::Insert:
        return &m_buffer;
    case DatasetState::Browse:
        // m_cur is a position in m_view, and m_view maps positions to indexes in m_rows; a
        // negative m_cur means there is no current record.
        return m_cur >= 0 ? &valuesOf(m_rows[std::size_t(m_view[std::size_t(m_cur)])]) : nullptr;
    case DatasetState::Inactive:
        break;
    }
    return nullptr;
}

// Reads a field from any given row, not just the current one. Lookup fields are resolved through
// lookupValue, a slot outside the row gives a null QVariant, and other values pass through
// typedValue.
QVariant Dataset::rowValue(const Field *field, const QVariantList &values) const
{
    if (field->m_kind == FieldKind::Lookup)
        return lookupValue(field, values);
    if (field->m_slot < 0 || field->m_slot >= values.size())
        return QVariant();
    return field->typedValue(values.at(field->m_slot));
}

// Gives the raw stored value of the current row without typedValue conversion. Lookup fields have
// no slot of their own, so they yield nullptr.
const QVariant *Dataset::storedValue(const Field *field) const
{
    const QVariantList *values = currentValues();
    if (!values || field->m_kind == FieldKind::Lookup || field->m_slot < 0 || field->m_slot >= values->size())
        return nullptr;
    return &values->at(field->m_slot);
}

// Unlike rowValue, a slot value here is returned as stored, without typedValue.
QVariant Dataset::fieldValue(const Field *field) const
{
    const QVariantList *values = currentValues();
    if (!values)
        return QVariant();
    if (field->m_kind == FieldKind::Lookup)
        return lookupValue(field, *values);
    if (field->m_slot < 0 || field->m_slot >= values->size())
        return QVariant();
    return values->at(field->m_slot);
}

QVariant Dataset::lookupValue(const Field *field, const QVariantList &values) const
{
    // The result is null when the lookup dataset is missing or inactive, when a key field name
    // gives no field, or when any key value is null. Only a full key reaches ds->Lookup.
    const Dataset *ds = field->LookupDataSet();
    if (!ds || !ds->Active())
        return QVariant();
    QVariantList keys;
    const QList<const Field *> keyFields = fieldsNamed(field->m_keyFields); // const: not copied
    keys.reserve(keyFields.size());
    for (const Field *k : keyFields) {
        if (!k)
            return QVariant();
        // Keys come from the given row through rowValue, so they are converted like any typed
        // read.
        const QVariant v = rowValue(k, values);
        if (v.isNull())
            return QVariant();
        keys.append(v);
    }
    return ds->Lookup(field->m_lookupKeyFields, keys, field->m_lookupResultField);
}

bool Dataset::setFieldValue(Field *field, const QVariant &value)
{
    // Inside OnCalcFields a calculated field writes straight into the row being calculated. It
    // skips the edit-mode checks, the change flags and the notifications.
    if (field->m_kind == FieldKind::Calculated && m_state == DatasetState::CalcFields) {
        QVariant stored;
        if (!field->toStored(value, stored))
            return false;
        (*m_calcWrite)[field->m_slot] = stored;
        return true;
    }
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DatasetError(QStringLiteral("DataSet \"%1\" no está en modo de edición o inserción (campo \"%2\")")
                               .arg(displayName(), field->m_name));
    if (field->m_readOnly)
        throw DatasetError(QStringLiteral("Campo \"%1\" de DataSet \"%2\" es de sólo lectura").arg(field->m_name, displayName()));

    // With a null value, keyValues stays empty, so keyValues.value(i) writes a null into every key
    // field and clears the link.
    if (field->m_kind == FieldKind::Lookup) {
        // Writing a lookup field writes the key of the lookup row holding that value.
        Dataset *ds = field->LookupDataSet();
        const QStringList keyNames = splitNames(field->m_keyFields);
        const QStringList lookupKeys = splitNames(field->m_lookupKeyFields);
        QVariantList keyValues;
        if (!value.isNull()) {
            if (!ds || !ds->Active())
                return false;
            const Field *result = ds->FindField(field->m_lookupResultField);
            if (!result)
                return false;
            bool found = false;
            // Only rows visible in the lookup dataset's view are searched, and the first row whose
            // result field equals the value supplies the keys.
            for (int idx : ds->m_view) {
                const QVariantList &row = ds->valuesOf(ds->m_rows[std::size_t(idx)]);
                if (ValueCompare::equals(ds->rowValue(result, row), value)) {
                    for (const QString &k : lookupKeys) {
                        const Field *kf = ds->FindField(k);
                        // A lookup key name the lookup dataset lacks contributes a null key value.
                        keyValues.append(kf ? ds->rowValue(kf, row) : QVariant());
                    }
                    found = true;
                    break;
                }
            }
            if (!found)
                return false;
        }
        // Key fields are written in order. If one write fails, the earlier writes stay in the
        // buffer.
        for (int i = 0; i < keyNames.size(); ++i)
            if (!FieldByName(keyNames.at(i))->setValue(keyValues.value(i)))
                return false;
        if (field->OnChange)
            field->OnChange(field);
        notifyData(field);
        return true;
    }

    QVariant stored;
    if (!field->toStored(value, stored))
        return false;
    // A failed toStored leaves the buffer untouched and returns false.
    m_buffer[field->m_slot] = stored;
    // Only data fields set a change flag and m_modified. Post sends a column only when its flag is
    // set.
    if (field->m_kind == FieldKind::Data) {
        m_changed[std::size_t(field->m_slot)] = true;
        m_modified = true;
        // Recalculating before OnChange and notifyData means handlers and listeners already see
        // calculated values based on the new data.
        if (hasCalculated())
            calculate(m_buffer);
    }
    if (field->OnChange)
        field->OnChange(field);
    notifyData(field);
    // Details linked through any of this dataset's sources, and whose master field this is, are
    // told to follow the new value. Sources already destroyed are skipped.
    for (const QPointer<DataSource> &s : std::as_const(m_sources)) {
        if (!s)
            continue;
        for (Dataset *detail : s->details())
            if (detail->isMasterField(field))
                detail->masterChanged();
    }
    return true;
}

// --- calculated fields -----------------------------------------------------------------

bool Dataset::hasCalculated() const
{
    // Calculated slots follow the data slots, in the range m_dataCount to m_slotCount. Calculation
    // needs at least one such slot and a handler.
    return m_slotCount > m_dataCount && OnCalcFields;
}

void Dataset::calculate(QVariantList &values)
{
    if (!hasCalculated())
        return;
    // Calculated slots are cleared first, so a value the handler leaves unset cannot survive from
    // an earlier calculation.
    for (int i = m_dataCount; i < m_slotCount && i < values.size(); ++i)
        values[i] = QVariant();
    // State and row pointers are saved and restored so that a nested calculation returns to the
    // outer one. The catch restores them before rethrowing, so a throwing handler does not leave
    // the dataset in CalcFields.
    const DatasetState savedState = m_state;
    const QVariantList *savedRow = m_calcRow;
    QVariantList *savedWrite = m_calcWrite;
    m_state = DatasetState::CalcFields;
    // Reads through currentValues and writes through setFieldValue both hit the same row.
    m_calcRow = &values;
    m_calcWrite = &values;
    auto restore = [&] {
        m_state = savedState;
        m_calcRow = savedRow;
        m_calcWrite = savedWrite;
    };
    try {
        OnCalcFields(this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Dataset::calculateAll()
{
    if (!hasCalculated())
        return;
    rowsChanged();
    for (Row &r : m_rows)
        if (!r.values.isEmpty()) // rows read on demand are calculated as they are read
            calculate(r.values);
}

// --- editing ---------------------------------------------------------------------------

void Dataset::setState(DatasetState state)
{
    m_state = state;
}

bool Dataset::startInsert(bool append)
{
    // The order is: checks, leaving edit mode (by posting or cancelling), leaving details, then
    // BeforeInsert and BeforeScroll. The new buffer is built only after all of these.
    checkActive(append ? "Append" : "Insert");
    checkCanModify(append ? "Append" : "Insert");
    if (!CheckBrowseMode() || !leaveDetails(this))
        return false;
    if (BeforeInsert)
        BeforeInsert(this);
    if (BeforeScroll)
        BeforeScroll(this);
    // Kept so that a throwing OnNewRecord can put the cursor back.
    const int savedCur = m_cur;
    m_buffer = QVariantList(m_slotCount);
    m_changed.assign(std::size_t(m_dataCount), false);
    // m_insertAt is the view position the new row will take. For example, with 5 visible rows and
    // m_cur 2, Insert gives 2, while Append gives 5; with no current record, Insert also gives 5.
    m_insertAt = (append || m_cur < 0) ? int(m_view.size()) : m_cur;
    setState(DatasetState::Insert);
    m_bof = m_eof = false;
    // A detail prefills its link fields from the master's current values and marks them changed,
    // so Post sends them even if nobody edits them. Only data fields whose conversion succeeds are
    // prefilled.
    if (m_masterSource && !m_masterFields.isEmpty()) {
        bool ok = false;
        const QVariantList values = masterValues(&ok);
        for (int i = 0; ok && i < m_detailFields.size(); ++i) {
            Field *f = FindField(m_detailFields.at(i));
            QVariant stored;
            if (f && f->m_kind == FieldKind::Data && f->toStored(values.at(i), stored)) {
                m_buffer[f->m_slot] = stored;
                m_changed[std::size_t(f->m_slot)] = true;
            }
        }
    }
    // Cleared after the prefill, so a record holding only master values counts as unmodified and
    // CheckBrowseMode cancels it instead of posting it.
    m_modified = false;
    calculate(m_buffer);
    notifyState();
    notifyLayout();
    // If OnNewRecord throws, the insert is undone: the buffer is dropped, the cursor is restored,
    // the state returns to Browse and listeners are told. AfterInsert and afterScroll do not run.
    try {
        if (OnNewRecord)
            OnNewRecord(this);
    } catch (...) {
        m_buffer.clear();
        m_insertAt = -1;
        m_modified = false;
        m_cur = savedCur;
        m_bof = m_eof = m_view.empty();
        setState(DatasetState::Browse);
        notifyState();
        notifyLayout();
        throw;
    }
    if (AfterInsert)
        AfterInsert(this);
    afterScroll();
    return true;
}

bool Dataset::Append()
{
    return startInsert(true);
}

bool Dataset::Insert()
{
    return startInsert(false);
}

bool Dataset::Edit()
{
    checkActive("Edit");
    // Calling Edit while already editing or inserting returns true without running any hooks.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return true;
    checkCanModify("Edit");
    // An empty dataset turns Edit into Append.
    if (IsEmpty())
        return Append();
    if (BeforeEdit)
        BeforeEdit(this);
    // BeforeEdit runs before this check, so it runs even when there is no current record and Edit
    // returns false.
    if (m_cur < 0)
        return false;
    m_buffer = valuesOf(m_rows[std::size_t(m_view[std::size_t(m_cur)])]);
    m_changed.assign(std::size_t(m_dataCount), false);
    m_modified = false;
    setState(DatasetState::Edit);
    notifyState();
    if (AfterEdit)
        AfterEdit(this);
    return true;
}

bool Dataset::readRow(qint64 key, QVariantList &values)
{
    // Every post reads its row again: the statement's text is made when the dataset opens.
    Statement st(*m_connection, m_rowSql);
    // Column 0 of the row statement is skipped. Columns 1 to m_dataCount must match the data
    // fields exactly, or the read fails.
    if (!st.isValid() || !st.bind({QVariant(qlonglong(key))}) || st.step() != SQLITE_ROW)
        return false;
    if (st.columnCount() - 1 != m_dataCount)
        return false;
    values.clear();
    values.reserve(m_slotCount);
    for (int i = 1; i <= m_dataCount; ++i)
        values.append(st.value(i));
    for (int i = m_dataCount; i < m_slotCount; ++i)
        values.append(QVariant());
    calculate(values);
    return true;
}

bool Dataset::Post()
{
    checkActive("Post");
    // Posting outside Edit or Insert does nothing and reports success.
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return true;
    if (BeforePost)
        BeforePost(this);
    // BeforePost may leave edit mode, for example by cancelling, so the state is checked again.
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return false;
    // On failure here, and on every later failure, the state stays Edit or Insert and m_error
    // tells why.
    if (!m_connection || !m_connection->isOpen()) {
        m_error = SqlError{QStringLiteral("DataSet \"%1\": la conexión no está abierta").arg(displayName()), QString(), QString(), SQLITE_MISUSE};
        return false;
    }
    QStringList columns;
    QVariantList params;
    for (int i = 0; i < m_dataCount; ++i) {
        if (!m_changed[std::size_t(i)])
            continue;
        // In Insert, changed fields set to null are left out so the column default applies.
        if (m_state == DatasetState::Insert && m_buffer.at(i).isNull())
            continue; // the column's default applies
        const QString name = m_fieldList.at(i)->m_name;
        if (!SqlIdentifier::isValid(name)) {
            m_error = SqlError{QStringLiteral("nombre de columna no válido: ") + name, QString(), m_connection->fileName(), SQLITE_MISUSE};
            return false;
        }
        columns.append(SqlIdentifier::quoted(name));
        params.append(m_buffer.at(i));
    }

    if (m_state == DatasetState::Edit) {
        const int rowIndex = m_view[std::size_t(m_cur)];
        const qint64 key = m_rows[std::size_t(rowIndex)].key;
        // An Edit with no changed columns skips the UPDATE but still rereads the row and returns
        // to Browse.
        if (!columns.isEmpty()) {
            QString sql = QStringLiteral("UPDATE ") + SqlIdentifier::quoted(m_table) + QStringLiteral(" SET ");
            for (int i = 0; i < columns.size(); ++i)
                sql += (i ? QStringLiteral(", ") : QString()) + columns.at(i) + QStringLiteral(" = ?");
            sql += QStringLiteral(" WHERE rowid = ?");
            params.append(QVariant(qlonglong(key)));
            if (!m_connection->exec(sql, params)) {
                m_error = m_connection->lastError();
                return false;
            }
        }
        QVariantList values;
        // Rereading the row picks up values the database itself produced. If the read fails, the
        // buffer is used instead, with its calculated fields recomputed.
        if (!readRow(key, values)) {
            values = m_buffer;
            calculate(values);
        }
        m_rows[std::size_t(rowIndex)].values = std::move(values);
        rowsChanged();
        m_buffer.clear();
        m_modified = false;
        setState(DatasetState::Browse);
        m_error = SqlError();
        notifyState();
        notifyData(nullptr);
        notifyDetails();
    } else {
        QString sql = QStringLiteral("INSERT INTO ") + SqlIdentifier::quoted(m_table);
        // With nothing to send, a row of column defaults is inserted. Otherwise two columns give
        // (a, b) VALUES (?, ?).
        if (columns.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (");
            for (int i = 0; i < columns.size(); ++i)
                sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
            sql += QLatin1Char(')');
        }
        if (!m_connection->exec(sql, params)) {
            m_error = m_connection->lastError();
            return false;
        }
        Row row;
        row.key = m_connection->lastInsertRowId();
        if (!readRow(row.key, row.values)) {
            row.values = m_buffer;
            calculate(row.values);
        }
        const bool atEnd = m_insertAt >= int(m_view.size());
        // For a mid-view insert, the new row takes the m_rows index of the row now shown at
        // m_insertAt, which shifts that row and the rows after it up by one.
        const int rowIndex = atEnd ? int(m_rows.size()) : m_view[std::size_t(m_insertAt)];
        m_rows.insert(m_rows.begin() + rowIndex, std::move(row));
        rowsChanged();
        // Fast path: an appended row that passes the filter is pushed at the end of the view and
        // becomes current. Every other case rebuilds the view.
        if (atEnd && passes(m_rows.back())) {
            m_view.push_back(rowIndex);
            m_cur = int(m_view.size()) - 1;
        } else {
            rebuildView();
            // lower_bound needs the rebuilt view to hold row indexes in ascending order.
            const auto it = std::lower_bound(m_view.begin(), m_view.end(), rowIndex);
            if (it != m_view.end() && *it == rowIndex)
                m_cur = int(it - m_view.begin());
            else
                m_cur = std::min(m_insertAt, int(m_view.size()) - 1);
        }
        m_bof = m_eof = m_view.empty();
        m_buffer.clear();
        m_insertAt = -1;
        m_modified = false;
        setState(DatasetState::Browse);
        m_error = SqlError();
        notifyState();
        notifyLayout();
        notifyData(nullptr);
        notifyDetails();
    }
    if (AfterPost)
        AfterPost(this);
    return true;
}

void Dataset::Cancel()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    // An unposted insert never entered m_rows, so only the buffer and the cursor need resetting.
    // The layout is notified again only for an insert.
    const bool wasInsert = m_state == DatasetState::Insert;
    m_buffer.clear();
    m_modified = false;
    m_insertAt = -1;
    setState(DatasetState::Browse);
    if (m_cur >= int(m_view.size()))
        m_cur = int(m_view.size()) - 1;
    if (m_view.empty())
        m_bof = m_eof = true;
    notifyState();
    if (wasInsert)
        notifyLayout();
    notifyData(nullptr);
    notifyDetails();
    if (AfterCancel)
        AfterCancel(this);
}

bool Dataset::Delete()
{
    checkActive("Delete");
    // Deleting during Insert only discards the unposted record. A record being edited is deleted,
    // and its buffer is dropped.
    if (m_state == DatasetState::Insert) {
        Cancel();
        return true;
    }
    checkCanModify("Delete");
    if (IsEmpty()) {
        m_error = SqlError{QStringLiteral("DataSet \"%1\" no tiene registros que eliminar").arg(displayName()), QString(), QString(), 0};
        return false;
    }
    if (BeforeDelete)
        BeforeDelete(this);
    if (BeforeScroll)
        BeforeScroll(this);
    // BeforeDelete or BeforeScroll may move the cursor or start an insert, so both are checked
    // again after the hooks.
    if (m_cur < 0 || m_state == DatasetState::Insert)
        return false;
    const int rowIndex = m_view[std::size_t(m_cur)];
    const qint64 key = m_rows[std::size_t(rowIndex)].key;
    if (!m_connection->exec(QStringLiteral("DELETE FROM ") + SqlIdentifier::quoted(m_table) + QStringLiteral(" WHERE rowid = ?"),
                            {QVariant(qlonglong(key))})) {
        m_error = m_connection->lastError();
        return false;
    }
    m_rows.erase(m_rows.begin() + rowIndex);
    rowsChanged();
    m_view.erase(m_view.begin() + m_cur);
    // View entries above the removed index are lowered so they still point at the same rows. For
    // example, view [0, 2, 3] with m_cur 1 erases row 2, becomes [0, 3], then [0, 2].
    for (int &i : m_view)
        if (i > rowIndex)
            --i;
    // The cursor keeps its position, which now shows the next row, or the last row when the
    // deleted one was last.
    if (m_cur >= int(m_view.size()))
        m_cur = int(m_view.size()) - 1;
    m_bof = m_eof = m_view.empty();
    m_buffer.clear();
    m_modified = false;
    setState(DatasetState::Browse);
    m_error = SqlError();
    notifyState();
    notifyLayout();
    notifyDetails();
    if (AfterDelete)
        AfterDelete(this);
    afterScroll();
    return true;
}

bool Dataset::CheckBrowseMode()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return true;
    // A modified record is posted and the post's result is returned, so a failed post keeps the
    // dataset editing. An untouched record is cancelled.
    if (m_modified)
        return Post();
    Cancel();
    return true;
}

bool Dataset::Refresh()
{
    checkActive("Refresh");
    if (!CheckBrowseMode())
        return false;
    const Bookmark mark = GetBookmark();
    const int oldCur = m_cur;
    std::vector<Row> rows;
    // If loading fails, the rows and the cursor are left as they were.
    if (!load(rows))
        return false;
    m_rows = std::move(rows);
    calculateAll();
    rebuildView();
    // The cursor returns to the bookmarked key if that row is still visible. Otherwise it keeps
    // the old position, clamped; for example, an old m_cur of 7 over 5 remaining rows gives 4.
    int idx = mark.valid ? viewIndexOfKey(mark.key) : -1;
    if (idx < 0)
        idx = m_view.empty() ? -1 : std::clamp(oldCur, 0, int(m_view.size()) - 1);
    m_cur = idx;
    m_bof = m_eof = m_view.empty();
    notifyLayout();
    notifyData(nullptr);
    notifyDetails();
    return true;
}

