/*
 * Checks TXML, a writer that builds an indented, upper-case, Latin-1 export with CR LF line ends
 * from nodes opened and closed in call order. Children can be literals, fields of the current
 * record, running numbers, species or fauna name lists turned into codes, or coded columns with an
 * "other" description. A node opened over a dataset repeats once per record and writes nothing
 * when the dataset is empty. TxmlTest gives each case a fresh work database of rol and hijo rows
 * plus the seeded main database the writer uses for code lookups. Output is compared byte for byte
 * with golden files or literal text, and misuse must throw XmlError.
 */
#include "xml/txml.h"

#include "xml/xmlerror.h"

#include "connection.h"
#include "datasource.h"
#include "dbgrid.h"
#include "gridcolumn.h"
#include "query.h"
#include "qstringprinter.h"
#include "table.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The seeded main database beside the built program. SetUp opens it read-only, and cases that must
// add rows work on a copy.
const QString kMainDb = QStringLiteral(BRENVIK_BIN_DIR "/bbdd/bd.db");

// Reads an expected export from the txml test folder. A missing file fails the current test and
// returns an empty array.
QByteArray golden(const char *name)
{
    QFile f(QStringLiteral(BRENVIK_TEST_DIR "/txml/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Shows CR and non-ASCII bytes, so that a failing comparison says where.
std::string visible(const QByteArray &bytes)
{
    // Turns CR into "\r" and bytes from 0x80 up into "\x" plus unpadded lower-case hex (a byte
    // 0xC1 prints as "\xc1"). LF is kept, so the diff still breaks into lines.
    std::string s;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            s += "\\r";
        else if (u >= 0x80)
            s += "\\x" + QByteArray::number(u, 16).toStdString();
        else
            s += c;
    }
    return s;
}

// Both sides go through the same mapping, so gtest's diff shows readable escapes.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(visible(actual), visible(expected))

// ISO-8859-1 bytes of a UTF-8 literal, with every "\n" turned into CR LF.
QByteArray latin1(const char *utf8)
{
    // The writer's output is Latin-1 with CR LF, so expected texts are written in UTF-8 with plain
    // "\n" and converted here. All of them hold only Latin-1 characters.
    return QString::fromUtf8(utf8).toLatin1().replace("\n", "\r\n");
}

class TxmlTest : public ::testing::Test
{
protected:
    // Rol 1 has every value, including a two-species list and a fauna name. Rol 2 has NULL date,
    // species and fauna, an empty obs and tipo -1. Rol 3 has a non-ASCII number, a species no
    // table holds and an obs of blanks. Hijo has two rows for rol 1 and one for rol 2.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(trabajo.open(dir.filePath(QStringLiteral("trabajo.db")), Connection::ReadWriteCreate));
        ASSERT_TRUE(trabajo.execScript(QStringLiteral(
            "CREATE TABLE rol (id INTEGER PRIMARY KEY, numero VARCHAR(20), sup DOUBLE, fecha DATETIME, activo BOOLEAN,"
            "                  esp VARCHAR(200), fauna VARCHAR(200), tipo INTEGER, obs TEXT);"
            "INSERT INTO rol VALUES (1, 'r-1', 12.5, '2024-12-31 00:00:00', 1,"
            "  'Pino radiata (Pinus radiata), Eucalipto (Eucalyptus globulus)', 'Pudu puda (Pudú) ', 3, NULL);"
            "INSERT INTO rol VALUES (2, 'r-2', 12, NULL, 0, NULL, NULL, -1, '');"
            "INSERT INTO rol VALUES (3, 'ñandú', 0.001, '2025-01-05 10:30:00', NULL, 'Nadie sabe', NULL, NULL, '   ');"
            "CREATE TABLE hijo (id INTEGER PRIMARY KEY, rol INTEGER, nombre VARCHAR(20));"
            "INSERT INTO hijo VALUES (1, 1, 'a'), (2, 1, 'b'), (3, 2, 'c');")))
            << trabajo.lastError().text().toStdString();
        ASSERT_TRUE(principal.open(kMainDb, Connection::ReadOnly)) << principal.lastError().text().toStdString();
        // The query is only bound here; rolesHasta sets its SQL and opens it.
        roles.setConnection(&trabajo);
    }

    // The rol rows with id up to `hasta`, in id order.
    Query &rolesHasta(int hasta)
    {
        roles.setObjectName(QStringLiteral("adsRol"));
        // A bound of 0 gives an empty dataset, 1 only the first record and 3 all three.
        roles.setSQL(QStringLiteral("SELECT * FROM rol WHERE id <= ? ORDER BY id"), {hasta});
        EXPECT_TRUE(roles.Open()) << roles.lastError().text().toStdString();
        // Returns the fixture's member, so its address stays valid for AbrirNodo after the call.
        return roles;
    }

    // Holds the work database and any copy of the main one, and is removed with the fixture.
    QTemporaryDir dir;
    Connection trabajo;
    // Passed to TXML for name-to-code lookups, read-only.
    Connection principal;
    Query roles;
};

// --- repeating nodes

class RepeatingNode : public TxmlTest, public ::testing::WithParamInterface<std::pair<int, const char *>>
{
};

// Three, one and zero records are compared with their golden files. Children come out in the order
// HijoCampo was called, and the depth is back to 0 after both nodes close.
TEST_P(RepeatingNode, OneElementPerRecordWithChildrenInRegistrationOrder)
{
    TXML xml(&principal);
    xml.Limpiar();
    xml.AbrirNodo(QStringLiteral("predio"));
    xml.Hijo(QStringLiteral("nombre"), QStringLiteral(" Fundo El Roble "));
    xml.AbrirNodo(QStringLiteral("rol"), &rolesHasta(GetParam().first));
    xml.HijoCampo(QStringLiteral("numero"), QStringLiteral("numero"));
    xml.HijoCampo(QStringLiteral("superficie"), QStringLiteral("sup"));
    xml.HijoCampo(QStringLiteral("fecha"), QStringLiteral("fecha"));
    xml.HijoCampo(QStringLiteral("activo"), QStringLiteral("activo"));
    xml.CerrarNodo();
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), golden(GetParam().second));
    EXPECT_EQ(xml.Profundidad(), 0);
}

