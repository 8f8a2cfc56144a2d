#include "valuecompare.h"
#include "variants.h"

#include <QDate>
#include <QObject>

#include <gtest/gtest.h>

namespace {

struct Caso
{
    const char *nombre;
    QVariant a;
    QVariant b;
    int orden; // sign of compare(a, b)
};

} // namespace

// Numbers compare by value whatever their stored type, a number with a text by the text's
// number, dates with their texts, anything else as text; a null comes first.
TEST(ValueCompare, OrdersValuesOfEveryStoredType)
{
    const Caso casos[] = {
        {"integers", QVariant(qlonglong(3)), QVariant(qlonglong(12)), -1},
        {"integer and int", QVariant(qlonglong(7)), QVariant(7), 0},
        {"integer and double", QVariant(qlonglong(2)), QVariant(2.0), 0},
        {"double and integer", QVariant(2.5), QVariant(qlonglong(2)), 1},
        // Above 2^53 two integers differ though their doubles are the same.
        {"large integers", QVariant(qlonglong(9007199254740993LL)), QVariant(qlonglong(9007199254740992LL)), 1},
        {"integer and its text", QVariant(qlonglong(12)), QVariant(QStringLiteral("12")), 0},
        {"integer and a decimal comma", QVariant(qlonglong(12)), QVariant(QStringLiteral("12,5")), -1},
        {"bool and integer", QVariant(true), QVariant(qlonglong(1)), 0},
        {"texts", QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("abd")), -1},
        {"date and its text", QVariant(QDate(2024, 3, 5)), QVariant(QStringLiteral("05-03-2024")), 0},
        {"null first", QVariant(), QVariant(qlonglong(0)), -1},
        {"two nulls", QVariant(), QVariant(), 0},
    };
    for (const Caso &c : casos) {
        const int r = ValueCompare::compare(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.orden) << c.nombre;
        const int inverso = ValueCompare::compare(c.b, c.a);
        EXPECT_EQ((inverso > 0) - (inverso < 0), -c.orden) << c.nombre;
        EXPECT_EQ(ValueCompare::equals(c.a, c.b), c.orden == 0) << c.nombre;
    }
    EXPECT_TRUE(ValueCompare::equals(QStringLiteral("ABC"), QStringLiteral("abc"), true));
    EXPECT_FALSE(ValueCompare::equals(QStringLiteral("ABC"), QStringLiteral("abc")));
}

// The inline null test and type number answer as the library's own for every kind of value
// a dataset holds or a caller passes, typed nulls and null pointers included.
TEST(Variants, AnswerAsTheLibrary)
{
    QObject objeto;
    const QVariant casos[] = {
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<qlonglong>()),
        QVariant::fromValue(nullptr),
        QVariant(QString()),
        QVariant(QStringLiteral("texto")),
        QVariant(qlonglong(0)),
        QVariant(2.5),
        QVariant(false),
        QVariant(QDateTime(QDate(2026, 12, 12), QTime(8, 0))),
        QVariant(QByteArray()),
        QVariant::fromValue(static_cast<QObject *>(nullptr)),
        QVariant::fromValue(&objeto),
    };
    for (const QVariant &v : casos) {
        SCOPED_TRACE(v.metaType().name() ? v.metaType().name() : "invalid");
        EXPECT_EQ(Variants::isNull(v), v.isNull());
        EXPECT_EQ(Variants::typeId(v), v.typeId());
    }
}
