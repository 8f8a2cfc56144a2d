// What a consultant reads on a 1280×1024 screen is shown whole: the outline's lines in the
// section tree, grid titles, long surnames in the owners' grids, the names in the registers'
// lists, and Dalu's stand numbers in columns no wider than their titles.
#include "dataset.h"
#include "dbgrid.h"
#include "field.h"
#include "filasprueba.h"
#include "gridcolumn.h"
#include "gridheader.h"
#include "nuevodocumento.h"
#include "scripteddialogs.h"
#include "tcustommdichild.h"
#include "terminacion.h"
#include "testprogramdir.h"
#include "tformppal.h"
#include "tformppalforms.h"
#include "tformppalnuevo.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The room a cell's text leaves to its column: the item delegate's margins on both sides.
int margenesTexto(const QWidget *vista)
{
    return 2 * (vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1);
}

// Where the grabs go, to be looked at.
QString carpetaFotos()
{
    const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/anchos");
    QDir().mkpath(carpeta);
    return carpeta;
}

void fotografiar(QWidget *w, const QString &nombre)
{
    w->grab().save(carpetaFotos() + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// Whether every cell of `grid`'s visible columns shows its text whole; each cut text is
// told with its column's title.
void textosEnteros(DBGrid *grid)
{
    QTableView *vista = grid->view();
    const QFontMetrics fm = vista->fontMetrics();
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        const GridColumn *columna = grid->Columns(c);
        if (!columna->Visible())
            continue;
        for (int fila = 0; fila < grid->DataSet()->rowCount(); ++fila) {
            const QString texto = columna->DisplayTextAt(fila);
            EXPECT_LE(fm.horizontalAdvance(texto) + margenesTexto(vista), vista->columnWidth(c))
                << grid->objectName().toStdString() << ", " << columna->TitleCaption().toStdString() << ": "
                << texto.toStdString();
        }
    }
}

// The program as installed on a consultant's 1280×1024 screen: the seeded main database,
// the plans and their request forms, the real registers, and the main window at the size
// it opens with on that screen.
class Anchos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReiniciarTerminacion();
        QDir(program.path()).mkpath(QStringLiteral("bbdd"));
        for (const char *base : {"DALU.db", "DORVO.db", "ZURI.db", "FERUN.db"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_BIN_DIR "/bbdd/") + QLatin1String(base),
                                    program.path() + QStringLiteral("/bbdd/") + QLatin1String(base)));
        program.copyBuiltDatabase();
        for (const char *plugin : {"dalu.so", "dorvo.so", "zuri.so", "ferun.so", "gavrel.so", "sotrel.so", "nudrel.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_BIN_DIR "/") + QLatin1String(plugin),
                                    program.path() + QLatin1Char('/') + QLatin1String(plugin)));
        execSql(program.database(),
                "INSERT INTO consultor (cons_id, cons_rut, cons_dv, cons_paterno, cons_materno, cons_nombre)"
                " VALUES (7, 12345678, '5', 'HUENCHUMÁN', 'QUINTUPRAY', 'JUAN CARLOS');"
                "INSERT INTO persona (pers_codigo, pers_rut, pers_dv, pers_paterno, pers_materno, pers_nombre)"
                " VALUES (1, 9876543, '3', 'HUENCHUMÁN', 'QUINTUPRAY', 'JUAN CARLOS');");
        ppal = std::make_unique<TformPpal>(program.path());
        ASSERT_FALSE(ppal->terminado());
        nuevo = std::make_unique<TformPpalNuevo>(ppal->DirAplicacion);
        forms = std::make_unique<TFormPpalForms>();
        ppal->setDialogos(nuevo.get(), nullptr, forms.get());
        ppal->ConsultorActual = 7;
        // What the main window takes of a 1280×1024 screen when it first opens.
        ppal->resize(QSize(1280, 1024) * 0.85);
        ppal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        if (ppal)
            soltar();
        ppal.reset();
        forms.reset();
        nuevo.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReiniciarTerminacion();
    }

    // New: the combination `formId` of the new-document dialog.
    void nuevoDocumento(int formId)
    {
        NuevoDocumento(*ppal, *nuevo, formId);
        QCoreApplication::processEvents();
    }
    TCustomMDIChild *formulario(const QString &codigo) const { return FormularioAbierto(*ppal, codigo); }
    // The page of `f` whose outline line is `linea`, brought forward.
    static void irA(TCustomMDIChild *f, const QString &linea)
    {
        for (int i = 0; i < f->Paginas->count(); ++i)
            if (f->Paginas->tabText(i) == linea) {
                f->CambiarHoja(i);
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no page " << linea.toStdString();
    }
    // `f` active with the page that holds `control` in front.
    void mostrar(TCustomMDIChild *f, QWidget *control)
    {
        ppal->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->parentWidget()));
        for (int i = 0; i < f->Paginas->count(); ++i)
            if (f->Paginas->widget(i)->isAncestorOf(control))
                f->CambiarHoja(i);
        QCoreApplication::processEvents();
    }
    // The document's windows close without asking.
    void soltar()
    {
        for (QMdiSubWindow *sub : ppal->mdiArea->subWindowList())
            if (auto *f = qobject_cast<TCustomMDIChild *>(sub->widget())) {
                f->Modificado = false;
                f->Respondido = true;
            }
    }
    void cerrar()
    {
        soltar();
        ASSERT_TRUE(ppal->archCerrarExecute());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScopedSettings settings;
    TestProgramDir program;
    ScriptedDialogs dialogs;
    std::unique_ptr<TformPpal> ppal;
    std::unique_ptr<TformPpalNuevo> nuevo;
    std::unique_ptr<TFormPpalForms> forms;
};

