/*
 * Creates a small database from schema, opens table rodal as a Table behind a DataSource, and sets
 * a DBGrid and a plain line edit in one window. Each test adds columns, then drives the grid with
 * key and mouse events sent to whatever holds the focus. It checks the view's model, the dataset's
 * state and field values, footer texts, messages gathered through OnError, or rows read back from
 * the database. The grid's hooks OnKeyPress, OnExit, OnUpdateData and OnEditButtonClick, and the
 * dataset's BeforePost and BeforeDelete, are where calling code changes or refuses an action,
 * usually by calling Abort.
 */
#include "abort.h"
#include "datasource.h"
#include "dbgrid.h"
#include "dbnavigator.h"
#include "field.h"
#include "gridheader.h"
#include "table.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Three rodal rows; their sup values 12.5 + 0.25 + 7 sum to 19.75 for the footer tests. The third
// row's est of 9 matches no key, and its obs is NULL. The size of obs, 8, is the limit the cell
// editor keeps to. fis's two rows hold num values that match rodal's num.
const char *schema = R"(
CREATE TABLE rodal (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), sup DOUBLE, est INTEGER,
                    n INTEGER, e INTEGER, obs VARCHAR(8), fecha DATETIME);
INSERT INTO rodal (num, sup, est, n, e, obs) VALUES ('1', 12.5, 1, 5000, 700, 'uno');
INSERT INTO rodal (num, sup, est, n, e, obs) VALUES ('2', 0.25, 2, 5001, 701, 'dos');
INSERT INTO rodal (num, sup, est, n, e, obs) VALUES ('3', 7, 9, 5002, 702, NULL);
CREATE TABLE fis (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), pen DOUBLE);
INSERT INTO fis (num, pen) VALUES ('2', 10);
INSERT INTO fis (num, pen) VALUES ('3', 20.5);
)";

// Fixture shared by all grid tests. rodal, source and grid are rebuilt for each test, and the
// helpers send input wherever the focus is at that moment.
class DBGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.create(QString::fromUtf8(schema));
        // This object name, and the grid's name below, appear in the checkBindings message.
        rodal.setObjectName(QStringLiteral("adtRodal"));
        rodal.setConnection(&db.conn);
        rodal.setTableName(QStringLiteral("rodal"));
        ASSERT_TRUE(rodal.Open()) << rodal.lastError().text().toStdString();
        // A two-line display label, which a sup column with no title of its own uses as its title.
        rodal.FieldByName(QStringLiteral("sup"))->setDisplayLabel(QStringLiteral("Superficie\n(ha)"));
        source.setDataSet(&rodal);

        // The grid and the line edit are children of window and are destroyed with it. The line
        // edit gives tests somewhere outside the grid to move the focus.
        grid = new DBGrid(&window);
        grid->setObjectName(QStringLiteral("dbgRodal"));
        other = new QLineEdit(&window);
        grid->setGeometry(0, 0, 520, 220);
        other->setGeometry(0, 230, 100, 20);
        // Each message the grid reports is appended to errors, so tests can count and read them.
        grid->OnError = [this](DBGrid *, const QString &message) { errors.append(message); };
    }

    // Columns num, sup, est (coded), obs.
    void standardColumns()
    {
        // Columns 0 to 3 are num, sup, est and obs. est's key and pick lists are parallel: 1 is
        // Bueno, 2 is Malo, -4 is Regular. The data source is set after the columns are added.
        grid->addColumn(QStringLiteral("num"))->setTitle(QStringLiteral("Rodal\nNº"));
        grid->addColumn(QStringLiteral("sup"));
        GridColumn *est = grid->addColumn(QStringLiteral("est"));
        est->setTitle(QStringLiteral("Estado"));
        est->setKeyList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("-4")});
        est->setPickList({QStringLiteral("Bueno"), QStringLiteral("Malo"), QStringLiteral("Regular")});
        grid->addColumn(QStringLiteral("obs"));
        grid->setDataSource(&source);
    }

    void show()
    {
        window.resize(540, 260);
        window.show();
        // The window is made active and the grid focused, and processEvents handles the pending
        // show and focus events before any key is sent.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        QApplication::processEvents();
    }

    // Falls back to the grid's view when no widget has the focus, so key events always have a
    // target.
    QWidget *focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : grid->view(); }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), k, modifiers); }
    // Each character goes to whatever has the focus then: the first one opens the editor.
    void type(const QString &text)
    {
        for (QChar c : text) {
            // A letter's key code is its upper-case code when that is ASCII ('a' gives 65, the
            // code of Qt::Key_A). Any other character, such as ñ, gets Key_unknown and relies on
            // the event text.
            const char16_t u = c.toUpper().unicode();
            const int code = u < 128 ? int(u) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
            // The target is looked up again for each event, because the first character may open
            // an editor that must receive the rest.
            QApplication::sendEvent(focused(), &press);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
            QApplication::sendEvent(focused(), &release);
        }
    }

    // The state column's list, dropped down on the second row by typing `letter` (the
    // column opens its list at the first letter); null when no list editor opened.
    QComboBox *listOpenedBy(const QString &letter)
    {
        show();
        rodal.setRecNo(1);
        // Column 2 is the coded est column.
        grid->setSelectedIndex(2);
        type(letter);
        // The editor sits as the index widget on the current cell. The result is null when there
        // is none or when it is not a list.
        return qobject_cast<QComboBox *>(grid->view()->indexWidget(grid->view()->currentIndex()));
    }

    // Moves to the cell and types `text` into it, then Enter.
    void enterText(int row, int column, const QString &text)
    {
        // Grid rows count from 0 and record numbers from 1.
        rodal.setRecNo(row + 1);
        grid->setSelectedIndex(column);
        type(text);
        key(Qt::Key_Return);
    }

    // Opens the editor of a cell with F2; the editor, or null when none opened.
    template<class Editor>
    Editor *openEditor(int row, int column)
    {
        rodal.setRecNo(row + 1);
        grid->setSelectedIndex(column);
        // F2 opens the cell's editor, which takes the focus, so the focused widget is the editor.
        key(Qt::Key_F2);
        return qobject_cast<Editor *>(QApplication::focusWidget());
    }

    QString shown(int row, int column) const
    {
        // The text the model gives for display.
        return grid->view()->model()->index(row, column).data().toString();
    }

    TestDb db;
    Table rodal;
    DataSource source;
    QWidget window;
    DBGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    QStringList errors;
};

} // namespace

TEST_F(DBGridTest, CellsShowDisplayTextsAndFollowTheCursor)
{
    standardColumns();
    show();
    EXPECT_EQ(grid->view()->model()->rowCount(), 3);
    // Numbers are shown with the decimal comma.
    EXPECT_EQ(shown(0, 1), QStringLiteral("12,5"));
    EXPECT_EQ(shown(1, 1), QStringLiteral("0,25"));
    EXPECT_EQ(shown(2, 3), QString());
    // Moving the dataset moves the view's current row: record 3 is row 2.
    rodal.setRecNo(3);
    EXPECT_EQ(grid->view()->currentIndex().row(), 2);
    key(Qt::Key_Up);
}

