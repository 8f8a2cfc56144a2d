/*
 * Tests how Field converts values between text, typed values and display text, using one row of a
 * SQLite table. The fixture makes a table with one column for each declared type and a single row
 * in which only i is set. It opens that row through Table and puts it in edit state, so each test
 * can call the setters straight away. Tests then check the getters and DisplayText, and after Post
 * they check what the file holds. DeclaredType tests Field::typeFromDeclared on its own, with no
 * table.
 */
#include "dataseterror.h"
#include "table.h"
#include "testdb.h"

#include <gtest/gtest.h>

namespace {

// One row of every column type, in edit state, for conversion tests.
class FieldTest : public ::testing::Test
{
protected:
    // Both ASSERTs stop the test if they fail, because every test writes through setters and needs
    // the row already open and in edit state.
    void SetUp() override
    {
        // Only i gets a value, so every other column starts NULL. That is why a refused set on f,
        // s, v, b or d expects empty text, while a refused set on i expects its old "1".
        db.create(QStringLiteral("CREATE TABLE t (i INTEGER, s SMALLINT, f DOUBLE, v VARCHAR(5), m TEXT, b BOOLEAN, d DATETIME);"
                                 "INSERT INTO t (i) VALUES (1);"));
        t.setConnection(&db.conn);
        t.setTableName(QStringLiteral("t"));
        ASSERT_TRUE(t.Open());
        ASSERT_TRUE(t.Edit());
    }
    Field *f(const char *name) { return t.FieldByName(QString::fromLatin1(name)); }

    TestDb db;
    Table t;
};

} // namespace

struct TextCase
{
    const char *field;
    const char *input;
    // The value setAsString is expected to return.
    bool accepted;
    const char *asString;    // after the set (the old value stays when refused)
    // Differs from asString only for the boolean cases, where the stored "True" is shown as "Sí".
    const char *displayText;
};

class FieldText : public FieldTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(FieldText, SetAsStringThenRead)
{
    const TextCase &c = GetParam();
    Field *field = f(c.field);
    EXPECT_EQ(field->setAsString(QString::fromUtf8(c.input)), c.accepted);
    EXPECT_EQ(field->AsString().toStdString(), c.asString);
    EXPECT_EQ(field->DisplayText().toStdString(), c.displayText);
    // What is shown survives a post and a reread from the file.
    ASSERT_TRUE(t.Post());
    // The same Field pointer is read again after Refresh, so the value checked is the one reread
    // from the file.
    ASSERT_TRUE(t.Refresh());
    EXPECT_EQ(field->AsString().toStdString(), c.asString);
}

// Floats take a comma or a dot as the decimal mark and show a comma; grouped input such as
// "1.234,5" is refused. Integers ignore surrounding spaces. SMALLINT refuses 40000 but takes -300.
// VARCHAR(5) counts characters, so "ñandú" fits. Booleans accept "True" or "no". Dates are
// day-first, get padded to two digits and gain seconds when a time is given; 30-02-2024 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldText,
    ::testing::Values(TextCase{"f", "12,5", true, "12,5", "12,5"}, TextCase{"f", "12.5", true, "12,5", "12,5"},
                      TextCase{"f", "12", true, "12", "12"}, TextCase{"f", "0,001", true, "0,001", "0,001"},
                      TextCase{"f", "-1234567,25", true, "-1234567,25", "-1234567,25"}, TextCase{"f", "1.234,5", false, "", ""},
                      TextCase{"f", "", true, "", ""}, TextCase{"i", " 42 ", true, "42", "42"},
                      TextCase{"i", "4,5", false, "1", "1"}, TextCase{"i", "abc", false, "1", "1"},
                      TextCase{"s", "40000", false, "", ""}, TextCase{"s", "-300", true, "-300", "-300"},
                      TextCase{"v", "abcdefgh", false, "", ""}, TextCase{"v", "abcde", true, "abcde", "abcde"}, TextCase{"v", "ñandú", true, "ñandú", "ñandú"},
                      TextCase{"m", "línea 1\nlínea 2", true, "línea 1\nlínea 2", "línea 1\nlínea 2"},
                      TextCase{"b", "True", true, "True", "Sí"}, TextCase{"b", "no", true, "False", "No"},
                      TextCase{"b", "quizás", false, "", ""}, TextCase{"d", "07-03-2024", true, "07-03-2024", "07-03-2024"},
                      TextCase{"d", "7/3/2024 08:15", true, "07-03-2024 08:15:00", "07-03-2024 08:15:00"},
                      TextCase{"d", "30-02-2024", false, "", ""}));

// A display pattern changes what is shown, never what is stored or edited.
TEST_F(FieldTest, DisplayFormatShowsNumbersGroupedAndKeepsTheValue)
{
    // The comma in the pattern marks grouping. The output groups with dots and drops the decimals,
    // so 6234567,4 shows as "6.234.567".
    f("f")->setDisplayFormat(QStringLiteral("0,000,000"));
    f("i")->setDisplayFormat(QStringLiteral("000,000"));
    ASSERT_TRUE(f("f")->setAsString(QStringLiteral("6234567,4")));
    ASSERT_TRUE(f("i")->setAsInteger(345678));
    EXPECT_EQ(f("f")->DisplayText(), QStringLiteral("6.234.567"));
    EXPECT_EQ(f("i")->DisplayText(), QStringLiteral("345.678"));
    EXPECT_EQ(f("f")->AsString(), QStringLiteral("6234567,4"));
    EXPECT_EQ(f("i")->AsString(), QStringLiteral("345678"));
    f("s")->setDisplayFormat(QStringLiteral("000,000"));
    EXPECT_EQ(f("s")->DisplayText(), QString()); // NULL stays blank
    ASSERT_TRUE(t.Post());
    // The file holds 6234567.4 with a dot, which shows the comma exists only in the text form.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT f || '|' || i FROM t")).toString(), QStringLiteral("6234567.4|345678"));
}

