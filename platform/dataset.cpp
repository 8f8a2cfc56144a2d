/*
 * Opens a dataset, defines and finds its fields, serves grids and passes changes on to data
 * sources. Open reads through load, which prepares source()'s SQL on the connection, reads every
 * row (or only rowids when on demand) and defines fields with defineFields, reusing Field objects
 * by name; then the cursor is placed and sources and details are told. Fields are owned by
 * m_fields and ordered in m_fieldList; the name caches m_fieldIndex, m_recentFields and
 * m_namedFields are emptied by rebuildFieldIndex whenever fields change. Notifications pass
 * through holdNotification, which marks a pending refresh while controls are disabled so that the
 * last EnableControls sends one.
 */
#include "dataset.h"
#include "datasetgroups.h"

#include "connection.h"
#include "dataseterror.h"
#include "datasource.h"
#include "sqlidentifier.h"
#include "statement.h"

#include <algorithm>
#include <sqlite3.h>

// Empty parts are skipped before trimming: "a; b;" gives "a" and "b", while a part of spaces alone
// still becomes an empty name.
QStringList Dataset::splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.append(n.trimmed());
    return out;
}

// ---------------------------------------------------------------------------------------

QVariant RecordRef::value(const QString &fieldName) const
{
    const Field *f = m_dataset->FindField(fieldName);
    return f ? value(f) : QVariant();
}

QVariant RecordRef::value(const Field *field) const
{
    return m_dataset->rowValue(field, *m_values);
}

// ---------------------------------------------------------------------------------------

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

Dataset::~Dataset()
{
    // The connection and the master forget this dataset so that they keep no pointer to it.
    if (m_connection)
        m_connection->detach(this);
    if (m_masterSource)
        m_masterSource->removeDetail(this);
    // No notification from here: the owner (a form window) may be half destroyed, and the
    // data sources' DataSet() turns null by itself.
}

Connection *Dataset::connection() const
{
    return m_connection.data();
}

