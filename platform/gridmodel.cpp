/*
 * Serves a DBGrid's cells to its table view: the row count is kept in m_rows, while the column
 * count, texts, titles and flags are asked of the grid and its columns on every call. syncRows and
 * resetColumns bring m_rows in step with the grid's dataset, and m_rows only changes between the
 * matching begin and end notifications. The refresh methods only emit change signals, so the view
 * asks for the cells again and repaints them.
 */
#include "gridmodel.h"

#include "dataset.h"
#include "dbgrid.h"
#include "field.h"

#include <QBrush>

namespace {

// Text of cells that cannot be written, and of replicas.
const QColor readOnlyText(112, 112, 112);

} // namespace

GridModel::GridModel(DBGrid *grid)
    : QAbstractTableModel(grid)
    , m_grid(grid)
{
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children, and rows come from m_rows rather than from the
    // dataset.
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->ColumnCount();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    const GridColumn *column = m_grid->Columns(index.column());
    // A row the dataset no longer has, before syncRows has run, gets an empty value.
    if (!column || index.row() < 0 || index.row() >= m_rows)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return column->DisplayTextAt(index.row());
    case Qt::TextAlignmentRole:
        // The column's horizontal alignment, always vertically centred.
        return QVariant::fromValue(Qt::Alignment(column->Alignment() | Qt::AlignVCenter));
    case Qt::ForegroundRole:
        if (m_grid->ReadOnly() || !column->canWrite())
            return QBrush(readOnlyText);
        return QVariant();
    case Qt::ToolTipRole:
        // The tooltip is either the cell's own text or the grid's hint; an empty hint gives no
        // tooltip.
        if (column->TextAsToolTip())
            return column->DisplayTextAt(index.row());
        return m_grid->Hint().isEmpty() ? QVariant() : QVariant(m_grid->Hint());
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const GridColumn *column = m_grid->Columns(section))
            return column->TitleCaption();
    }
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_grid->canEditCell(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

void GridModel::syncRows()
{
    const Dataset *ds = m_grid->DataSet();
    const int rows = ds && ds->Active() ? ds->rowCount() : 0;
    // With m_rows 3 and a dataset of 5, rows 3 to 4 are inserted; with a dataset of 1, rows 1 to 2
    // are removed; equal counts change no structure.
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    // The rows that stay may hold new values too, so every cell is repainted.
    refreshAll();
}

void GridModel::refreshAll()
{
    if (m_rows > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
    refreshHeader();
}

void GridModel::refreshRow(int row)
{
    if (row >= 0 && row < m_rows && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::refreshHeader()
{
    // Only the row headers are signalled; column titles are not.
    if (m_rows > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, m_rows - 1);
}

void GridModel::resetColumns()
{
    // A reset makes the view ask again for the column count and every cell.
    beginResetModel();
    const Dataset *ds = m_grid->DataSet();
    m_rows = ds && ds->Active() ? ds->rowCount() : 0;
    endResetModel();
}
