// What the consultant is still typing when a document command runs or the document goes:
// the commands take it as leaving the field would, so that Save, Print and Preview see it
// and closing asks before it is lost; a paste and a drop are the first change of
// a browsed record like a typed key, and undo or redo there brings back nothing from before
// the record was shown; a memo cell keeps a long paste whole, and a text over its column's
// size is refused whole, never cut. The seeded main database and the studies ILVA, ESKA,
// JOREV and DALU with their request DORVO, and KIFO with FERUN, made with New.
#include "nuevodocumento.h"
#include "qstringprinter.h"
#include "scripteddialogs.h"
#include "tcustommdichild.h"
#include "terminacion.h"
#include "testprogramdir.h"
#include "tformppal.h"
#include "tformppalnuevo.h"

#include "abort.h"
#include "connection.h"
#include "dataset.h"
#include "dbcombobox.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "field.h"
#include "gridcolumn.h"
#include "table.h"
#include "impresion/impresorapredeterminada.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kPregunta =
    QStringLiteral("Ha realizado modificaciones en uno o más de\nlos formularios abiertos.\n\n¿Desea grabar los cambios?");

class Pendientes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReiniciarTerminacion();
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        program.addInstalled({"bbdd/bd.db", "bbdd/ILVA.db", "bbdd/ESKA.db", "bbdd/JOREV.db", "bbdd/DORVO.db", "bbdd/DALU.db",
                              "bbdd/KIFO.db", "bbdd/FERUN.db", "ilva.so", "eska.so", "jorev.so", "dorvo.so", "dalu.so",
                              "kifo.so", "ferun.so"});
        program.addRegisterPlugins();
        program.copyBuiltDatabase();
        execSql(program.database(),
                "INSERT INTO consultor (cons_id, cons_paterno, cons_materno, cons_nombre) VALUES (7, 'Rojas', 'Soto', 'Ana');");
        ppal = std::make_unique<TformPpal>(program.path());
        ASSERT_FALSE(ppal->terminado());
        nuevo = std::make_unique<TformPpalNuevo>(ppal->DirAplicacion);
        ppal->setDialogos(nuevo.get(), nullptr, nullptr);
        ppal->ConsultorActual = 7;
        ppal->dlgGuardar = [this](const QString &, const QString &) { return documento(); };
        ppal->show();
        QApplication::setActiveWindow(ppal.get());
    }
    void TearDown() override
    {
        ImpresoraPredeterminada()->setOutputFileName(QString());
        OlvidarCambios(*ppal);
        ppal.reset();
        qputenv("HOME", m_home);
        ReiniciarTerminacion();
    }

    // The document's file: Save As adds the combination's extension to the name.
    QString documento() const { return home.filePath(QStringLiteral("estudio")); }

    // New with the combination `formId`; its form `codigo`.
    TCustomMDIChild *nuevoDocumento(int formId, const char *codigo)
    {
        NuevoDocumento(*ppal, *nuevo, formId);
        return FormularioAbierto(*ppal, QLatin1String(codigo));
    }

    // Rows written into a form's working database, then read again by its windows.
    static void llenar(TCustomMDIChild *f, const char *sql)
    {
        ASSERT_TRUE(f->ConexionBD->execScript(QString::fromUtf8(sql))) << f->ConexionBD->lastError().text().toStdString();
        for (Dataset *ds : f->ConexionBD->datasets()) {
            ds->Close();
            ds->Open();
        }
    }

    // What the form's working database holds (the first column of the first row).
    static QString guardado(TCustomMDIChild *f, const char *sql)
    {
        const QueryResult r = f->ConexionBD->select(QString::fromUtf8(sql));
        return r.isEmpty() || r.rows.first().isEmpty() ? QStringLiteral("(ninguna fila)") : r.rows.first().first().toString();
    }

    // The form in front, on the page that holds `control`, which gets the keyboard.
    void enfocar(TCustomMDIChild *f, QWidget *control)
    {
        ppal->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->parentWidget()));
        for (QWidget *w = control; w && w != f; w = w->parentWidget())
            if (const int hoja = f->Paginas ? f->Paginas->indexOf(w) : -1; hoja >= 0)
                f->CambiarHoja(hoja);
        QApplication::setActiveWindow(ppal.get());
        control->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // The open editor of the cell of `grilla` in row `fila`, column of `campo`.
    QWidget *celda(TCustomMDIChild *f, DBGrid *grilla, int fila, const char *campo)
    {
        enfocar(f, grilla);
        Dataset *ds = grilla->DataSet();
        if (!ds->IsEmpty()) {
            ds->First();
            ds->MoveBy(fila);
        }
        // Another cell first: coming to the cell opens its editor, also after a cancelled row.
        const int columna = grilla->indexOf(grilla->ColumnByFieldName(QLatin1String(campo)));
        grilla->setSelectedIndex(columna == 0 ? 1 : 0);
        QCoreApplication::processEvents();
        grilla->setSelectedIndex(columna);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }

    template<typename T>
    static T *control(TCustomMDIChild *f, const char *campo)
    {
        for (T *c : f->findChildren<T *>())
            if (c->field() && c->field()->FieldName() == QLatin1String(campo) && c->isEnabled())
                return c;
        return nullptr;
    }

    QTemporaryDir home;
    ScopedSettings settings;
    TestProgramDir program;
    ScriptedDialogs dialogos;
    std::unique_ptr<TformPpal> ppal;
    std::unique_ptr<TformPpalNuevo> nuevo;

