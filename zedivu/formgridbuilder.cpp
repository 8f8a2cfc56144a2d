/*
 * Builds a DBGrid for a form control from its grid description and sizes it from the described
 * table's columns and titles. build takes the description's columns, or defaults drawn from the
 * table, and resolves each title. It works out each column's pixel width from a character estimate
 * and the measured title. widenUnderGroups then widens runs of columns that sit under a shared
 * group title before the widths are applied. Titles use '|' to separate group levels from the
 * column's own title and '\n' for extra lines, and every helper splits them that way.
 * bindingErrors checks the built grids once their datasets are open.
 */
#include "formgridbuilder.h"

#include "dataset.h"
#include "datasource.h"
#include "dbgrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace {

// The columns a grid shows when its description lists none: every column of the table
// but the auto-increment key, a lookup field standing in for its key column.
QList<GridColumnDescription> defaultColumns(const TableDescription *table)
{
    QList<GridColumnDescription> out;
    if (!table)
        return out;
    // Keyed by the lowercased key field of each lookup that has a single key field, so a data
    // column matching it case-insensitively is shown through its lookup. Lookups on composite keys
    // (with ';') are left out, and their key columns show as themselves.
    QHash<QString, QString> lookupOfKey;
    for (const ColumnDescription &c : table->columns)
        if (c.kind == ColumnDescription::Kind::Lookup && !c.keyFields.contains(QLatin1Char(';')))
            lookupOfKey.insert(c.keyFields.toLower(), c.name);
    for (const ColumnDescription &c : table->columns) {
        // Lookup columns are never added directly; they only replace their key column below,
        // keeping that key's position in the column order.
        if (c.type == FieldType::AutoInc || c.kind == ColumnDescription::Kind::Lookup)
            continue;
        GridColumnDescription g;
        g.field = lookupOfKey.value(c.name.toLower(), c.name);
        out << g;
    }
    return out;
}

// Header rows a title needs: one per group level (each '|') plus the most lines any piece has.
// "Especie 1 | Densidad\nkg" has pieces of 1 and 2 lines and one '|', giving 2 + 1 = 3.
int titleLines(const QString &title)
{
    int most = 1;
    for (const QString &piece : title.split(QLatin1Char('|')))
        most = std::max<int>(most, int(piece.trimmed().count(QLatin1Char('\n'))) + 1);
    return most + int(title.count(QLatin1Char('|')));
}

// Characters a column needs: its values' usual width or its widest title line.
int columnChars(const TableDescription *table, const FormDescription *form, const QString &field, const QString &title)
{
    // Ten characters when the field is not a column of the table, or when no table is given.
    int chars = 10;
    const ColumnDescription *c = table ? table->column(field) : nullptr;
    // A lookup column is sized by the column it displays, the result field in its lookup table.
    // When that table is found but lacks the field, c becomes null and the 10 stays.
    if (c && c->kind == ColumnDescription::Kind::Lookup && form)
        if (const TableDescription *lt = form->table(c->lookupTable))
            c = lt->column(c->resultField);
    if (c) {
        switch (c->type) {
        // Text takes its declared size kept within 4..30: size 50 gives 30, and size 2 gives 4.
        case FieldType::Text: chars = std::clamp(c->size, 4, 30); break;
        case FieldType::Memo: chars = 24; break;
        case FieldType::DateTime: chars = 11; break;
        case FieldType::Boolean: chars = 4; break;
        default: chars = 9; break;
        }
    }
    // Only the last '|' piece is the column's own title; group pieces are handled by
    // widenUnderGroups.
    for (const QString &piece : title.split(QLatin1Char('|')).last().split(QLatin1Char('\n')))
        chars = std::max<int>(chars, int(piece.trimmed().size()));
    return chars;
}