// Each pair is the record bound and its golden file.
INSTANTIATE_TEST_SUITE_P(Records, RepeatingNode,
                         ::testing::Values(std::pair{3, "repetido_3.xml"}, std::pair{1, "repetido_1.xml"},
                                           std::pair{0, "repetido_0.xml"}));

// No record, no element: a fixed child (a unit type, a running number) of a node over an
// empty dataset made up an element the data do not hold; its siblings stay.
TEST_F(TxmlTest, RepeatingNodeOverNoRecordWritesNothingEvenWithFixedChildren)
{
    // With no record, the ROL element and its fixed children vanish while the PREDIO siblings
    // stay. With one record they are all written. Tags are upper-cased and prefixed by the parent
    // tag and a dot, so tipo_unidad under rol becomes ROL.TIPO_UNIDAD.
    for (int hasta : {0, 1}) {
        TXML xml(&principal);
        xml.Limpiar();
        xml.AbrirNodo(QStringLiteral("predio"));
        xml.Hijo(QStringLiteral("nombre"), QStringLiteral(" Fundo El Roble "));
        xml.AbrirNodo(QStringLiteral("rol"), &rolesHasta(hasta));
        xml.HijoCampo(QStringLiteral("numero"), QStringLiteral("numero"));
        xml.Hijo(QStringLiteral("tipo_unidad"), QStringLiteral("1"));
        xml.HijoSecuencia(QStringLiteral("orden"));
        xml.CerrarNodo();
        xml.Hijo(QStringLiteral("estado"), 1);
        xml.CerrarNodo();
        const QByteArray texto = xml.Texto();
        EXPECT_EQ(texto.contains("<ROL>"), hasta > 0) << texto.constData();
        EXPECT_EQ(texto.contains("<ROL.TIPO_UNIDAD>1</ROL.TIPO_UNIDAD>"), hasta > 0);
        // The adjacency check only applies with no record; with a record, ROL sits between the two
        // siblings.
        EXPECT_TRUE(texto.contains("<PREDIO.NOMBRE>Fundo El Roble</PREDIO.NOMBRE>\r\n    <PREDIO.ESTADO>1</PREDIO.ESTADO>")
                    || hasta > 0)
            << texto.constData();
        EXPECT_EQ(xml.Profundidad(), 0);
        // Closing the query lets rolesHasta reopen it with the next bound.
        roles.Close();
    }
}

