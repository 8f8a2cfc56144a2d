#include "chileantext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

struct FloatCase
{
    double value;
    const char *text;
};

class FloatText : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(FloatText, ShortestDecimalWithComma)
{
    EXPECT_EQ(ChileanText::fromDouble(GetParam().value).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatText,
                         ::testing::Values(FloatCase{12.5, "12,5"}, FloatCase{12.0, "12"}, FloatCase{0.001, "0,001"},
                                           FloatCase{-0.5, "-0,5"}, FloatCase{0.0, "0"}, FloatCase{-0.0, "0"},
                                           FloatCase{1234567.0, "1234567"}, FloatCase{0.1 + 0.2, "0,3"},
                                           FloatCase{1.005 * 100, "100,5"}, FloatCase{1e20, "100000000000000000000"},
                                           FloatCase{0.00001, "0,00001"}, FloatCase{123456789.123456789, "123456789,123457"},
                                           FloatCase{2.0 / 3.0, "0,666666666666667"}, FloatCase{-1234.5, "-1234,5"},
                                           FloatCase{1.5e-7, "0,00000015"}, FloatCase{-1e-10, "-0,0000000001"},
                                           // Whole numbers: exact up to 15 digits, rounded to 15 beyond.
                                           FloatCase{-42.0, "-42"}, FloatCase{999999999999999.0, "999999999999999"},
                                           FloatCase{1e15, "1000000000000000"},
                                           FloatCase{1234567890123456.0, "1234567890123460"},
                                           FloatCase{-1234567890123456.0, "-1234567890123460"},
                                           // Shortest texts of 15 and 16 digits.
                                           FloatCase{0.123456789012345, "0,123456789012345"},
                                           FloatCase{0.1234567890123456, "0,123456789012346"}));

// The shortest text that reads back as the value, from the fewest significant digits up,
// rounded to 15 digits when it needs more.
std::string textoDeReferencia(double v)
{
    char buf[64];
    // Tries 1 to 15 significant digits and stops at the first that reads back as v. At 15 it stops
    // anyway, so a value needing 16 or 17 digits gets its 15-digit rounding, e.g. 2.0 / 3.0 as
    // 0,666666666666667.
    for (int digitos = 1; digitos <= 15; ++digitos) {
        std::snprintf(buf, sizeof buf, "%.*e", digitos - 1, v);
        if (std::strtod(buf, nullptr) == v || digitos == 15)
            break;
    }
    // d.ddde[+-]x as fixed notation with a decimal comma and no trailing zeros.
    std::string s = buf;
    // For 12.5 the loop stops at three digits with buf 1.25e+01: exponent 1, digits 125, two whole
    // digits, so the text is 12,5.
    const bool negativo = s[0] == '-';
    if (negativo)
        s.erase(0, 1);
    const std::size_t e = s.find('e');
    const int exponente = std::stoi(s.substr(e + 1));
    std::string digitos = s.substr(0, e);
    digitos.erase(std::remove(digitos.begin(), digitos.end(), '.'), digitos.end());
    // Trailing zeros go, but one digit stays, so zero keeps its 0.
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();
    const int enteros = exponente + 1;
    std::string texto;
    // With no whole digits, 0.001 gives 1e-03 and a whole count of -2, so two zeros follow "0,"
    // and the text is 0,001.
    if (enteros <= 0)
        texto = "0," + std::string(std::size_t(-enteros), '0') + digitos;
    else if (enteros >= int(digitos.size()))
        texto = digitos + std::string(std::size_t(enteros) - digitos.size(), '0');
    else
        texto = digitos.substr(0, std::size_t(enteros)) + "," + digitos.substr(std::size_t(enteros));
    return (negativo ? "-" : "") + texto;
}

// The numbers a form holds (a few decimals, sums of them, divisions) and any bits at all.
TEST(FloatText, EveryValueAsItsShortestText)
{
    // A fixed seed makes a failing value come back on every run.
    std::mt19937_64 azar(20261212);
    std::uniform_int_distribution<int> decimales(0, 12);
    std::uniform_int_distribution<qint64> entero(-1000000000LL, 1000000000LL);
    for (int i = 0; i < 200000; ++i) {
        const double potencia = std::pow(10.0, decimales(azar));
        double v = double(entero(azar)) / potencia;
        // i % 4 picks the kind of value: 0 a plain decimal, 1 a sum of two, 2 a division by 3, 3
        // any 64 bits read as a double.
        if (i % 4 == 1)
            v = v + double(entero(azar)) / potencia;
        else if (i % 4 == 2)
            v = v / 3;
        else if (i % 4 == 3) {
            const quint64 bits = azar();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v) || v == 0)
                continue;
        }
        // Zero is skipped because the reference writes -0.0 as -0 while fromDouble writes 0, a
        // case the table above checks.
        if (v == 0)
            continue;
        // ASSERT stops at the first mismatch, and hexfloat prints the exact value that failed.
        ASSERT_EQ(ChileanText::fromDouble(v).toStdString(), textoDeReferencia(v)) << std::hexfloat << v;
    }
}