private:
    QByteArray m_home;
};

// The messages shown, but the request's notice that a document without a property name is
// saved to its file only (these documents have none).
QStringList avisos(const ScriptedDialogs &dialogos)
{
    QStringList r = dialogos.textos();
    r.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("Dado que el campo \"Nombre de Predio\" está vacío")); });
    return r;
}

// Accepts the next print dialog, printing to `pdf`, and closes a preview window.
void atenderVentanas(QTimer &vigia, const QString &pdf)
{
    QObject::connect(&vigia, &QTimer::timeout, [pdf] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (QString::fromLatin1(d->metaObject()->className()).contains(QLatin1String("Print"))) {
            d->accept();
            ImpresoraPredeterminada()->setOutputFileName(pdf);
        } else {
            d->reject();
        }
    });
    vigia.start(10);
}

struct CasoComando
{
    const char *nombre;
    std::function<void(TformPpal &)> ejecutar;
};

void PrintTo(const CasoComando &c, std::ostream *os)
{
    *os << c.nombre;
}

class CeldaAbierta : public Pendientes, public ::testing::WithParamInterface<CasoComando>
{
};

} // namespace

// Fault: a value typed into a grid cell and left without Enter was dropped by Save, Print
// and Preview: they cancelled the row, which had no written field yet, and the cell went
// back to its old value without a word.
TEST_P(CeldaAbierta, TheCommandTakesTheValueStillOpenInTheCell)
{
    TCustomMDIChild *f = nuevoDocumento(10, "ILVA");
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    llenar(f, "INSERT INTO ilva_uso (Id, num_sect, tip_veg, uso, cap_uso) VALUES (1, '1', 1, 'A', 1);"
              "INSERT INTO ilva_car (Id_car, num_sect, num_cort, sup, long, num_hil, dis, ano)"
              " VALUES (1, '1', 1, 10, 0.5, 1, 3, 2025);"
              "INSERT INTO ilva_car_det (Id_car, hil) VALUES (1, 1);");
    auto *grilla = f->findChild<DBGrid *>(QStringLiteral("dbgILVA_car"));
    ASSERT_TRUE(grilla);
    auto *editor = qobject_cast<QLineEdit *>(celda(f, grilla, 0, "sup"));
    ASSERT_TRUE(editor) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nadie");
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("44"));
    ASSERT_EQ(editor->text(), QStringLiteral("44"));
    dialogos.porDefecto = ID::YES; // print an unvalidated form all the same
    dialogos.boxes.clear();
    QTemporaryDir salida;
    const QString pdf = salida.filePath(QStringLiteral("estudio.pdf"));
    QTimer vigia;
    atenderVentanas(vigia, pdf);

    GetParam().ejecutar(*ppal);
    vigia.stop();

    EXPECT_EQ(guardado(f, "SELECT sup FROM ilva_car WHERE Id_car = 1"), QStringLiteral("44")) << dialogos.textos().join('\n').toStdString();
    EXPECT_EQ(grilla->DataSet()->FieldByName(QStringLiteral("sup"))->AsString(), QStringLiteral("44"));
    if (QLatin1String(GetParam().nombre) == QLatin1String("print")) {
        EXPECT_GT(QFileInfo(pdf).size(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Comandos, CeldaAbierta,
    ::testing::Values(CasoComando{"save", [](TformPpal &p) { p.archGuardarExecute(&p); }},
                      CasoComando{"print", [](TformPpal &p) { p.archImprimirExecute(); }},
                      CasoComando{"preview", [](TformPpal &p) { p.archVistaPreliminarExecute(); }},
                      CasoComando{"saveShortcut", [](TformPpal &) {
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
                                  }}),
    [](const ::testing::TestParamInfo<CasoComando> &i) { return std::string(i.param.nombre); });

// Fault: a new row whose last value was still being typed (no Enter) vanished on Save.
TEST_F(Pendientes, ANewRowTypedWithoutEnterIsSaved)
{
    TCustomMDIChild *f = nuevoDocumento(9, "ESKA");
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    llenar(f, "INSERT INTO eska_ant_des (Id, num_sect, sup_cal, sup_des, cap, sue, veg) VALUES (1, '1', 20, 5, 4, 1, 1);");
    auto *grilla = f->findChild<DBGrid *>(QStringLiteral("dbgESKA_jus"));
    ASSERT_TRUE(grilla);
    QWidget *sector = celda(f, grilla, 0, "num_sect_look");
    ASSERT_TRUE(sector);
    QTest::keyClicks(sector, QStringLiteral("1"));
    if (QWidget *lista = QApplication::activePopupWidget()) // the list dropped down: Enter takes the entry
        QTest::keyClick(lista, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(grilla->DataSet()->State(), DatasetState::Insert);
    auto *causas = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(causas);
    QTest::keyClicks(causas, QStringLiteral("Suelo agricola"));
    dialogos.boxes.clear();

    QTest::keyClick(causas, Qt::Key_G, Qt::ControlModifier);

    EXPECT_TRUE(avisos(dialogos).isEmpty()) << dialogos.textos().join('\n').toStdString();
    EXPECT_EQ(guardado(f, "SELECT num_sect || '|' || cau FROM eska_jus"), QStringLiteral("1|SUELO AGRICOLA"));
    EXPECT_TRUE(QFileInfo::exists(f->ArchivoDocumento)) << f->ArchivoDocumento.toStdString();
}

// Fault: a memo cell (ESKA's "Causas") kept only the first 32,767 characters of a paste,
// silently: the line editor's default limit.
TEST_F(Pendientes, AMemoCellKeepsALongPasteWhole)
{
    TCustomMDIChild *f = nuevoDocumento(9, "ESKA");
    ASSERT_TRUE(f);
    llenar(f, "INSERT INTO eska_ant_des (Id, num_sect, sup_cal, sup_des, cap, sue, veg) VALUES (1, '1', 20, 5, 4, 1, 1);"
              "INSERT INTO eska_jus (Id, num_sect, cau) VALUES (1, '1', 'corta');");
    auto *grilla = f->findChild<DBGrid *>(QStringLiteral("dbgESKA_jus"));
    ASSERT_TRUE(grilla);
    auto *causas = qobject_cast<QLineEdit *>(celda(f, grilla, 0, "cau"));
    ASSERT_TRUE(causas);
    QString largo;
    for (int i = 0; largo.size() < 40000; ++i)
        largo += QStringLiteral("causa %1; ").arg(i);
    QGuiApplication::clipboard()->setText(largo);
    causas->selectAll();
    QTest::keyClick(causas, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(guardado(f, "SELECT length(cau) FROM eska_jus WHERE Id = 1"), QString::number(largo.size()));
    EXPECT_TRUE(guardado(f, "SELECT cau FROM eska_jus WHERE Id = 1") == largo);
}

namespace {

enum class Cierre { Salir, CerrarVentana, Nuevo, Importar };

struct CasoCierre
{
    const char *nombre;
    Cierre cierre;
};

void PrintTo(const CasoCierre &c, std::ostream *os)
{
    *os << c.nombre;
}

class CierreTrasTeclear : public Pendientes, public ::testing::WithParamInterface<CasoCierre>
{
protected:
    // The saved document, "Valdivia" typed into the request's city and left without Tab.
    DBEdit *teclearCiudad()
    {
        TCustomMDIChild *ilva = nuevoDocumento(10, "ILVA");
        dorvo = FormularioAbierto(*ppal, QStringLiteral("DORVO"));
        if (!ilva || !dorvo)
            return nullptr;
        ppal->archGuardarExecute(ppal.get());
        archivo = dorvo->ArchivoDocumento;
        if (!QFileInfo::exists(archivo) || dorvo->Modificado)
            return nullptr;
        ppal->dlgAbrir = [this](const QString &, const QString &) { return archivo; };
        DBEdit *ciudad = control<DBEdit>(dorvo, "ciu");
        if (!ciudad)
            return nullptr;
        enfocar(dorvo, ciudad);
        QTest::keyClicks(ciudad, QStringLiteral("Valdivia"));
        dialogos.boxes.clear();
        return ciudad;
    }
    bool cerrar(Cierre cierre)
    {
        switch (cierre) {
        case Cierre::Salir:
            return ppal->close();
        case Cierre::CerrarVentana:
            return ppal->mdiArea->currentSubWindow()->close();
        case Cierre::Nuevo:
            NuevoDocumento(*ppal, *nuevo, 0);
            break;
        case Cierre::Importar:
            ppal->archImpExecute();
            break;
        }
        return !dorvo;
    }
    QPointer<TCustomMDIChild> dorvo;
    QString archivo;
};

} // namespace

// Fault: leaving (Ctrl+S, the window's close box, New, Open) right after typing into a field
// lost the value without the question: the close looked only at the modified flag, which
// the text still in the edit had not set.
TEST_P(CierreTrasTeclear, TheQuestionComesAndCancelKeepsTheText)
{
    DBEdit *ciudad = teclearCiudad();
    ASSERT_TRUE(ciudad) << dialogos.textos().join('\n').toStdString();
    dialogos.responder({ID::CANCEL});

    EXPECT_FALSE(cerrar(GetParam().cierre));

    EXPECT_EQ(dialogos.textos(), QStringList{kPregunta});
    ASSERT_TRUE(dorvo);
    EXPECT_EQ(ciudad->text(), QStringLiteral("VALDIVIA"));
    EXPECT_EQ(dorvo->DatasetPpal->FieldByName(QStringLiteral("ciu"))->AsString(), QStringLiteral("VALDIVIA"));
    EXPECT_TRUE(dorvo->Modificado);
    EXPECT_FALSE(dorvo->Ocupado);
}

INSTANTIATE_TEST_SUITE_P(Cierres, CierreTrasTeclear,
                         ::testing::Values(CasoCierre{"exit", Cierre::Salir}, CasoCierre{"closeWindow", Cierre::CerrarVentana},
                                           CasoCierre{"newDocument", Cierre::Nuevo},
                                           CasoCierre{"importDocument", Cierre::Importar}),
                         [](const ::testing::TestParamInfo<CasoCierre> &i) { return std::string(i.param.nombre); });

// Answering Yes saves the typed city before the program ends: opened again, the document has it.
TEST_F(CierreTrasTeclear, YesSavesTheTypedValueBeforeLeaving)
{
    ASSERT_TRUE(teclearCiudad()) << dialogos.textos().join('\n').toStdString();
    dialogos.responder({ID::YES});

    EXPECT_TRUE(ppal->close());

    EXPECT_EQ(avisos(dialogos), QStringList{kPregunta});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dorvo);
    ASSERT_TRUE(ppal->AbreArchivo(archivo, 0, QString())) << dialogos.textos().join('\n').toStdString();
    TCustomMDIChild *abierto = FormularioAbierto(*ppal, QStringLiteral("DORVO"));
    ASSERT_TRUE(abierto);
    EXPECT_EQ(abierto->DatasetPpal->FieldByName(QStringLiteral("ciu"))->AsString(), QStringLiteral("VALDIVIA"));
}

namespace {

enum class Gesto { Pegar, Soltar, Deshacer };

struct CasoPrimerCambio
{
    const char *nombre;
    int combinacion;
    const char *codigo; // the form
    const char *campo;  // its control's field; a grid's cell when `grilla` is set
    const char *grilla;
    Gesto gesto;
    const char *texto; // what the gesture brings
};

void PrintTo(const CasoPrimerCambio &c, std::ostream *os)
{
    *os << c.nombre;
}

// The text a control shows (for a grid, its open cell editor).
QString textoDe(QWidget *w)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *linea = qobject_cast<QLineEdit *>(w))
        return linea->text();
    if (auto *lista = qobject_cast<QComboBox *>(w))
        return lista->currentText();
    return QStringLiteral("(no es un editor)");
}

// The data-aware control of the form showing `campo`: an edit, a memo or a list.
QWidget *controlDeCampo(TCustomMDIChild *f, const char *campo)
{
    for (QWidget *w : f->findChildren<QWidget *>()) {
        const auto *datos = dynamic_cast<const DataAwareControl *>(w);
        if (datos && datos->field() && datos->field()->FieldName() == QLatin1String(campo) && w->isEnabled()
            && (qobject_cast<DBEdit *>(w) || qobject_cast<DBMemo *>(w) || qobject_cast<QComboBox *>(w)))
            return w;
    }
    return nullptr;
}

// `texto` dropped at the end of what the control shows, as dragged from another program.
void soltar(QWidget *w, const QString &texto)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(w);
    QWidget *destino = area ? area->viewport() : w;
    const QPointF punto(destino->width() - 3, destino->height() / 2);
    QMimeData mime;
    mime.setText(texto);
    QDragEnterEvent entrada(punto.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &entrada);
    QDragMoveEvent movimiento(punto.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &movimiento);
    QDropEvent suelta(punto, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &suelta);
}

class PrimerCambio : public Pendientes, public ::testing::WithParamInterface<CasoPrimerCambio>
{
};

} // namespace