// Fault: long outline lines ("Estimación de Variables Dasométricas al Final del
// Tratamiento", the payment request's title) were cut with "…" in the section tree, also
// after the window grew.
TEST_F(Anchos, EveryOutlineLineShowsWhole)
{
    struct Caso
    {
        const char *nombre;
        int formId;
        QSize antes; // the window while the document is made (empty: as it opened)
    };
    const QList<Caso> casos = {
        {"dalu", 3, {}},
        {"zuri", 11, {}},
        {"dalu in a window that grows", 3, QSize(800, 600)},
    };
    const QSize abierta = ppal->size();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.antes.isEmpty()) {
            ppal->resize(c.antes);
            QCoreApplication::processEvents();
        }
        nuevoDocumento(c.formId);
        ppal->resize(abierta);
        QCoreApplication::processEvents();
        QTreeWidget *arbol = ppal->trvArbol;
        ASSERT_GT(arbol->topLevelItemCount(), 0);
        fotografiar(ppal.get(), QStringLiteral("arbol-%1").arg(QLatin1String(c.nombre)));
        const QFontMetrics fm = arbol->fontMetrics();
        for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
            const QRect celda = arbol->visualItemRect(*it);
            const QString texto = (*it)->text(0);
            EXPECT_LE(fm.horizontalAdvance(texto) + margenesTexto(arbol), celda.width()) << texto.toStdString();
            EXPECT_LE(celda.right(), arbol->viewport()->width()) << texto.toStdString();
        }
        cerrar();
    }
}

// Fault: group titles and column titles were cut at their columns' widths.
TEST_F(Anchos, EveryGridTitleShowsWhole)
{
    for (const int formId : {3, 11}) {
        SCOPED_TRACE(formId);
        nuevoDocumento(formId);
        for (QMdiSubWindow *sub : ppal->mdiArea->subWindowList()) {
            auto *f = qobject_cast<TCustomMDIChild *>(sub->widget());
            for (DBGrid *grilla : f->findChildren<DBGrid *>()) {
                QWidget *pagina = nullptr;
                for (int i = 0; i < f->Paginas->count(); ++i)
                    if (f->Paginas->widget(i)->isAncestorOf(grilla))
                        pagina = f->Paginas->widget(i);
                if (!pagina || !grilla->isVisibleTo(pagina)) // the printout's grids are never shown
                    continue;
                auto *cabecera = qobject_cast<GridHeader *>(grilla->view()->horizontalHeader());
                ASSERT_TRUE(cabecera);
                const QFontMetrics fm = cabecera->fontMetrics();
                const auto cabe = [&](const QString &titulo, int ancho) {
                    for (const QString &linea : titulo.split(QLatin1Char('\n')))
                        EXPECT_LE(fm.horizontalAdvance(linea) + 6, ancho)
                            << f->Codigo.toStdString() << " " << grilla->objectName().toStdString() << ": " << linea.toStdString();
                };
                for (int c = 0; c < grilla->ColumnCount(); ++c)
                    if (grilla->Columns(c)->Visible())
                        cabe(grilla->Columns(c)->TitlePieces().last(), cabecera->sectionSize(c));
                for (int nivel = 0; nivel < cabecera->groupHeights().size(); ++nivel)
                    for (const GridHeader::Span &grupo : cabecera->groupSpans(nivel)) {
                        int ancho = 0;
                        for (int c = grupo.first; c <= grupo.last; ++c)
                            ancho += cabecera->sectionSize(c);
                        cabe(grupo.text, ancho);
                    }
            }
        }
        cerrar();
    }
}

