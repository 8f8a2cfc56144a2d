/*
 * Parameterised tests of BaseRecibida::copiar. Each case builds a document database from its own
 * schema and fills prb and prb_det with the given row counts. It then copies the document into a
 * destination created from kPlantilla. Success cases check the row count, a query through the
 * rebuilt index, and the first and last rows. Failure cases expect Danada and an error text.
 */
#include "baserecibida.h"

#include "connection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The destination's schema. The document's schema comes from each case.
const QString kPlantilla = QStringLiteral("CREATE TABLE prb (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre VARCHAR(20));"
                                          "CREATE TABLE prb_det (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(10), sup DOUBLE);"
                                          "CREATE INDEX ix_prb_det_num ON prb_det (num);");

struct LimiteCase
{
    const char *nombre;
    // What the document's database holds beyond the template's schema.
    const char *esquema;
    qint64 principales;
    qint64 detalles;
    // Empty: the copy succeeds; else a text of the error.
    const char *error;
};

class Limites : public ::testing::TestWithParam<LimiteCase>
{
protected:
    QString crear(const QString &nombre, const QString &esquema)
    {
        const QString path = dir.filePath(nombre);
        Connection c;
        EXPECT_TRUE(c.open(path, Connection::ReadWriteCreate));
        // EXPECT rather than ASSERT: a failure here is recorded, but the path is still returned.
        EXPECT_TRUE(c.execScript(esquema));
        return path;
    }
    static QString valor(const QString &path, const QString &sql)
    {
        Connection c;
        // The returned texts "sin base" and "sin fila" never equal a count, so a failed read shows
        // up readably in the comparison.
        if (!c.open(path, Connection::ReadWrite))
            return QStringLiteral("sin base");
        const QueryResult r = c.select(sql);
        return r.ok && !r.isEmpty() ? r.rows.first().value(0).toString() : QStringLiteral("sin fila");
    }

    // Both databases live in this folder, which is removed along with the fixture.
    QTemporaryDir dir;
};

// A table is bounded in rows whether SQLite copies it as stored (declared as the
// template's) or value by value (declared otherwise), and one that keeps one row keeps one.
TEST_P(Limites, TablesHoldAtMostTheirRows)
{
    const LimiteCase &c = GetParam();
    const QString documento = crear(QStringLiteral("documento.db"), QString::fromLatin1(c.esquema));
    {
        Connection d;
        ASSERT_TRUE(d.open(documento, Connection::ReadWrite));
        // The recursive CTE counts i from 1 to ?1, giving one row per number.
        ASSERT_TRUE(d.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                                          "INSERT INTO prb (nombre) SELECT 'Predio ' || i FROM n"),
                           {c.principales}));
        // num repeats every 1000 rows and sup is i * 0.5, so any row's values follow from its id.
        ASSERT_TRUE(d.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                                          "INSERT INTO prb_det (num, sup) SELECT 'R' || (i % 1000), i * 0.5 FROM n"),
                           {c.detalles}));
    }
    const QString destino = crear(QStringLiteral("destino.db"), kPlantilla);
    const BaseRecibida::Formulario formulario{QStringLiteral("PRB"), QStringLiteral("v2.5"), {QStringLiteral("prb")}};
    QString error;
    const BaseRecibida::Resultado r = BaseRecibida::copiar(documento, destino, formulario, &error);
    if (QString::fromLatin1(c.error).isEmpty()) {
        ASSERT_EQ(r, BaseRecibida::Resultado::Copiada) << error.toStdString();
        EXPECT_EQ(valor(destino, QStringLiteral("SELECT count(*) FROM prb_det")), QString::number(c.detalles));
        // The template's index, built again, finds the rows.
        EXPECT_EQ(valor(destino, QStringLiteral("SELECT count(*) FROM prb_det INDEXED BY ix_prb_det_num WHERE num = 'R7'")),
                  QString::number(c.detalles / 1000));
        // The rows keep their keys and values, first to last.
        EXPECT_EQ(valor(destino, QStringLiteral("SELECT group_concat(id || ':' || num || ':' || sup, ' ') FROM prb_det "
                                                "WHERE id IN (1, %1)")
                                     .arg(c.detalles)),
                  QStringLiteral("1:R1:0.5 %1:R%2:%3.0").arg(c.detalles).arg(c.detalles % 1000).arg(c.detalles / 2));
    } else {
        EXPECT_EQ(r, BaseRecibida::Resultado::Danada);
        // The error only has to contain the case's text.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

constexpr qint64 kMaximo = BaseRecibida::kFilasMaximasTabla;
// The template's statements, as its copy in a document declares them.
const char kComoPlantilla[] = "CREATE TABLE prb (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre VARCHAR(20));"
                              "CREATE TABLE prb_det (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(10), sup DOUBLE);"
                              "CREATE INDEX ix_prb_det_num ON prb_det (num);";
// No AUTOINCREMENT, different types and no index, so the declarations differ from the template's.
const char kDeclaradaDistinta[] = "CREATE TABLE prb (id INTEGER PRIMARY KEY, nombre TEXT);"
                                  "CREATE TABLE prb_det (id INTEGER PRIMARY KEY, num TEXT, sup REAL);";

// Each case is named after its nombre field. At the bound the copy succeeds, and one row over
// fails. Two rows in prb, the table listed in the Formulario, fail with either declaration.
INSTANTIATE_TEST_SUITE_P(
    Cases, Limites,
    ::testing::Values(LimiteCase{"asStoredAtTheBound", kComoPlantilla, 1, kMaximo, ""},
                      LimiteCase{"asStoredOverTheBound", kComoPlantilla, 1, kMaximo + 1, "más de 200000"},
                      LimiteCase{"byValueAtTheBound", kDeclaradaDistinta, 1, kMaximo, ""},
                      LimiteCase{"byValueOverTheBound", kDeclaradaDistinta, 1, kMaximo + 1, "más de 200000"},
                      LimiteCase{"oneRowTableAsStored", kComoPlantilla, 2, 10, "más de una fila"},
                      LimiteCase{"oneRowTableByValue", kDeclaradaDistinta, 2, 10, "más de una fila"}),
    [](const ::testing::TestParamInfo<LimiteCase> &info) { return std::string(info.param.nombre); });

} // namespace
