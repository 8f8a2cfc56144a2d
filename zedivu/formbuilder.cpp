/*
 * Turns a parsed form description into live datasets and widgets inside a given window. The
 * Builder first creates one Table or Query, with its DataSource, for each described dataset and
 * registers it with the BuiltForm. Once every dataset exists, it wires up lookups, calculated
 * fields and master links. It then adds a QTabWidget with hidden tabs and one page per described
 * page, laying controls out in form rows, group boxes and horizontal rows that look their data
 * sources up by name. FormBuilder::build runs this and installs validations on TCustomMDIChild
 * windows; buildEmbedded first parses a form stored under ":/forms".
 */
#include "formbuilder.h"

#include "connection.h"
#include "datasource.h"
#include "dbcheckbox.h"
#include "dbcombobox.h"
#include "dbdateedit.h"
#include "dbedit.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "dbnavigator.h"
#include "fallaprogramacion.h"
#include "formdescriptionparser.h"
#include "formgridbuilder.h"
#include "query.h"
#include "table.h"
#include "tcustommdichild.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Kind = ControlDescription::Kind;

// Carries one build's state: the BuiltForm being filled, a reference to the description that
// BuiltForm holds, and the working and main connections given to the datasets.
class Builder
{
public:
    Builder(BuiltForm *built, Connection *working, Connection *main)
        : m_built(built)
        , m_form(built->description())
        , m_working(working)
        , m_main(main)
    {
    }