void Dataset::setConnection(Connection *connection)
{
    // Setting the same connection again does not close an open dataset.
    if (m_connection == connection)
        return;
    // Closed first: rows read through the old connection are not kept under the new one.
    if (Active())
        Close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

QString Dataset::displayName() const
{
    return objectName().isEmpty() ? QStringLiteral("(sin nombre)") : objectName();
}

void Dataset::checkActive(const char *operation) const
{
    if (!Active())
        throw DatasetError(QStringLiteral("DataSet \"%1\" está cerrado (%2)").arg(displayName(), QLatin1String(operation)));
}

void Dataset::checkCanModify(const char *operation) const
{
    if (!CanModify())
        throw DatasetError(QStringLiteral("DataSet \"%1\" es de sólo lectura (%2)").arg(displayName(), QLatin1String(operation)));
}

bool Dataset::CanModify() const
{
    // Only a source naming a table gets write-back.
    return !m_table.isEmpty();
}

// --- opening ---------------------------------------------------------------------------

bool Dataset::load(std::vector<Row> &rows, bool keepFields)
{
    return load(source(), rows, keepFields);
}

bool Dataset::load(const Source &src, std::vector<Row> &rows, bool keepFields)
{
    // A wrong definition is reported as SQLITE_MISUSE without touching the database.
    if (!src.error.isEmpty()) {
        m_error = SqlError{src.error, src.sql, m_connection ? m_connection->fileName() : QString(), SQLITE_MISUSE};
        return false;
    }
    if (!m_connection || !m_connection->isOpen()) {
        m_error = SqlError{QStringLiteral("DataSet \"%1\": la conexión no está abierta").arg(displayName()), src.sql,
                           m_connection ? m_connection->fileName() : QString(), SQLITE_MISUSE};
        return false;
    }
    sqlite3 *db = m_connection->handle();
    Statement st(*m_connection, src.sql);
    // When the statement prepared but binding failed, the message says the parameter count is
    // wrong instead of SQLite's text.
    if (!st.isValid() || !st.bind(src.params)) {
        m_error = SqlError{QString::fromUtf8(sqlite3_errmsg(db)), src.sql, m_connection->fileName(), sqlite3_errcode(db)};
        if (st.isValid())
            m_error.message = QStringLiteral("cantidad de parámetros incorrecta");
        return false;
    }
    const bool editable = !src.table.isEmpty();
    // An editable source's SELECT has rowid as column 0, so names and values start at column 1.
    const int first = editable ? 1 : 0;
    const int total = st.columnCount();
    QStringList names;
    for (int i = first; i < total; ++i)
        names.append(st.columnName(i));
    // On-demand reading needs an editable source with keySql; otherwise every row is read now.
    const bool onDemand = m_readOnDemand && editable && !src.keySql.isEmpty();
    if (onDemand) {
        if (!readKeys(src, rows))
            return false;
    } else {
        const int calcCount = calculatedCount();
        sqlite3_stmt *stmt = st.handle();
        // Read-only rows get serial keys 1, 2, 3 … in reading order.
        qint64 serial = 1;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            rows.push_back(rowOf(st, editable, calcCount, serial));
        // The loop ends on any code other than SQLITE_ROW; only SQLITE_DONE counts as complete.
        if (rc != SQLITE_DONE) {
            m_error = SqlError{QString::fromUtf8(sqlite3_errmsg(db)), src.sql, m_connection->fileName(), sqlite3_errcode(db)};
            return false;
        }
    }
    // Fields are kept only when asked and table, column list and every column name match in order,
    // as when a detail reloads for a new master row.
    bool same = keepFields && m_table == src.table && m_columnList == src.columnList && names.size() == m_dataCount;
    for (int i = 0; same && i < names.size(); ++i)
        same = m_fieldList.at(i)->m_name == names.at(i);
    // The single-row statement is rebuilt only when table or columns changed or it was never
    // built.
    if (m_table != src.table || m_columnList != src.columnList || m_rowSql.isEmpty())
        m_rowSql = QStringLiteral("SELECT rowid, ") + src.columnList + QStringLiteral(" FROM ") + SqlIdentifier::quoted(src.table)
                   + QStringLiteral(" WHERE rowid = ?");
    m_table = src.table;
    m_columnList = src.columnList;
    m_linkInQuery = src.linked;
    m_onDemand = onDemand;
    m_loadedCount = 0;
    if (!same) {
        // Only a new set of columns needs their types (a detail reloads with the same).
        QStringList declared;
        for (int i = first; i < total; ++i)
            declared.append(st.declaredType(i));
        // On demand no rows are passed, so an expression column without a declared type stays
        // Memo.
        defineFields(names, declared, onDemand ? std::vector<Row>() : rows);
    }
    // Success clears the error of an earlier failure.
    m_error = SqlError();
    return true;
}

int Dataset::calculatedCount() const
{
    int n = 0;
    for (const auto &f : m_fields)
        if (f->m_kind == FieldKind::Calculated)
            ++n;
    return n;
}

// Example: an editable statement with rowid and 3 columns and 2 calculated fields gives key =
// column 0 and 5 values, the last 2 null.
Dataset::Row Dataset::rowOf(const Statement &st, bool editable, int calcCount, qint64 &serial)
{
    const int first = editable ? 1 : 0;
    const int total = st.columnCount();
    Row row;
    row.key = editable ? sqlite3_column_int64(st.handle(), 0) : serial++;
    row.values.reserve(total - first + calcCount);
    for (int i = first; i < total; ++i)
        row.values.append(st.value(i));
    for (int i = 0; i < calcCount; ++i)
        row.values.append(QVariant());
    return row;
}

void Dataset::defineFields(const QStringList &names, const QStringList &declared, const std::vector<Row> &rows)
{
    // Schema facts of a column of the written table: (auto-increment, NOT NULL), read from
    // SQLite's own schema without a statement. Only an INTEGER PRIMARY KEY declared
    // AUTOINCREMENT counts as auto-increment; a plain integer key (an agency code, say) is
    // written by the forms.
    const QByteArray tabla = m_table.toUtf8();
    // Both facts are false when there is no table or SQLite has no metadata for the name, as for
    // an expression column.
    const auto schemaFacts = [&](const QString &column) {
        int notNull = 0;
        int autoinc = 0;
        if (tabla.isEmpty()
            || sqlite3_table_column_metadata(m_connection->handle(), nullptr, tabla.constData(), column.toUtf8().constData(),
                                             nullptr, nullptr, &notNull, nullptr, &autoinc)
                   != SQLITE_OK)
            return std::pair{false, false};
        return std::pair{autoinc != 0, notNull != 0};
    };

    // Old data fields by lower-case name, so a reopen reuses the same Field objects and bound
    // controls stay valid.
    QHash<QString, Field *> oldData;
    for (const auto &f : m_fields)
        if (f->m_kind == FieldKind::Data)
            oldData.insert(f->m_name.toLower(), f.get());

    QList<Field *> dataFields;
    QSet<Field *> kept;
    for (int i = 0; i < names.size(); ++i) {
        // Memo unless the declared type or, for an expression, its first non-null value says
        // otherwise.
        FieldType type = FieldType::Memo;
        int size = 0;
        if (!Field::typeFromDeclared(declared.at(i), type, size)) {
            // An expression: the type of its first non-null value.
            for (const Row &r : rows) {
                const QVariant &v = r.values.at(i);
                if (v.isNull())
                    continue;
                if (v.typeId() == QMetaType::LongLong)
                    type = FieldType::Integer;
                else if (v.typeId() == QMetaType::Double)
                    type = FieldType::Float;
                break;
            }
        }
        const auto facts = schemaFacts(names.at(i));
        if (facts.first && (type == FieldType::Integer || type == FieldType::SmallInt))
            type = FieldType::AutoInc;
        Field *f = oldData.value(names.at(i).toLower());
        // A repeated column name gets a new Field instead of sharing the one already matched.
        if (f && !kept.contains(f)) {
            f->m_type = type;
            // A size is kept only for Text fields.
            f->m_size = type == FieldType::Text ? size : 0;
            if (type == FieldType::AutoInc)
                f->m_readOnly = true;
        } else {
            m_fields.push_back(std::make_unique<Field>(this, names.at(i), type, size, FieldKind::Data));
            f = m_fields.back().get();
        }
        // Required and slot are refreshed for reused fields as well as new ones.
        f->m_required = facts.second;
        f->m_slot = i;
        kept.insert(f);
        dataFields.append(f);
    }
    // Columns gone from the schema take their fields with them.
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                  [&](const std::unique_ptr<Field> &f) { return f->m_kind == FieldKind::Data && !kept.contains(f.get()); }),
                   m_fields.end());

    m_fieldList = dataFields;
    // Calculated slots follow the data columns: 3 columns and two calculated fields give slots 3
    // and 4 and m_slotCount 5; lookup fields keep slot -1.
    int slot = int(names.size());
    for (const auto &f : m_fields) {
        if (f->m_kind == FieldKind::Data)
            continue;
        if (f->m_kind == FieldKind::Calculated)
            f->m_slot = slot++;
        m_fieldList.append(f.get());
    }
    m_dataCount = int(names.size());
    m_slotCount = slot;
    rebuildFieldIndex();
}

