// The Spanish order of the lists: SQLite's byte order put every accented letter after "z".
#include "spanishcollation.h"
#include "testdb.h"

#include <QStringList>

#include <vector>

namespace {

// antes must sort strictly before despues.
struct Par
{
    const char *antes;
    const char *despues;
};

class OrdenEspanol : public ::testing::TestWithParam<Par>
{
};

// Checks that the comparison is antisymmetric and that a string equals itself.
TEST_P(OrdenEspanol, ComparesInBothDirections)
{
    const QString a = QString::fromUtf8(GetParam().antes);
    const QString b = QString::fromUtf8(GetParam().despues);
    EXPECT_LT(compareSpanish(a, b), 0);
    EXPECT_GT(compareSpanish(b, a), 0);
    EXPECT_EQ(compareSpanish(a, a), 0);
}

// Accents are ignored at first (Antártica before Antuco). Ñ is its own letter after n (Canela,
// Cañete, Cauquenes; Nuñoa before Ñiquén). Ties put lowercase and unaccented forms first. A space
// and a bracket sort before letters. Llanquihue before Lolol shows that "ll" is compared as two
// letters.
INSTANTIATE_TEST_SUITE_P(Pares, OrdenEspanol,
                         ::testing::Values(Par{"Antártica", "Antuco"}, Par{"Cañete", "Cauquenes"},
                                           Par{"Nuñoa", "Ñiquén"}, Par{"Ñiquén", "Osorno"}, Par{"Canela", "Cañete"},
                                           Par{"Los Ángeles", "Los Muermos"}, Par{"Ñuñoa", "ÑUÑOA"},
                                           Par{"alamo", "Álamo"}, Par{"PEREZ", "PÉREZ"}, Par{"Pérez", "Pereza"},
                                           Par{"Ana", "Ana María"}, Par{"[SIN_NOMBRE]", "Álamo"},
                                           Par{"Chépica", "Chile Chico"}, Par{"Llanquihue", "Lolol"}));

// The letters alone: case and accents aside, "ñ" still apart from "n".
struct Letras
{
    const char *a;
    const char *b;
    bool iguales;
};

class LetrasEspanol : public ::testing::TestWithParam<Letras>
{
};

TEST_P(LetrasEspanol, SameLettersWhateverTheirCaseAndAccents)
{
    const QString a = QString::fromUtf8(GetParam().a);
    const QString b = QString::fromUtf8(GetParam().b);
    // Both orders are checked because equality must be symmetric.
    EXPECT_EQ(compareSpanishLetters(a, b) == 0, GetParam().iguales);
    EXPECT_EQ(compareSpanishLetters(b, a) == 0, GetParam().iguales);
    // The first level orders as ESPANOL does.
    if (!GetParam().iguales) {
        // When the letters differ, compareSpanishLetters must give the same sign as
        // compareSpanish.
        EXPECT_EQ(compareSpanishLetters(a, b) < 0, compareSpanish(a, b) < 0);
    }
}

// Case, acute accents and the diaeresis are ignored, but ñ against n is not. Spaces count:
// trailing, doubled and missing spaces all make names differ.
INSTANTIATE_TEST_SUITE_P(Pares, LetrasEspanol,
                         ::testing::Values(Letras{"Ñirre", "ÑIRRE", true}, Letras{"Ñirre", "ñirre", true},
                                           Letras{"Raulí", "RAULI", true}, Letras{"Álamo", "alamo", true},
                                           Letras{"Pingüino", "PINGUINO", true}, Letras{"Ñirre", "Nirre", false},
                                           Letras{"Pino", "Pinos", false}, Letras{"Pino", "Pino ", false},
                                           Letras{"Cañete", "Canete", false}, Letras{"", "", true},
                                           Letras{"", "a", false}, Letras{"Ñandú", "ñANDU", true},
                                           Letras{"Ñandú", "Nandu", false}, Letras{"Güiña", "GUIÑA", true},
                                           Letras{"Ana María", "ANA MARIA", true}, Letras{"Ana María", "AnaMaría", false},
                                           Letras{"Pino  radiata", "Pino radiata", false}, Letras{"ab", "abc", false}));

// A name's key stands for its letters in a map: equal keys exactly when the letters compare
// equal, so a look-up by key finds what the query with ESPANOL_LETRAS found.
TEST_P(LetrasEspanol, KeysAreEqualExactlyWhenTheLettersAre)
{
    const QString a = QString::fromUtf8(GetParam().a);
    const QString b = QString::fromUtf8(GetParam().b);
    // Key equality must agree with the comparison and with the expected result of each case.
    EXPECT_EQ(spanishLettersKey(a) == spanishLettersKey(b), compareSpanishLetters(a, b) == 0);
    EXPECT_EQ(spanishLettersKey(a) == spanishLettersKey(b), GetParam().iguales);
}

// The same for every pair of single characters, in and beyond the Latin letters.
TEST(LetrasEspanolClave, EveryCharacterKeysAsItsLettersCompare)
{
    // Covers every code unit from 0 up to 0x300, giving 768 × 768 = 589,824 pairs.
    constexpr int kCaracteres = 0x300;
    std::vector<QString> claves;
    for (int c = 0; c < kCaracteres; ++c)
        claves.push_back(spanishLettersKey(QString(QChar(char16_t(c)))));
    int distintos = 0;
    for (int c = 0; c < kCaracteres; ++c) {
        for (int d = 0; d < kCaracteres; ++d) {
            const bool iguales = compareSpanishLetters(QString(QChar(char16_t(c))), QString(QChar(char16_t(d)))) == 0;
            // Counts unequal pairs so the check below can reject a key function that returns the
            // same key for everything.
            distintos += claves[std::size_t(c)] == claves[std::size_t(d)] ? 0 : 1;
            ASSERT_EQ(claves[std::size_t(c)] == claves[std::size_t(d)], iguales) << c << " " << d;
        }
    }
    EXPECT_GT(distintos, 0);
}

// Matching with ESPANOL_LETRAS ignores case and accents but keeps Ñirre apart from Nirre. A
// trailing space in "Rauli " makes it match nothing.
TEST(OrdenEspanolSql, EveryConnectionFindsANameByItsLetters)
{
    TestDb db;
    db.create(QString::fromUtf8("CREATE TABLE especie (espe_codigo INTEGER, espe_descripcion TEXT);"
                                "INSERT INTO especie VALUES (104, 'Raulí'), (106, 'Ñirre'), (107, 'Nirre');"));
    const QList<std::pair<const char *, QString>> casos = {
        {"RAULI", "104"}, {"raulí", "104"}, {"ÑIRRE", "106"}, {"ñirre", "106"}, {"NIRRE", "107"}, {"Rauli ", ""}};
    for (const auto &[nombre, codigo] : casos) {
        SCOPED_TRACE(nombre);
        const QueryResult r = db.conn.select(
            QStringLiteral("SELECT espe_codigo FROM especie WHERE espe_descripcion = ? COLLATE ESPANOL_LETRAS"),
            {QString::fromUtf8(nombre)});
        ASSERT_TRUE(r.ok) << r.error.text().toStdString();
        // An empty result is turned into an empty string, which is what the "Rauli " case expects.
        EXPECT_EQ(r.rows.isEmpty() ? QString() : r.rows.first().value(0).toString(), codigo);
    }
}

TEST(OrdenEspanolSql, EveryConnectionSortsByTheCollation)
{
    TestDb db;
    db.create(QString::fromUtf8("CREATE TABLE localidad (loca_descripcion TEXT);"
                                "INSERT INTO localidad VALUES ('Cauquenes'), ('Antuco'), ('Ñiquén'), ('Cañete'),"
                                " ('Antártica'), ('Osorno'), ('Los Ángeles'), ('Lonquimay');"));
    // The ESPANOL collation must be usable on the test connection for ORDER BY.
    const QueryResult r = db.conn.select(QStringLiteral("SELECT loca_descripcion FROM localidad ORDER BY loca_descripcion "
                                                        "COLLATE ESPANOL"));
    ASSERT_TRUE(r.ok) << r.error.text().toStdString();
    QStringList orden;
    for (const QVariantList &fila : r.rows)
        orden << fila.value(0).toString();
    // Lonquimay comes before Los Ángeles because n sorts before s in the second word's position.
    const QStringList esperado = QString::fromUtf8("Antártica|Antuco|Cañete|Cauquenes|Lonquimay|Los Ángeles|Ñiquén|Osorno")
                                     .split(QLatin1Char('|'));
    EXPECT_EQ(orden, esperado);
}

} // namespace