    // Datasets must be made before pages, because every bound control looks its data source up by
    // name at the moment it is created.
    void run()
    {
        QWidget *window = m_built->window();
        makeDatasets(window);
        auto *pages = new QTabWidget(window);
        pages->setObjectName(m_form.pageControl);
        // Sections are chosen from the navigation tree, never from tabs.
        pages->tabBar()->hide();
        pages->setDocumentMode(true);
        m_built->setPages(pages);
        for (const PageDescription &p : m_form.pages) {
            auto *page = new QWidget(pages);
            page->setObjectName(p.name);
            auto *layout = new QVBoxLayout(page);
            layout->setContentsMargins(10, 10, 10, 10);
            layout->setSpacing(8);
            fill(p.controls, page, layout);
            layout->addStretch(1);
            // The tab text is the page's outline, or the form title when the outline is empty. The
            // tab bar is hidden, but the text stays available to whatever lists the pages.
            pages->addTab(page, p.outline.isEmpty() ? m_form.title : p.outline);
        }
        // A layout the window already has is reused, so the page control is appended below
        // whatever it holds; otherwise a margin-less vertical layout is created.
        if (!window->layout()) {
            auto *layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        window->layout()->addWidget(pages);
    }

private:
    // --- datasets

    void makeDatasets(QWidget *window)
    {
        // Tables work on the working connection; when that connection is null the table is left
        // without one.
        for (const TableDescription &t : m_form.tables) {
            auto *table = new Table(window);
            table->setObjectName(t.dataset);
            table->setTableName(t.name);
            if (m_working)
                table->setConnection(m_working);
            auto *source = new DataSource(window);
            source->setObjectName(t.dataSource);
            source->setDataSet(table);
            // Each table is registered under its table name, dataset name and data source name.
            // The lookup pass below finds it again through its dataset name.
            m_built->addDataset(table, source, {t.name, t.dataset, t.dataSource});
        }
        for (const QueryDescription &q : m_form.queries) {
            auto *query = new Query(window);
            query->setObjectName(q.dataset);
            query->setSQL(q.sql);
            // database=main in the description selects m_main, otherwise m_working; if the chosen
            // connection is null, the query is left without one.
            if (Connection *c = q.mainDatabase ? m_main : m_working)
                query->setConnection(c);
            auto *source = new DataSource(window);
            source->setObjectName(q.dataSource);
            source->setDataSet(query);
            m_built->addDataset(query, source, {q.dataset, q.dataSource});
        }
        // Lookups, calculated fields and links once every dataset exists.
        for (const TableDescription &t : m_form.tables) {
            // Tables are found through their dataset name, which both the table and query loops
            // registered above.
            Dataset *ds = m_built->dataSource(t.dataset)->DataSet();
            for (const ColumnDescription &c : t.columns) {
                if (c.kind == ColumnDescription::Kind::Lookup) {
                    DataSource *lookup = m_built->dataSource(c.lookupTable);
                    // A lookup whose list table names no registered data source gets a null list
                    // dataset instead of stopping the build.
                    ds->addLookupField(c.name, c.keyFields, lookup ? lookup->DataSet() : nullptr, c.lookupKeyFields, c.resultField);
                } else if (c.kind == ColumnDescription::Kind::Calculated) {
                    ds->addCalculatedField(c.name, c.type, c.size);
                }
            }
            // A detail table follows its master's data source; the field lists come from link= as
            // split by the parser, for example "id_pre" on both sides.
            if (!t.master.isEmpty())
                ds->setMasterSource(m_built->dataSource(t.master), t.masterFields, t.detailFields);
        }
    }

    // --- layout

    // Width in characters that suits a field of the description.
    int charsFor(const ControlDescription &c) const
    {
        // An explicit width= always wins. Dates get 13 characters even without a column. Controls
        // with no known column, including every external one, get 30.
        if (c.width > 0)
            return c.width;
        const TableDescription *t = m_form.tableBySourceName(c.source);
        const ColumnDescription *col = t && !c.external ? t->column(c.field) : nullptr;
        if (c.kind == Kind::Date)
            return 13;
        if (!col)
            return 30;
        switch (col->type) {
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc: return 10;
        case FieldType::Float: return 12;
        case FieldType::DateTime: return 17;
        // Text widths follow the column size, clamped to 4..40 plus one: text 60 gives 41, text 20
        // gives 21, and text 1 gives 5.
        case FieldType::Text: return std::clamp(col->size, 4, 40) + 1;
        case FieldType::Memo: return 40;
        case FieldType::Boolean: return 4;
        }
        // This fallback is reached only for a type that the switch above does not list.
        return 30;
    }

    void setWidthInChars(QWidget *w, int chars) const
    {
        // The pixel width is the average character width times chars plus 14 for the frame; for
        // example, a 7-pixel font and 10 characters give 84.
        w->setFixedWidth(w->fontMetrics().averageCharWidth() * chars + 14);
    }

    static bool isFieldRow(const ControlDescription &c)
    {
        // These four kinds take a caption label in a two-column form row; every other kind is laid
        // out as a block.
        return c.kind == Kind::Edit || c.kind == Kind::Date || c.kind == Kind::Combo || c.kind == Kind::Lookup;
    }

    void fill(const QList<ControlDescription> &controls, QWidget *parent, QVBoxLayout *layout)
    {
        // Consecutive field rows share one QFormLayout. Any other control ends the run, so the
        // next field row starts a new form below it: edit, edit, group, edit gives two forms with
        // the group between them.
        QFormLayout *form = nullptr;
        for (const ControlDescription &c : controls) {
            if (isFieldRow(c)) {
                if (!form) {
                    form = new QFormLayout;
                    // Fields keep their size hint, so the fixed widths set through setWidthInChars
                    // are not stretched.
                    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
                    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    form->setHorizontalSpacing(12);
                    form->setVerticalSpacing(6);
                    layout->addLayout(form);
                }
                QWidget *w = makeControl(c, parent);
                auto *label = new QLabel(c.caption, parent);
                // The buddy lets the label's mnemonic move focus to the control.
                label->setBuddy(w);
                form->addRow(label, w);
                if (c.hidden)
                    form->setRowVisible(w, false);
                continue;
            }
            // Dropping the form makes the next field row open a fresh form layout after this
            // block.
            form = nullptr;
            addBlock(c, parent, layout);
        }
    }

    void addBlock(const ControlDescription &c, QWidget *parent, QVBoxLayout *layout)
    {
        switch (c.kind) {
        case Kind::Group: {
            // The group's contents go through fill, so groups and rows can nest to any depth.
            auto *box = new QGroupBox(c.caption, parent);
            box->setObjectName(c.name);
            auto *inner = new QVBoxLayout(box);
            inner->setContentsMargins(10, 8, 10, 10);
            inner->setSpacing(6);
            fill(c.children, box, inner);
            box->setVisible(!c.hidden);
            layout->addWidget(box);
            return;
        }
        case Kind::Row: {
            auto *row = new QWidget(parent);
            row->setObjectName(c.name);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(8);
            for (const ControlDescription &child : c.children) {
                // A captioned field becomes a label and control pair followed by a 10-pixel gap.
                // Uncaptioned fields and the simple kinds are added bare. Groups, rows, memos and
                // grids each get their own stretching column laid out by addBlock.
                if (isFieldRow(child) && !child.caption.isEmpty()) {
                    QWidget *w = makeControl(child, row);
                    auto *label = new QLabel(child.caption, row);
                    label->setBuddy(w);
                    // makeControl hides the control itself; the separate label has to be hidden
                    // here.
                    label->setVisible(!child.hidden);
                    h->addWidget(label);
                    h->addWidget(w);
                    h->addSpacing(10);
                } else if (isFieldRow(child) || child.kind == Kind::Check || child.kind == Kind::Button
                           || child.kind == Kind::Navigator || child.kind == Kind::Label || child.kind == Kind::Heading) {
                    h->addWidget(makeControl(child, row));
                } else {
                    auto *column = new QVBoxLayout;
                    addBlock(child, row, column);
                    h->addLayout(column, 1);
                }
            }
            // The trailing stretch packs the row's controls to the left.
            h->addStretch(1);
            row->setVisible(!c.hidden);
            layout->addWidget(row);
            return;
        }
        case Kind::Memo:
        case Kind::Grid: {
            // A memo's or grid's caption sits above it as its own label, named "<name>_titulo" so
            // that it can be found and toggled by name.
            if (!c.caption.isEmpty()) {
                auto *label = new QLabel(c.caption, parent);
                label->setObjectName(c.name + QStringLiteral("_titulo"));
                label->setVisible(!c.hidden);
                layout->addWidget(label);
            }
            layout->addWidget(makeControl(c, parent));
            return;
        }
        case Kind::Button:
        case Kind::Navigator: {
            // Buttons and navigators are kept left-aligned rather than stretched across the page.
            auto *h = new QHBoxLayout;
            h->addWidget(makeControl(c, parent));
            h->addStretch(1);
            layout->addLayout(h);
            return;
        }
        default:
            layout->addWidget(makeControl(c, parent));
            return;
        }
    }

    // --- controls

    DataSource *sourceOf(const QString &name) const { return m_built->dataSource(name); }

    template <class T>
    T *bound(const ControlDescription &c, QWidget *parent)
    {
        // The widget gets the description's name first, so the name check at the end of
        // makeControl leaves it alone.
        auto *w = new T(parent);
        w->setObjectName(c.name);
        // An external control keeps its field name for the sibling's data source that
        // ConexionesExternas gives it later.
        w->setDataSource(c.external ? nullptr : sourceOf(c.source), c.field);
        // Read-only is only switched on here, never explicitly off.
        if (c.readOnly)
            w->setControlReadOnly(true);
        return w;
    }

    QWidget *makeControl(const ControlDescription &c, QWidget *parent)
    {
        QWidget *w = nullptr;
        switch (c.kind) {
        case Kind::Label:
        case Kind::Heading: {
            auto *label = new QLabel(c.caption, parent);
            label->setWordWrap(true);
            QFont font = label->font();
            // Headings and warnings are bold, and warnings are also drawn in red.
            if (c.kind == Kind::Heading || c.warning)
                font.setBold(true);
            label->setFont(font);
            if (c.warning) {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, QColor(200, 0, 0));
                label->setPalette(pal);
            }
            w = label;
            break;
        }
        case Kind::Edit: {
            auto *edit = bound<DBEdit>(c, parent);
            setWidthInChars(edit, charsFor(c));
            // maxlength is passed as the dynamic property "maxChars", and only when it is
            // positive.
            if (c.maxLength > 0)
                edit->setProperty("maxChars", c.maxLength);
            w = edit;
            break;
        }
        case Kind::Date: {
            auto *edit = bound<DBDateEdit>(c, parent);
            setWidthInChars(edit, charsFor(c));
            w = edit;
            break;
        }
        case Kind::Memo: {
            auto *memo = bound<DBMemo>(c, parent);
            // The height is lines times line spacing plus 12, with at least one line; for example
            // lines=3 with 16-pixel spacing gives 60.
            memo->setFixedHeight(memo->fontMetrics().lineSpacing() * std::max(c.lines, 1) + 12);
            w = memo;
            break;
        }
        case Kind::Check: {
            auto *check = bound<DBCheckBox>(c, parent);
            check->setText(c.caption);
            w = check;
            break;
        }
        case Kind::Combo: {
            auto *combo = bound<DBComboBox>(c, parent);
            combo->setItems(c.items, c.keys);
            // A combo asks for at most 30 characters of contents, even when charsFor suggests
            // more.
            combo->setMinimumContentsLength(std::min(charsFor(c), 30));
            w = combo;
            break;
        }
        case Kind::Lookup: {
            auto *combo = bound<DBLookupComboBox>(c, parent);
            // An external lookup gets no list source here; only its field name is set by bound.
            if (!c.external)
                combo->setListSource(sourceOf(c.listSource), c.keyField, c.listField);
            combo->setMinimumContentsLength(std::min(charsFor(c), 30));
            w = combo;
            break;
        }
        case Kind::Navigator: {
            auto *nav = new DBNavigator(parent);
            if (!c.external)
                nav->setDataSource(sourceOf(c.source));
            nav->setControlReadOnly(c.readOnly);
            w = nav;
            break;
        }
        case Kind::Button:
            w = new QPushButton(c.caption, parent);
            break;
        case Kind::Grid:
            // An external grid is built with no data source; the grid builder receives the whole
            // description for its column definitions.
            w = FormGridBuilder::build(c, c.external ? nullptr : sourceOf(c.source), m_form, parent);
            break;
        // Groups and rows are handled by addBlock; if they do arrive here, they yield the empty
        // placeholder below.
        case Kind::Group:
        case Kind::Row:
            break;
        }
        // An empty QWidget stands in for anything that produced no widget, so callers can always
        // add the result to a layout.
        if (!w)
            return new QWidget(parent);
        if (w->objectName().isEmpty())
            w->setObjectName(c.name);
        // Hiding here covers every kind, including labels, buttons and grids that fill does not
        // hide itself.
        if (c.hidden)
            w->setVisible(false);
        return w;
    }