// Fault guarded: every cursor move read every cell and row caption again and laid the
// whole grid out, which made an export that walks a shown table quadratic.
TEST_F(DBGridTest, ACursorMoveRefreshesOnlyTheRowsItLeavesAndReaches)
{
    // 57 more rows, 60 in all, enough that the last ones lie outside the viewport.
    for (int i = 4; i <= 60; ++i)
        ASSERT_TRUE(db.conn.exec(QStringLiteral("INSERT INTO rodal (num, sup) VALUES (?, ?)"), {QString::number(i), i}));
    ASSERT_TRUE(rodal.Refresh());
    standardColumns();
    // True when the centre of the current cell lies inside the viewport, that is, when the current
    // row has been scrolled into view.
    const auto currentRowInView = [this] {
        return grid->view()->viewport()->rect().contains(grid->view()->visualRect(grid->view()->currentIndex()).center());
    };

    // Moved while hidden: the view catches up once it shows.
    rodal.Last();
    // The dataset moved to its last record while the grid was hidden; after showing, the view must
    // be on row 59 with it in sight.
    show();
    QApplication::processEvents();
    EXPECT_EQ(grid->view()->currentIndex().row(), 59);
    EXPECT_TRUE(currentRowInView());

    QSet<int> refreshed;
    int captions = 0;
    // Records every row reported as changed, and counts header caption changes.
    QObject::connect(grid->view()->model(), &QAbstractItemModel::dataChanged, grid,
                     [&](const QModelIndex &from, const QModelIndex &to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             refreshed.insert(r);
                     });
    QObject::connect(grid->view()->model(), &QAbstractItemModel::headerDataChanged, grid, [&] { ++captions; });
    // From row 59 to row 0, only those two rows are read again, and no header caption changes.
    rodal.First();
    EXPECT_EQ(refreshed, (QSet<int>{59, 0}));
    EXPECT_EQ(captions, 0);
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);
    // Record 40 is row 39, which must be scrolled into view.
    rodal.setRecNo(40);
    QApplication::processEvents();
    EXPECT_TRUE(currentRowInView());
    // An edit posted is its row read again, no more.
    refreshed.clear();
    // Posting an edit to row 39 reports only that row.
    rodal.Edit();
    rodal.FieldByName(QStringLiteral("obs"))->setAsString(QStringLiteral("x"));
    ASSERT_TRUE(rodal.Post());
    EXPECT_EQ(refreshed, QSet<int>{39});
    EXPECT_EQ(shown(39, 3), QStringLiteral("x"));
}

TEST_F(DBGridTest, GroupedTitlesShareOneCellOverAdjacentColumns)
{
    grid->addColumn(QStringLiteral("num"))->setTitle(QStringLiteral("Rodal\nNº"));
    // "Group | title" sets a group above the title. The spaces around the bar do not count:
    // "Coordenadas UTM|Nota" joins the same group.
    grid->addColumn(QStringLiteral("n"))->setTitle(QStringLiteral("Coordenadas UTM | N"));
    grid->addColumn(QStringLiteral("obs"))->setTitle(QStringLiteral("Coordenadas UTM|Nota"));
    grid->addColumn(QStringLiteral("e"))->setTitle(QStringLiteral("Coordenadas UTM | E"));
    grid->addColumn(QStringLiteral("sup"))->setTitle(QStringLiteral("Otra | Superficie"));
    grid->setDataSource(&source);
    show();
    auto *header = static_cast<GridHeader *>(grid->view()->horizontalHeader());

    // Level 0 has two spans. Columns 1 to 3 share "Coordenadas UTM" (first and last are inclusive
    // column indexes). Column 4 is a one-column span of its own group, and column 0 has no group.
    auto spans = header->groupSpans(0);
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans[0].first, 1);
    EXPECT_EQ(spans[0].last, 3);
    EXPECT_EQ(spans[0].text, QStringLiteral("Coordenadas UTM"));
    EXPECT_EQ(spans[1].first, 4);
    EXPECT_EQ(spans[1].last, 4);
    // TitlePieces splits the title at the bar and trims each piece.
    EXPECT_EQ(grid->Columns(1)->TitlePieces(), (QStringList{QStringLiteral("Coordenadas UTM"), QStringLiteral("N")}));

    // A hidden column leaves its neighbours adjacent; a different group in between splits.
    grid->Columns(2)->setVisible(false);
    // With column 2 hidden, columns 1 and 3 are still next to each other in one span, still 1 to
    // 3.
    spans = header->groupSpans(0);
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans[0].first, 1);
    EXPECT_EQ(spans[0].last, 3);
    grid->Columns(2)->setVisible(true);
    // A column with no group between two of the same group splits them into spans 1–1 and 3–3,
    // plus 4–4: three spans.
    grid->Columns(2)->setTitle(QStringLiteral("Nota"));
    spans = header->groupSpans(0);
    ASSERT_EQ(spans.size(), 3);
    EXPECT_EQ(spans[0].last, 1);
    EXPECT_EQ(spans[1].first, 3);

    // Two-line title below a group: the header is taller than a one-line header.
    const int oneLine = header->fontMetrics().lineSpacing() + 6;
    // A group row above column 0's two-line title makes the header at least twice the height of a
    // one-line header (line spacing plus 6). There is one level of groups.
    EXPECT_GE(header->sizeHint().height(), 2 * oneLine);
    EXPECT_EQ(header->groupHeights().size(), 1);
}

TEST_F(DBGridTest, TitleDefaultsToTheFieldLabel)
{
    standardColumns();
    // sup has no title of its own and takes the field's display label; num keeps the title set on
    // it.
    EXPECT_EQ(grid->Columns(1)->TitleCaption(), QStringLiteral("Superficie\n(ha)"));
    EXPECT_EQ(grid->Columns(0)->TitleCaption(), QStringLiteral("Rodal\nNº"));
    // The numeric sup is right-aligned; the coded est column is left-aligned.
    EXPECT_EQ(grid->Columns(1)->Alignment(), Qt::AlignRight);
    EXPECT_EQ(grid->Columns(2)->Alignment(), Qt::AlignLeft);
}

// A code written to est, and the text the column must show for it.
struct CodeCase
{
    const char *stored;
    const char *shown;
};

class CodedDisplay : public DBGridTest, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(CodedDisplay, ShowsTheDescriptionOrTheCodeAsIs)
{
    standardColumns();
    // The code is written through the dataset, not the grid, and posted. The grid must still show
    // the result.
    ASSERT_TRUE(rodal.Edit());
    ASSERT_TRUE(rodal.FieldByName(QStringLiteral("est"))->setAsString(QString::fromUtf8(GetParam().stored)));
    ASSERT_TRUE(rodal.Post());
    EXPECT_EQ(grid->Columns(2)->DisplayText(), QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(shown(0, 2), QString::fromUtf8(GetParam().shown));
}

// Listed codes show their descriptions. Unlisted 9 shows as is, and an empty field shows empty
// text.
INSTANTIATE_TEST_SUITE_P(Codes, CodedDisplay,
                         ::testing::Values(CodeCase{"1", "Bueno"}, CodeCase{"2", "Malo"}, CodeCase{"-4", "Regular"},
                                           CodeCase{"9", "9"}, CodeCase{"", ""}));

TEST_F(DBGridTest, CodedColumnEditorListsDescriptionsAndStoresTheCode)
{
    standardColumns();
    show();
    // Column 2 of row 0 opens a list of the three descriptions; "Bueno" is current because row 1's
    // est is 1.
    auto *combo = openEditor<QComboBox>(0, 2);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Malo"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bueno"));
    // Only opening the editor does not start an edit.
    EXPECT_EQ(rodal.State(), DatasetState::Browse);

    // Choosing another entry starts the edit at once.
    key(Qt::Key_M); // the list finds "Malo"
    EXPECT_EQ(combo->currentText(), QStringLiteral("Malo"));
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    // Enter closes the editor and writes the key 2, not the text.
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), 2);
    // Moving down posts the row; the database and the cell both show the new value.
    key(Qt::Key_Down); // posts
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT est FROM rodal WHERE num = '1'")).toInt(), 2);
    EXPECT_EQ(shown(0, 2), QStringLiteral("Malo"));
}

