/*
 * Checks that the property-node writer produces the same XML whether it gets one property's rows
 * from a query filtered to that property or from a table read once and grouped by property key.
 * SetUp builds four small tables in a temporary SQLite file and opens a Table over each. soloDe
 * builds the filtered reference query, and texto wraps whatever a writer emits in one PREDIO root
 * and returns the bytes. The single test compares both ways of supplying rows for properties 1, 2
 * and 3. It covers the person and role writers and the registry writer that takes two row sets.
 */
#include "predio/nodospredioxml.h"

#include "componentesformulario.h"
#include "connection.h"
#include "query.h"
#include "table.h"
#include "xml/txml.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A property table read once and grouped by property must give, for each property, the
// text the writer gives over that property's rows alone: an all-null row writes no node,
// an empty text keeps its node's lines, dates and numbers by the field rule, a property
// without rows writes nothing.
class NodosPorGrupo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The work database is created inside the temporary folder, so each test starts from a
        // fresh file that is removed with dir.
        ASSERT_TRUE(trabajo.open(dir.filePath(QStringLiteral("trabajo.db")), Connection::ReadWriteCreate));
        // Rows of properties 1 and 2 are interleaved by id in every table, so grouping cannot rely
        // on rows of one key lying together. per row 2 is null apart from its keys, row 3 has an
        // empty dom and a padded accented surname, and row 4 has an ampersand and an empty fono.
        // rol and cer mix null, empty text and a date. No table has rows for property 3.
        ASSERT_TRUE(trabajo.execScript(QStringLiteral(
            "CREATE TABLE per (id INTEGER PRIMARY KEY, id_pre INTEGER, rut INTEGER, dv VARCHAR(1), nom VARCHAR(40),"
            "                  pat VARCHAR(40), mat VARCHAR(40), dom VARCHAR(60), ciu VARCHAR(40), com VARCHAR(6),"
            "                  fono VARCHAR(20));"
            "INSERT INTO per VALUES (1, 1, 12345678, '5', 'Ana', 'Pérez', NULL, 'Calle 1', 'Temuco', '9101', '452');"
            "INSERT INTO per VALUES (2, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO per VALUES (3, 1, 7654321, 'k', 'José', ' Ñúñez ', 'Soto', '', 'Osorno', '10301', NULL);"
            "INSERT INTO per VALUES (4, 2, 1111111, '1', 'Luis', 'Mora', 'Ríos', 'Camino & Cía', NULL, '9101', '');"
            "CREATE TABLE rol (id INTEGER PRIMARY KEY, id_pre INTEGER, rol VARCHAR(20), com VARCHAR(6));"
            "INSERT INTO rol VALUES (1, 2, '123-4', '9101'), (2, 1, NULL, NULL), (3, 2, '', '9102'), (4, 1, '55-1', NULL),"
            "                       (5, 1, '', NULL);"
            "CREATE TABLE con (id INTEGER PRIMARY KEY, id_pre INTEGER, foj VARCHAR(10), num VARCHAR(10),"
            "                  con VARCHAR(40), ano INTEGER);"
            "INSERT INTO con VALUES (1, 1, '12v', '34', 'Temuco', 1999), (2, 1, NULL, '7', NULL, NULL);"
            "CREATE TABLE cer (id INTEGER PRIMARY KEY, id_pre INTEGER, cer VARCHAR(20), fec DATETIME);"
            "INSERT INTO cer VALUES (1, 2, 'C-1', '2024-12-31 00:00:00'), (2, 2, 'C-2', NULL), (3, 1, NULL, NULL);")))
            << trabajo.lastError().text().toStdString();
        // Each Table member is bound to the work connection and opened over the table of the same
        // name. A failed open stops SetUp with the driver's error text.
        for (auto [t, nombre] : {std::pair{&per, "per"}, std::pair{&rol, "rol"}, std::pair{&con, "con"}, std::pair{&cer, "cer"}}) {
            t->setConnection(&trabajo);
            t->setTableName(QLatin1String(nombre));
            ASSERT_TRUE(t->Open()) << t->lastError().text().toStdString();
        }
    }

    // The rows of one property alone, as a form's detail of the property shows them.
    std::unique_ptr<Query> soloDe(const char *tabla, int predio)
    {
        auto q = std::make_unique<Query>();
        q->setConnection(&trabajo);
        // Rows are ordered by rowid so the reference keeps insertion order. The comparison is of
        // text, so the grouped rows must come out in this same order to match.
        q->setSQL(QStringLiteral("SELECT * FROM %1 WHERE id_pre = ? ORDER BY rowid").arg(QLatin1String(tabla)), {predio});
        // EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
        // returns a value. On failure the query is still returned, and the text comparison then
        // shows the difference.
        EXPECT_TRUE(q->Open()) << q->lastError().text().toStdString();
        return q;
    }

    // Clears a fresh TXML, opens a PREDIO root, lets the callback write, closes the root and
    // returns the text. Both sides of every comparison go through this, so they can differ only in
    // how the rows were supplied.
    static QByteArray texto(const std::function<void(TXML &)> &escribir)
    {
        TXML xml;
        xml.Limpiar();
        xml.AbrirNodo(QStringLiteral("PREDIO"));
        escribir(xml);
        xml.CerrarNodo();
        return xml.Texto();
    }

    // Declared first so it is destroyed last, after the connection and tables that use the file
    // inside it.
    QTemporaryDir dir;
    Connection trabajo;
    Table per, rol, con, cer;
};

