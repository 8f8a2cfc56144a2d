/*
 * Binds a table of columns to the fields of a dataset reached through a data source, and keeps the
 * view's current cell on the dataset's current record. State, layout and data signals from the
 * source drive row repaints, header layout, the current cell and the footer aggregates. Column
 * widths and visibility go from each GridColumn to the header, and user resizes come back into the
 * column, with m_syncing marking changes the grid makes itself. Row operations commit or close the
 * delegate's editor first, and every dataset call or user handler runs inside guarded(), which
 * turns exceptions into reported errors. Scrolling and header layout are put off while the grid is
 * hidden, and scrolling is batched to once per event-loop turn.
 */
#include "dbgrid.h"

#include "abort.h"
#include "chileantext.h"
#include "dataset.h"
#include "dataseterror.h"
#include "datasource.h"
#include "field.h"
#include "focoretorno.h"
#include "griddelegate.h"
#include "gridfooterbar.h"
#include "gridheader.h"
#include "gridindicator.h"
#include "gridmodel.h"
#include "gridselection.h"
#include "gridview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A label may hold line breaks; a message needs it on one line, so breaks become spaces and runs
// of blanks collapse to one.
QString labelOf(const Field *field)
{
    return field->DisplayLabel().replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

DBGrid::DBGrid(QWidget *parent)
    : QWidget(parent)
{
    m_model = new GridModel(this);
    m_view = new GridView(this);
    m_view->setHorizontalHeader(new GridHeader(this, m_view));
    m_view->setVerticalHeader(new GridIndicator(this, m_view));
    m_view->setModel(m_model);
    // setModel() made a default selection model; it is swapped for GridSelection and deleted here,
    // because the view does not delete a selection model it replaces.
    QItemSelectionModel *defaultSelection = m_view->selectionModel();
    m_view->setSelectionModel(new GridSelection(this, m_model));
    delete defaultSelection;
    m_delegate = new GridDelegate(this);
    m_view->setItemDelegate(m_delegate);
    // The grid keeps only a current cell, never a selected range.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_view->setWordWrap(false);
    // The grid brings the current cell into view itself, once per event-loop turn.
    m_view->setAutoScroll(false);
    // The view's own horizontal bar would sit above the footer, so it is hidden and m_hbar below
    // the footer stands in for it.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row height is the font height plus 6 pixels; changeEvent() repeats this when the font
    // changes.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_view->horizontalHeader()->setMinimumSectionSize(8);

    m_footer = new GridFooterBar(this);
    m_footer->hide();
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_hbar->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_hbar);
    setFocusProxy(m_view);

    // The footer sits between the cells and the scroll bar, so the bar is the grid's own.
    QScrollBar *inner = m_view->horizontalScrollBar();
    // m_hbar copies the inner bar's range and steps, and shows only when there is something to
    // scroll (max > min).
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        m_hbar->setRange(min, max);
        m_hbar->setPageStep(inner->pageStep());
        m_hbar->setSingleStep(inner->singleStep());
        m_hbar->setVisible(max > min);
    });
    // The two-way link does not loop, because setValue() emits valueChanged only when the value
    // really changes.
    connect(inner, &QScrollBar::valueChanged, m_hbar, &QScrollBar::setValue);
    connect(m_hbar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    // The footer is repainted on scroll and on column moves so its cells stay under their columns.
    connect(inner, &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    QHeaderView *header = m_view->horizontalHeader();
    // A user resize is kept as the column's width, but not while the grid applies widths itself
    // (m_syncing), not for a hidden column and not for a size of 0, which would erase the width.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (GridColumn *column = Columns(logical); column && !m_syncing && column->Visible() && size > 0)
            column->m_width = size;
        m_footer->update();
    });
    connect(header, &QHeaderView::sectionMoved, m_footer, qOverload<>(&QWidget::update));
    // Focus is watched application-wide so focusChanged() can tell when it leaves the grid.
    connect(qApp, &QApplication::focusChanged, this, &DBGrid::focusChanged);
}

DBGrid::~DBGrid()
{
    // Source signals and the application focus signal are cut first, so neither can reach a grid
    // being torn down.
    disconnectSource();
    disconnect(qApp, nullptr, this, nullptr);
    // The view and the footer read the columns while they go, so they go first.
    delete m_view;
    m_view = nullptr;
    delete m_footer;
    m_footer = nullptr;
}

