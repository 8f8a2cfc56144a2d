// The lookup kinds: every kind fills a grid column from the seeded main database, and
// every multi-selection kind lists items there.
#include "entrada/consultaseleccionmultiple.h"
#include "entrada/ttipocomboexterno.h"

#include "connection.h"
#include "dbcombobox.h"
#include "dbgrid.h"
#include "entrada/ventanaentrada.h"
#include "gridcolumn.h"
#include "registroprueba.h"
#include "scripteddialogs.h"
#include "util_bbdd.h"

#include <QDate>
#include <QTemporaryDir>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Each parameter is an index cast to TTipoComboExterno. The suite below runs every index from 0 to
// kCantidadTiposCombo - 1, so a kind added to the enum gets a case here without further changes.
class ListaCombo : public ::testing::TestWithParam<int>
{
};

// For one kind, ComboExterno must fill the grid column from the copied register without showing
// any dialog. It must give one key per visible entry and turn auto drop-down on.
TEST_P(ListaCombo, LlenaLaColumnaDesdeLaBaseSembrada)
{
    // The collected dialog texts are joined into the failure message of the ASSERT below, so a
    // failed fill shows what ComboExterno reported.
    ScriptedDialogs dialogos;
    VentanaEntrada ventana;
    ventana.DirAplicacion = DirProgramaConstruido();
    // The register must be copied before the lookups run. The failure test below shows that
    // without one the lists come out empty.
    ASSERT_TRUE(CopiarRegistro());
    DBGrid grilla;
    grilla.setObjectName(QStringLiteral("dbgPrueba"));
    // The column is named "cod" in lower case while ComboExterno is asked for "COD", so this case
    // relies on the field being found despite the difference in case.
    GridColumn *columna = grilla.addColumn(QStringLiteral("cod"));
    const auto tipo = TTipoComboExterno(GetParam());
    ASSERT_TRUE(ventana.ComboExterno(&grilla, QStringLiteral("COD"), tipo)) << dialogos.textos().join(QString()).toStdString();
    EXPECT_TRUE(dialogos.boxes.isEmpty());
    EXPECT_FALSE(columna->KeyList().isEmpty());
    // KeyList and PickList go in pairs: the code at one position belongs to the entry shown at the
    // same position.
    EXPECT_EQ(columna->KeyList().size(), columna->PickList().size());
    EXPECT_TRUE(columna->AutoDropDown());
    // A list with an "other" entry is one whose column takes free descriptions.
    bool conOtro = false;
    for (const QString &d : columna->PickList())
        conOtro = conOtro || EsEntradaOtro(d);
    // A column is added to ColumnasOtro and gets an OnUpdateData handler only when its pick list
    // holds an "other" entry. Either one set without the other fails a check.
    EXPECT_EQ(ventana.ColumnasOtro.contains(columna), conOtro);
    EXPECT_EQ(bool(columna->OnUpdateData), conOtro);
}

// The name generator turns each index into its enum name, so each case is reported by kind. gtest
// needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tipos, ListaCombo, ::testing::Range(0, kCantidadTiposCombo),
                         [](const auto &info) { return NombreTipoCombo(TTipoComboExterno(info.param)).toStdString(); });

// The enum order is part of the contract. The count and two fixed positions are pinned, and a
// sample of kinds from across the range must give names equal to their identifiers.
TEST(TipoComboExterno, NombresEnSuOrden)
{
    EXPECT_EQ(kCantidadTiposCombo, 108);
    const std::pair<TTipoComboExterno, const char *> casos[] = {
        {tceVariablesClimaticas, "tceVariablesClimaticas"}, {tceRegeneracionAlerce, "tceRegeneracionAlerce"},
        {tceSintomas, "tceSintomas"},                       {tceTipoResolucionZURI, "tceTipoResolucionZURI"},
        {tceAnosActual, "tceAnosActual"},                   {tceActividadDALU, "tceActividadDALU"}};
    for (const auto &[tipo, nombre] : casos)
        EXPECT_EQ(NombreTipoCombo(tipo), QLatin1String(nombre));
    EXPECT_EQ(int(tceSintomas), 69);
    EXPECT_EQ(int(tceAnosActual), 88);
}

// EsEntradaOtro accepts exactly the upper-case words listed, including forms followed by
// "(INDICAR)" or "CORTAS". It rejects mixed case, a trailing blank, "OTRAS ESPECIES" and the empty
// string, so the rule is not a plain prefix test.
TEST(TipoComboExterno, EntradasOtro)
{
    for (const char *s : {"OTRO", "OTROS", "OTRA", "OTRAS", "OTRAS (INDICAR)", "OTRAS CORTAS"})
        EXPECT_TRUE(EsEntradaOtro(QLatin1String(s))) << s;
    for (const char *s : {"Otro", "OTRO ", "OTRAS ESPECIES", ""})
        EXPECT_FALSE(EsEntradaOtro(QLatin1String(s))) << s;
}