// The outer ROL repeats over rol records 1 and 2. The inner HIJO node runs over the whole hijo
// table, and anidado.xml pins where it repeats. Contador is checked too, so a change in how the
// running number advances fails.
TEST_F(TxmlTest, NestedRepeatingNodeRepeatsOnlyInTheOuterFirstRecord)
{
    Table hijos;
    hijos.setConnection(&trabajo);
    hijos.setTableName(QStringLiteral("hijo"));
    ASSERT_TRUE(hijos.Open());

    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("FORMULARIO"));
    xml.AbrirNodo(QStringLiteral("ROL"), &rolesHasta(2));
    xml.HijoCampo(QStringLiteral("NUMERO"), QStringLiteral("numero"));
    xml.AbrirNodo(QStringLiteral("HIJO"), &hijos);
    xml.HijoCampo(QStringLiteral("NOMBRE"), QStringLiteral("nombre"));
    xml.HijoSecuencia(QStringLiteral("ORDEN"));
    xml.CerrarNodo();
    xml.AbrirNodo(QStringLiteral("DATOS"));
    xml.Hijo(QStringLiteral("X"), 7);
    xml.CerrarNodo();
    xml.Hijo(QStringLiteral("TIPO"), QStringLiteral("1"));
    xml.CerrarNodo();
    // FORMULARIO stays open: the text holds the document as it stands.
    EXPECT_BYTES(xml.Texto(), golden("anidado.xml"));
    EXPECT_EQ(xml.Contador(), 4);
}

// The running number kept counting across exports, so unchanged data gave another hash.
TEST_F(TxmlTest, ExportingTwiceGivesTheSameTextAndHash)
{
    // Limpiar at the start of each export resets both the text and the running number, so both
    // runs number their records 1, 2, 3 and hash alike.
    TXML xml(&principal);
    auto exportar = [&] {
        xml.Limpiar();
        xml.AbrirNodo(QStringLiteral("ACTIVIDAD"), &rolesHasta(3));
        xml.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
        xml.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
        xml.CerrarNodo();
        return std::pair{xml.Texto(), xml.Hash()};
    };
    const auto primero = exportar();
    const auto segundo = exportar();
    // The running number counts the records of the repeating node from 1.
    EXPECT_BYTES(primero.first, latin1("<ACTIVIDAD>\n    <ACTIVIDAD.ACSO_NUMERO>1</ACTIVIDAD.ACSO_NUMERO>\n"
                                       "    <ACTIVIDAD.ESAC_CODIGO>1</ACTIVIDAD.ESAC_CODIGO>\n</ACTIVIDAD>\n"
                                       "<ACTIVIDAD>\n    <ACTIVIDAD.ACSO_NUMERO>2</ACTIVIDAD.ACSO_NUMERO>\n"
                                       "    <ACTIVIDAD.ESAC_CODIGO>1</ACTIVIDAD.ESAC_CODIGO>\n</ACTIVIDAD>\n"
                                       "<ACTIVIDAD>\n    <ACTIVIDAD.ACSO_NUMERO>3</ACTIVIDAD.ACSO_NUMERO>\n"
                                       "    <ACTIVIDAD.ESAC_CODIGO>1</ACTIVIDAD.ESAC_CODIGO>\n</ACTIVIDAD>\n"));
    EXPECT_BYTES(segundo.first, primero.first);
    EXPECT_EQ(segundo.second, primero.second);
}

// A literal registered in a repeating node was read back as a field name or the running
// number when it looked like one, and a column-coded literal as a field name.
TEST_F(TxmlTest, LiteralsInARepeatingNodeStayLiterals)
{
    // "#" and "@numero" look like special codes, and "4" is given with a column. Each record must
    // still write the three values exactly as given.
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("R"), &rolesHasta(2));
    xml.Hijo(QStringLiteral("A"), QStringLiteral("#"));
    xml.Hijo(QStringLiteral("B"), QStringLiteral("@numero"));
    xml.Hijo(QStringLiteral("C"), QStringLiteral("4"), TColumnaXML({QStringLiteral("4")}, {QStringLiteral("cuatro")}));
    xml.CerrarNodo();
    const QByteArray registro = latin1("<R>\n    <R.A>#</R.A>\n    <R.B>@numero</R.B>\n    <R.C>4</R.C>\n</R>\n");
    EXPECT_BYTES(xml.Texto(), registro + registro);
}

// --- the field rule

TEST_F(TxmlTest, SpeciesListGivesOneCodeElementPerNameInOrder)
{
    // rolesHasta leaves the query on record 1, whose esp holds two names. Each name yields its own
    // element with its code from the main database, in the field's order. ImprimirTag and Hijo
    // give the same result for a field with a list kind.
    rolesHasta(3);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("RODAL"));
    xml.ImprimirTag(QStringLiteral("ESPECIE"), roles.FieldByName(QStringLiteral("esp")), tsmEspecieKELU);
    xml.Hijo(QStringLiteral("FLORA"), roles.FieldByName(QStringLiteral("esp")), tsmFlora);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<RODAL>\n    <RODAL.ESPECIE>1</RODAL.ESPECIE>\n    <RODAL.ESPECIE>2</RODAL.ESPECIE>\n"
                                     "    <RODAL.FLORA>1</RODAL.FLORA>\n    <RODAL.FLORA>2</RODAL.FLORA>\n</RODAL>\n"));
}

