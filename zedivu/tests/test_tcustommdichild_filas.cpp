// Dependent rows on a small plan: stands (rodal), their objective rows (obj) and two
// grids that name a stand (fis, hidr) through a lookup column.
#include "abort.h"
#include "classregistry.h"
#include "connection.h"
#include "datasource.h"
#include "dbgrid.h"
#include "entrada/ventanaentrada.h"
#include "field.h"
#include "gridcolumn.h"
#include "registroprueba.h"
#include "scripteddialogs.h"
#include "table.h"
#include "tcustommodalchild.h"
#include "util_bbdd.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Message texts are compared exactly against what ScriptedDialogs records, newlines and accents
// included.
const QString kDuplicado = QStringLiteral("Error en Formulario PRUE: \n\nEste campo no acepta valores duplicados.");
const QString kConfirmarCambio =
    QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro de modificar este registro?");
const QString kConHijos = QStringLiteral("Este registro no se puede borrar, por que posee registros asociados");
const QString kConfirmarBorrado = QStringLiteral("¿Está seguro de eliminar este registro?");

// Fixture with six tables in a scratch database. Each table has a Table named "adt" plus its name
// and a grid named "dbg" plus its name. fis and hidr name a stand through a num_look lookup into
// rodal.num. Seed keys include O'3, so quoting is exercised on every path that builds SQL from a
// key.
class Filas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(conexion.open(dir.filePath(QStringLiteral("trabajo.db")), Connection::ReadWriteCreate));
        ASSERT_TRUE(conexion.execScript(QStringLiteral(
            "CREATE TABLE rodal (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), sup DOUBLE);"
            "CREATE TABLE obj (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), sup DOUBLE, obj VARCHAR(20));"
            "CREATE TABLE fis (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6), pend INTEGER);"
            "CREATE TABLE hidr (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(6));"
            "CREATE TABLE var_cli (Id INTEGER PRIMARY KEY AUTOINCREMENT, var INTEGER);"
            "CREATE TABLE fte_inf (Id INTEGER PRIMARY KEY AUTOINCREMENT, var INTEGER, fte VARCHAR(20));"
            "INSERT INTO rodal (num, sup) VALUES ('1', 10.5), ('2', 4), ('O''3', 1);"
            "INSERT INTO obj (num, obj) VALUES ('1', 'PROTECCION'), ('2', 'PRODUCCION'), ('O''3', 'X');"
            "INSERT INTO fis (num, pend) VALUES ('1', 5), ('1', 7), ('2', 1);"
            "INSERT INTO hidr (num) VALUES ('1'), ('O''3');"
            "INSERT INTO var_cli (var) VALUES (12), (7);"
            "INSERT INTO fte_inf (var, fte) VALUES (12, 'A'), (12, 'B'), (7, 'C');")));
        ventana.ConexionBD = &conexion;
        // The map owns the tables. The data sources and grids are given ventana as parent, so Qt
        // deletes them with the window. The object names reappear in the messages checked by
        // DatasetCerradoOCampoFaltanteSonFallasDeProgramacion.
        for (const char *nombre : {"rodal", "obj", "fis", "hidr", "var_cli", "fte_inf"}) {
            auto t = std::make_unique<Table>();
            t->setObjectName(QStringLiteral("adt") + QLatin1String(nombre));
            t->setTableName(QLatin1String(nombre));
            t->setConnection(&conexion);
            tablas[nombre] = std::move(t);
        }
        // The lookup fields are added here, before the loop below opens the tables.
        for (const char *nombre : {"fis", "hidr"})
            tabla(nombre)->addLookupField(QStringLiteral("num_look"), QStringLiteral("num"), tabla("rodal"), QStringLiteral("num"),
                                          QStringLiteral("num"));
        // std::map visits its entries in key order, and an open failure reports which table
        // failed.
        for (auto &[nombre, t] : tablas) {
            ASSERT_TRUE(t->Open()) << nombre;
            auto *fuente = new DataSource(&ventana);
            fuente->setDataSet(t.get());
            auto *g = new DBGrid(&ventana);
            g->setObjectName(QStringLiteral("dbg") + QLatin1String(nombre));
            g->setDataSource(fuente);
            grillas[nombre] = g;
        }
        // Column 0 of the rodal grid is num, which renombrar writes into; column 1 is sup, which
        // TipoSuelo validates.
        grilla("rodal")->addColumn(QStringLiteral("num"));
        grilla("rodal")->addColumn(QStringLiteral("sup"));
        grilla("fis")->addColumn(QStringLiteral("num_look"));
        grilla("hidr")->addColumn(QStringLiteral("num_look"));
    }

    // at() throws on an unknown name, so a misspelt table or grid fails loudly instead of yielding
    // a null pointer.
    Table *tabla(const char *nombre) { return tablas.at(nombre).get(); }
    DBGrid *grilla(const char *nombre) { return grillas.at(nombre); }
    QStringList columna(const char *sql)
    {
        // Reads the database directly, giving the assertions ground truth independent of the open
        // datasets.
        return Consulta2(&conexion, QString::fromUtf8(sql));
    }

    QTemporaryDir dir;
    // Every question is answered YES unless a test calls responder.
    ScriptedDialogs dialogos{ID::YES};
    VentanaEntrada ventana;
    Connection conexion;
    std::map<std::string, std::unique_ptr<Table>> tablas;
    std::map<std::string, DBGrid *> grillas;
};

