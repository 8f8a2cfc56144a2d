#pragma once
// Spanish alphabetical order for the lists the program shows (communes, provinces,
// persons, properties, species): accents and case do not change a word's place, and "ñ"
// is a letter of its own between "n" and "o". So "Antártica" comes before "Antuco" and
// "Cañete" before "Cauquenes", where SQLite's byte order puts every accented letter
// after "z".
//
// Every Connection registers it as the collation ESPANOL; a list query asks for it by
// name: "ORDER BY loca_descripcion COLLATE ESPANOL". Words equal but for accents or case
// keep a fixed order (unaccented first, then lower case first, then code points), so the
// order is total, as SQLite requires of a collation.
#include <QStringView>

struct sqlite3;

inline constexpr const char *kSpanishCollation = "ESPANOL";
// ESPANOL's first level alone, registered beside it, for finding a name however it was
// typed: "ÑIRRE" and "ñirre" are the same letters as "Ñirre", "Pinó" as "Pino", while "Nirre"
// is another word ("ñ" stays a letter of its own). "WHERE espe_descripcion = ? COLLATE
// ESPANOL_LETRAS".
inline constexpr const char *kSpanishLettersCollation = "ESPANOL_LETRAS";

// <0, 0 or >0 as `a` sorts before, with or after `b`.
int compareSpanish(QStringView a, QStringView b);
// The same on the letters only, accents and case left aside: 0 for the same letters.
int compareSpanishLetters(QStringView a, QStringView b);

// The letters of `s` as compareSpanishLetters sees them: two texts compare 0 exactly when
// their keys are equal (for finding a name in a map instead of a query).
QString spanishLettersKey(QStringView s);

// Registers ESPANOL and ESPANOL_LETRAS on `db`; false when SQLite refused either.
bool registerSpanishCollation(sqlite3 *db);