// Printed table columns are as wide as their fields' display width.
TEST_F(FieldTest, DisplayWidthFollowsTheSize)
{
    // v takes its declared size of 5; b shows 5 and the other types show 10.
    const std::pair<const char *, int> casos[] = {{"v", 5}, {"b", 5}, {"i", 10}, {"f", 10}, {"d", 10}, {"m", 10}};
    for (const auto &[nombre, ancho] : casos)
        EXPECT_EQ(f(nombre)->DisplayWidth(), ancho) << nombre;
    // An explicit width replaces the one worked out from the type.
    f("i")->setDisplayWidth(3);
    EXPECT_EQ(f("i")->DisplayWidth(), 3);
}

// Setting an empty QString on a text field stores an empty but non-NULL value, while the same call
// on a float field stores NULL. A NULL float reads as 0 and a NULL date reads as an invalid
// QDateTime.
TEST_F(FieldTest, NullAndEmptyTextStayApart)
{
    EXPECT_TRUE(f("v")->IsNull());
    f("v")->setAsString(QString());
    EXPECT_FALSE(f("v")->IsNull());
    f("v")->Clear();
    EXPECT_TRUE(f("v")->IsNull());
    f("f")->setAsString(QString());
    EXPECT_TRUE(f("f")->IsNull());
    EXPECT_EQ(f("f")->AsFloat(), 0);
    EXPECT_EQ(f("i")->AsInteger(), 1);
    EXPECT_FALSE(f("d")->AsDateTime().isValid());
}

TEST_F(FieldTest, TypedGettersAndSetters)
{
    f("f")->setAsFloat(2.5);
    EXPECT_EQ(f("f")->Value().typeId(), QMetaType::Double);
    // Reading 2.5 as an integer gives 2.
    EXPECT_EQ(f("f")->AsInteger(), 2);
    f("i")->setAsInteger(7);
    EXPECT_EQ(f("i")->AsFloat(), 7.0);
    EXPECT_EQ(f("i")->Value().typeId(), QMetaType::LongLong);
    // An integer field refuses a float with a fractional part but accepts 8.0, which is why the
    // file later shows i as 8.
    EXPECT_FALSE(f("i")->setAsFloat(7.5));
    EXPECT_TRUE(f("i")->setAsFloat(8.0));
    f("b")->setAsBoolean(true);
    EXPECT_EQ(f("b")->Value(), QVariant(true));
    f("d")->setAsDateTime(QDateTime(QDate(2020, 1, 31), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(f("d")->AsDateTime().date(), QDate(2020, 1, 31));
    f("v")->setAsFloat(1.5);
    // A number set into a text field is stored in its comma-decimal text form.
    EXPECT_EQ(f("v")->AsString(), QStringLiteral("1,5"));
    ASSERT_TRUE(t.Post());
    // In the file the date is stored as "yyyy-MM-dd hh:mm:ss" and the boolean as 1.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT d || '|' || b || '|' || i FROM t")).toString(), QStringLiteral("2020-01-31 00:00:00|1|8"));
}

// A declared column type gives the same field type every time it is asked for, also once
// more types were asked for than are kept at hand; an empty one gives none.
TEST(DeclaredType, SameAnswerEveryTime)
{
    struct Caso
    {
        const char *declarado;
        bool ok;
        FieldType tipo;
        int largo;
    };
    // Case and spaces inside the parentheses are ignored. A bare VARCHAR gets 255. TEXT maps to
    // Memo, but TEXT(n) maps to Text. NUMERIC(10,2) maps to Float with length 0.
    const Caso casos[] = {
        {"INTEGER", true, FieldType::Integer, 0},      {"integer", true, FieldType::Integer, 0},
        {"VARCHAR(50)", true, FieldType::Text, 50},    {"varchar ( 12 )", true, FieldType::Text, 12},
        {"VARCHAR", true, FieldType::Text, 255},       {"TEXT", true, FieldType::Memo, 0},
        {"TEXT(30)", true, FieldType::Text, 30},       {"SMALLINT", true, FieldType::SmallInt, 0},
        {"DOUBLE", true, FieldType::Float, 0},         {"DOUBLE PRECISION", true, FieldType::Float, 0},
        {"NUMERIC(10,2)", true, FieldType::Float, 0},  {"BOOLEAN", true, FieldType::Boolean, 0},
        {"DATETIME", true, FieldType::DateTime, 0},    {"BIGINT", true, FieldType::Integer, 0},
        {"UNSIGNED BIG INT", true, FieldType::Integer, 0}, {"FLOATING", true, FieldType::Float, 0},
        {"BLOB", true, FieldType::Memo, 0},            {"CHAR(1)", true, FieldType::Text, 1},
        {"", false, FieldType::AutoInc, 7},            {"  ", false, FieldType::AutoInc, 7},
    };
    // Three passes check that earlier lookups never change a later answer.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const Caso &c : casos) {
            // Untouched when there is no type.
            FieldType tipo = FieldType::AutoInc;
            // Like AutoInc, 7 is a value no case expects, so the empty cases prove that both
            // outputs stay untouched.
            int largo = 7;
            EXPECT_EQ(Field::typeFromDeclared(QString::fromLatin1(c.declarado), tipo, largo), c.ok) << c.declarado;
            EXPECT_EQ(tipo, c.tipo) << c.declarado << " " << vuelta;
            EXPECT_EQ(largo, c.largo) << c.declarado << " " << vuelta;
        }
    }
}
