/*
 * Covers the single-line edit, the date edit and the memo as they write typed or pasted text
 * through a field. Typing goes through typeAndEnter or key clicks, and Enter or commit() hands the
 * text to the field. Post then sends the row to the database, where stored() reads it back. Text a
 * field refuses stays in the control: invalidInput fires with a message, a mark shows on the
 * control, and the field keeps its old value until the text is corrected. Null and empty text are
 * kept apart, and read-only fields and replicas ignore typing.
 */
#include "controlsfixture.h"
#include "dbdateedit.h"
#include "dbedit.h"
#include "dbmemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Replaces the edit's text the way a user does: select all, type, press Enter.
void typeAndEnter(QLineEdit &edit, const QString &text)
{
    // Selecting first makes the typed text replace the old text rather than add to it.
    edit.selectAll();
    // keyClicks with an empty string types nothing, so an empty target is reached by deleting the
    // selection.
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

} // namespace

// One parameter row: field is the column name, row is the 1-based record number given to setRecNo,
// and typed is UTF-8 text.
struct EditCase
{
    const char *field;
    int row;
    const char *typed;
    const char *shown;  // after Enter
    QVariant stored;    // after Post
};

class DBEditWrites : public ControlsFixture, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(DBEditWrites, TypedTextReachesTheDatabase)
{
    const EditCase c = GetParam();
    // The row is chosen before binding, so the edit starts out showing that row's value.
    table.setRecNo(c.row);
    DBEdit edit;
    edit.setDataSource(&source, QString::fromLatin1(c.field));
    typeAndEnter(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(table.State(), DatasetState::Edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(stored(QString::fromLatin1(c.field), c.row), c.stored);
}

// "3,75" uses the decimal comma. "3.50" is also accepted but is shown again as "3,5", with a comma
// and no trailing zero. Empty text on sup stores null. cod stores an integer. nom holds 5
// characters, so "ABCDEFG" stops at "ABCDE". Clearing nom on row 2 stores an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, DBEditWrites, ::testing::Values(
    EditCase{"sup", 1, "3,75", "3,75", QVariant(3.75)},
    EditCase{"sup", 1, "3.50", "3,5", QVariant(3.5)},
    EditCase{"sup", 1, "", "", QVariant()},
    EditCase{"cod", 2, "42", "42", QVariant(qlonglong(42))},
    // Typing stops at a text column's size.
    EditCase{"nom", 1, "ABCDEFG", "ABCDE", QVariant(QStringLiteral("ABCDE"))},
    // Erasing a text leaves an empty text, not null.
    EditCase{"nom", 2, "", "", QVariant(QString(""))}));

TEST_F(ControlsFixture, DBEditLeavesNullAndEmptyAsTheyAre)
{
    // Visiting an edit must not turn a null into an empty text or the reverse.
    DBEdit nom, obs, sup;
    nom.setDataSource(&source, QStringLiteral("nom"));
    obs.setDataSource(&source, QStringLiteral("obs"));
    sup.setDataSource(&source, QStringLiteral("sup"));
    // Enter on nom and obs with nothing typed must write nothing. Only sup is typed, which starts
    // the edit so there is a row to post.
    QTest::keyClick(&nom, Qt::Key_Return);
    QTest::keyClick(&obs, Qt::Key_Return);
    typeAndEnter(sup, QStringLiteral("7"));
    ASSERT_TRUE(table.Post());
    // nom stays null and obs stays an empty, non-null text after the post.
    EXPECT_TRUE(stored(QStringLiteral("nom"), 1).isNull());
    EXPECT_EQ(stored(QStringLiteral("obs"), 1), QVariant(QString("")));
    EXPECT_FALSE(stored(QStringLiteral("obs"), 1).isNull());
}

TEST_F(ControlsFixture, DBEditKeepsInvalidTextAndTheField)
{
    DBEdit edit;
    edit.setDataSource(&source, QStringLiteral("sup"));
    // The spy counts invalidInput signals; each carries the message as its first argument.
    QSignalSpy spy(&edit, &DBEdit::invalidInput);
    typeAndEnter(edit, QStringLiteral("abc"));
    // "abc" is refused exactly once. The message says it is not a valid number.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.first().first().toString().contains(QStringLiteral("no es un número válido")));
    // The refused text stays on screen and the control is marked invalid, while the field keeps
    // its earlier value of 12.5.
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    EXPECT_TRUE(edit.inputInvalid());
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("sup"))->AsFloat(), 12.5);
    // Correcting it writes and clears the mark.
    typeAndEnter(edit, QStringLiteral("1,5"));
    EXPECT_FALSE(edit.inputInvalid());
    EXPECT_DOUBLE_EQ(table.FieldByName(QStringLiteral("sup"))->AsFloat(), 1.5);
}

TEST_F(ControlsFixture, DBEditFollowsTheCursorAndDropsTextOnEscape)
{
    DBEdit edit;
    edit.setDataSource(&source, QStringLiteral("nom"));
    // Row 1's nom is null, so the edit is empty; row 2 holds "AB".
    EXPECT_EQ(edit.text(), QString());
    table.Next();
    EXPECT_EQ(edit.text(), QStringLiteral("AB"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("XY"));
    // Escape throws away the unwritten "XY", shows the field's "AB" again, and leaves no pending
    // input.
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QStringLiteral("AB"));
    EXPECT_FALSE(edit.pendingInput());
}