DBGrid *DBGrid::fromWidget(QWidget *widget)
{
    // Returns the nearest DBGrid among the widget and its ancestors, or nullptr when there is
    // none.
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *grid = qobject_cast<DBGrid *>(w))
            return grid;
    return nullptr;
}

// --- data ------------------------------------------------------------------------------

DataSource *DBGrid::dataSource() const
{
    return m_source;
}

Dataset *DBGrid::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void DBGrid::setDataSource(DataSource *source)
{
    // Setting the same source again leaves everything as it is; a new one closes the editor, which
    // belongs to the old dataset's row, and binds the columns to the new fields.
    if (source == m_source)
        return;
    discardEditor();
    disconnectSource();
    m_source = source;
    connectSource();
    rebuildColumns();
}

void DBGrid::connectSource()
{
    if (!m_source)
        return;
    // The connections are kept so that only these are dropped on a source change; once the source
    // is destroyed they are dead, so the list is just cleared and the columns rebound.
    m_sourceConnections << connect(m_source, &DataSource::stateChanged, this, &DBGrid::onState)
                        << connect(m_source, &DataSource::layoutChanged, this, &DBGrid::onLayout)
                        << connect(m_source, &DataSource::dataChanged, this, &DBGrid::onData)
                        << connect(m_source, &QObject::destroyed, this, [this] {
                               m_sourceConnections.clear();
                               rebuildColumns();
                           });
}

void DBGrid::disconnectSource()
{
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
}

void DBGrid::onState()
{
    const Dataset *ds = DataSet();
    // An editor left open after a post or cancel would write into a record no longer being edited,
    // so it closes when the dataset leaves Edit and Insert.
    if (isEditing() && (!ds || (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert)))
        discardEditor();
    m_model->refreshRow(currentRow());
    m_model->refreshHeader();
    // The indicator column is repainted for the new state, and the footers are recomputed because
    // a post or cancel can change the values they add up.
    m_view->verticalHeader()->viewport()->update();
    updateFooters();
}

void DBGrid::onLayout()
{
    // Rows are matched to the dataset's count before the geometry and current cell that depend on
    // them.
    m_model->syncRows();
    // Widths not set follow the fields, which may have just been defined.
    applyColumnGeometry();
    updateHeader();
    syncCurrent();
    updateFooters();
}

void DBGrid::onData(Field *field)
{
    const int row = currentRow();
    // A single field changed in the current record: only that row and the footers need redrawing.
    if (field) {
        m_model->refreshRow(row);
        updateFooters();
        return;
    }
    // A move, or the current record read again, changes only the rows it leaves and reaches.
    m_model->refreshRow(m_shownRow);
    if (row != m_shownRow)
        m_model->refreshRow(row);
    syncCurrent();
}

int DBGrid::currentRow() const
{
    const Dataset *ds = DataSet();
    // -1 when there is no dataset or it is closed; callers take it as no current row.
    return ds && ds->Active() ? ds->currentRow() : -1;
}

void DBGrid::syncCurrent()
{
    const int row = currentRow();
    // An editor open on another row belongs to the record just left, so it is closed without
    // writing.
    if (isEditing() && m_delegate->editorIndex().row() != row)
        discardEditor();
    // A selected column lost by a column change falls back to the first visible column.
    if (m_selectedIndex < 0 || m_selectedIndex >= ColumnCount())
        m_selectedIndex = firstVisibleFrom(0);
    const QModelIndex index = row >= 0 && row < m_model->rowCount() && m_selectedIndex >= 0 ? m_model->index(row, m_selectedIndex)
                                                                                            : QModelIndex();
    m_shownRow = row;
    // m_syncing marks the current-index change as the grid's own, not the user's.
    m_syncing = true;
    if (m_view->selectionModel()->currentIndex() != index)
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_syncing = false;
    if (index.isValid())
        scheduleScroll();
    m_view->verticalHeader()->viewport()->update();
}

void DBGrid::scheduleScroll()
{
    // Bringing the row into view lays the items out: once per event-loop turn, however
    // many moves an export or a printout makes, and not at all while the grid is hidden
    // (showing it brings the current row into view).
    m_scrollPending = true;
    // m_scrollPending stays set while the grid is hidden, so showEvent() schedules the scroll when
    // it appears.
    if (m_scrollQueued || !isVisible())
        return;
    m_scrollQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_scrollQueued = false;
            scrollToCurrent();
        },
        Qt::QueuedConnection);
}