// Fault: pasting into the untouched memo of a browsed record ended the program now and then
// (SIGSEGV inside the paste): the memo put its record into edit from the editor's own text
// change, while the editor was still inserting. Every data-aware editor takes a paste and a
// drop as the record's first change, again and again.
TEST_P(PrimerCambio, TheRecordTakesItAndTheEditorKeepsIt)
{
    const CasoPrimerCambio &c = GetParam();
    TCustomMDIChild *f = nuevoDocumento(c.combinacion, c.codigo);
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    DBGrid *grilla = c.grilla ? f->findChild<DBGrid *>(QLatin1String(c.grilla)) : nullptr;
    Field *campo = nullptr;
    QWidget *editor = nullptr;
    if (c.grilla) {
        ASSERT_TRUE(grilla);
        llenar(f, "INSERT INTO ilva_car (Id_car, num_sect, num_cort, sup, long, num_hil, dis, ano)"
                  " VALUES (1, '1', 1, 10, 0.5, 1, 3, 2025);");
        campo = grilla->DataSet()->FieldByName(QLatin1String(c.campo));
    } else if ((editor = controlDeCampo(f, c.campo))) {
        campo = dynamic_cast<DataAwareControl *>(editor)->field();
    }
    ASSERT_TRUE(campo);
    Dataset *ds = campo->DataSet();
    const QString texto = QString::fromUtf8(c.texto);
    QGuiApplication::clipboard()->setText(texto);
    const auto pegar = [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    // The intermittent fault needs many tries.
    for (int vez = 0; vez < 40; ++vez) {
        SCOPED_TRACE(vez);
        if (ds->State() != DatasetState::Browse)
            ds->Cancel();
        QCoreApplication::processEvents();
        ASSERT_EQ(ds->State(), DatasetState::Browse);
        QWidget *w = grilla ? celda(f, grilla, 0, c.campo) : (enfocar(f, editor), editor);
        ASSERT_TRUE(w);
        const QString antes = textoDe(w);
        switch (c.gesto) {
        case Gesto::Pegar:
            if (auto *linea = qobject_cast<QLineEdit *>(w))
                linea->selectAll();
            pegar(w);
            break;
        case Gesto::Soltar:
            soltar(w, texto);
            break;
        case Gesto::Deshacer:
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents();
            break;
        }
        if (qobject_cast<QComboBox *>(w)) {
            // A list takes no text and has nothing to undo: the record and its value stay
            // as they were.
            const QString valor = campo->DisplayText();
            ASSERT_EQ(textoDe(w), antes);
            ASSERT_EQ(ds->State(), DatasetState::Browse);
            ASSERT_TRUE(f->TerminarEdiciones());
            ASSERT_EQ(campo->DisplayText(), valor);
            ASSERT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('\n').toStdString();
            continue;
        }
        const QString esperado = qobject_cast<QLineEdit *>(w) && c.gesto == Gesto::Pegar ? texto : antes + texto;
        ASSERT_EQ(textoDe(w), esperado);
        ASSERT_TRUE(ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert);
        ASSERT_TRUE(f->TerminarEdiciones());
        ASSERT_EQ(campo->DisplayText(), esperado);
        ASSERT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editores, PrimerCambio,
    ::testing::Values(CasoPrimerCambio{"ilvaMemoPaste", 10, "ILVA", "est_deg", nullptr, Gesto::Pegar, "Erosion en laderas\ny quebradas"},
                      CasoPrimerCambio{"jorevMemoPaste", 8, "JOREV", "obs", nullptr, Gesto::Pegar, "Suelos delgados"},
                      CasoPrimerCambio{"memoDrop", 8, "JOREV", "obs", nullptr, Gesto::Soltar, "Texto arrastrado"},
                      CasoPrimerCambio{"editPaste", 10, "DORVO", "ciu", nullptr, Gesto::Pegar, "Valdivia"},
                      CasoPrimerCambio{"editDrop", 10, "DORVO", "ciu", nullptr, Gesto::Soltar, "Osorno"},
                      CasoPrimerCambio{"datePaste", 10, "DORVO", "fec", nullptr, Gesto::Pegar, "15-01-2026"},
                      CasoPrimerCambio{"gridCellPaste", 10, "ILVA", "sup", "dbgILVA_car", Gesto::Pegar, "44"},
                      CasoPrimerCambio{"gridListPaste", 10, "ILVA", "num_sect_look", "dbgILVA_car", Gesto::Pegar, "1"},
                      CasoPrimerCambio{"lookupComboPaste", 10, "DORVO", "fir", nullptr, Gesto::Pegar, "Rojas"},
                      CasoPrimerCambio{"comboPaste", 13, "KIFO", "tes", nullptr, Gesto::Pegar, "Valdivia"},
                      CasoPrimerCambio{"gridListUndo", 10, "ILVA", "num_sect_look", "dbgILVA_car", Gesto::Deshacer, ""},
                      CasoPrimerCambio{"lookupComboUndo", 10, "DORVO", "fir", nullptr, Gesto::Deshacer, ""},
                      CasoPrimerCambio{"comboUndo", 13, "KIFO", "tes", nullptr, Gesto::Deshacer, ""}),
    [](const ::testing::TestParamInfo<CasoPrimerCambio> &i) { return std::string(i.param.nombre); });



namespace {

enum class Historia { Deshacer, Rehacer, MenuDeshacer, MenuRehacer };

struct CasoDeshacer
{
    const char *nombre;
    int combinacion;
    const char *codigo;
    const char *campo;  // its control's field; a grid's cell when `grilla` is set
    const char *grilla;
    const char *tabla;  // the field's table, or the master whose rows the control follows
    const char *filas;  // SQL that gives `tabla` two records, %1 and %2 the field's values; null: the form's one record
    Historia gesto;
    // The first value and the one typed over it ("PRIMERA", "SEGUNDA" when null), and the
    // first as a statement stores it, for the form's one record.
    const char *primera = nullptr;
    const char *tecleada = nullptr;
    const char *primeraGuardada = nullptr;
};

void PrintTo(const CasoDeshacer &c, std::ostream *os)
{
    *os << c.nombre;
}

// The action of a control's own context menu, "edit-undo" or "edit-redo", triggered.
void accionDeMenu(QWidget *w, const char *nombre)
{
    std::unique_ptr<QMenu> menu;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        menu.reset(memo->createStandardContextMenu());
    else if (auto *linea = qobject_cast<QLineEdit *>(w))
        menu.reset(linea->createStandardContextMenu());
    ASSERT_TRUE(menu);
    // Found by name, or by its shortcut where the editor names none.
    const QString atajo = QKeySequence(QLatin1String(nombre) == QLatin1String("edit-undo") ? QKeySequence::Undo : QKeySequence::Redo)
                              .toString(QKeySequence::NativeText);
    QAction *accion = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(nombre) || (!atajo.isEmpty() && a->text().endsWith(QLatin1Char('\t') + atajo)))
            accion = a;
    ASSERT_TRUE(accion);
    accion->trigger();
}

class DeshacerPrimerCambio : public Pendientes, public ::testing::WithParamInterface<CasoDeshacer>
{
};

} // namespace

// Fault: a memo that showed its field again with the text it already held (after a save)
// kept its undo history, so undo as the record's first change brought back a text from
// before. An editor's history starts when it shows a record: undo and redo as the first
// change then change nothing, whatever record it showed before, and leave no dialog.
TEST_P(DeshacerPrimerCambio, NothingFromBeforeTheRecordWasShownComesBack)
{
    const CasoDeshacer &c = GetParam();
    TCustomMDIChild *f = nuevoDocumento(c.combinacion, c.codigo);
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    const bool rehacer = c.gesto == Historia::Rehacer || c.gesto == Historia::MenuRehacer;
    // Typed over the first record's "PRIMERA"; undo leaves "PRIMERA" again before a redo.
    // The record shown next holds what the editor shows by then, so that showing it leaves
    // the editor's text as it is. (Capitals: some fields write what is typed in capitals.)
    const QString primera = QString::fromUtf8(c.primera ? c.primera : "PRIMERA");
    const QString tecleado = QString::fromUtf8(c.tecleada ? c.tecleada : "SEGUNDA");
    const QString mostrado = rehacer ? primera : tecleado;
    if (c.filas) {
        ASSERT_TRUE(f->ConexionBD->execScript(QString::fromUtf8(c.filas).arg(primera, mostrado)));
        for (Dataset *ds : f->ConexionBD->datasets()) {
            ds->Close();
            ds->Open();
        }
    }
    DBGrid *grilla = c.grilla ? f->findChild<DBGrid *>(QLatin1String(c.grilla)) : nullptr;
    Field *campo = grilla ? grilla->DataSet()->FieldByName(QLatin1String(c.campo)) : nullptr;
    QWidget *editor = grilla ? nullptr : controlDeCampo(f, c.campo);
    if (editor)
        campo = dynamic_cast<DataAwareControl *>(editor)->field();
    ASSERT_TRUE(campo);
    Dataset *ds = campo->DataSet();
    Dataset *filas = nullptr; // the dataset that moves between the records
    for (Dataset *d : f->ConexionBD->datasets())
        if (auto *t = qobject_cast<Table *>(d); t && t->TableName() == QLatin1String(c.tabla))
            filas = t;
    ASSERT_TRUE(filas);
    const auto abrir = [&] { return grilla ? celda(f, grilla, filas->RecNo() - 1, c.campo) : (enfocar(f, editor), editor); };
    const auto tecla = [](QWidget *w, Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(w, k, m);
        QCoreApplication::processEvents();
    };

    // The first record, typed over, written and posted; undone before the redo case.
    filas->First();
    if (!c.filas) {
        ASSERT_TRUE(f->ConexionBD->exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(c.tabla), QLatin1String(c.campo)),
                                        {c.primeraGuardada ? QString::fromUtf8(c.primeraGuardada) : primera}));
        ds->Close();
        ds->Open();
    }
    QWidget *w = abrir();
    ASSERT_TRUE(w);
    ASSERT_EQ(textoDe(w), primera);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->selectAll();
    else if (auto *linea = qobject_cast<QLineEdit *>(w))
        linea->selectAll();
    QTest::keyClicks(w, tecleado);
    if (rehacer)
        tecla(w, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(textoDe(w), mostrado);
    ASSERT_TRUE(f->TerminarEdiciones());

    // The next record, or the same one again after a save.
    if (c.filas) {
        if (ds->State() != DatasetState::Browse) {
            ASSERT_TRUE(catchAbort([ds] { ds->Post(); })) << dialogos.textos().join('\n').toStdString();
        }
        filas->Next();
        ASSERT_EQ(filas->RecNo(), 2);
    } else {
        ppal->archGuardarExecute(ppal.get());
    }
    QCoreApplication::processEvents();
    w = abrir();
    ASSERT_TRUE(w);
    const QString valor = campo->DisplayText();
    ASSERT_EQ(valor, mostrado);
    ASSERT_EQ(textoDe(w), valor);
    dialogos.boxes.clear();

    switch (c.gesto) {
    case Historia::Deshacer:
        tecla(w, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Historia::Rehacer:
        tecla(w, Qt::Key_Y, Qt::ControlModifier);
        break;
    case Historia::MenuDeshacer:
        accionDeMenu(w, "edit-undo");
        break;
    case Historia::MenuRehacer:
        accionDeMenu(w, "edit-redo");
        break;
    }

    EXPECT_EQ(textoDe(w), valor);
    EXPECT_TRUE(f->TerminarEdiciones());
    EXPECT_EQ(campo->DisplayText(), valor);
    EXPECT_EQ(textoDe(w), campo->DisplayText());
    EXPECT_TRUE(avisos(dialogos).isEmpty()) << dialogos.textos().join('\n').toStdString();
}

// Two objectives, each of a stand of its own (an objective's surface is its stands').
#define RODALES_DALU "INSERT INTO dalu_car (Id, num, sup) VALUES (1, '1', 10), (2, '2', 5);"
const char kObjetivosDalu[] = RODALES_DALU "INSERT INTO dalu_obj (Id_obj, obj, estr, num, sup) VALUES (1, 'Produccion', 'Regular', '1', 10),"
                              " (2, 'Proteccion', 'Irregular', '2', 5);"
                              "INSERT INTO dalu_desc (Id_desc, jus, id_obj) VALUES (1, '%1', 1), (2, '%2', 2);";
const char kObjetivosDaluEstructura[] = RODALES_DALU "INSERT INTO dalu_obj (Id_obj, obj, estr, num, sup) VALUES (1, 'Produccion', '%1', '1', 10),"
                                        " (2, 'Proteccion', '%2', '2', 5);";
const char kCausasEska[] = "INSERT INTO eska_ant_des (Id, num_sect, sup_cal, sup_des, cap, sue, veg) VALUES (1, '1', 20, 5, 4, 1, 1);"
                           "INSERT INTO eska_jus (Id, num_sect, cau) VALUES (1, '1', '%1'), (2, '1', '%2');";

INSTANTIATE_TEST_SUITE_P(
    Editores, DeshacerPrimerCambio,
    ::testing::Values(
        CasoDeshacer{"memoOtherRecordUndo", 3, "DALU", "jus", nullptr, "dalu_obj", kObjetivosDalu, Historia::Deshacer},
        CasoDeshacer{"memoOtherRecordRedo", 3, "DALU", "jus", nullptr, "dalu_obj", kObjetivosDalu, Historia::Rehacer},
        CasoDeshacer{"memoOtherRecordMenuUndo", 3, "DALU", "jus", nullptr, "dalu_obj", kObjetivosDalu, Historia::MenuDeshacer},
        CasoDeshacer{"memoOtherRecordMenuRedo", 3, "DALU", "jus", nullptr, "dalu_obj", kObjetivosDalu, Historia::MenuRehacer},
        CasoDeshacer{"memoAfterSaveUndo", 8, "JOREV", "obs", nullptr, "jorev", nullptr, Historia::Deshacer},
        CasoDeshacer{"memoAfterSaveRedo", 8, "JOREV", "obs", nullptr, "jorev", nullptr, Historia::Rehacer},
        CasoDeshacer{"editOtherRecordUndo", 3, "DALU", "estr", nullptr, "dalu_obj", kObjetivosDaluEstructura, Historia::Deshacer},
        CasoDeshacer{"editOtherRecordRedo", 3, "DALU", "estr", nullptr, "dalu_obj", kObjetivosDaluEstructura, Historia::Rehacer},
        CasoDeshacer{"editAfterSaveMenuUndo", 10, "DORVO", "ciu", nullptr, "dorvo", nullptr, Historia::MenuDeshacer},
        CasoDeshacer{"dateAfterSaveUndo", 10, "DORVO", "fec", nullptr, "dorvo", nullptr, Historia::Deshacer, "01-02-2026", "15-03-2026",
                     "2026-02-01 00:00:00"},
        CasoDeshacer{"dateAfterSaveRedo", 10, "DORVO", "fec", nullptr, "dorvo", nullptr, Historia::Rehacer, "01-02-2026", "15-03-2026",
                     "2026-02-01 00:00:00"},
        CasoDeshacer{"gridCellOtherRowUndo", 9, "ESKA", "cau", "dbgESKA_jus", "eska_jus", kCausasEska, Historia::Deshacer},
        CasoDeshacer{"gridCellOtherRowRedo", 9, "ESKA", "cau", "dbgESKA_jus", "eska_jus", kCausasEska, Historia::Rehacer},
        CasoDeshacer{"gridCellOtherRowMenuUndo", 9, "ESKA", "cau", "dbgESKA_jus", "eska_jus", kCausasEska, Historia::MenuDeshacer}),
    [](const ::testing::TestParamInfo<CasoDeshacer> &i) { return std::string(i.param.nombre); });

namespace {

struct CasoLargo
{
    const char *nombre;
    int combinacion;
    const char *codigo;
    const char *campo; // its control's field; a grid's cell when `grilla` is set
    const char *grilla;
    const char *filas; // SQL giving the control a record
    const char *tabla; // where the saved value is read back
    int largo;         // characters pasted
    int limite;        // the column's size; 0: a memo, which keeps everything
    const char *etiqueta;
};

void PrintTo(const CasoLargo &c, std::ostream *os)
{
    *os << c.nombre;
}

class TextoLargo : public Pendientes, public ::testing::WithParamInterface<CasoLargo>
{
};

} // namespace

// Fault: a text pasted over its column's size was cut to the size without a word, in a grid
// cell and in an edit, and an edit over a memo column cut a long paste at 32,767 characters.
// Over the size the editor keeps the whole text and Save refuses it with the field's message,
// saving nothing cut; a memo column keeps everything.
TEST_P(TextoLargo, SaveRefusesItWithTheFieldsMessageOrKeepsItWhole)
{
    const CasoLargo &c = GetParam();
    TCustomMDIChild *f = nuevoDocumento(c.combinacion, c.codigo);
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    if (c.filas)
        llenar(f, c.filas);
    DBGrid *grilla = c.grilla ? f->findChild<DBGrid *>(QLatin1String(c.grilla)) : nullptr;
    QWidget *w = nullptr;
    if (grilla) {
        w = celda(f, grilla, 0, c.campo);
    } else if ((w = controlDeCampo(f, c.campo))) {
        enfocar(f, w);
    }
    ASSERT_TRUE(w);
    auto *linea = qobject_cast<QLineEdit *>(w);
    ASSERT_TRUE(linea) << w->metaObject()->className();
    const QString antes = linea->text();
    QString texto;
    for (int i = 0; texto.size() < c.largo; ++i)
        texto += QStringLiteral("Quebrada %1 ").arg(i);
    texto.truncate(c.largo);
    QGuiApplication::clipboard()->setText(texto);
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // (Lengths first: a failure does not print 40,000 characters.)
    ASSERT_EQ(linea->text().size(), texto.size());
    ASSERT_TRUE(linea->text() == texto);
    dialogos.boxes.clear();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);

    const QString guardado = Pendientes::guardado(f, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.campo), QLatin1String(c.tabla)).toUtf8().constData());
    if (c.limite == 0) {
        EXPECT_TRUE(avisos(dialogos).isEmpty()) << dialogos.textos().join('\n').toStdString();
        EXPECT_EQ(guardado.size(), texto.size());
        EXPECT_TRUE(guardado == texto);
        EXPECT_TRUE(QFileInfo::exists(f->ArchivoDocumento)) << f->ArchivoDocumento.toStdString();
        return;
    }
    EXPECT_EQ(avisos(dialogos), QStringList{QStringLiteral("Error en Formulario %1: \n\nEl campo \"%2\" admite hasta %3 caracteres y el texto tiene %4.")
                                                .arg(QLatin1String(c.codigo), QString::fromUtf8(c.etiqueta))
                                                .arg(c.limite)
                                                .arg(c.largo)});
    // The editor still holds the whole text and is in front (in a grid, on its cell);
    // nothing cut was stored, and no file written.
    if (grilla) {
        EXPECT_TRUE(grilla->isAncestorOf(QApplication::focusWidget()));
        ASSERT_TRUE(grilla->SelectedColumn());
        EXPECT_EQ(grilla->SelectedColumn()->field()->FieldName(), QLatin1String(c.campo));
    } else {
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    EXPECT_TRUE(linea->text() == texto);
    EXPECT_EQ(guardado, antes);
    EXPECT_FALSE(QFileInfo::exists(f->ArchivoDocumento)) << f->ArchivoDocumento.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Editores, TextoLargo,
    ::testing::Values(
        CasoLargo{"gridTextCell", 10, "ILVA", "num_sect", "dbgILVA_uso",
                  "INSERT INTO ilva_uso (Id, num_sect, tip_veg, uso, cap_uso) VALUES (1, '1', 1, 'A', 1);", "ilva_uso", 30, 20,
                  "Nº Sector"},
        CasoLargo{"editText", 10, "DORVO", "ciu", nullptr, nullptr, "dorvo", 60, 50, "Ciudad"},
        CasoLargo{"editOnMemo", 3, "DALU", "esps", nullptr,
                  "INSERT INTO dalu_car (Id, num, sup) VALUES (1, '1', 10);"
                  "INSERT INTO dalu_tab_rod (Id_tab_rod, num) VALUES (1, '1');",
                  "dalu_tab_rod", 40500, 0, "Otras Especie"}),
    [](const ::testing::TestParamInfo<CasoLargo> &i) { return std::string(i.param.nombre); });