TEST_F(ControlsFixture, DBEditIsReadOnlyForReadOnlyFieldsAndReplicas)
{
    DBEdit edit;
    edit.setDataSource(&source, QStringLiteral("nom"));
    EXPECT_FALSE(edit.isReadOnly());
    // The field is made read-only before the second edit binds to it, and that edit reads the flag
    // at binding.
    table.FieldByName(QStringLiteral("Id"))->setReadOnly(true);
    DBEdit id;
    id.setDataSource(&source, QStringLiteral("Id"));
    EXPECT_TRUE(id.isReadOnly());

    // showAsReplica makes the edit read-only, uses the message as its tooltip, and sets grey text
    // (112,112,112) on a light background (247,247,247).
    edit.showAsReplica(QStringLiteral("Este campo debe llenarse en el formulario DORVO."));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.toolTip(), QStringLiteral("Este campo debe llenarse en el formulario DORVO."));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(112, 112, 112));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(247, 247, 247));
    // Typing into a replica leaves the dataset in Browse.
    QTest::keyClicks(&edit, QStringLiteral("Z"));
    EXPECT_EQ(table.State(), DatasetState::Browse);
}

TEST_F(ControlsFixture, DBDateEditShowsAndTakesDayMonthYear)
{
    DBDateEdit edit;
    edit.setDataSource(&source, QStringLiteral("fec"));
    // Dates are shown as two-digit day, two-digit month and four-digit year, separated by hyphens.
    EXPECT_EQ(edit.text(), QStringLiteral("31-12-2024"));
    QSignalSpy spy(&edit, &DBEdit::invalidInput);
    // 31 February is not a date and is refused.
    typeAndEnter(edit, QStringLiteral("31-02-2025"));
    EXPECT_EQ(spy.count(), 1);
    // "1-2-2025" is refused too: day and month need two digits each.
    typeAndEnter(edit, QStringLiteral("1-2-2025"));
    EXPECT_EQ(spy.count(), 2);
    typeAndEnter(edit, QStringLiteral("01-02-2025"));
    EXPECT_EQ(edit.text(), QStringLiteral("01-02-2025"));
    ASSERT_TRUE(table.Post());
    // The accepted date is stored as date-and-time text with the time at midnight.
    EXPECT_EQ(stored(QStringLiteral("fec"), 1), QVariant(QStringLiteral("2025-02-01 00:00:00")));
}

// Fault: a text pasted into an edit or a memo over a text column's size was cut to the
// size without a word. It is kept whole, shown as refused, and leaving refuses it.
TEST_F(ControlsFixture, ATextOverTheColumnsSizeIsKeptWholeAndRefused)
{
    // Both controls are bound to nom, which holds 5 characters, while the clipboard holds 7.
    DBEdit edit;
    DBMemo memo;
    edit.setDataSource(&source, QStringLiteral("nom"));
    memo.setDataSource(&source, QStringLiteral("nom"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFG"));
    const QString mensaje = QStringLiteral("admite hasta 5 caracteres y el texto tiene 7");
    for (QWidget *w : {static_cast<QWidget *>(&edit), static_cast<QWidget *>(&memo)}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Each pass cancels and returns to the first record, so the second control starts with nom
        // null again.
        table.Cancel();
        table.First();
        // New spies on each pass, so each count covers only that pass.
        QSignalSpy editSpy(&edit, &DBEdit::invalidInput);
        QSignalSpy memoSpy(&memo, &DBMemo::invalidInput);
        // Ctrl+V pastes all 7 characters instead of cutting them to 5. The tooltip explains the
        // limit, the text turns red (200,0,0), and commit() returns false.
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        const QString shown = w == &edit ? edit.text() : memo.toPlainText();
        EXPECT_EQ(shown, QStringLiteral("ABCDEFG"));
        EXPECT_EQ(w->toolTip(), mensaje);
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(200, 0, 0));
        EXPECT_FALSE(w == &edit ? edit.commit() : memo.commit());
        // Exactly one refusal is reported in the pass, by the control that was pasted into, with
        // the same message as the tooltip.
        EXPECT_EQ(editSpy.count() + memoSpy.count(), 1);
        EXPECT_EQ((w == &edit ? editSpy : memoSpy).value(0).value(0).toString(), mensaje);
        // The refused text never reaches the field, which stays null, while the control keeps
        // showing it whole.
        EXPECT_TRUE(table.FieldByName(QStringLiteral("nom"))->IsNull());
        EXPECT_EQ(w == &edit ? edit.text() : memo.toPlainText(), QStringLiteral("ABCDEFG"));
        // Shortened, it is written.
        if (w == &edit) {
            // Three characters fit, so Enter writes them. The memo needs commit() to write, so it
            // selects, types and commits.
            typeAndEnter(edit, QStringLiteral("ABC"));
        } else {
            memo.selectAll();
            QTest::keyClicks(&memo, QStringLiteral("ABC"));
            EXPECT_TRUE(memo.commit());
        }
        EXPECT_EQ(table.FieldByName(QStringLiteral("nom"))->AsString(), QStringLiteral("ABC"));
        // Once the text is accepted, the red colour is gone.
        EXPECT_NE(w->palette().color(QPalette::Text), QColor(200, 0, 0));
    }
}

// A memo column has no size: an edit bound to one keeps a paste of any length.
TEST_F(ControlsFixture, AnEditOnAMemoColumnKeepsALongPaste)
{
    DBEdit edit;
    edit.setDataSource(&source, QStringLiteral("obs"));
    // A text of 40000 characters. Because a memo column has no size, nothing limits the paste.
    const QString largo(40000, QLatin1Char('x'));
    QGuiApplication::clipboard()->setText(largo);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // commit() accepts the whole text, and the database returns it unchanged after Post.
    ASSERT_TRUE(edit.commit());
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(stored(QStringLiteral("obs"), 1), QVariant(largo));
}
