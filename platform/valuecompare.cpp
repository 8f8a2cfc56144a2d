/*
 * Orders two QVariants of any stored type for sorting, equality and prefix tests. compare puts a
 * null before anything else, then tries the values as numbers (two stored integers exactly,
 * otherwise as doubles, with texts read in Chilean form), then as dates when either side is a
 * date, and otherwise compares their texts. Doubles and date-times become text through
 * ChileanText, so they match how they are written. equals and startsWith rely on the same readers,
 * and every type and null test goes through Variants' inline answers.
 */
#include "valuecompare.h"

#include "chileantext.h"
#include "variants.h"

#include <QDateTime>

namespace ValueCompare {

// Bool counts as a number, so true equals the integer 1. Any type not listed, text included, is a
// number only if asNumber can read it.
bool isNumber(const QVariant &v)
{
    switch (Variants::typeId(v)) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

namespace {

// The stored types read directly: a conversion through the meta-type system costs more than
// the comparison, and a detail compares its link once per row at every master move.
std::optional<qlonglong> asInteger(const QVariant &v)
{
    switch (Variants::typeId(v)) {
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(v.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(v.constData());
    default:
        return std::nullopt;
    }
}

std::optional<double> asNumber(const QVariant &v)
{
    // Widening to double loses precision above 2^53. That is why compare tries asInteger on both
    // sides before this.
    if (const auto i = asInteger(v))
        return double(*i);
    if (Variants::typeId(v) == QMetaType::Double)
        return *static_cast<const double *>(v.constData());
    if (isNumber(v))
        return v.toDouble();
    if (Variants::typeId(v) == QMetaType::QString)
        return ChileanText::toDouble(v.toString());
    return std::nullopt;
}

std::optional<QDateTime> asDate(const QVariant &v)
{
    if (Variants::typeId(v) == QMetaType::QDateTime)
        return v.toDateTime();
    // A plain date becomes midnight UTC, so it can be ordered against date-times and date texts.
    if (Variants::typeId(v) == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    if (Variants::typeId(v) == QMetaType::QString)
        return ChileanText::toDateTime(v.toString());
    return std::nullopt;
}

QString asText(const QVariant &v)
{
    if (Variants::typeId(v) == QMetaType::Double)
        return ChileanText::fromDouble(v.toDouble());
    if (Variants::typeId(v) == QMetaType::QDateTime)
        return ChileanText::fromDateTime(v.toDateTime());
    return v.toString();
}

template<typename T>
int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compare(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    // For a null a and b = 0 this gives 0 - 1 = -1. Two nulls give 0.
    if (Variants::isNull(a) || Variants::isNull(b))
        return int(!Variants::isNull(a)) - int(!Variants::isNull(b));
    // The branch is entered if either side is a number. For 12 and "12,5", asInteger fails on the
    // text, so the doubles 12 and 12.5 give -1.
    if (isNumber(a) || isNumber(b)) {
        if (const auto i = asInteger(a)) {
            if (const auto j = asInteger(b))
                return sign(*i, *j);
        }
        const auto x = asNumber(a);
        const auto y = asNumber(b);
        // If either side cannot be read as a number, the dates and then the texts decide.
        if (x && y)
            return sign(*x, *y);
    }
    const bool aDate = Variants::typeId(a) == QMetaType::QDateTime || Variants::typeId(a) == QMetaType::QDate;
    const bool bDate = Variants::typeId(b) == QMetaType::QDateTime || Variants::typeId(b) == QMetaType::QDate;
    if (aDate || bDate) {
        const auto x = asDate(a);
        const auto y = asDate(b);
        if (x && y)
            return sign(*x, *y);
    }
    // The case flag only matters here, once numbers and dates have not decided.
    return QString::compare(asText(a), asText(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool equals(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    return compare(a, b, caseInsensitive) == 0;
}

bool startsWith(const QVariant &value, const QVariant &prefix, bool caseInsensitive)
{
    // Two nulls count as a match; a null and a non-null never do.
    if (Variants::isNull(value) || Variants::isNull(prefix))
        return Variants::isNull(value) && Variants::isNull(prefix);
    return asText(value).startsWith(asText(prefix), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace ValueCompare