void DBGrid::scrollToCurrent()
{
    // A grid hidden between queueing and running keeps the request pending for its next show.
    if (!m_scrollPending || !isVisible())
        return;
    m_scrollPending = false;
    if (const QModelIndex index = m_view->currentIndex(); index.isValid())
        m_view->scrollTo(index);
}

void DBGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Layout and scrolling put off while hidden are done now.
    if (m_headerPending)
        updateHeader();
    if (m_scrollPending)
        scheduleScroll();
}

int DBGrid::moveToRow(int row)
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active())
        return -1;
    // Returns the row reached, or -1 when there is no open dataset, the post is refused or an
    // exception is raised. Staying on the row being edited keeps the edit open; moving posts it
    // first through CheckBrowseMode().
    int target = row;
    bool refused = false;
    const bool done = guarded([&] {
        const DatasetState state = ds->State();
        if (state == DatasetState::Edit || state == DatasetState::Insert) {
            if (target == ds->currentRow())
                return;
            const int insertAt = ds->currentRow();
            const int before = ds->rowCount();
            if (!ds->CheckBrowseMode()) {
                reportDatasetError();
                refused = true;
                return;
            }
            // A cancelled empty insert took its row away: rows below moved up by one.
            if (state == DatasetState::Insert && ds->rowCount() < before && target > insertAt)
                --target;
        }
        if (target != ds->currentRow())
            ds->setRecNo(target + 1);
    });
    if (!done || refused)
        return -1;
    return ds->currentRow();
}

// --- columns ---------------------------------------------------------------------------

GridColumn *DBGrid::addColumn(const QString &fieldName)
{
    // Appending is inserting at the end.
    return insertColumn(ColumnCount(), fieldName);
}

GridColumn *DBGrid::insertColumn(int index, const QString &fieldName)
{
    // An index out of range goes to the nearest end: -3 becomes 0, 99 becomes the column count.
    index = std::clamp(index, 0, ColumnCount());
    discardEditor();
    auto column = std::make_unique<GridColumn>(this, fieldName);
    GridColumn *out = column.get();
    m_columns.insert(m_columns.begin() + index, std::move(column));
    // The selected column moves right with the insert, so the same column stays selected.
    if (m_selectedIndex >= index)
        ++m_selectedIndex;
    rebuildColumns();
    return out;
}

void DBGrid::removeColumn(int index)
{
    if (index < 0 || index >= ColumnCount())
        return;
    discardEditor();
    m_columns.erase(m_columns.begin() + index);
    // A column left of the selected one shifts it down; removing the selected last column also
    // moves it down, so with 3 columns and column 2 selected, removing 2 selects 1.
    if (m_selectedIndex > index || m_selectedIndex >= ColumnCount())
        --m_selectedIndex;
    rebuildColumns();
}

void DBGrid::clearColumns()
{
    discardEditor();
    m_columns.clear();
    m_selectedIndex = -1;
    rebuildColumns();
}

GridColumn *DBGrid::Columns(int index) const
{
    // nullptr outside the column range.
    return index >= 0 && index < ColumnCount() ? m_columns[std::size_t(index)].get() : nullptr;
}

int DBGrid::indexOf(const GridColumn *column) const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (m_columns[std::size_t(i)].get() == column)
            return i;
    return -1;
}

