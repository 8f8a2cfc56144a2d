// What every data-aware control does beside its widget: here, showing the current record
// on request while its dataset's controls are held.
#include "controlsfixture.h"
#include "dbcheckbox.h"
#include "dbcombobox.h"
#include "dbdateedit.h"
#include "dbedit.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "qstringprinter.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The fixture's two rows with a different value in every column.
class HeldControls : public ControlsFixture
{
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        ASSERT_TRUE(db.conn.execScript(QStringLiteral(
            "UPDATE t SET nom='Uno', obs='obs uno', fec='2024-12-31 00:00:00', cod=1, ok=1 WHERE Id=1;"
            "UPDATE t SET nom='Dos', obs='obs dos', fec='2025-01-05 00:00:00', cod=3, ok=0 WHERE Id=2;")));
        ASSERT_TRUE(table.Refresh());
        table.First();
    }
};

struct HeldCase
{
    const char *name;
    // Makes the control, bound to the fixture's table; returns it and what it shows.
    std::function<std::unique_ptr<QWidget>(HeldControls &)> make;
    std::function<QString(QWidget *)> shown;
    const char *first;
    const char *second;
};

void PrintTo(const HeldCase &c, std::ostream *os)
{
    *os << c.name;
}

template <class T>
std::function<std::unique_ptr<QWidget>(HeldControls &)> bound(const char *field,
                                                              std::function<void(T &, HeldControls &)> setup = {})
{
    return [field, setup](HeldControls &f) -> std::unique_ptr<QWidget> {
        auto c = std::make_unique<T>();
        c->setDataSource(&f.source, QLatin1String(field));
        if (setup)
            setup(*c, f);
        return c;
    };
}

void placeCursor(DBMemo &memo, int position)
{
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    memo.setTextCursor(cursor);
}

QString lineText(QWidget *w) { return static_cast<QLineEdit *>(w)->text(); }
QString comboText(QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }

class ShowHeldValue : public HeldControls, public ::testing::WithParamInterface<HeldCase>
{
};

} // namespace

TEST_P(ShowHeldValue, BringsAHeldControlToTheCurrentRecord)
{
    const HeldCase &c = GetParam();
    const std::unique_ptr<QWidget> w = c.make(*this);
    auto *control = dynamic_cast<DataAwareControl *>(w.get());
    ASSERT_TRUE(control);
    ASSERT_EQ(c.shown(w.get()), QString::fromUtf8(c.first));
    table.DisableControls();
    table.Next();
    EXPECT_EQ(c.shown(w.get()), QString::fromUtf8(c.first));
    control->showHeldValue();
    EXPECT_EQ(c.shown(w.get()), QString::fromUtf8(c.second));
    table.EnableControls();
    EXPECT_EQ(c.shown(w.get()), QString::fromUtf8(c.second));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ShowHeldValue,
    ::testing::Values(
        HeldCase{"Edit", bound<DBEdit>("nom"), lineText, "Uno", "Dos"},
        HeldCase{"Date", bound<DBDateEdit>("fec"), lineText, "31-12-2024", "05-01-2025"},
        HeldCase{"Memo", bound<DBMemo>("obs"), [](QWidget *w) { return static_cast<DBMemo *>(w)->toPlainText(); },
                 "obs uno", "obs dos"},
        HeldCase{"Combo",
                 bound<DBComboBox>("cod", [](DBComboBox &b, HeldControls &) {
                     b.setItems({QStringLiteral("Uno"), QStringLiteral("Tres")}, {QStringLiteral("1"), QStringLiteral("3")});
                 }),
                 comboText, "Uno", "Tres"},
        HeldCase{"Lookup",
                 bound<DBLookupComboBox>("cod", [](DBLookupComboBox &b, HeldControls &f) {
                     b.setListSource(&f.listSource, QStringLiteral("cod"), QStringLiteral("des"));
                 }),
                 comboText, "Uno", "Tres"},
        HeldCase{"Check", bound<DBCheckBox>("ok"),
                 [](QWidget *w) { return QString::number(int(static_cast<DBCheckBox *>(w)->isChecked())); }, "1", "0"}),
    [](const ::testing::TestParamInfo<HeldCase> &info) { return std::string(info.param.name); });

// Outside a held pass the control is left exactly as the consultant has it: the text being
// typed, and where the cursor and the selection are in an edit not yet touched.
TEST_F(HeldControls, ShowHeldValueLeavesAControlThatFollowsItsDatasetAlone)
{
    DBEdit typing;
    typing.setDataSource(&source, QStringLiteral("nom"));
    typing.selectAll();
    QTest::keyClicks(&typing, QStringLiteral("Nuevo"));
    ASSERT_TRUE(typing.pendingInput());
    typing.showHeldValue();
    EXPECT_EQ(typing.text(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(typing.pendingInput());

    DBEdit untouched;
    untouched.setDataSource(&source, QStringLiteral("obs"));
    untouched.setSelection(2, 3);
    untouched.showHeldValue();
    EXPECT_EQ(untouched.selectedText(), QStringLiteral("s u"));
    EXPECT_EQ(untouched.cursorPosition(), 5);

    DBMemo memo;
    memo.setDataSource(&source, QStringLiteral("obs"));
    placeCursor(memo, 4);
    memo.showHeldValue();
    EXPECT_EQ(memo.textCursor().position(), 4);
}

// Releasing held controls over the record they showed, as the save and the exchange file
// do after their pass, leaves a memo's text and cursor as they were.
TEST_F(HeldControls, AMemoShowingTheSameTextAgainKeepsItsCursor)
{
    DBMemo memo;
    memo.setDataSource(&source, QStringLiteral("obs"));
    placeCursor(memo, 4);
    table.DisableControls();
    table.Next();
    table.First();
    table.EnableControls();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("obs uno"));
    EXPECT_EQ(memo.textCursor().position(), 4);
    ASSERT_TRUE(table.Refresh());
    EXPECT_EQ(memo.textCursor().position(), 4);

    table.Next();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("obs dos"));
}