TEST_F(TxmlTest, UnknownSpeciesAndNullFieldsWriteNothing)
{
    TXML xml(&principal);
    // The field names passed to HijoCampo are read again for each record of the repeating node.
    xml.AbrirNodo(QStringLiteral("RODAL"), &rolesHasta(3));
    xml.HijoCampo(QStringLiteral("ESPECIE"), QStringLiteral("esp"), tsmEspecie);
    xml.HijoCampo(QStringLiteral("FAUNA"), QStringLiteral("fauna"), tsmFauna);
    xml.CerrarNodo();
    // Record 2 has neither value (its element is left out); record 3 names no known species.
    EXPECT_BYTES(xml.Texto(), latin1("<RODAL>\n    <RODAL.ESPECIE>1</RODAL.ESPECIE>\n    <RODAL.ESPECIE>2</RODAL.ESPECIE>\n"
                                     "    <RODAL.FAUNA>1</RODAL.FAUNA>\n</RODAL>\n<RODAL>\n</RODAL>\n"));
}

TEST_F(TxmlTest, FaunaIsLookedUpByTheNameBeforeTheCommonName)
{
    // The fauna value is "Pudu puda (Pudú) ". Only the part before the parenthesis is matched,
    // giving code 1.
    rolesHasta(1);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("RESTRICCION"));
    xml.Hijo(QStringLiteral("FAUNA"), roles.FieldByName(QStringLiteral("fauna")), tsmFauna);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<RESTRICCION>\n    <RESTRICCION.FAUNA>1</RESTRICCION.FAUNA>\n</RESTRICCION>\n"));
}

TEST_F(TxmlTest, SpeciesNameWithAnApostropheIsLookedUpAsAValue)
{
    // The added name is stored with blanks around it and matched after trimming. The second list
    // item is made of quote characters and matches no row, so only code 901 is written.
    const QString copia = dir.filePath(QStringLiteral("bd.db"));
    ASSERT_TRUE(QFile::copy(kMainDb, copia));
    Connection bd;
    ASSERT_TRUE(bd.open(copia));
    ASSERT_TRUE(bd.exec(QStringLiteral("INSERT INTO especie (espe_codigo, espe_descripcion) VALUES (?, ?)"),
                        {901, QStringLiteral(" Palma d'Ovalle ")}));
    ASSERT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET esp = ? WHERE id = 1"),
                             {QStringLiteral("Palma d'Ovalle, x' OR '1'='1")}));
    rolesHasta(1);
    TXML xml(&bd);
    xml.AbrirNodo(QStringLiteral("R"));
    xml.ImprimirTag(QStringLiteral("E"), roles.FieldByName(QStringLiteral("esp")), tsmEspecie);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<R>\n    <R.E>901</R.E>\n</R>\n"));
}

// A species or fauna name as the document holds it, and the codes the export writes for it,
// from a copy of the seeded main database with a few rows added: names written twice (the
// lower rowid inserted last) and fauna with letters outside ASCII.
struct CasoCodigo
{
    // Case name used by gtest.
    const char *nombre;
    // Which list kind, species or fauna, does the lookup.
    TTipoSeleccionMultiple tsm;
    // The field text, given as a comma-separated list of names.
    const char *valor;
    const char *codigos; // joined by ","; empty for none
};

void PrintTo(const CasoCodigo &c, std::ostream *os)
{
    *os << c.nombre;
}

// Copies the main database and adds rows: names written twice in different case, where the lower
// code is inserted second; a species stored between blanks; and a fauna name with Ñ and Ú.
class CodigoDeNombre : public TxmlTest, public ::testing::WithParamInterface<CasoCodigo>
{
protected:
    void SetUp() override
    {
        TxmlTest::SetUp();
        ASSERT_TRUE(QFile::copy(kMainDb, dir.filePath(QStringLiteral("bd.db"))));
        ASSERT_TRUE(bd.open(dir.filePath(QStringLiteral("bd.db"))));
        ASSERT_TRUE(bd.execScript(QString::fromUtf8(
            "INSERT INTO especie (espe_codigo, espe_descripcion) VALUES (903, 'Especie repetida'), (902, 'ESPECIE REPETIDA'),"
            " (904, '  Palo de prueba ');"
            "INSERT INTO fauna (faun_codigo, faun_descripcion) VALUES (903, 'Fauna repetida'), (902, 'fauna REPETIDA'),"
            " (904, 'Ñandú de prueba');")))
            << bd.lastError().text().toStdString();
    }