GridColumn *DBGrid::ColumnByFieldName(const QString &fieldName) const
{
    // Field names are plain identifiers: a name of another length is another name, and
    // an export asks for columns once per row.
    for (int i = ColumnCount() - 1; i >= 0; --i) {
        // The search runs from the last column, so with two columns on one field the later one is
        // found.
        const QString name = m_columns[std::size_t(i)]->FieldName();
        if (name.size() == fieldName.size() && name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return m_columns[std::size_t(i)].get();
    }
    return nullptr;
}

bool DBGrid::checkBindings(QString *error) const
{
    // Stops at the first column with no field; `error` may be null when only the answer is wanted.
    const Dataset *ds = DataSet();
    for (const auto &column : m_columns) {
        if (column->field())
            continue;
        if (error)
            *error = QStringLiteral("Campo \"%1\" no existe en DataSet \"%2\" (grilla \"%3\")")
                         .arg(column->FieldName(), ds ? ds->displayName() : QString(), objectName());
        return false;
    }
    return true;
}

void DBGrid::columnChanged(GridColumn *, bool geometry)
{
    // `geometry` asks for header layout as well as a repaint.
    if (geometry) {
        applyColumnGeometry();
        updateHeader();
    }
    m_model->refreshAll();
    m_view->viewport()->update();
    updateFooters();
}

void DBGrid::rebuildColumns()
{
    // Resetting the model resizes sections; m_syncing keeps those sizes from overwriting the
    // columns' widths.
    m_syncing = true;
    m_model->resetColumns();
    m_syncing = false;
    applyColumnGeometry();
    updateHeader();
    syncCurrent();
    updateFooters();
}

void DBGrid::applyColumnGeometry()
{
    QHeaderView *header = m_view->horizontalHeader();
    // The earlier flag is restored, not cleared, so a call made while the grid is already syncing
    // keeps it set.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // The header may have fewer sections than there are columns, so the loop stops at the shorter.
    for (int i = 0; i < ColumnCount() && i < header->count(); ++i) {
        const GridColumn *column = m_columns[std::size_t(i)].get();
        m_view->setColumnHidden(i, !column->Visible());
        if (column->Visible())
            header->resizeSection(i, column->Width());
    }
    m_syncing = wasSyncing;
    // A selected column just hidden hands the selection to the nearest visible column.
    if (GridColumn *selected = SelectedColumn(); selected && !selected->Visible())
        setSelectedIndex(m_selectedIndex);
}

void DBGrid::updateHeader()
{
    // A grid on a page not shown is laid out once, when shown: an export walking a master
    // reloads its details once per row.
    if (!isVisible() && window()->isVisible()) {
        m_headerPending = true;
        return;
    }
    m_headerPending = false;
    m_view->horizontalHeader()->updateGeometry();
    m_view->relayout();
    m_view->horizontalHeader()->viewport()->update();
}

int DBGrid::firstVisibleFrom(int index) const
{
    // Looks right from `index`, then left. Visible flags [no, yes, no] from index 2 give 1; with
    // no visible column, 0 is returned if there are columns, -1 if there are none.
    for (int i = std::max(index, 0); i < ColumnCount(); ++i)
        if (m_columns[std::size_t(i)]->Visible())
            return i;
    for (int i = std::min(index, ColumnCount()) - 1; i >= 0; --i)
        if (m_columns[std::size_t(i)]->Visible())
            return i;
    return ColumnCount() > 0 ? 0 : -1;
}

// --- current column --------------------------------------------------------------------

void DBGrid::setSelectedIndex(int index)
{
    // The clamped index is moved to the nearest visible column; with no current row it is only
    // stored.
    const int target = firstVisibleFrom(std::clamp(index, 0, std::max(ColumnCount() - 1, 0)));
    if (target < 0)
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_model->rowCount()) {
        m_selectedIndex = target;
        return;
    }
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, target), QItemSelectionModel::NoUpdate);
    // The index is stored only if the view took it, since the selection model may keep another
    // column.
    if (m_view->currentIndex().column() == target)
        m_selectedIndex = target;
}

void DBGrid::currentCellChanged(const QModelIndex &current)
{
    // An invalid index keeps the last column, so the column survives a moment with no row.
    if (current.isValid()) {
        m_selectedIndex = current.column();
        scheduleScroll();
    }
    m_view->verticalHeader()->viewport()->update();
}

// --- behaviour -------------------------------------------------------------------------

void DBGrid::setOptions(Options options)
{
    m_options = options;
    // The Indicator option is the vertical header; turning off Editing closes any open editor.
    m_view->verticalHeader()->setVisible(options & Indicator);
    if (!(options & Editing))
        discardEditor();
    m_model->refreshAll();
}

void DBGrid::setAllowedOperations(AllowedOperations operations)
{
    m_allowed = operations;
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Going read-only closes the editor, dropping its unwritten text.
    if (readOnly)
        discardEditor();
    m_model->refreshAll();
}