TEST(FloatText, WholeNumbersAsTheirDigits)
{
    for (const qint64 v : {qint64(0), qint64(7), qint64(-7), qint64(10), qint64(-1234567890123), std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min()}) {
        // 24 characters hold the longest value, the 20 characters of the minimum with its sign;
        // fromInteger's return is used as the length written.
        char texto[24];
        EXPECT_EQ(QString::fromLatin1(texto, ChileanText::fromInteger(v, texto)), QString::number(v));
    }
}

// A subnormal's shortest text has fewer digits than its 15-digit rounding.
TEST(FloatText, SubnormalRoundedTo15Digits)
{
    // The exponent -310 leaves 309 zeros after the comma before the 15 rounded digits.
    EXPECT_EQ(ChileanText::fromDouble(4.2669419142881944e-310),
              QStringLiteral("0,") + QString(309, QLatin1Char('0')) + QStringLiteral("426694191428819"));
}

struct ParseCase
{
    const char *text;
    bool ok;
    double value;
};

class FloatParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(FloatParse, CommaOrPoint)
{
    const auto v = ChileanText::toDouble(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(v.has_value(), GetParam().ok) << GetParam().text;
    if (v) {
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the parse need not be
        // bit-exact.
        EXPECT_DOUBLE_EQ(*v, GetParam().value);
    }
}

// A point or a comma may mark the decimals, blanks may surround the number, and a digit may be
// missing on either side of the mark. Grouping, exponents, letters and inner blanks are refused.
INSTANTIATE_TEST_SUITE_P(Cases, FloatParse,
                         ::testing::Values(ParseCase{"12,5", true, 12.5}, ParseCase{"12.5", true, 12.5}, ParseCase{" -3 ", true, -3},
                                           ParseCase{",5", true, 0.5}, ParseCase{"7,", true, 7}, ParseCase{"", false, 0},
                                           ParseCase{"1.234,5", false, 0}, ParseCase{"1e5", false, 0}, ParseCase{"abc", false, 0},
                                           ParseCase{"1 000", false, 0}));

TEST(DateText, FormatsDayMonthYear)
{
    EXPECT_EQ(ChileanText::fromDate(QDate(2024, 3, 7)), QStringLiteral("07-03-2024"));
    // A midnight time is left out; any other time is written after the date.
    EXPECT_EQ(ChileanText::fromDateTime(QDateTime(QDate(2024, 3, 7), QTime(0, 0), Qt::UTC)), QStringLiteral("07-03-2024"));
    EXPECT_EQ(ChileanText::fromDateTime(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1), Qt::UTC)), QStringLiteral("07-03-2024 09:05:01"));
}