// The group parts of a title ("Especie 1 | Densidad": "Especie 1"), trimmed.
QStringList groupsOf(const QString &title)
{
    QStringList pieces = title.split(QLatin1Char('|'));
    // split always yields at least one piece, so dropping the column's own title is safe, and a
    // title without '|' gives an empty list.
    pieces.removeLast();
    for (QString &p : pieces)
        p = p.trimmed();
    return pieces;
}

// A group title heads the adjacent shown columns that share it (as the grid's header draws
// it); where its widest line needs more than their widths, they share the difference.
void widenUnderGroups(const QList<GridColumnDescription> &columns, const QStringList &titles, const QFontMetrics &fm,
                      QList<int> &widths)
{
    // Indices of visible columns. Runs are formed over these only, so a hidden column between two
    // columns of a group does not split the group.
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (!columns.at(i).hidden)
            shown << i;
    qsizetype levels = 0;
    for (const QString &t : titles)
        levels = std::max(levels, groupsOf(t).size());
    // Inner groups first: an outer one then counts their widened columns.
    for (qsizetype level = levels - 1; level >= 0; --level) {
        for (qsizetype a = 0; a < shown.size();) {
            // The run starting at a takes in every following shown column whose first level+1
            // group names match. A column whose title has fewer groups than that forms no run and
            // is stepped over.
            const QStringList head = groupsOf(titles.at(shown.at(a))).mid(0, level + 1);
            qsizetype b = a + 1;
            if (head.size() == level + 1)
                while (b < shown.size() && groupsOf(titles.at(shown.at(b))).mid(0, level + 1) == head)
                    ++b;
            if (head.size() == level + 1) {
                int need = 0;
                for (const QString &line : head.last().split(QLatin1Char('\n')))
                    need = std::max(need, fm.horizontalAdvance(line.trimmed()) + 12);
                int have = 0;
                for (qsizetype k = a; k < b; ++k)
                    have += widths.at(shown.at(k));
                const int count = int(b - a);
                // Each column of the run gets the same ceiling share: need 150 px against have 100
                // across 3 columns gives 17 each, 51 in all. have is not recounted, so the
                // condition only decides whether the run is widened.
                for (qsizetype k = a; need > have && k < b; ++k) {
                    const int extra = (need - have + count - 1) / count;
                    widths[shown.at(k)] += extra;
                }
            }
            a = b;
        }
    }
}

} // namespace