bool DBGrid::canEditCell(int row, int column) const
{
    const GridColumn *col = Columns(column);
    const Dataset *ds = DataSet();
    // Every condition must hold: grid, column, field and dataset must all allow writing.
    if (!col || !ds || !ds->Active() || m_readOnly || !(m_options & Editing) || !col->canWrite() || !ds->CanModify())
        return false;
    const bool insertRow = ds->State() == DatasetState::Insert && row == ds->currentRow();
    // The row being inserted is editable even without AllowUpdate, and an empty dataset is
    // editable with AllowAppend.
    return insertRow || (m_allowed & AllowUpdate) || (ds->IsEmpty() && (m_allowed & AllowAppend));
}

// --- look ------------------------------------------------------------------------------

void DBGrid::setHint(const QString &hint)
{
    m_hint = hint;
    setToolTip(hint);
    m_view->setToolTip(hint);
    m_view->horizontalHeader()->setToolTip(hint);
}

QColor DBGrid::Color() const
{
    // The colours live in the view's palette, Base for the cells and Text for their font.
    return m_view->palette().color(QPalette::Base);
}

void DBGrid::setColor(const QColor &color)
{
    QPalette p = m_view->palette();
    p.setColor(QPalette::Base, color);
    m_view->setPalette(p);
}

QColor DBGrid::FontColor() const
{
    return m_view->palette().color(QPalette::Text);
}

void DBGrid::setFontColor(const QColor &color)
{
    QPalette p = m_view->palette();
    p.setColor(QPalette::Text, color);
    m_view->setPalette(p);
}

// --- footer ----------------------------------------------------------------------------

void DBGrid::setFooterRowCount(int rows)
{
    // Negative counts become 0, and 0 hides the footer.
    m_footerRows = std::max(rows, 0);
    m_footer->setVisible(m_footerRows > 0);
    m_footer->updateGeometry();
    updateFooters();
}

void DBGrid::setSumListActive(bool active)
{
    m_sumListActive = active;
    updateFooters();
}

void DBGrid::updateFooters()
{
    // One list per column, one value per footer row; values stay null where a footer has no type,
    // the sum list is off or the field is not found.
    m_footerValues.clear();
    if (m_footerRows == 0)
        return;
    const Dataset *ds = DataSet();
    for (int c = 0; c < ColumnCount(); ++c) {
        const GridColumn *column = m_columns[std::size_t(c)].get();
        QList<QVariant> values;
        for (int r = 0; r < m_footerRows; ++r) {
            const GridFooter footer = column->footerAt(r);
            QVariant value;
            switch (footer.valueType) {
            case GridFooter::ValueType::None:
                break;
            case GridFooter::ValueType::StaticText:
                value = footer.value;
                break;
            case GridFooter::ValueType::Sum:
            case GridFooter::ValueType::Avg:
            case GridFooter::ValueType::Count: {
                if (!m_sumListActive || !ds || !ds->Active())
                    break;
                if (footer.valueType == GridFooter::ValueType::Count) {
                    // Count counts all rows, nulls included.
                    value = qlonglong(ds->rowCount());
                    break;
                }
                // An empty footer field name means the column's own field.
                const Field *f = ds->FindField(footer.fieldName.isEmpty() ? column->FieldName() : footer.fieldName);
                if (!f)
                    break;
                double sum = 0;
                int n = 0;
                for (int row = 0; row < ds->rowCount(); ++row) {
                    const QVariant v = ds->valueAt(row, f);
                    // Nulls are skipped: 10, null and 20 give a sum of 30 and an average of 15.
                    // With no value, Sum shows 0 and Avg stays null.
                    if (v.isNull())
                        continue;
                    sum += v.toDouble();
                    ++n;
                }
                if (footer.valueType == GridFooter::ValueType::Sum)
                    value = sum;
                else if (n > 0)
                    value = sum / n;
                break;
            }
            }
            values.append(value);
        }
        m_footerValues.append(values);
    }
    m_footer->update();
}

QVariant DBGrid::FooterValue(int column, int row) const
{
    // Out-of-range positions give a null value.
    return m_footerValues.value(column).value(row);
}

QString DBGrid::FooterText(int column, int row) const
{
    const QVariant value = FooterValue(column, row);
    // Sums and averages are doubles and go through ChileanText; other values are shown as their
    // string.
    if (value.typeId() == QMetaType::Double)
        return ChileanText::fromDouble(value.toDouble());
    return value.toString();
}