QList<const Field *> Dataset::fieldsNamed(const QString &names) const
{
    // Cached by the whole string, so "a;b" and "a; b" are separate entries.
    const auto known = m_namedFields.constFind(names);
    if (known != m_namedFields.cend())
        return *known;
    QList<const Field *> fields;
    // A missing name adds a null entry, keeping positions aligned with the values sought.
    for (const QString &name : splitNames(names))
        fields.append(FindField(name));
    return *m_namedFields.insert(names, fields);
}

void Dataset::rebuildFieldIndex()
{
    // Maps and lists keyed by field addresses or names start again with the new fields.
    m_namedFields.clear();
    m_keyIndexes.clear();
    m_fieldIndex.clear();
    m_recentFields.clear();
    for (Field *f : std::as_const(m_fieldList)) {
        const QString key = f->m_name.toLower();
        // When two fields share a lower-case name, the first in m_fieldList is the one found.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, f);
    }
}

bool Dataset::Open()
{
    // Already open: true without reading again.
    if (Active())
        return true;
    std::vector<Row> rows;
    // Rows are read into a local vector, so a failure leaves the dataset closed and m_rows
    // untouched.
    if (!load(rows))
        return false;
    m_rows = std::move(rows);
    m_state = DatasetState::Browse;
    m_modified = false;
    // Calculated values are filled before the view is built and anyone is told.
    calculateAll();
    rebuildView();
    // The cursor stands on the first row with Bof set; Eof only when there are no rows.
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyState();
    notifyLayout();
    notifyDetails();
    if (AfterOpen)
        AfterOpen(this);
    if (!IsEmpty() && AfterScroll)
        AfterScroll(this);
    return true;
}

void Dataset::silentClose()
{
    // Called while the rows are still held, before they are cleared.
    rowsChanged();
    m_rows.clear();
    m_view.clear();
    m_buffer.clear();
    m_changed.clear();
    m_cur = -1;
    m_insertAt = -1;
    m_bof = m_eof = true;
    m_modified = false;
    // Fields are not cleared, so controls and columns bound to them stay valid across a reopen.
    m_linkInQuery = false;
    m_onDemand = false;
    m_loadedCount = 0;
    m_state = DatasetState::Inactive;
}