    // The codes written for `valor` as the document's field, in order.
    QStringList codigos(TXML &xml, const QString &valor)
    {
        // Stores valor in rol 1 and reopens the query so the new value is read. Limpiar is called
        // before each export, so only this export's elements are collected.
        EXPECT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET esp = ? WHERE id = 1"), {valor}));
        roles.Close();
        rolesHasta(1);
        xml.Limpiar();
        xml.AbrirNodo(QStringLiteral("R"));
        xml.ImprimirTag(QStringLiteral("C"), roles.FieldByName(QStringLiteral("esp")), GetParam().tsm);
        xml.CerrarNodo();
        QStringList r;
        // Texto is Latin-1, so decoding it as Latin-1 gives back the characters the regular
        // expression matches.
        const QRegularExpression re(QStringLiteral("<R\\.C>([^<]*)</R\\.C>"));
        for (auto it = re.globalMatch(QString::fromLatin1(xml.Texto())); it.hasNext();)
            r << it.next().captured(1);
        return r;
    }

    Connection bd;
};

TEST_P(CodigoDeNombre, GivesTheCodeOfTheTable)
{
    const CasoCodigo c = GetParam();
    TXML xml(&bd);
    const QString esperado = QString::fromUtf8(c.codigos);
    EXPECT_EQ(codigos(xml, QString::fromUtf8(c.valor)).join(QLatin1Char(',')), esperado);
    // The same writer, exported again, gives the same codes.
    EXPECT_EQ(codigos(xml, QString::fromUtf8(c.valor)).join(QLatin1Char(',')), esperado);
}

// Species match whatever their case and accents, except that N and Ñ differ. Stored names are
// trimmed, but inner blanks must match. Duplicates give 902, the lower code, though it was
// inserted second. Fauna ignores only the case of ASCII letters, so lower-case ñ or upper-case Ú
// finds nothing. An unknown name is skipped while the others in the list are still written.
INSTANTIATE_TEST_SUITE_P(
    Codigos, CodigoDeNombre,
    ::testing::Values(
        // Species: whatever their case and accents, "ñ" still a letter of its own.
        CasoCodigo{"EspecieEnMayusculasSinTilde", tsmEspecie, "RAULI (NOTHOFAGUS ALPINA)", "104"},
        CasoCodigo{"EspecieEnMinusculas", tsmEspecie, "raulí (nothofagus alpina), pino radiata (pinus radiata)", "104,1"},
        CasoCodigo{"EspecieConEnie", tsmEspecie, "ÑIRRE (NOTHOFAGUS ANTARCTICA)", "106"},
        CasoCodigo{"EspecieConNEnVezDeEnie", tsmEspecie, "Nirre (Nothofagus antarctica)", ""},
        CasoCodigo{"EspecieGuardadaEntreBlancos", tsmEspecie, "palo de prueba", "904"},
        CasoCodigo{"EspecieConOtrosBlancos", tsmEspecie, "Pino  radiata (Pinus radiata)", ""},
        CasoCodigo{"EspecieRepetida", tsmEspecie, "especie repetida", "902"},
        CasoCodigo{"EspecieQueNoEsta", tsmEspecie, "Especie que no existe, Lenga (Nothofagus pumilio)", "101"},
        // Fauna: the name before the common name, ASCII letters without case, nothing else.
        CasoCodigo{"FaunaEnMayusculas", tsmFauna, "PUDU PUDA (Pudú)", "1"},
        CasoCodigo{"FaunaConEnie", tsmFauna, "Ñandú de prueba (Ñandú)", "904"},
        CasoCodigo{"FaunaConEnieMinuscula", tsmFauna, "ñandú de prueba", ""},
        CasoCodigo{"FaunaConTildeEnMayuscula", tsmFauna, "ÑANDÚ DE PRUEBA", ""},
        CasoCodigo{"FaunaSinTilde", tsmFauna, "Ñandu de prueba", ""},
        CasoCodigo{"FaunaRepetida", tsmFauna, "FAUNA REPETIDA", "902"},
        CasoCodigo{"FaunaQueNoEsta", tsmFauna, "Zorro de prueba (Zorro)", ""}),
    [](const ::testing::TestParamInfo<CasoCodigo> &info) { return std::string(info.param.nombre); });