TEST_F(Filas, CrearFilaCopiaLaClaveConGuardandoPuesto)
{
    // Captures Guardando at the moment obj posts, to show that CrearFila raises the flag only
    // around the destination's post.
    bool guardandoAlPostear = false;
    tabla("obj")->BeforePost = [&](Dataset *) { guardandoAlPostear = ventana.Guardando; };
    ASSERT_TRUE(tabla("rodal")->Append());
    ASSERT_TRUE(tabla("rodal")->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("O'9")));
    // With rodal inserting, CrearFila appends an obj row carrying the new num (apostrophe
    // included) and posts it.
    EXPECT_TRUE(ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")));
    EXPECT_TRUE(guardandoAlPostear);
    EXPECT_FALSE(ventana.Guardando);
    EXPECT_EQ(columna("SELECT count(*) FROM obj WHERE num='O''9'"), QStringList{QStringLiteral("1")});

    // Neither inserting nor below its Tag: nothing.
    tabla("rodal")->Cancel();
    // After Cancel the stand is not inserting, and with Tag equal to RecordCount the current row
    // is below it, so no row is made; obj keeps 3 seeded rows plus 1 new, 4 in all.
    tabla("rodal")->setTag(tabla("rodal")->RecordCount());
    EXPECT_FALSE(ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")));
    EXPECT_EQ(columna("SELECT count(*) FROM obj"), QStringList{QStringLiteral("4")});
    tabla("rodal")->setTag(0);
    // With Tag back at 0 the same non-inserting row does get a dependent row.
    EXPECT_TRUE(ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")));

    // A flag that was already set stays set; an abort of the destination restores it too.
    ventana.Guardando = true;
    // A flag already true before the call is left true, not reset to false.
    EXPECT_TRUE(ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")));
    EXPECT_TRUE(ventana.Guardando);
    ventana.Guardando = false;
    tabla("obj")->BeforePost = [](Dataset *) { Abort(); };
    // The Abort thrown in obj's BeforePost escapes CrearFila, so catchAbort returns false, yet
    // Guardando is still restored to false.
    EXPECT_FALSE(catchAbort([&] { ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")); }));
    EXPECT_FALSE(ventana.Guardando);
}

TEST_F(Filas, ActualizaYBorraFilaConClavesDeTextoYNumericas)
{
    // A stand renamed: its objective rows follow, apostrophes and all.
    tabla("rodal")->Locate(QStringLiteral("num"), QStringLiteral("O'3"));
    // The stand is renamed and posted first; ActualizaFila then receives the old key O'3 and
    // carries the stand's current num to the obj rows.
    ASSERT_TRUE(tabla("rodal")->Edit());
    tabla("rodal")->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("O'4"));
    ASSERT_TRUE(tabla("rodal")->Post());
    // true marks a text key, quoted in the SQL; false, as in the var_cli case below, compares it
    // as a number.
    EXPECT_TRUE(ventana.ActualizaFila(tabla("rodal"), tabla("obj"), true, QStringLiteral("num"), QStringLiteral("O'3")));
    EXPECT_EQ(columna("SELECT obj FROM obj WHERE num='O''4'"), QStringList{QStringLiteral("X")});
    EXPECT_FALSE(ventana.Guardando);

    // Deletes the obj rows whose num matches the current stand, now O'4, leaving 2 of the 3 rows.
    EXPECT_TRUE(ventana.BorraFila(tabla("rodal"), tabla("obj"), true, QStringLiteral("num")));
    EXPECT_TRUE(columna("SELECT obj FROM obj WHERE num='O''4'").isEmpty());
    EXPECT_EQ(tabla("obj")->RecordCount(), 2);

    // A numeric key, compared as a number.
    tabla("var_cli")->First();
    // var_cli's first row holds 12, so both fte_inf rows with 12 go and only C remains.
    EXPECT_TRUE(ventana.BorraFila(tabla("var_cli"), tabla("fte_inf"), false, QStringLiteral("var")));
    EXPECT_EQ(columna("SELECT fte FROM fte_inf"), QStringList{QStringLiteral("C")});
    EXPECT_FALSE(ventana.Guardando);
}

TEST_F(Filas, CopiarCampoALaFilaDeLaMismaClave)
{
    tabla("rodal")->First();
    // With an empty destination field name, rodal's sup lands in obj.sup. Naming obj writes it
    // into the text column obj, where it is stored with a decimal comma, hence "10.5/10,5" for
    // stand 1.
    ventana.CopiarCampo(QStringLiteral("num"), tabla("rodal"), QString(), tabla("obj"), QStringLiteral("sup"));
    ventana.CopiarCampo(QStringLiteral("num"), tabla("rodal"), QStringLiteral("obj"), tabla("obj"), QStringLiteral("sup"));
    EXPECT_EQ(columna("SELECT sup || '/' || obj FROM obj WHERE num='1'"), QStringList{QStringLiteral("10.5/10,5")});
    EXPECT_FALSE(ventana.Guardando);
}

TEST_F(Filas, DatasetCerradoOCampoFaltanteSonFallasDeProgramacion)
{
    tabla("obj")->Close();
    // A closed destination is refused with a message naming the dataset by its object name.
    EXPECT_FALSE(ventana.CrearFila(tabla("rodal"), tabla("obj"), QStringLiteral("num")));
    EXPECT_TRUE(dialogos.textos().last().startsWith(QStringLiteral("El ADO DataSet Destino \"adtobj\" está inactivo")));
    // hidr has no sup column, so the key field is refused before any delete is attempted.
    EXPECT_FALSE(ventana.BorraFila(tabla("rodal"), tabla("hidr"), true, QStringLiteral("sup")));
    EXPECT_TRUE(dialogos.textos().last().startsWith(QStringLiteral("El campo \"sup\" no existe en el dataset \"adthidr\"")));
}

// Fixture that renames stands through the rodal grid's column handler. UpdateHijos gets the
// dependent grids fis and hidr with their field names, paired by position.
class UpdateHijos : public Filas
{
protected:
    // Types `nuevo` into the stand number of the stand `num`, through the column's handler.
    bool renombrar(const char *num, const char *nuevo)
    {
        GridColumn *c = grilla("rodal")->Columns(0);
        // The handler is replaced on every call and captures this, so it always reaches the
        // current fixture's grids.
        c->OnUpdateData = [this](GridColumn *col, QString &t, QVariant &v, bool &h) {
            ventana.UpdateHijos(col, t, v, h, {grilla("fis"), grilla("hidr")}, {QStringLiteral("num_look"), QStringLiteral("num_look")});
        };
        tabla("rodal")->Locate(QStringLiteral("num"), QString::fromUtf8(num));
        // The new number is passed as both the text and the value, so the handler sees the key
        // exactly as typed.
        return grilla("rodal")->writeCell(0, QString::fromUtf8(nuevo), QString::fromUtf8(nuevo));
    }
};

TEST_F(UpdateHijos, LlevaLaNuevaClaveALasGrillasDependientes)
{
    // One confirmation is asked. Stand 1 and every fis and hidr row naming it take 1A; the fis row
    // for 2 and the hidr row for O'3 stay.
    EXPECT_TRUE(renombrar("1", "1A"));
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").first(), QStringLiteral("1A"));
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id"), (QStringList{QStringLiteral("1A"), QStringLiteral("1A"), QStringLiteral("2")}));
    EXPECT_EQ(columna("SELECT num FROM hidr ORDER BY Id"), (QStringList{QStringLiteral("1A"), QStringLiteral("O'3")}));
    // The stand stays current and in Edit state, and the busy flags are lowered.
    EXPECT_EQ(tabla("rodal")->RecNo(), 1);
    EXPECT_EQ(tabla("rodal")->State(), DatasetState::Edit);
    EXPECT_FALSE(ventana.Ocupado);
    EXPECT_FALSE(ventana.Guardando);
}

TEST_F(UpdateHijos, RechazaUnDuplicadoAntesDePreguntar)
{
    // The duplicate check runs before the confirmation: only the duplicate message appears, and no
    // dependent row changes.
    EXPECT_FALSE(renombrar("1", "O'3"));
    EXPECT_EQ(dialogos.textos(), QStringList{kDuplicado});
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_FALSE(ventana.Ocupado);
}

// Regression: the count compared the stored bytes, so "o'3 " passed beside "O'3" and the
// exchange file, which trims and writes capitals, named the stand twice.
TEST_F(UpdateHijos, UnDuplicadoConBlancosOEnOtraMayusculaTambienSeRechaza)
{
    // The comparison trims and ignores case, so each variant collides with O'3; boxes is cleared
    // so each pass sees only its own messages.
    for (const char *repetido : {"o'3", "O'3 ", " o'3"}) {
        dialogos.boxes.clear();
        EXPECT_FALSE(renombrar("1", repetido)) << repetido;
        EXPECT_EQ(dialogos.textos(), QStringList{kDuplicado}) << repetido;
    }
    // The key typed again with blanks is the same key: nothing to carry, nothing stored.
    dialogos.boxes.clear();
    // " 2 " trims to stand 2's own key, so nothing is asked and the stored value stays exactly
    // "2", as the LIKE query shows.
    EXPECT_TRUE(renombrar("2", " 2 "));
    EXPECT_TRUE(dialogos.boxes.isEmpty());
    EXPECT_EQ(columna("SELECT num FROM rodal WHERE num LIKE '%2%'"), QStringList{QStringLiteral("2")});
    // A stand's own number in another case is no duplicate of itself.
    EXPECT_TRUE(renombrar("O'3", "o'3 "));
    // A stand's own key in another case is asked about like any rename, and the dependent hidr row
    // takes it trimmed as o'3.
    EXPECT_EQ(dialogos.textos(), QStringList{kConfirmarCambio});
    EXPECT_EQ(columna("SELECT num FROM hidr ORDER BY Id").last(), QStringLiteral("o'3"));
}

TEST_F(UpdateHijos, NoDejaTodoComoEstaba)
{
    // Answering NO returns false and leaves both the stand and its fis rows unchanged.
    dialogos.responder({ID::NO});
    EXPECT_FALSE(renombrar("1", "5"));
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id").first(), QStringLiteral("1"));
}

TEST_F(UpdateHijos, LaMismaClaveYUnaFilaNuevaPasanSinPreguntar)
{
    // An unchanged key, and a key typed into a newly appended row that can have no dependents yet,
    // both pass without any question.
    EXPECT_TRUE(renombrar("2", "2"));
    ASSERT_TRUE(tabla("rodal")->Append());
    EXPECT_TRUE(grilla("rodal")->writeCell(0, QStringLiteral("7"), QStringLiteral("7")));
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

// Regression: a dependent row refused by its own before-post left the other rows renamed.
TEST_F(UpdateHijos, UnaFallaDeshaceTodoElCambio)
{
    // Abort in hidr's before-post undoes the whole rename, in the database and in fis's open
    // dataset alike.
    tabla("hidr")->BeforePost = [](Dataset *) { Abort(); };
    EXPECT_FALSE(renombrar("1", "1A"));
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_FALSE(ventana.Ocupado);
    EXPECT_EQ(tabla("fis")->FieldByName(QStringLiteral("num"))->AsString(), QStringLiteral("1"));
}

// Fault: a new key longer than a dependent table's key column was cut there to the column's
// size, parting those rows from their stand, without a word. It is refused whole before the
// question, and nothing changes.
TEST_F(UpdateHijos, UnaClaveMasLargaQueLaColumnaDeUnaGrillaDependienteSeRechaza)
{
    // hidr is rebuilt with a 3-character num, closing the dataset around the DROP and reopening it
    // afterwards.
    tabla("hidr")->Close();
    ASSERT_TRUE(conexion.execScript(QStringLiteral("DROP TABLE hidr; CREATE TABLE hidr (Id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(3));"
                                                   "INSERT INTO hidr (num) VALUES ('1'), ('O''3');")));
    ASSERT_TRUE(tabla("hidr")->Open());
    // "12345" is 5 characters against hidr's limit of 3. The rename is refused before the
    // question, and the message names the field, the limit and the length.
    EXPECT_FALSE(renombrar("1", "12345"));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Error en Formulario PRUE: \n\nEl campo \"num\" admite hasta 3 caracteres y el texto tiene 5.")});
    EXPECT_EQ(columna("SELECT num FROM rodal ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_EQ(columna("SELECT num FROM fis ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_EQ(columna("SELECT num FROM hidr ORDER BY Id").first(), QStringLiteral("1"));
    EXPECT_FALSE(ventana.Ocupado);
}

// One case: its name, used as the test's suffix, the grids to search, the stand value, and whether
// the delete is refused.
struct CasoHijos
{
    const char *nombre;
    std::vector<const char *> grillas;
    const char *valor;
    bool rechaza;
};

class TieneHijos : public Filas, public ::testing::WithParamInterface<CasoHijos>
{
};

// The cases show that the last grid in the list is not searched. O'3 exists only in hidr and
// passes, and with a single grid even stand 1 passes. A refusal aborts with kConHijos; otherwise
// the delete confirmation is shown.
TEST_P(TieneHijos, BuscaEnTodasLasGrillasMenosLaUltima)
{
    const CasoHijos &c = GetParam();
    QList<DBGrid *> lista;
    QStringList campos;
    for (const char *g : c.grillas) {
        lista << grilla(g);
        campos << QStringLiteral("num_look");
    }
    const bool siguio = catchAbort([&] { ventana.TieneHijos(lista, campos, tabla("rodal"), QString::fromUtf8(c.valor)); });
    EXPECT_EQ(siguio, !c.rechaza);
    EXPECT_EQ(dialogos.textos(), QStringList{c.rechaza ? kConHijos : kConfirmarBorrado});
}

INSTANTIATE_TEST_SUITE_P(Casos, TieneHijos,
                         ::testing::Values(CasoHijos{"EnLaPrimera", {"fis", "hidr"}, "1", true},
                                           CasoHijos{"SoloEnLaUltima", {"fis", "hidr"}, "O'3", false},
                                           CasoHijos{"UnaSolaGrilla", {"fis"}, "1", false},
                                           CasoHijos{"EnNinguna", {"fis", "hidr"}, "9", false}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Adds a main database with properties 7 and 8 and their roles, and makes 7 the document's
// property.
class DatosPredio : public Filas
{
protected:
    void SetUp() override
    {
        Filas::SetUp();
        ASSERT_TRUE(ppal.open(dir.filePath(QStringLiteral("bd.db")), Connection::ReadWriteCreate));
        ASSERT_TRUE(ppal.execScript(QStringLiteral(
            "CREATE TABLE predio (pred_codigo INTEGER, pred_nombre VARCHAR(50), pred_sup DOUBLE);"
            "CREATE TABLE rol (pred_codigo INTEGER, rol_numero VARCHAR(10), rol_sup DOUBLE);"
            "INSERT INTO predio VALUES (7, 'Fundo O''Higgins', 120.5), (8, 'Otro', 1);"
            "INSERT INTO rol VALUES (7, '100-1', 20), (7, '100-2', 100.5), (8, '9-9', 1);")));
        ventana.ConexionBDPpal = &ppal;
        ventana.PredCodigo = 7;
    }

    Connection ppal;
};

TEST_F(DatosPredio, ValoresDelPredioDelDocumentoODeOtro)
{
    // The select list and FROM clause are filtered on PredCodigo unless a code is given first. The
    // first value comes back as text, with numbers written with a decimal comma ("120,5").
    EXPECT_EQ(ventana.ConsultaPredio(QStringLiteral("pred_nombre FROM predio p")), QStringLiteral("Fundo O'Higgins"));
    EXPECT_EQ(ventana.ConsultaPredio(QStringLiteral("pred_sup FROM predio p")), QStringLiteral("120,5"));
    EXPECT_EQ(ventana.ConsultaPredio(8, QStringLiteral("pred_nombre FROM predio p")), QStringLiteral("Otro"));
    // The extra condition narrows the roles of property 7 to the one above 50 hectares: 100-2, at
    // 100.5.
    EXPECT_EQ(ventana.ConsultaPredio(QStringLiteral("r.rol_numero FROM predio p JOIN rol r ON r.pred_codigo=p.pred_codigo"),
                                     QStringLiteral("r.rol_sup>50")),
              QStringLiteral("100-2"));
    // Property 8 has pred_sup 1, so the condition leaves no rows and the result is an empty
    // string.
    EXPECT_EQ(ventana.ConsultaPredio(8, QStringLiteral("pred_nombre FROM predio p"), QStringLiteral("p.pred_sup>5")), QString());
}

TEST_F(DatosPredio, LaGrillaTomaLasFilasDelRegistroSinPreguntar)
{
    int preguntas = 0;
    // Counts BeforeDelete calls; the test expects none and the handler still attached afterwards.
    tabla("hidr")->BeforeDelete = [&](Dataset *) { ++preguntas; };
    // The hydrography grid: its lookup column's key takes the first result column.
    ventana.ConsultaPredio(grilla("hidr"), QStringLiteral("r.rol_numero FROM predio p JOIN rol r ON r.pred_codigo=p.pred_codigo"),
                           QString());
    // hidr's two seeded rows are replaced by property 7's two roles.
    EXPECT_EQ(columna("SELECT num FROM hidr ORDER BY Id"), (QStringList{QStringLiteral("100-1"), QStringLiteral("100-2")}));
    // Columns in the grid's order; numbers keep their decimals.
    grilla("obj")->addColumn(QStringLiteral("num"));
    // obj's column order, num then sup, decides which result column fills which field.
    grilla("obj")->addColumn(QStringLiteral("sup"));
    // The first call fills obj with property 8's role, and the second replaces it with property
    // 7's filtered role, so one row remains.
    ventana.ConsultaPredio(8, grilla("obj"), QStringLiteral("r.rol_numero, r.rol_sup FROM predio p JOIN rol r ON r.pred_codigo=p.pred_codigo"),
                           QString());
    ventana.ConsultaPredio(grilla("obj"), QStringLiteral("r.rol_numero, r.rol_sup FROM predio p JOIN rol r ON r.pred_codigo=p.pred_codigo"),
                           QStringLiteral("r.rol_sup>50"));
    // sup keeps its decimals as a number, so SQLite concatenates it as 100.5, not with a comma.
    EXPECT_EQ(columna("SELECT num || '=' || sup FROM obj"), QStringList{QStringLiteral("100-2=100.5")});
    EXPECT_TRUE(dialogos.boxes.isEmpty()) << dialogos.textos().join(QString()).toStdString();
    EXPECT_FALSE(ventana.Guardando);
    EXPECT_EQ(preguntas, 0);
    EXPECT_TRUE(bool(tabla("hidr")->BeforeDelete));
}

// One case: soil category, resolution type, and whether that pair is accepted.
struct CasoSuelo
{
    const char *suelo;
    const char *resolucion;
    bool admite;
};

class TipoSuelo : public Filas, public ::testing::WithParamInterface<CasoSuelo>
{
};

TEST_P(TipoSuelo, SegunLaResolucion)
{
    // The validation reads the built program's registry, which CopiarRegistro copies into place.
    ventana.DirAplicacion = DirProgramaConstruido();
    ASSERT_TRUE(CopiarRegistro());
    GridColumn *c = grilla("rodal")->Columns(1);
    const CasoSuelo &caso = GetParam();
    EXPECT_EQ(catchAbort([&] {
                  ventana.ValidarTipoSuelo(grilla("rodal"), c, QLatin1String(caso.suelo), QLatin1String(caso.resolucion));
              }),
              caso.admite);
    if (!caso.admite) {
        EXPECT_EQ(dialogos.textos(),
                  QStringList{QStringLiteral(
                      "Error en Formulario PRUE: \n\nLa Categoría de Suelo no corresponde al tipo de resolución seleccionada.")});
        // On refusal the selected column is index 1, the column handed to ValidarTipoSuelo.
        EXPECT_EQ(grilla("rodal")->SelectedIndex(), 1);
    }
}

// Soil 1 is in both lists, 2 only in the second, 3 only in the first; 99 in none.
INSTANTIATE_TEST_SUITE_P(Casos, TipoSuelo,
                         ::testing::Values(CasoSuelo{"1", "0", true}, CasoSuelo{"1", "1", true}, CasoSuelo{"2", "0", false},
                                           CasoSuelo{"2", "1", true}, CasoSuelo{"3", "0", true}, CasoSuelo{"3", "2", true},
                                           CasoSuelo{"99", "1", false}));

// A property register whose pick is set by the test (0: closed without a choice).
class RegistroPredios : public TCustomModalChild
{
public:
    using TCustomModalChild::TCustomModalChild;
    void MostrarModal() override {}
    int MostrarModalSeleccion() override { return eleccion; }
    static inline int eleccion = 0;
};

// Records PredCodigo at each LlenarInfoPredio call, showing which forms were refilled and for
// which property.
class VentanaConPredio : public VentanaEntrada
{
public:
    void LlenarInfoPredio() override { llenados << PredCodigo; }
    QList<int> llenados;
};

TEST(SeleccionPredio, SinEleccionConservaElPredioDelDocumento)
{
    // Registers RegistroPredios under "TFormPredios", which the selection is expected to create
    // through the class registry.
    const ClassRegistrar registro("TFormPredios", [](QWidget *owner) -> QWidget * { return new RegistroPredios(owner); });
    const struct
    {
        int antes, eleccion, despues;
        QList<int> llenados;
    } casos[] = {
        {7, 0, 7, {}}, // closed without a choice: the property and its data stay
        {0, 0, 0, {}},
        {7, 9, 9, {9, 9}}, // the form and its sibling take the chosen property
        {0, 9, 9, {9, 9}},
    };
    ScriptedDialogs dialogos;
    for (const auto &c : casos) {
        // Fresh windows for each case; the sibling is reached only through Hermanos.
        VentanaConPredio ventana, hermana;
        ventana.Modificado = false; // no question about replacing typed data
        ventana.Hermanos << &hermana;
        ventana.PredCodigo = c.antes;
        hermana.PredCodigo = c.antes;
        RegistroPredios::eleccion = c.eleccion;
        ventana.FrmEventoOnSeleccionPredio();
        EXPECT_EQ(ventana.PredCodigo, c.despues) << c.antes << " " << c.eleccion;
        EXPECT_EQ(hermana.PredCodigo, c.despues) << c.antes << " " << c.eleccion;
        // The window's fills come before the sibling's in the concatenation, so a choice of 9
        // gives {9, 9}, and no choice gives no fill.
        EXPECT_EQ(ventana.llenados + hermana.llenados, c.llenados) << c.antes << " " << c.eleccion;
    }
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

} // namespace