    BuiltForm *m_built;
    const FormDescription &m_form;
    Connection *m_working;
    Connection *m_main;
};

} // namespace

BuiltForm *FormBuilder::build(const FormDescription &description, QWidget *window, Connection *working, Connection *main)
{
    auto *built = new BuiltForm(description, window);
    // The Builder is temporary; everything it makes is parented to the window or kept in `built`.
    Builder(built, working, main).run();
    // A form window runs the described checks before each post of its datasets.
    if (auto *formulario = qobject_cast<TCustomMDIChild *>(window))
        formulario->InstalarValidaciones(*built);
    return built;
}

BuiltForm *FormBuilder::buildEmbedded(const QString &codigo, QWidget *window, Connection *working, Connection *main)
{
    // The code names a resource file; for example, "ABC" reads ":/forms/ABC.form".
    const QString archivo = QStringLiteral(":/forms/%1.form").arg(codigo);
    QStringList errores;
    const auto descripcion = FormDescriptionParser::parseFile(archivo, &errores);
    if (!descripcion) {
        // A description that fails to parse is reported through FallaProgramacion, with every
        // collected error joined by newlines, and nothing is built.
        FallaProgramacion(archivo + QStringLiteral(": ") + errores.join(QLatin1Char('\n')), "formbuilder", __LINE__);
        return nullptr;
    }
    return build(*descripcion, window, working, main);
}
