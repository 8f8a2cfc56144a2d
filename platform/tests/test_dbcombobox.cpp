/*
 * Exercises the data-aware list box, lookup list box, check box and memo against the fixture's
 * table and data sources. Each test binds a control with setDataSource, then drives it through
 * signals or synthesized key events. It checks both what the control shows and what reaches the
 * field, and after Post what stored(field, row) reads back. The typing suite runs one table of
 * cases against a list with fixed items and against a lookup list filled from table l. Both must
 * land on the same entry for the same keys.
 */
#include "controlsfixture.h"
#include "dbcheckbox.h"
#include "dbcombobox.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

TEST_F(ControlsFixture, DBComboBoxShowsItemsAndStoresKeys)
{
    DBComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    // Texts and keys are parallel lists: text i is shown for key i. The current row holds cod 2
    // (the read-only test below reads 2 in Browse), so the second text is selected before any
    // choice is made.
    combo.setItems({QStringLiteral("Raleo"), QStringLiteral("Raleo Sanitario")}, {QStringLiteral("60"), QStringLiteral("2")});
    EXPECT_EQ(combo.currentText(), QStringLiteral("Raleo Sanitario"));
    // setCurrentIndex only moves the selection. The test then emits activated, the user-choice
    // signal the control writes on, which puts the dataset in Edit and stores the key 60 rather
    // than the text.
    combo.setCurrentIndex(0);
    Q_EMIT combo.activated(0);
    EXPECT_EQ(table.State(), DatasetState::Edit);
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsInteger(), 60);
    // A value outside the list shows nothing and is kept.
    table.Cancel();
    // Cancel returned the dataset to Browse; Edit reopens it so the field can be given 9, which
    // matches no key.
    table.Edit();
    table.FieldByName(QStringLiteral("cod"))->setAsInteger(9);
    // An unmatched value selects nothing (-1), and the field keeps 9 instead of being cleared to
    // fit the list.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsInteger(), 9);
}

TEST_F(ControlsFixture, DBLookupComboBoxListsAndWritesTheKey)
{
    DBLookupComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    combo.setListSource(&listSource, QStringLiteral("cod"), QStringLiteral("des"));
    // The list dataset holds three rows, one entry each, keyed by cod and showing des.
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Dos"));
    // Index 2 is the third list row, whose key is 3; that key is what lands in the bound field.
    Q_EMIT combo.activated(2);
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsInteger(), 3);
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(stored(QStringLiteral("cod"), 1), QVariant(qlonglong(3)));
    // The next table row holds a cod that no list row has, so nothing is selected.
    table.Next();
    EXPECT_EQ(combo.currentIndex(), -1);
    // The list follows its dataset.
    db.conn.exec(QStringLiteral("INSERT INTO l VALUES (4, 'Cuatro')"));
    list.Refresh();
    EXPECT_EQ(combo.count(), 4);

    // Shown as a replica, the control is disabled so it cannot be changed.
    combo.showAsReplica(QStringLiteral("réplica"));
    EXPECT_FALSE(combo.isEnabled());
}

TEST_F(ControlsFixture, DBLookupComboBoxReportsAWrongListField)
{
    DBLookupComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    // The display field "descripcion" does not exist in the list dataset. The control records
    // exactly one binding error, names the field in it, and disables itself.
    combo.setListSource(&listSource, QStringLiteral("cod"), QStringLiteral("descripcion"));
    ASSERT_EQ(combo.bindingErrors().size(), 1);
    EXPECT_TRUE(combo.bindingErrors().first().contains(QStringLiteral("descripcion")));
    EXPECT_FALSE(combo.isEnabled());
}

TEST_F(ControlsFixture, DBCheckBoxWritesAtOnceAndHonoursReadOnly)
{
    DBCheckBox box;
    box.setDataSource(&source, QStringLiteral("ok"));
    // The current row's ok field is true, so the box starts checked.
    EXPECT_TRUE(box.isChecked());
    // A click writes at once, with no commit step: the dataset enters Edit and the field becomes
    // false.
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(table.State(), DatasetState::Edit);
    EXPECT_FALSE(table.FieldByName(QStringLiteral("ok"))->AsBoolean());
    table.Cancel();
    // After Cancel the field is true again. A read-only box ignores the click, so it stays checked
    // and the dataset stays in Browse.
    box.setControlReadOnly(true);
    box.click();
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(table.State(), DatasetState::Browse);
}

TEST_F(ControlsFixture, DBMemoWritesOnExitAndKeepsEmptyApartFromNull)
{
    DBMemo memo;
    memo.setDataSource(&source, QStringLiteral("obs"));
    // Row 1's obs shows as empty text.
    EXPECT_EQ(memo.toPlainText(), QString());
    // Inserting text starts Edit immediately, but the field is written only by commit().
    memo.insertPlainText(QStringLiteral("línea"));
    EXPECT_EQ(table.State(), DatasetState::Edit);
    EXPECT_TRUE(memo.commit());
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(stored(QStringLiteral("obs"), 1), QVariant(QStringLiteral("línea")));
    table.Next();
    // Row 2's obs is null. Committing a memo nobody typed into must leave it null, not store an
    // empty string.
    EXPECT_TRUE(memo.commit());
    EXPECT_TRUE(stored(QStringLiteral("obs"), 2).isNull());
}

// Fault: a list box searched from the entry after its own, so typing recorded an entry
// other than the first one beginning with the text, and a text no entry begins with kept
// the old one.
struct BoxTyping
{
    // Indexes into boxEntries and boxKeys, so held and chosen always name a pair that exists.
    int held;           // index chosen before typing, -1 for none
    // UTF-8 text, sent one character at a time by typeInto.
    const char *typed;
    int chosen;         // -1 for none, the field then empty
};