TEST_F(DBGridTest, UpdateDataHandlerMayReplaceTheChoice)
{
    standardColumns();
    GridColumn *est = grid->Columns(2);
    est->setMinWidth(-4);
    // What the framework's "other" handler does: a free description gets a new code that
    // is appended to the lists.
    est->OnUpdateData = [](GridColumn *column, QString &text, QVariant &value, bool &) {
        // The handler gets the column, the text and value about to be written, and a handled flag.
        // The value is the key of the chosen entry, so choosing "Regular" gives "-4".
        if (value.toString() == QStringLiteral("-4")) {
            // The handler appends the new key and text to both lists and swaps in the new value;
            // the column then shows the new description for -5.
            column->KeyList().append(QStringLiteral("-5"));
            column->PickList().append(QStringLiteral("ROBLE SECO"));
            text = QStringLiteral("ROBLE SECO");
            value = QStringLiteral("-5");
        }
    };
    show();
    ASSERT_NE(openEditor<QComboBox>(1, 2), nullptr);
    // R selects "Regular" (-4), which the handler turns into -5.
    key(Qt::Key_R);
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -5);
    EXPECT_EQ(est->DisplayText(), QStringLiteral("ROBLE SECO"));

    // `handled` writes nothing.
    est->OnUpdateData = [](GridColumn *, QString &, QVariant &, bool &handled) { handled = true; };
    // With handled set, the handler has taken over, so choosing "Bueno" writes nothing and the
    // field stays -5.
    key(Qt::Key_F2);
    key(Qt::Key_B);
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -5);
    // A handler that aborts refuses the value and keeps the editor.
    est->OnUpdateData = [](GridColumn *, QString &, QVariant &, bool &) { Abort(); };
    key(Qt::Key_B);
    key(Qt::Key_Return);
    // The Abort raised in the handler refuses the value: the editor stays open and the field stays
    // -5.
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -5);
}