// Every date as Qt writes it with the same pattern, the first and last years included.
TEST(DateText, WritesEveryDateAsItsPattern)
{
    // Five 400-day runs cover the first year, years below 1000, a leap day and the last years; the
    // loop ends early where QDate becomes invalid.
    for (const QDate &inicio : {QDate(1, 1, 1), QDate(999, 12, 25), QDate(1999, 1, 1), QDate(2024, 2, 28), QDate(9999, 12, 1)})
        for (QDate d = inicio; d.isValid() && d < inicio.addDays(400); d = d.addDays(1)) {
            ASSERT_EQ(ChileanText::fromDate(d), d.toString(QStringLiteral("dd-MM-yyyy")));
            ASSERT_EQ(ChileanText::fromDate(d, '/'), d.toString(QStringLiteral("dd/MM/yyyy")));
        }
    EXPECT_EQ(ChileanText::fromDate(QDate(-44, 3, 15)), QDate(-44, 3, 15).toString(QStringLiteral("dd-MM-yyyy")));
    // An invalid date gives an empty text.
    EXPECT_EQ(ChileanText::fromDate(QDate()), QString());
}

TEST(DateText, ParsesLocalAndStoredForms)
{
    const QDateTime expected(QDate(2024, 12, 31), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("31-12-2024")), expected);
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("31/12/2024")), expected);
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("2024-12-31 00:00:00")), expected);
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("1-2-2024 13:45"))->time(), QTime(13, 45));
    // An impossible day fails, and year-first dates are read only with dashes.
    EXPECT_FALSE(ChileanText::toDateTime(QStringLiteral("31-02-2024")));
    EXPECT_FALSE(ChileanText::toDateTime(QStringLiteral("2024/12/31")));
    EXPECT_FALSE(ChileanText::toDateTime(QString()));
    // The stored form: blanks around, a T, minutes alone; nothing else near it.
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral(" 2024-12-31 ")), expected);
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("2024-12-31T13:45")), QDateTime(QDate(2024, 12, 31), QTime(13, 45), Qt::UTC));
    EXPECT_EQ(ChileanText::toDateTime(QStringLiteral("2024-01-02 03:04:05")),
              QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // Each of these must fail: an impossible date, hour or minute, a stray letter, a trailing
    // colon, a wrong separator, a five-digit year, or too many time parts.
    for (const char *malo : {"2024-02-30", "2024-12-31 24:00:00", "2024-12-31 10:60", "2024-12-3a", "2024-12-31 10:00:",
                             "2024-12-31x10:00", "20241-2-31", "2024-12-31 10:00:00:00"})
        EXPECT_FALSE(ChileanText::toDateTime(QString::fromLatin1(malo))) << malo;
}

// A midnight skipped by a daylight-saving change must not move the stored date.
TEST(DateText, MidnightSurvivesStorageRoundTrip)
{
    const QDateTime d(QDate(2023, 9, 3), QTime(0, 0), Qt::UTC);
    // The stored text is in UTC, so the midnight reads back unchanged.
    EXPECT_EQ(ChileanText::fromStorage(ChileanText::toStorage(d)), d);
    EXPECT_EQ(ChileanText::toStorage(d), QStringLiteral("2023-09-03 00:00:00"));
}

struct PatternCase
{
    double value;
    const char *pattern;
    const char *text;
};

class NumberPattern : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(NumberPattern, GroupsWithChileanSeparators)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(ChileanText::formatNumber(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.text);
}

// Zeros in the pattern pad, so 234567 with 0,000,000 becomes 0.234.567, and extra whole digits are
// still written. Rounding follows the pattern's decimals: 0.125 gives 0,13, 6234567.6 gives
// 6.234.568, and -0.001 gives 0 with no sign.
INSTANTIATE_TEST_SUITE_P(Cases, NumberPattern,
                         ::testing::Values(PatternCase{6234567, "0,000,000", "6.234.567"},
                                           PatternCase{6234567.6, "0,000,000", "6.234.568"},
                                           PatternCase{234567, "0,000,000", "0.234.567"},
                                           PatternCase{345678, "000,000", "345.678"},
                                           PatternCase{1234567, "000,000", "1.234.567"},
                                           PatternCase{0, "000,000", "000.000"},
                                           PatternCase{-1234.5, "#,##0.00", "-1.234,50"},
                                           PatternCase{0.125, "0.##", "0,13"},
                                           PatternCase{12, "0.##", "12"},
                                           PatternCase{-0.001, "0", "0"}));