// A name added to the main database (an update of its tables) is found by the next export.
TEST_F(TxmlTest, ANameAddedToTheMainDatabaseIsFoundByTheNextExport)
{
    // The copy is opened for writing. The first export finds neither name; after the rows are
    // added through the same connection, the second export of the same writer finds both.
    ASSERT_TRUE(QFile::copy(kMainDb, dir.filePath(QStringLiteral("bd.db"))));
    Connection bd;
    ASSERT_TRUE(bd.open(dir.filePath(QStringLiteral("bd.db"))));
    ASSERT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET esp = 'Especie nueva', fauna = 'Fauna nueva' WHERE id = 1")));
    rolesHasta(1);
    TXML xml(&bd);
    const auto exportar = [&] {
        xml.Limpiar();
        xml.AbrirNodo(QStringLiteral("R"));
        xml.ImprimirTag(QStringLiteral("E"), roles.FieldByName(QStringLiteral("esp")), tsmEspecie);
        xml.ImprimirTag(QStringLiteral("F"), roles.FieldByName(QStringLiteral("fauna")), tsmFauna);
        xml.CerrarNodo();
        return xml.Texto();
    };
    EXPECT_BYTES(exportar(), latin1("<R>\n</R>\n"));
    ASSERT_TRUE(bd.execScript(QStringLiteral("INSERT INTO especie (espe_codigo, espe_descripcion) VALUES (905, 'Especie nueva');"
                                             "INSERT INTO fauna (faun_codigo, faun_descripcion) VALUES (905, 'Fauna nueva');")));
    EXPECT_BYTES(exportar(), latin1("<R>\n    <R.E>905</R.E>\n    <R.F>905</R.F>\n</R>\n"));
}

TEST_F(TxmlTest, FieldTextIsUpperCasedWithSpanishLettersAndLiteralsKeepTheirCase)
{
    // Field text is trimmed and upper-cased, including ñ and á, while the literal keeps its lower
    // case.
    ASSERT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET obs = ? WHERE id = 1"), {QStringLiteral("  araucaria de ñuble y álamo ")}));
    rolesHasta(1);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("n"));
    xml.Hijo(QStringLiteral("obs"), roles.FieldByName(QStringLiteral("obs")));
    xml.Hijo(QStringLiteral("lit"), QStringLiteral("ñandú"));
    xml.CerrarNodo();
    const QByteArray texto = xml.Texto();
    EXPECT_BYTES(texto, latin1("<N>\n    <N.OBS>ARAUCARIA DE ÑUBLE Y ÁLAMO</N.OBS>\n    <N.LIT>ñandú</N.LIT>\n</N>\n"));
    // Requires the capitals to be single Latin-1 bytes in the raw text, not UTF-8 sequences.
    EXPECT_TRUE(texto.contains("\xD1UBLE Y \xC1LAMO"));
}

// A field's text is trimmed, put in capitals and escaped together: what is escaped is
// not a letter, and a character beyond Latin-1 keeps its reference.
TEST_F(TxmlTest, FieldTextInCapitalsIsEscapedAsTheLiteralIs)
{
    // The leading control character and blank and the trailing blank and tab are dropped. Markup
    // characters become entities, € becomes a numeric reference, CR LF becomes one line break, and
    // ÿ stays lower case.
    ASSERT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET obs = ? WHERE id = 1"),
                             {QString::fromUtf8("\x01 tala <rasa> & ñirre 5€ ÿ\r\nfin \t")}));
    rolesHasta(1);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("n"));
    xml.Hijo(QStringLiteral("obs"), roles.FieldByName(QStringLiteral("obs")));
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<N>\n    <N.OBS>TALA &lt;RASA&gt; &amp; ÑIRRE 5&#8364; ÿ\nFIN</N.OBS>\n</N>\n"));
}

// --- empty elements

TEST_F(TxmlTest, BlankChildrenAreDroppedAndTheirParentKept)
{
    // Record 2 has an empty obs and a NULL date. All children of PADRE are empty, blank or
    // childless, yet PADRE is written as an empty pair. OTRO_PADRE, whose children are only empty
    // or NULL fields, is left out.
    rolesHasta(3);
    roles.setRecNo(2);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("PADRE"));
    xml.Hijo(QStringLiteral("VACIO"));
    xml.Hijo(QStringLiteral("BLANCOS"), QStringLiteral("   "));
    xml.ImprimirTag(QStringLiteral("TAMBIEN"), QStringLiteral("\t \r\n"));
    xml.AbrirNodo(QStringLiteral("SIN_HIJOS"));
    xml.CerrarNodo();
    xml.Hijo(QStringLiteral("OBS"), roles.FieldByName(QStringLiteral("obs"))); // '' : not even an empty element
    xml.CerrarNodo();
    xml.AbrirNodo(QStringLiteral("OTRO_PADRE"));
    xml.Hijo(QStringLiteral("OBS"), roles.FieldByName(QStringLiteral("obs")));
    xml.ImprimirTag(QStringLiteral("FECHA"), roles.FieldByName(QStringLiteral("fecha")), tsmNinguno);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<PADRE>\n</PADRE>\n"));
}