TEST_F(DBGridTest, LookupColumnShowsTheLookedUpValueAndWritesTheKey)
{
    Table fis;
    fis.setConnection(&db.conn);
    fis.setTableName(QStringLiteral("fis"));
    // The lookup field num_look takes fis's num, finds the rodal row whose num matches, and shows
    // that row's num.
    Field *look = fis.addLookupField(QStringLiteral("num_look"), QStringLiteral("num"), &rodal, QStringLiteral("num"), QStringLiteral("num"));
    look->setDisplayLabel(QStringLiteral("Rodal Nº"));
    ASSERT_TRUE(fis.Open());
    DataSource fisSource;
    fisSource.setDataSet(&fis);
    grid->addColumn(QStringLiteral("num_look"));
    grid->addColumn(QStringLiteral("pen"));
    grid->setDataSource(&fisSource);
    show();
    // The column bound to the lookup field reports itself as a lookup.
    EXPECT_TRUE(grid->Columns(0)->isLookup());
    EXPECT_EQ(shown(0, 0), QStringLiteral("2"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("3"));

    grid->setSelectedIndex(0);
    key(Qt::Key_F2);
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    // The editor lists rodal's three rows.
    EXPECT_EQ(combo->count(), 3);
    // The choice writes its key into fis's own num field, not into num_look, and puts fis in Edit.
    key(Qt::Key_1);
    key(Qt::Key_Return);
    ASSERT_EQ(fis.State(), DatasetState::Edit);
    EXPECT_EQ(fis.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("1"));
    ASSERT_TRUE(fis.Post());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT num FROM fis ORDER BY id LIMIT 1")).toString(), QStringLiteral("1"));
}

TEST_F(DBGridTest, FooterSumFollowsEditsPostsAndDeletes)
{
    standardColumns();
    // One footer row. Column 0 shows fixed text and column 1 the sum of sup; updateFooters
    // computes them.
    grid->setFooterRowCount(1);
    GridFooter &caption = grid->Columns(0)->Footer();
    caption.valueType = GridFooter::ValueType::StaticText;
    caption.value = QStringLiteral("Total:");
    grid->Columns(1)->Footer().valueType = GridFooter::ValueType::Sum;
    grid->updateFooters();
    show();
    EXPECT_EQ(grid->FooterText(0), QStringLiteral("Total:"));
    // 12.5 + 0.25 + 7 = 19.75, shown with the decimal comma. Column 2 has no footer type, so its
    // footer is empty.
    EXPECT_EQ(grid->FooterText(1), QStringLiteral("19,75"));
    EXPECT_EQ(grid->FooterText(2), QString());

    // Row 1's sup goes from 0.25 to 2.5, and the sum reads 12.5 + 2.5 + 7 = 22 while the row is
    // still unposted.
    enterText(1, 1, QStringLiteral("2,5")); // decimal comma
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    EXPECT_EQ(grid->FooterText(1), QStringLiteral("22"));
    // Moving up posts the row, and the sum stays 22.
    key(Qt::Key_Up);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT sup FROM rodal WHERE num = '2'")).toDouble(), 2.5);
    EXPECT_EQ(grid->FooterText(1), QStringLiteral("22"));

    rodal.setRecNo(3);
    // Delete in Browse removes record 3 (sup 7), so the sum drops to 15, as text and as a number.
    key(Qt::Key_Delete);
    EXPECT_EQ(rodal.RecordCount(), 2);
    EXPECT_EQ(grid->FooterText(1), QStringLiteral("15"));
    EXPECT_EQ(grid->FooterValue(1).toDouble(), 15.0);
}

TEST_F(DBGridTest, DownOnTheLastRowAppendsOnce)
{
    standardColumns();
    show();
    rodal.setRecNo(3);
    // Down on the last row appends a new row: Insert state, four rows, the new one current.
    key(Qt::Key_Down);
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    EXPECT_EQ(grid->view()->model()->rowCount(), 4);
    EXPECT_EQ(grid->view()->currentIndex().row(), 3);
    // Nothing typed in the new row yet, so Down appends no second row.
    key(Qt::Key_Down); // nothing typed yet: no second new row
    EXPECT_EQ(grid->view()->model()->rowCount(), 4);

    // "77" goes into column 0, num; Down posts it and appends another row.
    type(QStringLiteral("77"));
    key(Qt::Key_Down); // posts the new row and starts another
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM rodal WHERE num = '77'")).toInt(), 1);
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    EXPECT_EQ(grid->view()->model()->rowCount(), 5);
    // Leaving the untouched new row drops it, back to four rows.
    key(Qt::Key_Up); // leaving the untouched new row drops it
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(grid->view()->model()->rowCount(), 4);
    EXPECT_EQ(grid->view()->currentIndex().row(), 3);

    // With only AllowUpdate, Down on the last row appends nothing.
    grid->setAllowedOperations(DBGrid::AllowUpdate);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(grid->view()->model()->rowCount(), 4);
}

TEST_F(DBGridTest, EnterOnTheLastColumnPostsAndAppendsThroughTheHook)
{
    standardColumns();
    // The framework's Enter navigation, reduced to what the grid must make possible.
    grid->OnKeyPress = [](DBGrid *g, QChar &key) {
        // This hook acts only on Enter while the dataset is in Edit or Insert. On the last column
        // it posts and, if appending is allowed, appends and returns to column 0; otherwise it
        // moves one column right.
        Dataset *ds = g->DataSet();
        if (key != QLatin1Char('\r') || (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert))
            return;
        if (g->SelectedIndex() == g->ColumnCount() - 1) {
            ds->Post();
            if (g->allowedOperations() & DBGrid::AllowAppend) {
                ds->Append();
                g->setSelectedIndex(0);
            }
        } else {
            g->setSelectedIndex(g->SelectedIndex() + 1);
        }
    };
    show();
    rodal.setRecNo(3);
    grid->setSelectedIndex(2);
    // In Browse the hook returns early, so the column does not change.
    key(Qt::Key_Return); // not editing: nothing moves
    EXPECT_EQ(grid->SelectedIndex(), 2);
    grid->setSelectedIndex(1);
    // "4" into sup starts the edit; each Enter then moves one column right.
    type(QStringLiteral("4"));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    type(QStringLiteral("fin"));
    // Enter on the last column, obs, posts num 3's new sup and obs and starts a new row at column
    // 0.
    key(Qt::Key_Return);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT obs FROM rodal WHERE num = '3'")).toString(), QStringLiteral("fin"));
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT sup FROM rodal WHERE num = '3'")).toDouble(), 4.0);
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(grid->view()->currentIndex(), grid->view()->model()->index(3, 0));
}

// Five ways a cell can refuse typing, run below as one test each.
enum class Lock { Column, Grid, Field, Editing, UpdateNotAllowed };

class ReadOnlyRefusal : public DBGridTest, public ::testing::WithParamInterface<Lock>
{
};

TEST_P(ReadOnlyRefusal, TypingChangesNothing)
{
    standardColumns();
    switch (GetParam()) {
    case Lock::Column:
        grid->Columns(3)->setReadOnly(true);
        break;
    case Lock::Grid:
        grid->setReadOnly(true);
        break;
    case Lock::Field:
        rodal.FieldByName(QStringLiteral("obs"))->setReadOnly(true);
        break;
    case Lock::Editing:
        // The options are replaced by Indicator alone, so the Editing option is off.
        grid->setOptions(DBGrid::Indicator);
        break;
    case Lock::UpdateNotAllowed:
        // Only appending is allowed, so existing rows cannot be changed.
        grid->setAllowedOperations(DBGrid::AllowAppend);
        break;
    }
    show();
    rodal.setRecNo(1);
    grid->setSelectedIndex(3);
    // In each case, typing and Enter leave row 1 in Browse with obs "uno", and the model does not
    // mark the cell editable.
    type(QStringLiteral("xyz"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("uno"));
    EXPECT_FALSE(grid->view()->model()->flags(grid->view()->model()->index(0, 3)) & Qt::ItemIsEditable);
    // Typed letters must not be used to search for or move to another row.
    EXPECT_EQ(rodal.RecNo(), 1) << "typed letters must not search rows";
    // Read-only cells are grey.
    const QVariant fg = grid->view()->model()->index(0, 3).data(Qt::ForegroundRole);
    // Only the column, grid and field locks are checked for grey text.
    if (GetParam() != Lock::Editing && GetParam() != Lock::UpdateNotAllowed) {
        EXPECT_EQ(fg.value<QBrush>().color(), QColor(112, 112, 112));
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, ReadOnlyRefusal,
                         ::testing::Values(Lock::Column, Lock::Grid, Lock::Field, Lock::Editing, Lock::UpdateNotAllowed));

TEST_F(DBGridTest, UpdateNotAllowedStillEditsANewRow)
{
    standardColumns();
    // Updating is not allowed, but appending is.
    grid->setAllowedOperations(DBGrid::AllowAppend | DBGrid::AllowInsert);
    show();
    rodal.setRecNo(3);
    key(Qt::Key_Down);
    ASSERT_EQ(rodal.State(), DatasetState::Insert);
    grid->setSelectedIndex(0);
    // The newly appended row can still be typed into.
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("9"));
}

TEST_F(DBGridTest, AbortInBeforePostKeepsTheRowInEdit)
{
    standardColumns();
    // Refuses to post any sup of zero or less by calling Abort.
    rodal.BeforePost = [](Dataset *ds) {
        if (ds->FieldByName(QStringLiteral("sup"))->AsFloat() <= 0)
            Abort();
    };
    show();
    enterText(1, 1, QStringLiteral("0"));
    ASSERT_EQ(rodal.State(), DatasetState::Edit);
    // The refused post keeps the row in Edit on row 1. Abort reports nothing through OnError.
    key(Qt::Key_Down);
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    EXPECT_EQ(grid->view()->currentIndex().row(), 1);
    EXPECT_TRUE(errors.isEmpty()) << "the abort is silent";
    // A click on another row is refused the same way.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->view()->visualRect(grid->view()->model()->index(2, 1)).center());
    // A mouse click on row 2 is refused the same way, and the current row stays 1.
    EXPECT_EQ(grid->view()->currentIndex().row(), 1);

    // With sup 3 the post goes through and the move to record 3 completes.
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(rodal.RecNo(), 3);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT sup FROM rodal WHERE num = '2'")).toDouble(), 3.0);
}

TEST_F(DBGridTest, EscapeCancelsTheEditAndTheNewRow)
{
    standardColumns();
    show();
    rodal.setRecNo(1);
    grid->setSelectedIndex(3);
    // Typing opens the editor on obs and starts the edit.
    type(QStringLiteral("nuevo"));
    EXPECT_TRUE(grid->isEditing());
    // Escape closes the editor and cancels the edit, so the old "uno" shows again.
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(shown(0, 3), QStringLiteral("uno"));

    // Insert adds a row at the current position, row 0; Escape removes it again.
    key(Qt::Key_Insert);
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    EXPECT_EQ(grid->view()->model()->rowCount(), 4);
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->view()->model()->rowCount(), 3);
    EXPECT_EQ(shown(0, 3), QStringLiteral("uno"));
}

TEST_F(DBGridTest, DeleteGoesThroughTheDatasetsConfirmation)
{
    standardColumns();
    bool confirm = false;
    // The dataset's own confirmation step: aborting in BeforeDelete keeps the row.
    rodal.BeforeDelete = [&confirm](Dataset *) {
        if (!confirm)
            Abort();
    };
    show();
    rodal.setRecNo(2);
    // Ctrl+Delete goes through BeforeDelete; the first attempt is refused and all three rows
    // remain.
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rodal.RecordCount(), 3);
    confirm = true;
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rodal.RecordCount(), 2);
    EXPECT_EQ(grid->view()->model()->rowCount(), 2);
    // With only AllowUpdate, Delete removes nothing.
    grid->setAllowedOperations(DBGrid::AllowUpdate);
    key(Qt::Key_Delete);
    EXPECT_EQ(rodal.RecordCount(), 2);
}

// Form grids always show an editor: Ctrl+Delete there deletes the row, Delete a character.
TEST_F(DBGridTest, CtrlDeleteInAnAlwaysShownEditorDeletesTheRow)
{
    standardColumns();
    grid->setOptions(DBGrid::Editing | DBGrid::Indicator | DBGrid::AlwaysShowEditor);
    show();
    rodal.setRecNo(2);
    QApplication::processEvents();
    // With AlwaysShowEditor, the selected cell has a line editor with the focus as soon as events
    // are processed.
    ASSERT_NE(qobject_cast<QLineEdit *>(QApplication::focusWidget()), nullptr);
    key(Qt::Key_Home);
    // Delete in the open editor removes a character, not the row.
    key(Qt::Key_Delete);
    EXPECT_EQ(rodal.RecordCount(), 3);
    // Ctrl+Delete removes the row even though the editor is open.
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rodal.RecordCount(), 2);
    EXPECT_EQ(grid->view()->model()->rowCount(), 2);
}