// --- editing ---------------------------------------------------------------------------

QTableView *DBGrid::view() const
{
    return m_view;
}

bool DBGrid::isEditing() const
{
    // m_view is checked because the destructor sets it to null.
    return m_view && m_delegate && m_delegate->editor();
}

bool DBGrid::commitEditor()
{
    return m_delegate->commit();
}

void DBGrid::discardEditor()
{
    if (m_delegate)
        m_delegate->close();
}

bool DBGrid::startEdit()
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active())
        return false;
    // A record already in Edit or Insert needs nothing more.
    if (ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert)
        return true;
    // Without AllowUpdate only an empty dataset may enter Edit.
    if (!(m_allowed & AllowUpdate) && !ds->IsEmpty())
        return false;
    guarded([ds] { ds->Edit(); });
    // The answer is read from the state, since Edit() may raise and leave the record in Browse.
    return ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert;
}

bool DBGrid::writeCell(int column, const QString &text, const QVariant &value)
{
    GridColumn *col = Columns(column);
    // Returns true when the field or the column's handler took the value; false when there is no
    // field, no edit, or the value was refused.
    Field *field = col ? col->field() : nullptr;
    if (!field || !startEdit())
        return false;
    // A text over its column's size is refused whole, before any handler sees it.
    if (const int limit = field->MaxChars(); limit > 0 && value.typeId() == QMetaType::QString && value.toString().size() > limit) {
        reportError(QStringLiteral("El campo \"%1\" %2.").arg(labelOf(field), Field::tooLongMessage(limit, value.toString().size())));
        return false;
    }
    bool written = false;
    guarded([&] {
        QString t = text;
        QVariant v = value;
        bool handled = false;
        // OnUpdateData may change the text or value, or mark the write as handled and do it
        // itself.
        if (col->OnUpdateData)
            col->OnUpdateData(col, t, v, handled);
        if (handled) {
            written = true;
            return;
        }
        // A string goes through setAsString() so the field parses it; other values are set as they
        // are.
        written = v.typeId() == QMetaType::QString ? field->setAsString(v.toString()) : field->setValue(v);
        if (!written)
            reportError(QStringLiteral("El valor \"%1\" no es válido para el campo \"%2\".").arg(t, labelOf(field)));
    });
    return written;
}