void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(this);
    silentClose();
    notifyState();
    notifyLayout();
    notifyDetails();
}

bool Dataset::setActive(bool active)
{
    if (active)
        return Open();
    Close();
    return true;
}

void Dataset::connectionDestroyed()
{
    // The owner is being torn down: no handler may run any more.
    silentClose();
    // Nulled without detach, as the connection itself is going away.
    m_connection = nullptr;
}

// --- fields ----------------------------------------------------------------------------

Field *Dataset::FindField(const QString &name) const
{
    // Rules and exports ask for the same literal names at every record.
    if (Field *const *kept = m_recentFields.find(name))
        return *kept;
    Field *f = indexedField(name);
    // Only found fields are stored; a missing name is searched again at every call.
    if (f)
        m_recentFields.store(name, 0, f);
    return f;
}

Field *Dataset::indexedField(const QString &name) const
{
    // The index is by lower-case name, as almost every caller spells it: such a name is
    // found without making its lower-case copy. Another spelling found is filed too (it
    // holds capitals, so it is no field's own key): links and rules ask for the same
    // names at every record.
    const auto found = m_fieldIndex.constFind(name);
    if (found != m_fieldIndex.cend())
        return *found;
    // Example: "NAME" is not a key, so "name" is looked up; when found it is also filed under
    // "NAME" and the next ask hits at once.
    Field *f = m_fieldIndex.value(name.toLower(), nullptr);
    if (f)
        m_fieldIndex.insert(name, f);
    return f;
}

Field *Dataset::FieldByName(const QString &name) const
{
    Field *f = FindField(name);
    if (!f)
        throw DatasetError(QStringLiteral("Campo \"%1\" no existe en DataSet \"%2\"").arg(name, displayName()));
    return f;
}

Field *Dataset::addLookupField(const QString &name, const QString &keyFields, Dataset *lookupDataSet,
                               const QString &lookupKeyFields, const QString &resultField)
{
    // The duplicate check goes through FindField, so it ignores case.
    if (FindField(name))
        throw DatasetError(QStringLiteral("Campo \"%1\" ya existe en DataSet \"%2\"").arg(name, displayName()));
    // Key counts are checked before anything is created, so a mismatch throws with the fields
    // unchanged.
    checkLookupKeys(name, keyFields, lookupKeyFields);
    m_fields.push_back(std::make_unique<Field>(this, name, FieldType::Memo, 0, FieldKind::Lookup));
    Field *f = m_fields.back().get();
    defineLookup(f, keyFields, lookupDataSet, lookupKeyFields, resultField);
    m_fieldList.append(f);
    rebuildFieldIndex();
    return f;
}

void Dataset::checkLookupKeys(const QString &name, const QString &keyFields, const QString &lookupKeyFields) const
{
    if (splitNames(keyFields).size() != splitNames(lookupKeyFields).size())
        throw DatasetError(QStringLiteral("Campo de búsqueda \"%1\" de DataSet \"%2\": claves \"%3\" y \"%4\" no se corresponden")
                               .arg(name, displayName(), keyFields, lookupKeyFields));
}

void Dataset::defineLookup(Field *f, const QString &keyFields, Dataset *lookupDataSet, const QString &lookupKeyFields,
                           const QString &resultField)
{
    f->m_kind = FieldKind::Lookup;
    f->m_type = FieldType::Memo;
    f->m_size = 0;
    // Slot -1: a lookup's value is found through another dataset, not stored in the row.
    f->m_slot = -1;
    f->m_lookupDataSet = lookupDataSet;
    f->m_keyFields = keyFields;
    f->m_lookupKeyFields = lookupKeyFields;
    f->m_lookupResultField = resultField;
}

Field *Dataset::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (FindField(name))
        throw DatasetError(QStringLiteral("Campo \"%1\" ya existe en DataSet \"%2\"").arg(name, displayName()));
    // Only while closed: rows get room for calculated values when they are read.
    if (Active())
        throw DatasetError(QStringLiteral("DataSet \"%1\": los campos calculados se agregan antes de abrirlo").arg(displayName()));
    m_fields.push_back(std::make_unique<Field>(this, name, type, size, FieldKind::Calculated));
    Field *f = m_fields.back().get();
    // Appended after the current slots; defineFields numbers them again at the next open.
    f->m_slot = m_slotCount++;
    m_fieldList.append(f);
    rebuildFieldIndex();
    return f;
}

