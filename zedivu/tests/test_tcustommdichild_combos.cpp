// Coded grid columns with an "other" entry: the free description typed for "OTRO" is
// filed in the main database, reused when typed again, and shown in the grid.
#include "connection.h"
#include "datasource.h"
#include "dbgrid.h"
#include "entrada/tformselotro.h"
#include "entrada/ventanaentrada.h"
#include "gridcolumn.h"
#include "registroprueba.h"
#include "scripteddialogs.h"
#include "table.h"
#include "util_bbdd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture with a scratch work database holding table t. The grid column for its integer field uso
// is tied by ComboExterno to the tceUsoActual coded list and its "other" handling, so each test
// starts with a column whose lists are already filled.
class ColumnaConOtro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The window gets a copy of the built program in the temporary directory. bd keeps the
        // path RutaBDPpal returns, and filasOtros queries that main database rather than
        // trabajo.db.
        ventana.DirAplicacion = CopiarProgramaConstruido(dir.path());
        bd = RutaBDPpal();
        ASSERT_TRUE(conexion.open(dir.filePath(QStringLiteral("trabajo.db")), Connection::ReadWriteCreate));
        ASSERT_TRUE(conexion.execScript(QStringLiteral("CREATE TABLE t (Id INTEGER PRIMARY KEY AUTOINCREMENT, uso INTEGER);")));
        tabla.setTableName(QStringLiteral("t"));
        tabla.setConnection(&conexion);
        ASSERT_TRUE(tabla.Open());
        fuente.setDataSet(&tabla);
        grilla.setObjectName(QStringLiteral("dbgT"));
        grilla.setDataSource(&fuente);
        // Kept so the tests can read the column's KeyList, PickList and DisplayText after each
        // step.
        columna = grilla.addColumn(QStringLiteral("uso"));
        // This first call registers the column; LaColumnaConoceSuTipoYElCodigoDeOtro checks that a
        // second call does not register it twice.
        ASSERT_TRUE(ventana.ComboExterno(&grilla, QStringLiteral("uso"), tceUsoActual));
    }

    // Chooses "OTRO" in a new row; the dialog gets `texto` (null: cancelled).
    bool elegirOtro(const char *texto)
    {
        // The handler must be installed before writeCell, because writing "OTRO" is what opens the
        // TformSelOtro dialog this handler answers.
        AlAbrirModal([texto](QDialog *d) {
            auto *otro = static_cast<TformSelOtro *>(d);
            if (!texto) {
                otro->btnCancelar->click();
                return;
            }
            // The text is typed in lower case; the tests expect it stored and shown in capitals,
            // with the apostrophe kept.
            Teclear(otro->Otro, QString::fromUtf8(texto));
            otro->btnAceptar->click();
        });
        // Each call appends a fresh row, so writeCell on column 0 always writes into a new record;
        // the result of writeCell is passed back to the caller.
        if (!tabla.Append())
            return false;
        return grilla.writeCell(0, QStringLiteral("OTRO"), QStringLiteral("99"));
    }

    // Counts only descriptions filed under tceUsoActual, in the main database at bd.
    int filasOtros() { return Consulta(bd, QStringLiteral("SELECT count(*) FROM otros WHERE otr_tce='tceUsoActual'")).toInt(); }

    // Members are destroyed in reverse order, so the grid goes before the data source, table and
    // connection it points to, and dialogos outlives ventana.
    QTemporaryDir dir;
    ScriptedDialogs dialogos;
    VentanaEntrada ventana;
    QString bd;
    Connection conexion;
    Table tabla;
    DataSource fuente;
    DBGrid grilla;
    GridColumn *columna = nullptr;
};

TEST_F(ColumnaConOtro, LaColumnaConoceSuTipoYElCodigoDeOtro)
{
    EXPECT_EQ(columna->MinWidth(), -99);
    // ColumnasOtro and TiposOtro are parallel lists; the column and its type sit at the same
    // index.
    EXPECT_EQ(ventana.ColumnasOtro, QList<GridColumn *>{columna});
    EXPECT_EQ(ventana.TiposOtro, QStringList{QStringLiteral("tceUsoActual")});
    // Filled again (forms do after an insert): still one entry.
    ASSERT_TRUE(ventana.ComboExterno(&grilla, QStringLiteral("uso"), tceUsoActual));
    EXPECT_EQ(ventana.ColumnasOtro.size(), 1);
}