// The year list takes its upper bound as a bound parameter. With the current year the last row is
// that year, and the same SQL bound to 1990 ends at 1990.
TEST(TipoComboExterno, AnosHastaElAnoEnCurso)
{
    const int ano = QDate::currentDate().year();
    const ConsultaLista c = ConsultaTipoCombo(tceAnosActual, ano);
    const QList<QStringList> filas = Consulta3(DirProgramaConstruido() + QStringLiteral("bbdd/bd.db"), c.sql, c.params);
    ASSERT_FALSE(filas.isEmpty());
    EXPECT_EQ(filas.last().at(0), QString::number(ano));
    EXPECT_EQ(Consulta3(DirProgramaConstruido() + QStringLiteral("bbdd/bd.db"), c.sql, {1990}).last().at(0), QStringLiteral("1990"));
}

// Uses a separate fauna table in a temporary database. A NULL common name must still give an
// entry, shown with empty parentheses, in both the multi-selection query and the combo query. Both
// list Lycalopex before Pudu, by description. The combo rows pair each code with the same text the
// multi-selection list shows.
TEST(TipoComboExterno, FaunaSinNombreComunSigueEnLasListas)
{
    QTemporaryDir dir;
    Connection bd;
    ASSERT_TRUE(bd.open(dir.filePath(QStringLiteral("fauna.db")), Connection::ReadWriteCreate));
    ASSERT_TRUE(bd.execScript(QStringLiteral(
        "CREATE TABLE fauna (faun_codigo INTEGER, faun_descripcion VARCHAR(80), faun_nombrecomun VARCHAR(80));"
        "INSERT INTO fauna VALUES (1, 'Pudu puda', 'Pudú'), (2, 'Lycalopex fulvipes', NULL);")));
    const QStringList esperado{QStringLiteral("Lycalopex fulvipes () "), QStringLiteral("Pudu puda (Pudú) ")};
    EXPECT_EQ(Consulta2(&bd, ConsultaSeleccionMultiple(tsmFauna, true, 2026).sql), esperado);
    const QList<QStringList> combo = Consulta3(&bd, ConsultaTipoCombo(tceFauna, 2026).sql);
    ASSERT_EQ(combo.size(), 2);
    EXPECT_EQ(combo.at(0), (QStringList{QStringLiteral("2"), esperado.at(0)}));
    EXPECT_EQ(combo.at(1), (QStringList{QStringLiteral("1"), esperado.at(1)}));
}

// A plain DBComboBox keeps its "OTRO" entry among its items, but unlike a grid column it is not
// added to ColumnasOtro.
TEST(TipoComboExterno, ComboBoxSinOtro)
{
    ScriptedDialogs dialogos;
    VentanaEntrada ventana;
    ventana.DirAplicacion = DirProgramaConstruido();
    ASSERT_TRUE(CopiarRegistro());
    DBComboBox combo;
    ASSERT_TRUE(ventana.ComboExterno(&combo, tceUsoActual));
    EXPECT_TRUE(combo.Items().contains(QStringLiteral("OTRO")));
    EXPECT_EQ(combo.Items().size(), combo.KeyItems().size());
    EXPECT_TRUE(ventana.ColumnasOtro.isEmpty());
}

// Each setup failure makes ComboExterno return false and show a message naming the grid or combo
// and the field.
TEST(TipoComboExterno, FallasDeProgramacionNombranGrillaYCampo)
{
    ScriptedDialogs dialogos;
    VentanaEntrada ventana;
    // Without a register (the test's data folder is empty) the lists are empty.
    ventana.DirAplicacion = QStringLiteral("/nonexistent/");
    DBGrid grilla;
    grilla.setObjectName(QStringLiteral("dbgKELU_desc"));
    grilla.addColumn(QStringLiteral("est"));
    EXPECT_FALSE(ventana.ComboExterno(&grilla, QStringLiteral("est"), tceEstadoSanitario));
    EXPECT_TRUE(dialogos.textos().last().startsWith(
        QStringLiteral("Combo de \"dbgKELU_desc\" en columna \"est\" no puede ser llenado (consulta de llenado no entrega valores)")));
    EXPECT_FALSE(ventana.ComboExterno(&grilla, QStringLiteral("nada"), tceEstadoSanitario));
    EXPECT_TRUE(dialogos.textos().last().startsWith(
        QStringLiteral("Campo \"nada\" no pudo ser encontrado en grilla \"dbgKELU_desc\" para despliegue como combo")));
    DBComboBox combo;
    combo.setObjectName(QStringLiteral("cbo_tes"));
    EXPECT_FALSE(ventana.ComboExterno(&combo, tceTesoreria));
    EXPECT_TRUE(dialogos.textos().last().startsWith(
        QStringLiteral("Combo de \"cbo_tes\" no puede ser llenado (consulta de llenado no entrega valores)")));
}

// Each parameter is an index cast to TTipoSeleccionMultiple, covering 0 to
// kCantidadTiposSeleccionMultiple - 1.
class ListaSeleccion : public ::testing::TestWithParam<int>
{
};