// A memo holding only a line break or blanks (Enter pressed in an empty memo) wrote an
// empty pair of lines for its node, where a null memo wrote nothing.
TEST_F(TxmlTest, AFieldOfBlanksWritesNothingAsANullFieldDoes)
{
    // An obs of only blanks and a line break counts as NULL, so PROTECCION has nothing to write
    // and the whole text is empty.
    ASSERT_TRUE(trabajo.exec(QStringLiteral("UPDATE rol SET obs = ? WHERE id = 1"), {QStringLiteral(" \r\n\t")}));
    rolesHasta(1);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("PROTECCION"));
    xml.Hijo(QStringLiteral("OBS"), roles.FieldByName(QStringLiteral("obs")));
    xml.Hijo(QStringLiteral("OTRA"), roles.FieldByName(QStringLiteral("obs")), tsmNinguno);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), QByteArray());
}

// --- the column rule

struct ColumnCase
{
    // Field text given to the column.
    const char *valor;
    // Expected export in UTF-8 with "\n", passed through latin1; empty means no output.
    const char *esperado;
    // Whether the single warning about a missing "other" value is expected.
    bool aviso;
};

class ColumnRule : public TxmlTest, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(ColumnRule, CodesAndOtherEntries)
{
    // Key 99 is paired with "OTRO", so it is the "other" code. Key -1 holds a free description
    // stored with blanks and in lower case.
    const TColumnaXML columna({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("99"), QStringLiteral("-1")},
                              {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("OTRO"), QStringLiteral(" roble quemado ")},
                              -99);
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("S"));
    xml.ImprimirTag(QStringLiteral("TIPO"), QString::fromUtf8(GetParam().valor), columna);
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1(GetParam().esperado));
    if (GetParam().aviso)
        EXPECT_EQ(xml.Avisos(),
                  QStringList{QStringLiteral("Para el registro TIPO Se había especificado un 'OTRO', pero ahora no se encuentra dicho valor")});
    else
        EXPECT_TRUE(xml.Avisos().isEmpty());
}

// "2" writes its code, and " 0 " is trimmed and written though it is no key. "-1" writes 99 plus a
// _OTRO element with its description trimmed and upper-cased. "-2" writes 99 with "NO
// ESPECIFICADO" and raises the warning. Blank, non-numeric and "2,5" write nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, ColumnRule,
    ::testing::Values(ColumnCase{"2", "<S>\n    <S.TIPO>2</S.TIPO>\n</S>\n", false},
                      ColumnCase{" 0 ", "<S>\n    <S.TIPO>0</S.TIPO>\n</S>\n", false},
                      ColumnCase{"-1", "<S>\n    <S.TIPO>99</S.TIPO>\n    <S.TIPO_OTRO>ROBLE QUEMADO</S.TIPO_OTRO>\n</S>\n", false},
                      ColumnCase{"-2", "<S>\n    <S.TIPO>99</S.TIPO>\n    <S.TIPO_OTRO>NO ESPECIFICADO</S.TIPO_OTRO>\n</S>\n", true},
                      ColumnCase{"", "", false}, ColumnCase{"  ", "", false}, ColumnCase{"dos", "", false},
                      ColumnCase{"2,5", "", false}));

// A grid column follows the same rule per record. Tipo 3 writes 3, tipo -1 writes 99 plus A_OTRO
// "ZARZAMORA", and NULL writes no A. A null column makes B a plain literal.
TEST_F(TxmlTest, GridColumnCodedFieldInARepeatingNode)
{
    DataSource fuente;
    fuente.setDataSet(&rolesHasta(3));
    auto grilla = std::make_unique<DBGrid>();
    grilla->setDataSource(&fuente);
    GridColumn *columna = grilla->addColumn(QStringLiteral("tipo"));
    columna->setKeyList({QStringLiteral("3"), QStringLiteral("99"), QStringLiteral("-1")});
    columna->setPickList({QStringLiteral("Tres"), QStringLiteral("OTRO"), QStringLiteral("zarzamora")});
    columna->setMinWidth(-99);

    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("R"), &roles);
    xml.HijoCampo(QStringLiteral("A"), QStringLiteral("tipo"), columna);
    xml.Hijo(QStringLiteral("B"), QStringLiteral("5"), static_cast<const GridColumn *>(nullptr));
    // The grid is destroyed before the node closes, so the output relies on the writer having kept
    // copies of the column's lists when the child was added.
    grilla.reset(); // the writer keeps what it needs of the column
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<R>\n    <R.A>3</R.A>\n    <R.B>5</R.B>\n</R>\n"
                                     "<R>\n    <R.A>99</R.A>\n    <R.A_OTRO>ZARZAMORA</R.A_OTRO>\n    <R.B>5</R.B>\n</R>\n"
                                     "<R>\n    <R.B>5</R.B>\n</R>\n"));
}

