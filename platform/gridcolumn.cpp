/*
 * Binds a grid column to a field of the grid's dataset by name and works out what the column shows
 * and whether it may be written. The field is found by name on every call rather than kept, so a
 * column stays bound across a reopened or replaced dataset. Every setter that changes something
 * reports through changed(), whose flag says whether the grid's layout may change. An unset title,
 * width or alignment falls back to a value taken from the field. Cell text passes through the key
 * and pick lists before the field's own formatting.
 */
#include "gridcolumn.h"

#include "dataset.h"
#include "dbgrid.h"
#include "field.h"

#include <QFontMetrics>

GridColumn::GridColumn(DBGrid *grid, const QString &fieldName)
    : m_grid(grid)
    , m_fieldName(fieldName)
{
}

int GridColumn::Index() const
{
    return m_grid->indexOf(this);
}

void GridColumn::changed(bool geometry)
{
    // The flag is true for changes that can alter layout (field name, title, width, visibility)
    // and false for those that only alter cell content or behaviour.
    m_grid->columnChanged(this, geometry);
}

void GridColumn::setFieldName(const QString &name)
{
    m_fieldName = name;
    changed(true);
}

Field *GridColumn::field() const
{
    const Dataset *ds = m_grid->DataSet();
    // Looked up on each call, so the result is null while the grid has no dataset or the name
    // matches no field.
    return ds ? ds->FindField(m_fieldName) : nullptr;
}

bool GridColumn::isLookup() const
{
    const Field *f = field();
    return f && f->Kind() == FieldKind::Lookup;
}

void GridColumn::setTitle(const QString &title)
{
    m_title = title;
    changed(true);
}

QString GridColumn::TitleCaption() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (const Field *f = field())
        return f->DisplayLabel();
    return m_fieldName;
}

QStringList GridColumn::TitlePieces() const
{
    // Splitting an empty caption still yields one empty part, so the list is never empty and
    // Width() can take last().
    QStringList pieces = TitleCaption().split(QLatin1Char('|'));
    for (QString &p : pieces)
        p = p.trimmed();
    return pieces;
}

int GridColumn::Width() const
{
    // -1 is the unset default; any width set explicitly, even 0, wins.
    if (m_width >= 0)
        return m_width;
    const QFontMetrics fm(m_grid->font());
    int chars = 10;
    if (const Field *f = field()) {
        switch (f->DataType()) {
        case FieldType::Text:
            // A VARCHAR(50) column counts as 30 characters and a VARCHAR(2) as 4.
            chars = std::clamp(f->Size(), 4, 30);
            break;
        case FieldType::Memo:
            chars = 24;
            break;
        case FieldType::Boolean:
            chars = 4;
            break;
        default:
            chars = 10;
            break;
        }
    }
    int width = chars * fm.averageCharWidth() + 8;
    // Only the last title piece is measured, because the pieces before it are group headers shared
    // with neighbouring columns.
    for (const QString &line : TitlePieces().last().split(QLatin1Char('\n')))
        width = std::max(width, fm.horizontalAdvance(line) + 10);
    return width;
}

void GridColumn::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    changed(true);
}

Qt::Alignment GridColumn::Alignment() const
{
    if (m_alignment)
        return m_alignment;
    const Field *f = field();
    // A coded column shows descriptions rather than numbers, so it stays left-aligned even when
    // its field is numeric.
    return f && f->isNumeric() && m_keyList.isEmpty() ? Qt::AlignRight : Qt::AlignLeft;
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    // Vertical bits are dropped; the line editor adds its own vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    changed(false);
}

void GridColumn::setReadOnly(bool readOnly)
{
    // Forms set it again on every row the consultant moves to.
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    changed(false);
}

void GridColumn::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    changed(true);
}

void GridColumn::setKeyList(const QStringList &keys)
{
    m_keyList = keys;
    changed(false);
}

void GridColumn::setPickList(const QStringList &items)
{
    m_pickList = items;
    changed(false);
}

void GridColumn::setButtonStyle(ButtonStyle style)
{
    m_buttonStyle = style;
    changed(false);
}

GridFooter &GridColumn::Footer(int row)
{
    // Footer(2) on a column with no footers creates three empty ones and returns the last.
    while (m_footers.size() <= row)
        m_footers.append(GridFooter());
    return m_footers[row];
}

GridFooter GridColumn::footerAt(int row) const
{
    // Unlike Footer(), this never creates a footer; a row out of range gives a default GridFooter.
    return m_footers.value(row);
}

bool GridColumn::descriptionOf(const QString &code, QString &description) const
{
    const qsizetype i = m_keyList.indexOf(code);
    // A code whose position lies beyond the end of the pick list counts as not found, so lists of
    // unequal length never index past the descriptions.
    if (i < 0 || i >= m_pickList.size())
        return false;
    description = m_pickList.at(i);
    return true;
}

QString GridColumn::displayTextOf(const QVariant &value) const
{
    const Field *f = field();
    if (!f)
        return QString();
    // NULL is never looked up; other values are compared in their AsString form, so an integer 12
    // matches the key "12".
    if (!m_keyList.isEmpty() && !value.isNull()) {
        QString description;
        if (descriptionOf(f->textOf(value), description))
            return description;
    }
    return f->displayTextOf(value);
}

QString GridColumn::DisplayTextAt(int row) const
{
    const Field *f = field();
    return f ? displayTextOf(f->DataSet()->valueAt(row, f)) : QString();
}

QString GridColumn::DisplayText() const
{
    const Field *f = field();
    return f ? displayTextOf(f->Value()) : QString();
}

bool GridColumn::canWrite() const
{
    const Field *f = field();
    if (!f || m_readOnly || !m_visible || f->ReadOnly())
        return false;
    switch (f->Kind()) {
    case FieldKind::Calculated:
        return false;
    case FieldKind::Lookup: {
        const Dataset *ds = f->DataSet();
        // Writing a lookup field writes its key fields, so every named key field must exist and be
        // writable; with no key fields listed the loop passes and the lookup counts as writable.
        for (const QString &name : f->KeyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const Field *key = ds->FindField(name.trimmed());
            if (!key || key->ReadOnly())
                return false;
        }
        return true;
    }
    case FieldKind::Data:
        return f->DataType() != FieldType::AutoInc;
    }
    return false;
}