TEST_F(DBGridTest, EditorsKeepToTheFieldAndReportBadValues)
{
    grid->addColumn(QStringLiteral("obs"));
    grid->addColumn(QStringLiteral("fecha"));
    grid->addColumn(QStringLiteral("n"));
    grid->setDataSource(&source);
    show();
    rodal.setRecNo(1);
    grid->setSelectedIndex(0);
    // obs holds 8 characters, so 11 typed give "abcdefgh".
    type(QStringLiteral("abcdefghijk"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("abcdefgh"));

    grid->setSelectedIndex(2);
    // n is an integer field; the editor drops the x and keeps 12.
    type(QStringLiteral("1x2"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("n"))->AsInteger(), 12);

    grid->setSelectedIndex(1);
    // 31 February is reported once through OnError with the typed text in the message. The editor
    // stays open holding that text, and the field is not written.
    type(QStringLiteral("31-02-2024"));
    key(Qt::Key_Return);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("31-02-2024"))) << errors.first().toStdString();
    EXPECT_TRUE(grid->isEditing()) << "the typed text is kept";
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("31-02-2024"));
    line->selectAll();
    type(QStringLiteral("28-02-2024"));
    key(Qt::Key_Return);
    // A corrected date is written and reads back in the same day-month-year form.
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("fecha"))->AsString(), QStringLiteral("28-02-2024"));
}

TEST_F(DBGridTest, TypedLettersPassTheKeyHookUnchangedByTheGrid)
{
    standardColumns();
    show();
    rodal.setRecNo(1);
    grid->setSelectedIndex(3);
    // Non-ASCII letters reach the field as typed.
    type(QStringLiteral("ñandú"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("ñandú"));

    // A hook may change each typed character: a null QChar drops it, so '#' vanishes and the rest
    // are upper-cased, giving "ÑANDÚ".
    grid->OnKeyPress = [](DBGrid *, QChar &key) {
        if (key == QLatin1Char('#'))
            key = QChar();
        else
            key = key.toUpper();
    };
    type(QStringLiteral("ña#ndú"));
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("ÑANDÚ"));
}

TEST_F(DBGridTest, HiddenColumnsAreSkipped)
{
    standardColumns();
    // Column 2 is hidden in the view.
    grid->Columns(2)->setVisible(false);
    show();
    EXPECT_TRUE(grid->view()->isColumnHidden(2));
    // Selecting the hidden column lands on the next visible one, 3; Right from column 1 skips it
    // too.
    grid->setSelectedIndex(2);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    grid->setSelectedIndex(1);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    grid->Columns(2)->setVisible(true);
    EXPECT_FALSE(grid->view()->isColumnHidden(2));
}

// A column set to the read-only or visible state it has leaves the grid alone (forms set it
// on every row the consultant moves to, and each time the whole grid was read again); a
// change still shows.
struct ColumnState
{
    // name labels the generated test. visibility picks which setter runs. from is the state set
    // first, and to the state set second.
    const char *name;
    bool visibility; // setVisible, else setReadOnly
    bool from;
    bool to;
};

// gtest uses this to print a case by its name instead of its bytes.
void PrintTo(const ColumnState &c, std::ostream *os)
{
    *os << c.name;
}

class ColumnStateChange : public DBGridTest, public ::testing::WithParamInterface<ColumnState>
{
};

TEST_P(ColumnStateChange, RefreshesTheGridOnlyWhenTheStateChanges)
{
    // The column is put in the from state before the counter is connected, so only the second call
    // is counted.
    const ColumnState c = GetParam();
    standardColumns();
    show();
    GridColumn *sup = grid->Columns(1);
    const auto set = [&](bool value) { c.visibility ? sup->setVisible(value) : sup->setReadOnly(value); };
    set(c.from);
    int refreshes = 0;
    QObject::connect(grid->view()->model(), &QAbstractItemModel::dataChanged, grid, [&refreshes] { ++refreshes; });
    set(c.to);
    // Refreshes happen only when to differs from from.
    EXPECT_EQ(refreshes > 0, c.from != c.to);
    if (c.visibility) {
        EXPECT_EQ(sup->Visible(), c.to);
        EXPECT_EQ(grid->view()->isColumnHidden(1), !c.to);
    } else {
        // The foreground colour is set only while the column is read-only.
        EXPECT_EQ(sup->ReadOnly(), c.to);
        // A read-only column's cells are written in grey.
        EXPECT_EQ(grid->view()->model()->index(0, 1).data(Qt::ForegroundRole).isValid(), c.to);
    }
}

// The last argument names each instance after its name field, for example Hidden.
INSTANTIATE_TEST_SUITE_P(States, ColumnStateChange,
                         ::testing::Values(ColumnState{"ReadOnlyAgain", false, true, true},
                                           ColumnState{"WritableAgain", false, false, false},
                                           ColumnState{"MadeReadOnly", false, false, true},
                                           ColumnState{"MadeWritable", false, true, false},
                                           ColumnState{"VisibleAgain", true, true, true},
                                           ColumnState{"HiddenAgain", true, false, false},
                                           ColumnState{"Hidden", true, true, false},
                                           ColumnState{"Shown", true, false, true}),
                         [](const ::testing::TestParamInfo<ColumnState> &info) { return std::string(info.param.name); });

TEST_F(DBGridTest, SelectedColumnIsSetAndRead)
{
    standardColumns();
    show();
    // The first column is selected at first.
    EXPECT_EQ(grid->SelectedIndex(), 0);
    grid->setSelectedIndex(2);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(grid->SelectedColumn()->FieldName(), QStringLiteral("est"));
    EXPECT_EQ(grid->view()->currentIndex().column(), 2);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    // Down changes the row but keeps the column.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    // Looking up a column by field name ignores case.
    EXPECT_EQ(grid->ColumnByFieldName(QStringLiteral("SUP")), grid->Columns(1));
}