// --- text and hash

TEST_F(TxmlTest, TextIsEscapedAndEncodedInLatin1)
{
    // <, > and & become entities while quotes and apostrophes stay. Characters outside Latin-1
    // become decimal references, the tree as one code point. ü stays a single byte, both line ends
    // become one break, and the trailing control character is dropped.
    TXML xml(&principal);
    xml.AbrirNodo(QStringLiteral("N"));
    xml.Hijo(QStringLiteral("A"), QStringLiteral("a<b & c>d \"e\" 'f' />"));
    xml.Hijo(QStringLiteral("B"), QString::fromUtf8("10 € — \xF0\x9F\x8C\xB2 ü"));
    xml.Hijo(QStringLiteral("C"), QStringLiteral("línea 1\r\nlínea 2\nlínea 3\x01"));
    xml.CerrarNodo();
    EXPECT_BYTES(xml.Texto(), latin1("<N>\n    <N.A>a&lt;b &amp; c&gt;d \"e\" 'f' /&gt;</N.A>\n"
                                     "    <N.B>10 &#8364; &#8212; &#127794; ü</N.B>\n"
                                     "    <N.C>línea 1\nlínea 2\nlínea 3</N.C>\n</N>\n"));
}

TEST_F(TxmlTest, HashIsTheUpperCaseMd5OfTheText)
{
    // An empty writer has empty text, whose hash is the MD5 of no bytes. HashDe hashes any bytes
    // as upper-case hex.
    TXML xml(&principal);
    EXPECT_EQ(xml.Texto(), QByteArray());
    EXPECT_EQ(xml.Hash(), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(TXML::HashDe("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));

    xml.AbrirNodo(QStringLiteral("N"));
    xml.Hijo(QStringLiteral("A"), QStringLiteral("valor"));
    // Hash covers the text as it stands, even while N is still open. Equal text gives an equal
    // hash across writers, and changing one letter's case changes it.
    EXPECT_EQ(xml.Hash(), TXML::HashDe(xml.Texto()));
    TXML otro(&principal);
    otro.AbrirNodo(QStringLiteral("N"));
    otro.Hijo(QStringLiteral("A"), QStringLiteral("valor"));
    EXPECT_EQ(otro.Hash(), xml.Hash());
    otro.Limpiar();
    otro.AbrirNodo(QStringLiteral("N"));
    otro.Hijo(QStringLiteral("A"), QStringLiteral("valoR"));
    EXPECT_NE(otro.Hash(), xml.Hash());
}

// --- misuse

TEST_F(TxmlTest, MisuseThrowsWithTheMessageOfTheCheck)
{
    TXML xml(&principal);
    // Returns the XmlError message thrown by the call, or an empty string when nothing is thrown.
    auto mensaje = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const XmlError &e) {
            return e.message();
        }
        return QString();
    };
    xml.AbrirNodo(QStringLiteral("PREDIO"));
    // HijoCampo outside a repeating node has no dataset to read. The message ends with a source
    // location, so only its start is compared.
    EXPECT_TRUE(mensaje([&] { xml.HijoCampo(QStringLiteral("NOMBRE"), QStringLiteral("nom")); })
                    .startsWith(QStringLiteral("Dataset para nodo \"NOMBRE\" y campo \"nom\" es nil (Se está usando HijoCampo en vez de Hijo?) (txml.cpp, línea ")));
    xml.AbrirNodo(QStringLiteral("ROL"), &rolesHasta(3));
    // An unknown field is reported with the full tag, parent and child joined by a dot.
    EXPECT_TRUE(mensaje([&] { xml.HijoCampo(QStringLiteral("X"), QStringLiteral("nada")); })
                    .startsWith(QStringLiteral("El campo \"nada\" no existe para el tag \"ROL.X\"")));
    // A null dataset passed to AbrirNodo throws, and so does closing a node when none is open.
    EXPECT_FALSE(mensaje([&] { xml.AbrirNodo(QStringLiteral("Y"), nullptr); }).isEmpty());
    xml.CerrarNodo();
    xml.CerrarNodo();
    EXPECT_FALSE(mensaje([&] { xml.CerrarNodo(); }).isEmpty());
}

} // namespace