TEST_F(NodosPorGrupo, OnePropertysRowsOfAGroupedTableWriteWhatItsOwnRowsWrite)
{
    // One grouping by id_pre per table, built once and reused for all three properties. Each Filas
    // value below picks one key's group out of it.
    const componentes::RegistrosPorClave perDe(&per, QStringLiteral("id_pre"));
    const componentes::RegistrosPorClave rolDe(&rol, QStringLiteral("id_pre"));
    const componentes::RegistrosPorClave conDe(&con, QStringLiteral("id_pre"));
    const componentes::RegistrosPorClave cerDe(&cer, QStringLiteral("id_pre"));

    // The options are set before the cases are built. The lambdas capture them by reference, so
    // the filtered and grouped runs use identical options.
    NodosPredioXML::OpcionesPersona propietarios = NodosPredioXML::OpcionesPropietarios(false);
    propietarios.sexo = propietarios.firma = false;
    NodosPredioXML::OpcionesPersona representantes = NodosPredioXML::OpcionesRepresentantes();
    representantes.firma = false;
    struct Caso
    {
        const char *nombre;
        std::function<void(TXML &, const NodosPredioXML::Filas &)> personas;
    };
    // Each case pairs a trace name with a writer over Filas. Only "roles" reads the rol table; the
    // other two read per.
    const Caso personas[] = {
        {"propietarios", [&](TXML &x, const NodosPredioXML::Filas &f) { NodosPredioXML::Personas(x, f, propietarios); }},
        {"representantes", [&](TXML &x, const NodosPredioXML::Filas &f) { NodosPredioXML::Personas(x, f, representantes); }},
        {"roles", [](TXML &x, const NodosPredioXML::Filas &f) { NodosPredioXML::Roles(x, f); }},
    };
    // Property 3 has no rows at all.
    for (int predio : {1, 2, 3}) {
        SCOPED_TRACE(predio);
        for (const Caso &c : personas) {
            SCOPED_TRACE(c.nombre);
            // esRol picks both the table of the reference query and the grouped table passed on
            // the other side.
            const bool esRol = QLatin1String(c.nombre) == QLatin1String("roles");
            const auto solo = soloDe(esRol ? "rol" : "per", predio);
            // The raw Query pointer is passed where Filas is expected, giving the reference text
            // for this property alone.
            const QByteArray esperado = texto([&](TXML &x) { c.personas(x, solo.get()); });
            const QByteArray agrupado = texto([&](TXML &x) {
                c.personas(x, esRol ? NodosPredioXML::Filas(&rol, rolDe, predio) : NodosPredioXML::Filas(&per, perDe, predio));
            });
            // Compared as std::string so gtest prints both full texts on a mismatch.
            EXPECT_EQ(agrupado.toStdString(), esperado.toStdString());
        }
        // The registry writer takes con and cer rows together, so it is checked apart from the
        // person cases, with both sets filtered to the same property. For property 3 both sets are
        // empty on each side.
        const auto soloCon = soloDe("con", predio);
        const auto soloCer = soloDe("cer", predio);
        const QByteArray esperado = texto([&](TXML &x) { NodosPredioXML::Conservador(x, soloCon.get(), soloCer.get()); });
        const QByteArray agrupado = texto([&](TXML &x) {
            NodosPredioXML::Conservador(x, NodosPredioXML::Filas(&con, conDe, predio), NodosPredioXML::Filas(&cer, cerDe, predio));
        });
        EXPECT_EQ(agrupado.toStdString(), esperado.toStdString());
    }
}

} // namespace