TEST_F(DBGridTest, EditButtonCallsTheColumnHandler)
{
    standardColumns();
    GridColumn *obs = grid->Columns(3);
    // The column shows a button even though it is read-only.
    obs->setButtonStyle(GridColumn::ButtonStyle::Ellipsis);
    obs->setReadOnly(true);
    int clicks = 0;
    // The handler writes through the dataset itself, so the read-only column still gets a value,
    // and it sets handled.
    obs->OnEditButtonClick = [&clicks](GridColumn *column, bool &handled) {
        ++clicks;
        Dataset *ds = column->Grid()->DataSet();
        ds->Edit();
        column->field()->setAsString(QStringLiteral("1, 2"));
        handled = true;
    };
    show();
    rodal.setRecNo(2);
    grid->setSelectedIndex(3);
    const QRect cell = grid->view()->visualRect(grid->view()->currentIndex());
    // A click 4 pixels inside the cell's right edge hits the button and calls the handler once.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("1, 2"));
    // A click near the left edge of the same cell does not call it.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DBGridTest, LeavingTheGridWritesTheEditorThenCallsExit)
{
    standardColumns();
    QString seen;
    // OnExit reads obs when the focus leaves the grid.
    grid->OnExit = [&seen](DBGrid *g) { seen = g->DataSet()->FieldByName(QStringLiteral("obs"))->AsString(); };
    show();
    rodal.setRecNo(1);
    grid->setSelectedIndex(3);
    type(QStringLiteral("sale"));
    other->setFocus();
    QApplication::processEvents();
    // The editor's text has been written to the field before OnExit runs. The editor is closed,
    // but the row is not posted: the dataset stays in Edit.
    EXPECT_EQ(seen, QStringLiteral("sale"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
}

// Leaving the grid with "cancel on exit" drops a new row nothing was typed into, before
// the exit handler sees it; a row with typed text, or a grid without the option, keeps it.
TEST_F(DBGridTest, CancelOnExitDropsAnUntouchedNewRow)
{
    standardColumns();
    int exits = 0;
    DatasetState seen = DatasetState::Inactive;
    grid->OnExit = [&](DBGrid *g) {
        ++exits;
        seen = g->DataSet()->State();
    };
    show();
    // Whether CancelOnExit is on, what is typed into the new row, the state OnExit and the test
    // then see, and the row count afterwards.
    const struct
    {
        bool option;
        const char *typed;
        DatasetState after;
        int rows;
    } cases[] = {
        {true, "", DatasetState::Browse, 3},
        {true, "8", DatasetState::Insert, 4},
        {false, "", DatasetState::Insert, 4},
    };
    for (const auto &c : cases) {
        // setFlag changes the flags and returns them, switching only CancelOnExit.
        grid->setOptions(grid->options().setFlag(DBGrid::CancelOnExit, c.option));
        grid->setFocus();
        QApplication::processEvents();
        rodal.setRecNo(3);
        key(Qt::Key_Down);
        ASSERT_EQ(rodal.State(), DatasetState::Insert);
        type(QString::fromLatin1(c.typed));
        exits = 0;
        other->setFocus();
        QApplication::processEvents();
        // OnExit runs once per exit. With the option on and nothing typed, the new row is already
        // dropped (Browse, 3 rows) when it runs.
        EXPECT_EQ(exits, 1) << c.option << c.typed;
        EXPECT_EQ(seen, c.after) << c.option << c.typed;
        EXPECT_EQ(rodal.State(), c.after) << c.option << c.typed;
        EXPECT_EQ(grid->view()->model()->rowCount(), c.rows) << c.option << c.typed;
        // Each case is cancelled, so nothing is posted, as the final count of 3 confirms.
        rodal.Cancel();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM rodal")).toInt(), 3);
}

TEST_F(DBGridTest, BindingsAreCheckedByName)
{
    grid->addColumn(QStringLiteral("num"));
    grid->addColumn(QStringLiteral("nada"));
    grid->setDataSource(&source);
    QString error;
    // The binding check fails on "nada" with a message naming the field, the dataset's object name
    // and the grid's object name.
    EXPECT_FALSE(grid->checkBindings(&error));
    EXPECT_EQ(error, QStringLiteral("Campo \"nada\" no existe en DataSet \"adtRodal\" (grilla \"dbgRodal\")"));
    // Without the unbound column, the check passes.
    grid->removeColumn(1);
    EXPECT_TRUE(grid->checkBindings(&error));
}

TEST_F(DBGridTest, ManyRowsAreReadOnDemand)
{
    // Adds rows 1 to 10000 to fis, with pen equal to half of x, next to fis's two rows: 10002 in
    // all.
    ASSERT_TRUE(db.conn.execScript(QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 10000) "
        "INSERT INTO fis (num, pen) SELECT x, x * 0.5 FROM c;")));
    Table fis;
    fis.setConnection(&db.conn);
    fis.setTableName(QStringLiteral("fis"));
    ASSERT_TRUE(fis.Open());
    DataSource fisSource;
    fisSource.setDataSet(&fis);
    grid->addColumn(QStringLiteral("num"));
    grid->addColumn(QStringLiteral("pen"));
    grid->setDataSource(&fisSource);
    show();
    EXPECT_EQ(grid->view()->model()->rowCount(), 10002);
    fis.Last();
    // The last row, index 10001, has pen 10000 × 0.5 = 5000.
    EXPECT_EQ(grid->view()->currentIndex().row(), 10001);
    EXPECT_EQ(shown(10001, 1), QStringLiteral("5000"));
    // Ctrl+Home goes back to record 1.
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(fis.RecNo(), 1);
}

TEST_F(DBGridTest, ScreenshotOfGroupedTitlesCodedColumnAndFooter)
{
    grid->addColumn(QStringLiteral("num"))->setTitle(QStringLiteral("Rodal\nNº"));
    grid->addColumn(QStringLiteral("n"))->setTitle(QStringLiteral("Coordenadas UTM | N"));
    grid->addColumn(QStringLiteral("e"))->setTitle(QStringLiteral("Coordenadas UTM | E"));
    GridColumn *est = grid->addColumn(QStringLiteral("est"));
    est->setTitle(QStringLiteral("Estado\nSanitario"));
    est->setKeyList({QStringLiteral("1"), QStringLiteral("2")});
    est->setPickList({QStringLiteral("Bueno"), QStringLiteral("Malo")});
    grid->addColumn(QStringLiteral("sup"));
    GridColumn *obs = grid->addColumn(QStringLiteral("obs"));
    obs->setReadOnly(true);
    obs->setButtonStyle(GridColumn::ButtonStyle::Ellipsis);
    grid->setDataSource(&source);
    grid->setFooterRowCount(1);
    // The footer is set all at once: value type, text, a QString field, and alignment.
    grid->Columns(0)->Footer() = GridFooter{GridFooter::ValueType::StaticText, QStringLiteral("Total:"), QString(), Qt::AlignLeft};
    grid->Columns(4)->Footer().valueType = GridFooter::ValueType::Sum;
    grid->updateFooters();
    show();
    grid->setSelectedIndex(5);
    QApplication::processEvents();
    // The picture is saved beside the tests' build output, and it must match the grid's own size.
    const QImage image = grid->grab().toImage();
    const QString path = QDir(QStringLiteral(BRENVIK_BIN_DIR)).filePath(QStringLiteral("../tests/dbgrid.png"));
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    EXPECT_EQ(image.size(), grid->size());
}

TEST_F(DBGridTest, DestroyingAShownTopLevelGrid)
{
    // Closing a top-level grid repainted its header from columns already destroyed.
    auto *alone = new DBGrid;
    // A grid with no parent is its own window, with a grouped title and a footer.
    alone->addColumn(QStringLiteral("num"))->setTitle(QStringLiteral("A | B"));
    alone->setDataSource(&source);
    alone->setFooterRowCount(1);
    alone->show();
    QApplication::processEvents();
    delete alone;
    // Reaching this point without crashing is the whole test.
    SUCCEED();
}

TEST_F(DBGridTest, RefusedPostByTheDatabaseIsReportedAndKeepsTheRow)
{
    // A database trigger rejects any update that sets sup to 0, with its own message.
    ASSERT_TRUE(db.conn.execScript(QStringLiteral("CREATE TRIGGER no_cero BEFORE UPDATE ON rodal WHEN NEW.sup = 0 "
                                                  "BEGIN SELECT RAISE(ABORT, 'superficie cero'); END;")));
    standardColumns();
    show();
    enterText(0, 1, QStringLiteral("0"));
    // The database refuses the post. The refusal is reported once through OnError, and the row
    // stays in Edit and current.
    key(Qt::Key_Down);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("superficie cero"))) << errors.first().toStdString();
    EXPECT_EQ(rodal.State(), DatasetState::Edit);
    EXPECT_EQ(grid->view()->currentIndex().row(), 0);
    // Escape cancels the edit, and the old 12,5 shows again.
    key(Qt::Key_Escape);
    EXPECT_EQ(shown(0, 1), QStringLiteral("12,5"));
}