QWidget *FormGridBuilder::build(const ControlDescription &c, DataSource *source, const FormDescription &form, QWidget *parent)
{
    const GridDescription &g = c.grid;
    // External controls get no table description, so default columns, derived titles and
    // type-based widths fall back to their no-table cases.
    const TableDescription *table = c.external ? nullptr : form.tableBySourceName(c.source);
    auto *grid = new DBGrid(parent);
    grid->setObjectName(c.name);
    grid->setTag(g.tag);
    grid->setOptions(DBGrid::Editing | DBGrid::Indicator);
    DBGrid::AllowedOperations allowed;
    if (g.allowInsert)
        allowed |= DBGrid::AllowInsert;
    if (g.allowUpdate)
        allowed |= DBGrid::AllowUpdate;
    if (g.allowDelete)
        allowed |= DBGrid::AllowDelete;
    if (g.allowAppend)
        allowed |= DBGrid::AllowAppend;
    grid->setAllowedOperations(allowed);
    grid->setReadOnly(c.readOnly);

    const QList<GridColumnDescription> columns = g.columns.isEmpty() ? defaultColumns(table) : g.columns;
    const int charWidth = grid->fontMetrics().averageCharWidth();
    QStringList titles;
    for (const GridColumnDescription &d : columns) {
        QString title = d.title;
        // A title left empty is taken from the table column's label, else its name. It is used
        // only for measuring and header lines, since setTitle below receives only a title written
        // in the description.
        if (title.isEmpty() && table)
            if (const ColumnDescription *cd = table->column(d.field))
                title = cd->label.isEmpty() ? cd->name : cd->label;
        titles << title;
    }
    int lines = 1;
    QList<int> widths;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const GridColumnDescription &d = columns.at(i);
        GridColumn *col = grid->addColumn(d.field);
        if (!d.title.isEmpty())
            col->setTitle(d.title);
        col->setReadOnly(d.readOnly);
        col->setVisible(!d.hidden);
        if (!d.items.isEmpty()) {
            col->setPickList(d.items);
            // Without separate keys, the shown items double as the stored values.
            col->setKeyList(d.keys.isEmpty() ? d.items : d.keys);
        }
        const QString &title = titles.at(i);
        // Characters are counted at the font's average width; a title line in wider
        // letters is measured, so that every title fits its column.
        int width = charWidth * (d.width > 0 ? d.width : columnChars(table, &form, d.field, title)) + 12;
        // Example: an average width of 7 px and a Text column of size 20 give 7*20+12 = 152 px
        // before this check. Only the lines of the last '|' piece are measured.
        for (const QString &piece : title.split(QLatin1Char('|')).last().split(QLatin1Char('\n')))
            width = std::max(width, grid->fontMetrics().horizontalAdvance(piece.trimmed()) + 12);
        widths << width;
        lines = std::max(lines, titleLines(title));
    }
    widenUnderGroups(columns, titles, grid->fontMetrics(), widths);
    // Widths are applied by position, so grid column i must be columns[i].
    for (qsizetype i = 0; i < columns.size(); ++i)
        grid->Columns(int(i))->setWidth(widths.at(i));
    if (!g.footerCaption.isEmpty() || !g.footerSums.isEmpty()) {
        grid->setFooterRowCount(1);
        grid->setSumListActive(true);
        // The caption goes on the first grid column unless footerColumn names one. A name that is
        // not found gives null, and then no caption is placed.
        GridColumn *rotulo = g.footerColumn.isEmpty() ? grid->Columns(0) : grid->ColumnByFieldName(g.footerColumn);
        if (rotulo) {
            GridFooter &f = rotulo->Footer(0);
            f.valueType = GridFooter::ValueType::StaticText;
            f.value = g.footerCaption;
            // Any alignment text other than these three leaves the footer's alignment as it was.
            if (g.footerAlignment == QLatin1String("right"))
                f.alignment = Qt::AlignRight;
            else if (g.footerAlignment == QLatin1String("center"))
                f.alignment = Qt::AlignHCenter;
            else if (g.footerAlignment == QLatin1String("left"))
                f.alignment = Qt::AlignLeft;
        }
        // Sums are set after the caption, so a sum on the caption column replaces its static text.
        // Names that are not grid columns are ignored.
        for (const QString &sum : g.footerSums) {
            if (GridColumn *col = grid->ColumnByFieldName(sum)) {
                GridFooter &f = col->Footer(0);
                f.valueType = GridFooter::ValueType::Sum;
                f.fieldName = sum;
            }
        }
    }
    // The data source is attached only after the columns and footers are configured.
    grid->setDataSource(source);

    // Tall enough for the titles, the described number of rows and the footer.
    const int rowHeight = grid->fontMetrics().height() + 8;
    const int footer = grid->FooterRowCount() * rowHeight;
    // With a 16 px font height, 2 title lines, 5 rows, one footer row and a 16 px scroll bar
    // extent: 2*20+8 + 5*24 + 24 + 16 + 6 = 214 px. A row count below 1 still reserves one row.
    grid->setFixedHeight(lines * (grid->fontMetrics().height() + 4) + 8 + std::max(g.rows, 1) * rowHeight + footer
                         + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6);
    return grid;
}

QStringList FormGridBuilder::bindingErrors(const QWidget *window)
{
    QStringList errors;
    // Every DBGrid below window is checked, not just direct children. Grids without a dataset or
    // with a closed one are skipped.
    for (const DBGrid *grid : window->findChildren<DBGrid *>()) {
        const Dataset *ds = grid->DataSet();
        QString error;
        if (ds && ds->Active() && !grid->checkBindings(&error))
            errors << error;
    }
    return errors;
}