Field *Dataset::makeLookupField(const QString &name, const QString &keyFields, Dataset *lookupDataSet,
                                const QString &lookupKeyFields, const QString &resultField)
{
    Field *f = FindField(name);
    if (!f || f->m_kind != FieldKind::Calculated)
        throw DatasetError(QStringLiteral("DataSet \"%1\": \"%2\" no es un campo calculado").arg(displayName(), name));
    if (Active())
        throw DatasetError(QStringLiteral("DataSet \"%1\": el campo \"%2\" se cambia con el DataSet cerrado").arg(displayName(), name));
    checkLookupKeys(name, keyFields, lookupKeyFields);
    // Calculated slots are numbered again when the dataset opens.
    defineLookup(f, keyFields, lookupDataSet, lookupKeyFields, resultField);
    return f;
}

// --- grid access -----------------------------------------------------------------------

int Dataset::rowCount() const
{
    // A pending insert adds one display row.
    return int(m_view.size()) + (m_state == DatasetState::Insert ? 1 : 0);
}

int Dataset::currentRow() const
{
    return m_state == DatasetState::Insert ? m_insertAt : m_cur;
}

QVariant Dataset::valueAt(int row, const Field *field) const
{
    if (!field || field->m_dataset != this || !Active())
        return QVariant();
    // The current row in Edit or Insert is read from the buffer, so unposted changes show.
    if ((m_state == DatasetState::Edit || m_state == DatasetState::Insert) && row == currentRow())
        return rowValue(field, m_buffer);
    int r = row;
    // Display rows after the insert point move down by one: with m_insertAt 2, display row 5 is
    // view index 4.
    if (m_state == DatasetState::Insert && row > m_insertAt)
        --r;
    if (r < 0 || r >= int(m_view.size()))
        return QVariant();
    return rowValue(field, valuesOf(m_rows[std::size_t(m_view[std::size_t(r)])]));
}

QString Dataset::displayTextAt(int row, const Field *field) const
{
    return field ? field->displayTextOf(valueAt(row, field)) : QString();
}

// --- notifications ---------------------------------------------------------------------

void Dataset::DisableControls()
{
    ++m_disableCount;
}

void Dataset::EnableControls()
{
    // An Enable without a matching Disable is ignored, so the count never goes below zero.
    if (m_disableCount == 0)
        return;
    // Only the last Enable sends, and only when something was held; a null field asks for every
    // field.
    if (--m_disableCount > 0 || !m_pendingNotify)
        return;
    m_pendingNotify = false;
    notifyState();
    notifyLayout();
    notifyData(nullptr);
}

void Dataset::EnableControlsUnchanged()
{
    if (m_disableCount == 0)
        return;
    // The held refresh is dropped, not sent.
    if (--m_disableCount == 0)
        m_pendingNotify = false;
}

void Dataset::addDataSource(DataSource *source)
{
    // A source already listed is not added twice.
    for (const QPointer<DataSource> &s : std::as_const(m_sources))
        if (s == source)
            return;
    m_sources.append(source);
}

void Dataset::removeDataSource(DataSource *source)
{
    // Destroyed sources are pruned at the same time.
    m_sources.removeIf([source](const QPointer<DataSource> &s) { return s.isNull() || s == source; });
}

QVarLengthArray<DataSource *, 4> Dataset::dataSources() const
{
    QVarLengthArray<DataSource *, 4> out;
    for (const QPointer<DataSource> &s : m_sources)
        if (s)
            out.append(s.data());
    return out;
}

bool Dataset::holdNotification()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    // While disabled the refresh is marked pending even when nobody listens.
    return m_disableCount > 0 || m_sources.isEmpty();
}

void Dataset::notifyState()
{
    if (!holdNotification())
        for (DataSource *s : dataSources())
            s->sendState();
}

void Dataset::notifyLayout()
{
    if (!holdNotification())
        for (DataSource *s : dataSources())
            s->sendLayout();
}

void Dataset::notifyData(Field *field)
{
    if (!holdNotification())
        for (DataSource *s : dataSources())
            s->sendData(field);
}

void Dataset::notifyDetails()
{
    // holdNotification is not consulted, so details reload even while controls are disabled.
    if (m_sources.isEmpty())
        return;
    for (DataSource *s : dataSources())
        for (Dataset *detail : s->details())
            detail->masterChanged();
}