// ConsultaSeleccionMultiple takes true for the grid form and false for the edit-field form. Each
// non-empty query must run on the seeded database without error and list at least one item.
TEST_P(ListaSeleccion, ListaElementosEnLaBaseSembrada)
{
    const auto tipo = TTipoSeleccionMultiple(GetParam());
    const int ano = QDate::currentDate().year();
    const ConsultaLista grilla = ConsultaSeleccionMultiple(tipo, true, ano);
    const ConsultaLista edit = ConsultaSeleccionMultiple(tipo, false, ano);
    // tsmNinguno has no query in either form, so nothing is run for it.
    if (tipo == tsmNinguno) {
        EXPECT_TRUE(grilla.sql.isEmpty() && edit.sql.isEmpty());
        return;
    }
    // Flora and fauna are offered in grids only.
    EXPECT_EQ(edit.sql.isEmpty(), tipo == tsmFlora || tipo == tsmFauna);
    Connection bd;
    ASSERT_TRUE(bd.open(DirProgramaConstruido() + QStringLiteral("bbdd/bd.db"), Connection::ReadOnly));
    for (const ConsultaLista &c : {grilla, edit}) {
        // A form without a query, such as the edit-field form of flora or fauna, is skipped.
        if (c.sql.isEmpty())
            continue;
        const QStringList items = Consulta2(&bd, c.sql, c.params);
        // The last database error is read right after the query, so a SQL failure shows its text
        // instead of only an empty list.
        EXPECT_FALSE(UltimoErrorBBDD().isValid()) << UltimoErrorBBDD().text().toStdString();
        EXPECT_FALSE(items.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ListaSeleccion, ::testing::Range(0, kCantidadTiposSeleccionMultiple),
                         [](const auto &info) { return NombreSeleccionMultiple(TTipoSeleccionMultiple(info.param)).toStdString(); });

// Species lists were in byte order, with every accented capital after "z": "Ñirre" came
// after "Ulmo". Both species stand in the same group of every list below.
struct ListaEspecies
{
    // Case name shown by gtest; it must be unique across all the lists.
    std::string nombre;
    ConsultaLista consulta;
};

// Lets gtest print the list name in failure output instead of the raw bytes of the struct.
void PrintTo(const ListaEspecies &lista, std::ostream *os)
{
    *os << lista.nombre;
}

class OrdenEspanolDeEspecies : public ::testing::TestWithParam<ListaEspecies>
{
};

// Takes the last column of each row, the shown description, and requires "Ñirre" before "Ulmo", so
// Ñ must sort with N and not after Z.
TEST_P(OrdenEspanolDeEspecies, NirreVaAntesQueUlmo)
{
    Connection bd;
    ASSERT_TRUE(bd.open(DirProgramaConstruido() + QStringLiteral("bbdd/bd.db"), Connection::ReadOnly));
    QStringList descripciones;
    for (const QStringList &fila : Consulta3(&bd, GetParam().consulta.sql, GetParam().consulta.params))
        descripciones << fila.last();
    const qsizetype nirre = descripciones.indexOf(QStringLiteral("Ñirre (Nothofagus antarctica)"));
    const qsizetype ulmo = descripciones.indexOf(QStringLiteral("Ulmo (Eucryphia cordifolia)"));
    // Both species must be found, or the order check would compare a missing index.
    ASSERT_GE(nirre, 0);
    ASSERT_GE(ulmo, 0);
    EXPECT_LT(nirre, ulmo);
}

// Builds one case for each of the 7 combo kinds and two for each of the 8 multi-selection kinds
// (grid and edit field), 23 cases in all, with a fixed year. The "_grilla" and "_campo" suffixes
// keep the gtest names unique.
std::vector<ListaEspecies> listasDeEspecies()
{
    std::vector<ListaEspecies> l;
    for (TTipoComboExterno t : {tceEspecie, tceEspecieTAMVO, tceEspecieQUIREL, tceEspecieCOBA, tceEspecieKELU, tceEspecieDALU,
                                tceEspecieNativo})
        l.push_back({NombreTipoCombo(t).toStdString(), ConsultaTipoCombo(t, 2026)});
    for (TTipoSeleccionMultiple t : {tsmEspecie, tsmEspecieTAMVO, tsmEspecieQUIREL, tsmEspecieCOBA, tsmEspecieKELU,
                                     tsmEspecieNativo, tsmEspecieDALU, tsmEspecieMARPO}) {
        l.push_back({NombreSeleccionMultiple(t).toStdString() + "_grilla", ConsultaSeleccionMultiple(t, true, 2026)});
        l.push_back({NombreSeleccionMultiple(t).toStdString() + "_campo", ConsultaSeleccionMultiple(t, false, 2026)});
    }
    return l;
}

INSTANTIATE_TEST_SUITE_P(Listas, OrdenEspanolDeEspecies, ::testing::ValuesIn(listasDeEspecies()),
                         [](const auto &info) { return info.param.nombre; });

} // namespace