TEST_F(DBGridTest, AlwaysShowEditorOpensWithoutEditingTheRow)
{
    standardColumns();
    grid->setOptions(DBGrid::Editing | DBGrid::Indicator | DBGrid::AlwaysShowEditor);
    show();
    grid->setSelectedIndex(3);
    // The editor opens shortly after the cell is selected, without starting an edit. qWait gives
    // it time.
    QTest::qWait(20);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    key(Qt::Key_Down);
    QTest::qWait(20);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    // Enter and Escape close the editor; it opens again at once.
    type(QStringLiteral("z"));
    key(Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_TRUE(grid->isEditing());
    key(Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(shown(1, 3), QStringLiteral("dos"));
    // A grid without the focus opens no editor when its dataset moves.
    other->setFocus();
    // Without the focus, the grid opens no editor when the dataset moves, and it does not take the
    // focus back.
    QTest::qWait(20);
    EXPECT_FALSE(grid->isEditing());
    rodal.setRecNo(3);
    QTest::qWait(20);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), other);
}

TEST_F(DBGridTest, PickListWithoutKeysStoresTheText)
{
    standardColumns();
    // obs gets a pick list but no key list.
    grid->Columns(3)->setPickList({QStringLiteral("a) Suelos"), QStringLiteral("b) Agua")});
    show();
    auto *combo = openEditor<QComboBox>(0, 3);
    ASSERT_NE(combo, nullptr);
    // The list is editable, and the chosen text itself is stored.
    EXPECT_TRUE(combo->isEditable());
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("b) Agua"));
}

TEST_F(DBGridTest, ReplicaLooksReadOnlyAndShowsItsHint)
{
    standardColumns();
    const QString hint = QStringLiteral("Esta tabla debe llenarse en el formulario DORVO.\nLos datos presentados aquí son sólo una réplica.");
    // A replica is a read-only grid with grey text on a light background and the hint as tooltip.
    grid->setReadOnly(true);
    grid->setFontColor(QColor(112, 112, 112));
    grid->setColor(QColor(247, 247, 247));
    grid->setHint(hint);
    show();
    EXPECT_EQ(grid->Color(), QColor(247, 247, 247));
    EXPECT_EQ(grid->FontColor(), QColor(112, 112, 112));
    // The hint is the tooltip of each cell and of the grid.
    EXPECT_EQ(grid->view()->model()->index(1, 1).data(Qt::ToolTipRole).toString(), hint);
    EXPECT_EQ(grid->toolTip(), hint);
    const QImage image = grid->grab().toImage();
    // A pixel 3 pixels in from the viewport's bottom-right corner must have the background colour.
    EXPECT_EQ(image.pixelColor(grid->view()->viewport()->geometry().bottomRight() - QPoint(3, 3)), QColor(247, 247, 247));
    image.save(QDir(QStringLiteral(BRENVIK_BIN_DIR)).filePath(QStringLiteral("../tests/dbgrid_replica.png")));
}

TEST_F(DBGridTest, TypingIntoAnEmptyGridStartsTheFirstRow)
{
    ASSERT_TRUE(db.conn.exec(QStringLiteral("DELETE FROM rodal")));
    ASSERT_TRUE(rodal.Refresh());
    standardColumns();
    show();
    EXPECT_EQ(grid->view()->model()->rowCount(), 0);
    // With no rows, typing starts a new row.
    type(QStringLiteral("5"));
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
    key(Qt::Key_Return);
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("5"));
    // Escape drops that row; Down on the empty grid starts one again.
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->view()->model()->rowCount(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(rodal.State(), DatasetState::Insert);
}

TEST_F(DBGridTest, AbortedExitKeepsTheFocusInTheGrid)
{
    standardColumns();
    grid->OnExit = [](DBGrid *g) {
        // Refuses to leave while a row is in Edit with an empty obs; otherwise it posts or cancels
        // through CheckBrowseMode.
        Dataset *ds = g->DataSet();
        if (ds->State() == DatasetState::Edit && ds->FieldByName(QStringLiteral("obs"))->AsString().isEmpty())
            Abort();
        ds->CheckBrowseMode();
    };
    show();
    ASSERT_NE(openEditor<QLineEdit>(1, 3), nullptr);
    key(Qt::Key_Backspace);
    // The refused exit keeps the focus inside the grid and the row in Edit.
    other->setFocus();
    QTest::qWait(10);
    EXPECT_TRUE(grid->contains(QApplication::focusWidget()));
    EXPECT_EQ(rodal.State(), DatasetState::Edit);

    // With obs no longer empty, the exit goes through, the row is posted and the focus moves.
    type(QStringLiteral("x"));
    other->setFocus();
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(rodal.State(), DatasetState::Browse);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT obs FROM rodal WHERE num = '2'")).toString(), QStringLiteral("x"));
}

TEST_F(DBGridTest, AutoDropDownListOpensAtTheFirstTypedLetter)
{
    standardColumns();
    // The list drops down at the first letter and selects the first entry that begins with it.
    grid->Columns(2)->setAutoDropDown(true);
    QComboBox *combo = listOpenedBy(QStringLiteral("r"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Regular"));
    combo->hidePopup();
    key(Qt::Key_Return);
    // Enter after the list closes writes the key of "Regular", -4.
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -4);
}

// Fault: after a modal window opened from a column's button closed, keys no longer reached the grid.
TEST_F(DBGridTest, ModalWindowOfTheEditButtonGivesTheFocusBackToTheGrid)
{
    standardColumns();
    GridColumn *obs = grid->Columns(3);
    obs->setButtonStyle(GridColumn::ButtonStyle::Ellipsis);
    // The button opens a modal dialog. The zero-delay timer runs inside its event loop, moves the
    // focus into the dialog and accepts it.
    obs->OnEditButtonClick = [this](GridColumn *, bool &handled) {
        QDialog dialog(&window);
        auto *choice = new QLineEdit(&dialog);
        QTimer::singleShot(0, &dialog, [&dialog, choice] {
            choice->setFocus();
            dialog.accept();
        });
        dialog.exec();
        handled = true;
    };
    show();
    // Waiting until the window is active gives the dialog's closing a known window to return to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    rodal.setRecNo(2);
    grid->setSelectedIndex(3);
    const QRect cell = grid->view()->visualRect(grid->view()->currentIndex());
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    QTest::qWait(20);
    // After the dialog, the window is active again and the grid's view has the focus, so typing
    // opens an editor.
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), grid->view());
    type(QStringLiteral("x"));
    EXPECT_TRUE(grid->isEditing());
}

// Fault: after the navigator's "+" the focus stayed in the control the user had left, so the
// next typing overwrote that control instead of filling the new row.
TEST_F(DBGridTest, NavigatorInsertPutsTheFocusInTheNewRowsFirstEditableCell)
{
    standardColumns();
    // Column 0 is read-only, so the new row's first editable cell is column 1.
    grid->Columns(0)->setReadOnly(true);
    auto *nav = new DBNavigator(&window);
    nav->setDataSource(&source);
    nav->setGeometry(120, 230, 200, 24);
    // Another grid over the same data, hidden, is not the one that takes the typing.
    auto *hidden = new DBGrid(&window);
    // A second, hidden grid on the same data must not be the one that takes the focus.
    hidden->addColumn(QStringLiteral("obs"));
    hidden->setDataSource(&source);
    hidden->hide();
    show();
    rodal.setRecNo(2);
    // The focus starts in the other line edit, which holds text that must survive.
    other->setFocus();
    other->setText(QStringLiteral("propio"));
    nav->button(DBNavigator::Insert)->click();
    ASSERT_EQ(rodal.State(), DatasetState::Insert);
    // The navigator's Insert selects column 1 and moves the focus into the grid, so "4" fills sup
    // and the line edit keeps "propio".
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_TRUE(grid->contains(QApplication::focusWidget()));
    type(QStringLiteral("4"));
    ASSERT_TRUE(grid->commitEditor());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("sup"))->AsFloat(), 4.0);
    EXPECT_EQ(other->text(), QStringLiteral("propio"));
}