TEST_F(ColumnaConOtro, OtroSeCreaSeReusaYSeMuestra)
{
    // The number of fixed entries before any description is filed; later checks count filed
    // entries as the excess over this.
    const int fijas = columna->KeyList().size();
    ASSERT_TRUE(elegirOtro("huerto de o'higgins"));
    // The first new description gets code -1, and each further distinct one counts down: "vivero"
    // later gets -2.
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("uso"))->AsInteger(), -1);
    EXPECT_EQ(columna->DisplayText(), QStringLiteral("HUERTO DE O'HIGGINS"));
    ASSERT_TRUE(tabla.Post());
    // One row is filed for the description, checked after Post.
    EXPECT_EQ(filasOtros(), 1);
    EXPECT_EQ(Consulta(bd, QStringLiteral("SELECT otr_descripcion FROM otros WHERE otr_codigo=-1 AND otr_tce=?"),
                       {QStringLiteral("tceUsoActual")}),
              QStringLiteral("HUERTO DE O'HIGGINS"));

    // The same description again: its code, no second row, one list entry.
    ASSERT_TRUE(elegirOtro("huerto de o'higgins"));
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("uso"))->AsInteger(), -1);
    ASSERT_TRUE(tabla.Post());
    // Typing the same text again reuses code -1, so there is still one row in otros and only one
    // entry added to the column's lists.
    EXPECT_EQ(filasOtros(), 1);
    EXPECT_EQ(columna->KeyList().size(), fijas + 1);

    // Another description: the next code down.
    ASSERT_TRUE(elegirOtro("vivero"));
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("uso"))->AsInteger(), -2);
    ASSERT_TRUE(tabla.Post());
    EXPECT_EQ(filasOtros(), 2);

    // A column filled later offers the filed descriptions after the fixed rows.
    DBGrid otra;
    // A second grid on the same data source, filled after the filing, shows that ComboExterno
    // reads the filed descriptions back from the main database. They follow the fixed entries, in
    // the order -1, -2.
    otra.setDataSource(&fuente);
    GridColumn *c = otra.addColumn(QStringLiteral("uso"));
    ASSERT_TRUE(ventana.ComboExterno(&otra, QStringLiteral("uso"), tceUsoActual));
    EXPECT_EQ(c->KeyList().mid(fijas), (QStringList{QStringLiteral("-1"), QStringLiteral("-2")}));
    EXPECT_EQ(c->PickList().mid(fijas), (QStringList{QStringLiteral("HUERTO DE O'HIGGINS"), QStringLiteral("VIVERO")}));
    // The first row holds code -1, so the new column must display its filed description.
    tabla.First();
    EXPECT_EQ(c->DisplayText(), QStringLiteral("HUERTO DE O'HIGGINS"));
    // No message box may appear during the whole sequence; on failure the recorded texts are
    // printed.
    EXPECT_TRUE(dialogos.boxes.isEmpty()) << dialogos.textos().join(QString()).toStdString();
}

TEST_F(ColumnaConOtro, CancelarNoEscribeNada)
{
    // A stored value of 1 lets the test show that cancelling leaves the field as it was.
    ASSERT_TRUE(tabla.Append());
    ASSERT_TRUE(tabla.FieldByName(QStringLiteral("uso"))->setAsInteger(1));
    ASSERT_TRUE(tabla.Post());
    const int entradas = columna->KeyList().size();
    AlAbrirModal([](QDialog *d) { static_cast<TformSelOtro *>(d)->btnCancelar->click(); });
    // The result is ignored; the checks that follow show that the field, otros and the key list
    // all stay unchanged.
    grilla.writeCell(0, QStringLiteral("OTRO"), QStringLiteral("99"));
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("uso"))->AsInteger(), 1);
    EXPECT_EQ(filasOtros(), 0);
    EXPECT_EQ(columna->KeyList().size(), entradas);
}

TEST_F(ColumnaConOtro, OtrasEleccionesPasanSinCambio)
{
    ASSERT_TRUE(tabla.Append());
    // The first fixed entry stands for any ordinary choice that is not "OTRO".
    QString texto = columna->PickList().first();
    QVariant valor = columna->KeyList().first();
    bool handled = false;
    // handled stays false, so the grid stores valor itself; the handler must leave valor as it
    // received it.
    ventana.ColEventoOnUpdateData(columna, texto, valor, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(valor.toString(), columna->KeyList().first());
}

} // namespace

namespace {

// Drives the grid's real combo editor instead of writeCell. Both the activation and the commit go
// through the column, and the description must still be asked for only once.
TEST_F(ColumnaConOtro, ElEditorDeLaGrillaPideLaDescripcionUnaVez)
{
    int dialogosOtro = 0;
    // The dialog runs modally and blocks the calls below. A 5 ms timer polls for it and answers
    // it, and the "visto" property marks a dialog already answered, so any second opening would be
    // counted separately.
    QTimer reloj;
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TformSelOtro *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d->property("visto").toBool())
            return;
        d->setProperty("visto", true);
        ++dialogosOtro;
        Teclear(d->Otro, QStringLiteral("vivero"));
        d->btnAceptar->click();
    });
    reloj.start();
    grilla.show();
    // The grid must be the active window for the editor and the focus calls below to take effect.
    QApplication::setActiveWindow(&grilla);
    ASSERT_TRUE(tabla.Append());
    const QModelIndex celda = grilla.view()->model()->index(0, 0);
    grilla.view()->setCurrentIndex(celda);
    grilla.view()->edit(celda);
    auto *combo = grilla.view()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->setCurrentIndex(combo->findText(QStringLiteral("OTRO")));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is raised by hand.
    Q_EMIT combo->activated(combo->currentIndex());
    EXPECT_TRUE(grilla.commitEditor());
    // Delivers any events still pending before the dialog count and the stored values are checked.
    QApplication::processEvents();
    EXPECT_EQ(dialogosOtro, 1);
    EXPECT_EQ(tabla.FieldByName(QStringLiteral("uso"))->AsInteger(), -1);
    EXPECT_EQ(filasOtros(), 1);
}

} // namespace