// Fault: surnames such as "HUENCHUMÁN" showed as "HUENCHU…" in the owners' grids, of the
// request forms and of their replicas on the plans.
TEST_F(Anchos, OwnersNamesShowWhole)
{
    struct Caso
    {
        int formId;
        const char *solicitud; // the request form, whose persons are typed
        const char *tabla;     // their table's suffix
        QList<std::pair<const char *, const char *>> grillas; // form code, grid
    };
    const QList<Caso> casos = {
        {3, "DORVO", "pro", {{"DORVO", "dbgDORVO_pro"}, {"DALU", "dbgPropietarios"}}},
        {11, "FERUN", "pro", {{"FERUN", "dbgFERUN_pro"}, {"ZURI", "dbgPropietarios"}}},
        {11, "FERUN", "ces", {{"FERUN", "dbgFERUN_ces"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.solicitud) + "_" + c.tabla);
        nuevoDocumento(c.formId);
        TCustomMDIChild *solicitud = formulario(QLatin1String(c.solicitud));
        ASSERT_TRUE(solicitud);
        Dataset *personas =
            solicitud->findChild<Dataset *>(QStringLiteral("adt%1_%2").arg(QLatin1String(c.solicitud), QLatin1String(c.tabla)));
        ASSERT_TRUE(personas);
        ValoresFila valores = {{"rut", "12345678"}, {"dv", "5"}, {"nom", "JUAN CARLOS"}, {"pat", "HUENCHUMÁN"}, {"mat", "HUENCHUMÁN"}};
        if (personas->FindField(QStringLiteral("dom")))
            valores += {{"dom", "LOS ROBLES S/N"}, {"ciu", "TEMUCO"}, {"com", "09101"}};
        ASSERT_TRUE(AgregarFila(personas, valores))
            << dialogs.textos().join('\n').toStdString();
        for (const auto &[codigo, nombre] : c.grillas) {
            TCustomMDIChild *f = formulario(QLatin1String(codigo));
            ASSERT_TRUE(f);
            auto *grilla = f->findChild<DBGrid *>(QLatin1String(nombre));
            ASSERT_TRUE(grilla) << nombre;
            ASSERT_EQ(grilla->DataSet()->rowCount(), 1) << nombre;
            mostrar(f, grilla);
            fotografiar(grilla, QStringLiteral("%1-%2").arg(QLatin1String(codigo), QLatin1String(nombre)));
            textosEnteros(grilla);
        }
        cerrar();
    }
}

// Fault: the persons' and consultants' lists cut their names ("Nombres") while room was
// left free beside the last column.
TEST_F(Anchos, RegistersListsShowTheNamesWhole)
{
    const QList<std::pair<const char *, QAction *>> casos = {{"personas", ppal->confPersonas},
                                                             {"consultores", ppal->confConsultores}};
    for (const auto &[nombre, accion] : casos) {
        SCOPED_TRACE(nombre);
        bool visto = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&, nombre = nombre] {
            auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogo || visto)
                return;
            visto = true;
            QCoreApplication::processEvents();
            fotografiar(dialogo, QStringLiteral("registro-%1").arg(QLatin1String(nombre)));
            auto *lista = dialogo->findChild<DBGrid *>(QStringLiteral("dbgLista"));
            EXPECT_TRUE(lista);
            if (lista) {
                textosEnteros(lista);
                // No room is left free beside the last column: the names have it.
                const int ultima = lista->ColumnCount() - 1;
                QTableView *vista = lista->view();
                EXPECT_GE(vista->columnViewportPosition(ultima) + vista->columnWidth(ultima), vista->viewport()->width());
            }
            if (auto *seleccionar = dialogo->findChild<QPushButton *>(QStringLiteral("btnSeleccionar")); seleccionar && seleccionar->isVisible())
                seleccionar->click();
            else
                dialogo->reject();
        });
        vigia.start(5);
        accion->trigger();
        vigia.stop();
        EXPECT_TRUE(visto);
    }
}

// Fault: a stand's number of one to three characters took some 180 pixels of Dalu's grids,
// pushing the sampling statistics out of view.
TEST_F(Anchos, DalusStandNumbersTakeNoMoreRoomThanTheirTitle)
{
    nuevoDocumento(3);
    TCustomMDIChild *dalu = formulario(QStringLiteral("DALU"));
    ASSERT_TRUE(dalu);
    irA(dalu, QStringLiteral("Resultados Muestreo"));
    fotografiar(dalu, QStringLiteral("dalu-resultados-muestreo"));
    // A stand's number is a few characters: its column is as wide as its title needs.
    int columnas = 0;
    for (DBGrid *g : dalu->findChildren<DBGrid *>()) {
        const QFontMetrics fm = g->view()->horizontalHeader()->fontMetrics();
        for (int c = 0; c < g->ColumnCount(); ++c) {
            const GridColumn *col = g->Columns(c);
            const Field *campo = col->field();
            if (!campo || campo->DataType() != FieldType::Text
                || (col->FieldName() != QLatin1String("num") && col->FieldName() != QLatin1String("num_look")))
                continue;
            ++columnas;
            int titulo = 0;
            for (const QString &linea : col->TitlePieces().last().split(QLatin1Char('\n')))
                titulo = std::max(titulo, fm.horizontalAdvance(linea));
            EXPECT_LE(g->view()->columnWidth(c), std::max(titulo, fm.horizontalAdvance(QStringLiteral("999A"))) + 12)
                << g->objectName().toStdString();
        }
    }
    EXPECT_GE(columnas, 9);
    cerrar();
}

} // namespace