// Combines the fixture with a gtest parameter, so both typing tests below run once per BoxTyping
// case.
class ListBoxTypingTest : public ControlsFixture, public ::testing::WithParamInterface<BoxTyping>
{
};

// Sends a press and a release for each character, with Key_unknown and the character as the event
// text. The control therefore has only the text to match on, and a non-ASCII letter such as ñ
// arrives the same way as an ASCII one.
void typeInto(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Three entries share the prefix "Coihue", so "first match" and "next match after the current one"
// give different answers. The keys are not in list order (108 before 107), so picking by key order
// would also give a different answer.
const QStringList boxEntries = {QStringLiteral("Coihue"), QStringLiteral("Coihue de Chiloé"),
                                QStringLiteral("Coihue de Magallanes"), QStringLiteral("Camión"), QStringLiteral("Ñirre")};
const QStringList boxKeys = {QStringLiteral("102"), QStringLiteral("108"), QStringLiteral("107"), QStringLiteral("5"),
                             QStringLiteral("20")};

TEST_P(ListBoxTypingTest, AListBoxChoosesTheFirstEntryBeginningWithWhatWasTyped)
{
    const BoxTyping &c = GetParam();
    DBComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    combo.setItems(boxEntries, boxKeys);
    table.Edit();
    // A held index of -1 writes an empty string, so typing starts from an empty field.
    table.FieldByName(QStringLiteral("cod"))->setAsString(c.held < 0 ? QString() : boxKeys.at(c.held));
    typeInto(&combo, QString::fromUtf8(c.typed));
    // Streaming c.typed tags a failure with the case that caused it.
    EXPECT_EQ(combo.currentIndex(), c.chosen) << c.typed;
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsString(), c.chosen < 0 ? QString() : boxKeys.at(c.chosen)) << c.typed;
}

TEST_P(ListBoxTypingTest, ALookupListBoxChoosesTheFirstEntryBeginningWithWhatWasTyped)
{
    const BoxTyping &c = GetParam();
    // Table l is rebuilt from the same entries and keys, so the lookup list gets the same cases
    // and must give the same results.
    db.conn.exec(QStringLiteral("DELETE FROM l"));
    // Each key is bound as an integer, matching the integer cod the fixed list stores as text.
    for (int i = 0; i < boxEntries.size(); ++i)
        db.conn.exec(QStringLiteral("INSERT INTO l VALUES (?, ?)"), {boxKeys.at(i).toInt(), boxEntries.at(i)});
    list.Refresh();
    DBLookupComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    combo.setListSource(&listSource, QStringLiteral("cod"), QStringLiteral("des"));
    ASSERT_EQ(combo.count(), boxEntries.size());
    table.Edit();
    table.FieldByName(QStringLiteral("cod"))->setAsString(c.held < 0 ? QString() : boxKeys.at(c.held));
    typeInto(&combo, QString::fromUtf8(c.typed));
    EXPECT_EQ(combo.currentIndex(), c.chosen) << c.typed;
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsString(), c.chosen < 0 ? QString() : boxKeys.at(c.chosen)) << c.typed;
}

// Cases: exact "Coihue" typed while on "Coihue de Chiloé" picks index 0; "co" matches regardless
// of case; "Coihue de M" needs the longer prefix to pick 2; "camion" reaches "Camión" despite case
// and accent; "ñ" matches a non-ASCII first letter; "Roble" matches nothing, clearing both
// selection and field.
INSTANTIATE_TEST_SUITE_P(Cases, ListBoxTypingTest,
                         ::testing::Values(BoxTyping{1, "Coihue", 0}, BoxTyping{2, "co", 0}, BoxTyping{-1, "Coihue de M", 2},
                                           BoxTyping{0, "camion", 3}, BoxTyping{0, "ñ", 4}, BoxTyping{1, "Roble", -1}));

TEST_F(ControlsFixture, AReadOnlyListBoxIgnoresTyping)
{
    DBComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    combo.setItems(boxEntries, boxKeys);
    // With the control read-only, the typed "c" must neither start Edit nor replace the held cod
    // 2.
    combo.setControlReadOnly(true);
    typeInto(&combo, QStringLiteral("c"));
    EXPECT_EQ(table.State(), DatasetState::Browse);
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsInteger(), 2);
}

// Fault: the Shift pressed for a capital started the search again, so "Clase VI" typed with
// its capital V chose "Clase I".
TEST_F(ControlsFixture, ShiftForACapitalKeepsTheNameBeingTyped)
{
    // "Clase V" and "Clase VI" share a prefix, so the search has to keep everything typed so far
    // to reach the last entry.
    DBComboBox combo;
    combo.setDataSource(&source, QStringLiteral("cod"));
    combo.setItems({QStringLiteral("Clase I"), QStringLiteral("Clase V"), QStringLiteral("Clase VI")},
                   {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6")});
    typeInto(&combo, QStringLiteral("Clase "));
    // Shift and a dead accent key arrive as presses with no text. They must not restart the
    // search, so the following "VI" extends "Clase " to "Clase VI" instead of starting over at
    // "V".
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Dead_Acute}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&combo, &press);
    }
    typeInto(&combo, QStringLiteral("VI"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Clase VI"));
    // The key stored is 6, the key paired with "Clase VI".
    EXPECT_EQ(table.FieldByName(QStringLiteral("cod"))->AsInteger(), 6);
}