namespace {
// Qt messages gathered while the handler below is installed.
QStringList avisosQt;
void guardarAviso(QtMsgType, const QMessageLogContext &, const QString &mensaje)
{
    avisosQt << mensaje;
}
} // namespace

// Fault: closing an editor the view had already let go (after Tab, Enter, a focus change
// or a row moving away) printed "closeEditor called with an editor that does not belong
// to this view" while typing into grids.
TEST_F(DBGridTest, EditingAcrossCellsAndRowsClosesNoEditorTwice)
{
    standardColumns();
    grid->setOptions(DBGrid::Editing | DBGrid::AlwaysShowEditor | DBGrid::Indicator);
    show();
    avisosQt.clear();
    // The previous handler is kept so it can be restored before the checks.
    const QtMessageHandler anterior = qInstallMessageHandler(guardarAviso);
    rodal.setRecNo(1);
    grid->setSelectedIndex(3);
    QApplication::processEvents();
    type(QStringLiteral("a"));
    // Tab from the last column, then Backtab, a focus change away and back, and moves down to the
    // appended row. Each one can close an editor.
    key(Qt::Key_Tab); // past the last column
    QApplication::processEvents();
    type(QStringLiteral("9"));
    key(Qt::Key_Backtab);
    QApplication::processEvents();
    type(QStringLiteral("b"));
    other->setFocus();
    QApplication::processEvents();
    grid->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down); // appends
    QApplication::processEvents();
    type(QStringLiteral("4"));
    key(Qt::Key_Escape);
    QApplication::processEvents();
    qInstallMessageHandler(anterior);
    // No Qt message about closeEditor appeared; any that did are printed with the failure.
    EXPECT_TRUE(avisosQt.filter(QStringLiteral("closeEditor")).isEmpty()) << avisosQt.join(QLatin1Char('\n')).toStdString();
}

// Fault: on a busy machine the keys typed right after a dropped-down list closed (the Enter
// that goes on to the next cell) still went to the closed list and were lost, so the row
// was never posted.
TEST_F(DBGridTest, KeysThatReachAClosedListGoToTheCell)
{
    standardColumns();
    grid->Columns(2)->setAutoDropDown(true);
    QString keys;
    // Records each character the grid passes to OnKeyPress.
    grid->OnKeyPress = [&keys](DBGrid *, QChar &key) { keys.append(key); };
    QComboBox *combo = listOpenedBy(QStringLiteral("r"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    // As the window system delivers keys: the shortcut check, then the press, to the list.
    const auto enter = [combo] {
        // A shortcut check followed by the press, both sent to the list's popup view.
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
            QKeyEvent press(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(combo->view(), &press);
        }
    };
    // The first Enter is taken by the list, which chooses "Regular" and closes. The hook sees only
    // the "r", and the cell editor stays open.
    enter(); // takes "Regular" and closes the list
    ASSERT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(keys, QStringLiteral("r"));
    EXPECT_TRUE(grid->isEditing());
    // The second Enter still goes to the closed list's view, yet it reaches the grid: the hook
    // sees '\r', the editor closes, and -4 is written.
    enter(); // typed before the list had let the keyboard go
    EXPECT_EQ(keys, QStringLiteral("r\r"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -4);
}

// Fault: Tab in a dropped-down list did nothing, so the next cell's text went into the list.
TEST_F(DBGridTest, TabInAnOpenListTakesTheHighlightedEntryAndLeavesTheCell)
{
    standardColumns();
    grid->Columns(2)->setAutoDropDown(true);
    // "m" opens the list on "Malo"; Down highlights "Regular".
    QComboBox *combo = listOpenedBy(QStringLiteral("m"));
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    key(Qt::Key_Down); // "Regular" highlighted
    key(Qt::Key_Tab);
    // Tab takes the highlighted entry, closes the list and moves to column 3.
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsInteger(), -4);
    EXPECT_EQ(grid->SelectedIndex(), 3);
}

// Fault: a list cell searched from the entry after the row's own, so typing "Co" on a row
// holding a later "Co…" entry recorded the entry after it, never the first in the list,
// and a text no entry begins with left the row's old entry chosen.
struct ListTyping
{
    // Codes come from the key list below; "" leaves est empty.
    const char *held;    // the row's code before typing; "" for none
    bool dropDown;       // the column drops its list at the first letter
    const char *typed;
    const char *stored;  // "" for an empty cell
};

class ListTypingTest : public DBGridTest, public ::testing::WithParamInterface<ListTyping>
{
};

TEST_P(ListTypingTest, RecordsTheFirstEntryBeginningWithWhatWasTyped)
{
    const ListTyping &c = GetParam();
    grid->addColumn(QStringLiteral("num"));
    GridColumn *est = grid->addColumn(QStringLiteral("est"));
    // The same entries and keys as the list-box typing cases.
    est->setKeyList({QStringLiteral("102"), QStringLiteral("108"), QStringLiteral("107"), QStringLiteral("5"), QStringLiteral("20")});
    est->setPickList({QStringLiteral("Coihue"), QStringLiteral("Coihue de Chiloé"), QStringLiteral("Coihue de Magallanes"),
                      QStringLiteral("Camión"), QStringLiteral("Ñirre")});
    est->setAutoDropDown(c.dropDown);
    grid->setDataSource(&source);
    show();
    rodal.setRecNo(1);
    // The held code is posted first, so typing starts from Browse with that code on the row.
    rodal.Edit();
    rodal.FieldByName(QStringLiteral("est"))->setAsString(QString::fromUtf8(c.held));
    ASSERT_TRUE(rodal.Post());
    grid->setSelectedIndex(1);
    type(QString::fromUtf8(c.typed));
    // If the list is still dropped down after typing, the first Enter takes its highlighted entry;
    // the second Enter closes the cell editor.
    if (auto *combo = qobject_cast<QComboBox *>(grid->view()->indexWidget(grid->view()->currentIndex())))
        if (combo->view()->isVisible())
            key(Qt::Key_Return); // takes the highlighted entry, or nothing when none is
    key(Qt::Key_Return);
    // The result of Post is not checked; the field's value is.
    rodal.Post();
    EXPECT_EQ(rodal.FieldByName(QStringLiteral("est"))->AsString(), QString::fromUtf8(c.stored)) << c.typed;
}

// The first six cases repeat the list-box cases: the first entry beginning with the text wins,
// case and accents aside, and no match stores nothing. With the drop-down, "Coihue de Ch" reaches
// 108 and "x" stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListTypingTest,
    ::testing::Values(ListTyping{"108", false, "Coihue", "102"}, ListTyping{"107", false, "co", "102"},
                      ListTyping{"", false, "Coihue de M", "107"}, ListTyping{"102", false, "camion", "5"},
                      ListTyping{"102", false, "ñ", "20"}, ListTyping{"108", false, "Roble", ""},
                      ListTyping{"108", true, "Coihue", "102"}, ListTyping{"102", true, "Coihue de Ch", "108"},
                      ListTyping{"108", true, "x", ""}));