void DBGrid::clickEditButton()
{
    GridColumn *column = SelectedColumn();
    // Only an ellipsis button on a current row does anything.
    if (!column || column->buttonStyle() != GridColumn::ButtonStyle::Ellipsis || currentRow() < 0)
        return;
    // Text the editor cannot write stops the click, so the handler never sees a half-written row.
    if (!commitEditor())
        return;
    discardEditor();
    guarded([column] {
        bool handled = false;
        if (column->OnEditButtonClick)
            column->OnEditButtonClick(column, handled);
    });
    // The handler may open a dialog, so focus comes back to the view after it.
    takeFocusBack();
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::takeFocusBack()
{
    DevolverFoco(m_view);
}

void DBGrid::focusFirstEditableCell()
{
    const int row = currentRow();
    for (int c = 0; c < ColumnCount(); ++c) {
        // firstVisibleFrom(c) == c means column c is visible; if no visible column is editable the
        // selection stays where it was.
        if (firstVisibleFrom(c) == c && canEditCell(row, c)) {
            setSelectedIndex(c);
            break;
        }
    }
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::appendRow()
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active() || m_readOnly || !(m_options & Editing) || !(m_allowed & AllowAppend) || !ds->CanModify())
        return;
    // A refused editor keeps the user on the row instead of adding one.
    if (!commitEditor())
        return;
    discardEditor();
    // A new row nobody typed into is not followed by another one.
    if (ds->State() == DatasetState::Insert && !ds->Modified())
        return;
    guarded([this, ds] {
        if (!ds->Append())
            reportDatasetError();
    });
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::insertRow()
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active() || m_readOnly || !(m_options & Editing) || !(m_allowed & AllowInsert) || !ds->CanModify())
        return;
    if (!commitEditor())
        return;
    discardEditor();
    guarded([this, ds] {
        if (!ds->Insert())
            reportDatasetError();
    });
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::deleteRow()
{
    Dataset *ds = DataSet();
    if (!ds || !ds->Active() || m_readOnly || !(m_options & Editing) || !(m_allowed & AllowDelete) || !ds->CanModify())
        return;
    // An empty dataset has a row to delete only while inserting.
    if (ds->IsEmpty() && ds->State() != DatasetState::Insert)
        return;
    // The row goes away, so the editor's text is dropped rather than written.
    discardEditor();
    guarded([this, ds] {
        if (!ds->Delete())
            reportDatasetError();
    });
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::cancelRow()
{
    // Closing the editor first drops its text before the record is reverted.
    discardEditor();
    Dataset *ds = DataSet();
    if (ds && (ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert))
        guarded([ds] { ds->Cancel(); });
    m_view->openEditorIfAlwaysShown();
}

void DBGrid::enterPressed()
{
    // OnKeyPress sees Enter as '\r' only after the editor's text was written.
    if (!commitEditor())
        return;
    discardEditor();
    if (OnKeyPress)
        guarded([this] {
            QChar key(QLatin1Char('\r'));
            OnKeyPress(this, key);
        });
    m_view->openEditorIfAlwaysShown();
}

bool DBGrid::filterTyped(QString &text)
{
    // Each character is passed to OnKeyPress, which may change it or set it null to drop it; a
    // character whose handler raises is dropped. With a handler nulling digits, "a1b" becomes
    // "ab", and false means nothing is left to type.
    if (!OnKeyPress)
        return true;
    QString out;
    for (QChar c : std::as_const(text)) {
        QChar key = c;
        if (!guarded([this, &key] { OnKeyPress(this, key); }))
            continue;
        if (!key.isNull())
            out.append(key);
    }
    text = out;
    return !text.isEmpty();
}

void DBGrid::keyReleased(int key, Qt::KeyboardModifiers modifiers)
{
    if (OnKeyUp)
        guarded([&] { OnKeyUp(this, key, modifiers); });
}

// --- errors and focus ------------------------------------------------------------------

bool DBGrid::guarded(const std::function<void()> &operation)
{
    // EAbort is a silent stop; DatasetError and std::exception are reported; any other exception
    // goes on to the caller. False on any exception.
    try {
        operation();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const DatasetError &e) {
        reportError(e.message());
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void DBGrid::reportDatasetError()
{
    const Dataset *ds = DataSet();
    // Nothing is reported when the dataset holds no valid error.
    if (ds && ds->lastError().isValid())
        reportError(ds->lastError().text());
}

void DBGrid::reportError(const QString &message)
{
    // OnError replaces the tooltip; an exception from it is swallowed so reporting never throws.
    if (OnError) {
        try {
            OnError(this, message);
        } catch (...) {
            // An error handler that fails has nothing left to report to.
        }
        return;
    }
    // The tooltip appears under the current cell's lower left corner.
    QToolTip::showText(m_view->viewport()->mapToGlobal(m_view->visualRect(m_view->currentIndex()).bottomLeft()), message, m_view);
}

bool DBGrid::contains(const QWidget *widget) const
{
    // True for the grid itself and for any widget inside it.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void DBGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_view is null once the destructor has begun.
    if (event->type() != QEvent::FontChange || !m_view)
        return;
    // Rows, footer and header are sized again for the new font.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_footer->updateGeometry();
    applyColumnGeometry();
    updateHeader();
}

void DBGrid::focusChanged(QWidget *old, QWidget *now)
{
    // Focus going to another window (a dialog) is not leaving the grid.
    if (!old || !now || !contains(old) || contains(now) || now->window() != window())
        return;
    m_view->viewport()->update();
    // A row appended (or inserted) and left untouched is no row: it goes before the exit
    // handler would post it. Typed text, also text still in a refused editor, keeps it.
    Dataset *ds = DataSet();
    if ((m_options & CancelOnExit) && ds && ds->Active() && ds->State() == DatasetState::Insert && !ds->Modified()
        && !(m_delegate && m_delegate->modified()))
        guarded([ds] { ds->Cancel(); });
    // A refused exit (its post failed a check) keeps the user in the grid to correct it.
    if (OnExit && !guarded([this] { OnExit(this); }))
        QTimer::singleShot(0, m_view, [this] { m_view->setFocus(Qt::OtherFocusReason); });
}
