#include "spanishcollation.h"

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <array>

namespace {

struct Weights
{
    char32_t primary;   // the letter, without accent or case
    int accent;         // 0 without accent
    int upper;          // 0 in lower case
};

Weights weighFromUnicode(QChar c)
{
    const bool upper = c.isUpper();
    QChar lower = c.toLower();
    if (lower == QChar(0x00F1)) // ñ: after every n, before o
        return {char32_t(U'n') * 2 + 1, 0, upper};
    int accent = 0;
    if (lower.decompositionTag() == QChar::Canonical) {
        const QString parts = lower.decomposition();
        if (!parts.isEmpty() && parts.at(0).unicode() < 0x80) {
            accent = int(parts.size() > 1 ? parts.at(1).unicode() : 1);
            lower = parts.at(0);
        }
    }
    return {char32_t(lower.unicode()) * 2, accent, upper};
}

// Latin letters from a table made once: sorting a list or keying a species table weighs
// every letter, and the Unicode tables behind a weight cost a decomposition each.
Weights weigh(QChar c)
{
    static const auto latin = [] {
        std::array<Weights, 0x250> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = weighFromUnicode(QChar(char16_t(i)));
        return t;
    }();
    return c.unicode() < latin.size() ? latin[c.unicode()] : weighFromUnicode(c);
}

int compareWith(QStringView a, QStringView b, int Weights::*level)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Weights x = weigh(a.at(i));
        const Weights y = weigh(b.at(i));
        if (level == nullptr) {
            if (x.primary != y.primary)
                return x.primary < y.primary ? -1 : 1;
        } else if (x.*level != y.*level) {
            return x.*level < y.*level ? -1 : 1;
        }
    }
    return 0;
}

template <int (*compare)(QStringView, QStringView)>
int collate(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return compare(QStringView(static_cast<const char16_t *>(a), lengthA / 2),
                   QStringView(static_cast<const char16_t *>(b), lengthB / 2));
}

} // namespace

int compareSpanishLetters(QStringView a, QStringView b)
{
    if (const int r = compareWith(a, b, nullptr))
        return r;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

namespace {

// A letter's first-level weight is its base letter (ñ its own), twice, plus one for ñ.
char16_t letterKey(QChar c)
{
    const char32_t primary = weigh(c).primary;
    return char16_t(primary / 2 + (primary % 2 ? 0xF1 - 'n' : 0));
}

} // namespace

QString spanishLettersKey(QStringView s)
{
    // Latin letters from a table made once: a species table is keyed name by name.
    static const auto latin = [] {
        std::array<char16_t, 0x250> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = letterKey(QChar(char16_t(i)));
        return t;
    }();
    QString key(s.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar c : s)
        *out++ = c.unicode() < latin.size() ? latin[c.unicode()] : letterKey(c);
    return key;
}

int compareSpanish(QStringView a, QStringView b)
{
    if (const int r = compareSpanishLetters(a, b))
        return r;
    if (const int r = compareWith(a, b, &Weights::accent))
        return r;
    if (const int r = compareWith(a, b, &Weights::upper))
        return r;
    return a.compare(b, Qt::CaseSensitive);
}

bool registerSpanishCollation(sqlite3 *db)
{
    return sqlite3_create_collation_v2(db, kSpanishCollation, SQLITE_UTF16_ALIGNED, nullptr, collate<compareSpanish>, nullptr)
               == SQLITE_OK
        && sqlite3_create_collation_v2(db, kSpanishLettersCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                       collate<compareSpanishLetters>, nullptr)
               == SQLITE_OK;
}
