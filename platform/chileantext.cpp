#include "chileantext.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// The shortest text of a value with a few decimals (12,5; 0,25; 1234,56), the numbers a
// form holds, without the general conversion. A text of k decimals, c / 10^k with |c|
// below 10^15, reads back as `value` when the division gives it (both are exact doubles
// and the division rounds as reading the text does). Every such text of k decimals lies
// within one of the value times 10^k rounded, so the three around it are all there are;
// the first k with exactly one of them is the shortest text, written to `out`; returns its
// length, 0 when none is found or two are: the general conversion decides those.
int pocosDecimales(double value, char *out)
{
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double absoluto = std::fabs(value);
    for (int k = 1; k < int(std::size(kPotencias)); ++k) {
        const double escalado = absoluto * kPotencias[k];
        if (escalado >= 1e15)
            return 0;
        const double redondeado = std::nearbyint(escalado);
        double hallado = 0;
        int hallados = 0;
        for (double c = redondeado - 1; c <= redondeado + 1; ++c) {
            if (c > 0 && c / kPotencias[k] == absoluto) {
                hallado = c;
                ++hallados;
            }
        }
        if (hallados > 1)
            return 0;
        if (hallados == 0)
            continue;
        if (qint64(hallado) % 10 == 0) // would read with fewer decimals: not expected
            return 0;
        char digitos[24];
        int n = 0;
        for (auto d = qint64(hallado); d > 0; d /= 10)
            digitos[n++] = char('0' + d % 10);
        int i = 0;
        if (value < 0)
            out[i++] = '-';
        if (n <= k) {
            out[i++] = '0';
            out[i++] = ',';
            for (int z = 0; z < k - n; ++z)
                out[i++] = '0';
        }
        for (int j = n - 1; j >= 0; --j) {
            out[i++] = digitos[j];
            if (j == k && n > k)
                out[i++] = ',';
        }
        return i;
    }
    return 0;
}

} // namespace

namespace ChileanText {

int fromInteger(qint64 value, char *out)
{
    char digitos[24];
    int n = 0;
    // Negative digit by digit: the smallest value has no positive counterpart.
    qint64 resto = value;
    do {
        digitos[n++] = char('0' + std::abs(int(resto % 10)));
        resto /= 10;
    } while (resto != 0);
    int i = 0;
    if (value < 0)
        out[i++] = '-';
    while (n > 0)
        out[i++] = digitos[--n];
    return i;
}

QString fromDouble(double value)
{
    char out[kDoubleTextRoom];
    const int n = fromDouble(value, out);
    return n > 0 ? QString::fromLatin1(out, n) : QString();
}

int fromDouble(double value, char *out)
{
    if (!std::isfinite(value))
        return 0;
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
    // A whole number of up to 15 digits is its digits exactly (the common case).
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return fromInteger(qint64(value), out);
    if (const int n = pocosDecimales(value, out))
        return n;
    // 15 significant digits in scientific form, locale-free: d.dddddddddddddde[+-]xx.
    // Built in place: an export writes this for every number of the document.
    // The shortest text that reads back as the value is that rounding whenever it has 15
    // digits or fewer (the value lies far closer to it than half a 15th digit), and it is
    // quicker to make; only a longer one, or a subnormal's (fewer digits hold), is rounded to 15.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char *p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char *e = std::find(p, static_cast<const char *>(res.ptr), 'e');
    if (e - p > 16 || !std::isnormal(value)) { // more than 15 digits and the point
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
        e = std::find(p, static_cast<const char *>(res.ptr), 'e');
    }
    char digits[32];
    int n = 0;
    for (const char *q = p; q < e && n < int(sizeof digits); ++q)
        if (*q != '.')
            digits[n++] = *q;
    int exponent = 0;
    const char *exp = e + 1;
    if (exp < res.ptr && *exp == '+')
        ++exp;
    std::from_chars(exp, res.ptr, exponent);
    while (n > 1 && digits[n - 1] == '0')
        --n;
    if (n == 1 && digits[0] == '0') {
        out[0] = '0';
        return 1;
    }

    const int pointPos = exponent + 1; // digits before the decimal comma
    int k = 0;
    if (negative)
        out[k++] = '-';
    if (pointPos <= 0) {
        out[k++] = '0';
        out[k++] = ',';
        for (int i = 0; i < -pointPos; ++i)
            out[k++] = '0';
        for (int i = 0; i < n; ++i)
            out[k++] = digits[i];
    } else if (pointPos >= n) {
        for (int i = 0; i < n; ++i)
            out[k++] = digits[i];
        for (int i = 0; i < pointPos - n; ++i)
            out[k++] = '0';
    } else {
        for (int i = 0; i < pointPos; ++i)
            out[k++] = digits[i];
        out[k++] = ',';
        for (int i = pointPos; i < n; ++i)
            out[k++] = digits[i];
    }
    return k;
}

QString formatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    const QString entera = point < 0 ? pattern : pattern.left(point);
    const QString decimal = point < 0 ? QString() : pattern.mid(point + 1);
    const int minEnteros = int(entera.count(QLatin1Char('0')));
    const bool agrupar = entera.contains(QLatin1Char(','));
    const int minDecimales = int(decimal.count(QLatin1Char('0')));
    const int maxDecimales = minDecimales + int(decimal.count(QLatin1Char('#')));

    // Rounded half away from zero to the pattern's decimals, through fixed notation.
    char buf[400];
    const double escala = std::pow(10.0, maxDecimales);
    const double redondeado = std::round(std::fabs(value) * escala) / escala;
    auto res = std::to_chars(buf, buf + sizeof buf, redondeado, std::chars_format::fixed, maxDecimales);
    const QString texto = QString::fromLatin1(buf, int(res.ptr - buf));
    const int punto = int(texto.indexOf(QLatin1Char('.')));
    QString enteros = punto < 0 ? texto : texto.left(punto);
    QString decimales = punto < 0 ? QString() : texto.mid(punto + 1);
    if (enteros == QLatin1String("0"))
        enteros.clear();
    while (enteros.size() < minEnteros)
        enteros.prepend(QLatin1Char('0'));
    while (decimales.size() > minDecimales && decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    if (agrupar)
        for (int i = int(enteros.size()) - 3; i > 0; i -= 3)
            enteros.insert(i, QLatin1Char('.'));
    QString out = enteros;
    if (!decimales.isEmpty())
        out += QLatin1Char(',') + decimales;
    const bool cero = redondeado == 0;
    if (value < 0 && !cero)
        out.prepend(QLatin1Char('-'));
    return out;
}

std::optional<double> toDouble(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!pattern.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok); // QString::toDouble is locale-independent
    if (!ok)
        return std::nullopt;
    return v;
}

QString fromDate(const QDate &date, char separator)
{
    if (!date.isValid())
        return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Written digit by digit: an export and a printout write a date on every row.
    if (y < 1 || y > 9999) {
        const QString sep(QLatin1Char{separator});
        return date.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
    }
    const char texto[10] = {char('0' + d / 10), char('0' + d % 10), separator, char('0' + m / 10), char('0' + m % 10),
                            separator, char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
                            char('0' + y % 10)};
    return QString::fromLatin1(texto, 10);
}

QString fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    if (dateTime.time() == QTime(0, 0))
        return fromDate(dateTime.date());
    return dateTime.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
}

namespace {

// The stored form yyyy-MM-dd[ HH:mm[:ss]] in ASCII digits, read without the regular
// expressions: every date of a document is read in it.
bool storedForm(QStringView t, int (&parts)[6])
{
    const auto digits = [&t](qsizetype at, qsizetype n, int &out) {
        out = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    if ((t.size() != 10 && t.size() != 16 && t.size() != 19) || t[4] != u'-' || t[7] != u'-'
        || !digits(0, 4, parts[0]) || !digits(5, 2, parts[1]) || !digits(8, 2, parts[2]))
        return false;
    parts[3] = parts[4] = parts[5] = 0;
    if (t.size() == 10)
        return true;
    if ((t[10] != u' ' && t[10] != u'T') || t[13] != u':' || !digits(11, 2, parts[3]) || !digits(14, 2, parts[4]))
        return false;
    return t.size() == 16 || (t[16] == u':' && digits(17, 2, parts[5]));
}

} // namespace

std::optional<QDateTime> toDateTime(const QString &text)
{
    if (int p[6]; storedForm(QStringView(text).trimmed(), p)) {
        const QDate date(p[0], p[1], p[2]);
        const QTime time(p[3], p[4], p[5]);
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        return QDateTime(date, time, Qt::UTC);
    }
    static const QRegularExpression local(QStringLiteral(
        "^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression stored(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QString t = text.trimmed();
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch match = local.match(t);
    if (match.hasMatch()) {
        d = match.captured(1).toInt();
        m = match.captured(2).toInt();
        y = match.captured(3).toInt();
    } else {
        match = stored.match(t);
        if (!match.hasMatch())
            return std::nullopt;
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    }
    const QDate date(y, m, d);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Wall-clock values without a zone: local time would shift midnights that a daylight
    // saving change skips.
    return QDateTime(date, time, Qt::UTC);
}

std::optional<DayMonthYear> toDayMonthYear(const QString &text)
{
    if (text.size() != 8 && text.size() != 10)
        return std::nullopt;
    const auto number = [](QStringView part) -> std::optional<int> {
        if (part.isEmpty())
            return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        return part.toInt();
    };
    const QStringView t(text);
    const auto day = number(t.mid(0, 2));
    const auto month = number(t.mid(3, 2));
    const auto year = number(t.mid(6));
    if (!day || !month || !year)
        return std::nullopt;
    int y = *year;
    if (text.size() == 8)
        y += y < 30 ? 2000 : 1900;
    return DayMonthYear{*day, *month, y};
}

QString toStorage(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

std::optional<QDateTime> fromStorage(const QString &text)
{
    return toDateTime(text);
}

} // namespace ChileanText
