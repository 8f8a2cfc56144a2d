// The form window base, driven through a real form plug-in (tests/testform) loaded from
// its shared object and created by its registered name, the way the shell does it.
#include "registroprueba.h"
#include "tcustommdichild.h"

#include "abort.h"
#include "classregistry.h"
#include "connection.h"
#include "datasource.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "gridcolumn.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "field.h"
#include "mainwindowhooks.h"
#include "registrodocumento.h"
#include "scripteddialogs.h"
#include "table.h"
#include "util_archivo.h"
#include "util_bbdd.h"
#include "util_texto.h"
#include "xml/txml.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Types text the way a keyboard does, one key event per character (also for letters
// the test library cannot type, like ñ).
void teclear(QWidget *w, const QString &texto)
{
    // Each character goes out as a press and a release. The key code is the upper-case code unit,
    // so 'a' sends Qt::Key_A and 'ñ' sends Qt::Key_Ntilde. The event text keeps the character as
    // given, so any capitalising seen afterwards comes from the form's key handling, not from
    // here.
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Installs itself as the shell's hooks for as long as the fixture lives, and records each form
// handed to the activation and close callbacks in the order they arrive. Each test gets a fresh
// instance. The destructor uninstalls it, so no later code reaches a destroyed object.
class Ganchos : public MainWindowHooks
{
public:
    Ganchos() { install(this); }
    ~Ganchos() override { install(nullptr); }
    void formActivated(QWidget *form) override { activados << form; }
    void formClosed(QWidget *form) override { cerrados << form; }
    QList<QWidget *> activados, cerrados;
};

// Opening with ReadWriteCreate creates the file when it is missing. An ASSERT inside this void
// helper ends only the helper. The failure still marks the test as failed.
void crearBase(const QString &path, const char *sql)
{
    Connection c;
    ASSERT_TRUE(c.open(path, Connection::ReadWriteCreate));
    ASSERT_TRUE(c.execScript(QString::fromUtf8(sql))) << c.lastError().text().toStdString();
}

// The function-local static gives a single QLibrary for the whole process. Loading it once in
// SetUpTestSuite registers the plug-in's form class, which every later ClassRegistry::create call
// depends on.
QLibrary &plugin()
{
    static QLibrary lib(QStringLiteral(BRENVIK_TESTFORM_PLUGIN));
    return lib;
}

class FormBase : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. If the shared object does not load, no form
    // can be created and every test fails at its first create call.
    static void SetUpTestSuite() { ASSERT_TRUE(plugin().load()) << plugin().errorString().toStdString(); }

    // Every test starts from a fresh temporary directory. It holds one database per form code,
    // copied from the test form's template, plus the register database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets app + "bbdd/..." form a path directly. The same string is later
        // handed to each form as DirAplicacion.
        app = dir.path() + QStringLiteral("/");
        QDir().mkpath(app + QStringLiteral("bbdd"));
        // The test form's template serves every code the tests give it.
        for (const char *codigo : {"DORVO", "KELU", "PRUEBA"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_TESTFORM_TEMPLATE),
                                    app + QStringLiteral("bbdd/%1.db").arg(QLatin1String(codigo))));
        // The register database gets an empty formPredio table, used by GuardarFormPredio, and a
        // single persona row. LlenarInfoPersona later copies from that row, for example the
        // paternal surname, the comuna 13101 and the phone.
        crearBase(RutaRegistroNueva(),
                  "CREATE TABLE formPredio (foco_id INTEGER PRIMARY KEY AUTOINCREMENT, pred_codigo INTEGER,"
                  "  form_id INTEGER, foco_estado INTEGER DEFAULT 0, foco_fecha DATETIME, foco_nroResol VARCHAR(30),"
                  "  foco_archivo VARCHAR(200), foco_XML VARCHAR(200), foco_hashXml VARCHAR(50), foco_consultorId INTEGER);"
                  "CREATE TABLE persona (pers_rut INTEGER, pers_dv VARCHAR(1), pers_paterno VARCHAR(30),"
                  "  pers_materno VARCHAR(30), pers_nombre VARCHAR(30), pers_direccion VARCHAR(60), pers_comuna INTEGER,"
                  "  pers_ciudad VARCHAR(30), pers_sexo INTEGER, pers_telefono VARCHAR(20));"
                  "INSERT INTO persona VALUES (12345678, '5', 'Pérez', 'Soto', 'Ana', 'Los Aromos 12', 13101, 'Santiago',"
                  "  2, '555 1234');");
        // The area has no parent and is owned by the fixture. TearDown deletes it, and the
        // sub-windows and forms inside it go with it.
        area = new QMdiArea;
    }

    // Every form that is still alive is left answered and unmodified, the same state a successful
    // save leaves. The area and its sub-windows are destroyed only after that.
    void TearDown() override
    {
        // The QPointers of forms already closed and deleted are null, so they are skipped.
        for (auto &f : formularios) {
            if (f) {
                f->Respondido = true;
                f->Modificado = false;
            }
        }
        delete area;
        // Forms closed during the test were scheduled with deleteLater. Flushing the deferred
        // deletes destroys them before the temporary directory and the hooks go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A document of the given forms, created, linked and connected as the shell does.
    void abrir(const QStringList &codigos)
    {
        // Each code gets its own instance of the same registered class. The lower-case name still
        // finds it because the registry ignores case. DirAplicacion, Codigo, CodigoPpal and the
        // callbacks are set before Nuevo is called.
        for (const QString &codigo : codigos) {
            auto *f = qobject_cast<TCustomMDIChild *>(ClassRegistry::instance().create(QStringLiteral("tformprueba"), nullptr));
            ASSERT_NE(f, nullptr);
            area->addSubWindow(f);
            f->DirAplicacion = app;
            f->Codigo = codigo;
            // The first code of the list is the document's main form, and every form is told so.
            f->CodigoPpal = codigos.first();
            f->OnActualizarBotones = [this](QObject *) { ++refrescos; };
            f->OnGuardarComo = [this](QObject *) { guardarComo(); };
            f->OnGuardar = [this](QObject *) { guardarComo(); };
            f->Nuevo();
            formularios << f;
        }
        // Each form gets every other form as a sibling, but never itself. With three codes, each
        // form ends up with two siblings.
        for (auto &f : formularios) {
            for (auto &g : formularios) {
                if (f != g)
                    f->Hermanos << g;
            }
        }
        // This loop runs only after all siblings are linked, because EstablecerBBDD can take the
        // main-database connection from a sibling.
        for (auto &f : formularios) {
            f->ConexionesExternas();
            ASSERT_TRUE(f->EstablecerBBDD());
            f->InicializarDatasetPpal(QStringLiteral("Documento de prueba"));
        }
        // Construction leaves a form marked modified, and setting the form up may change data too.
        // The flags are reset so each test starts from an unmodified, idle and answered document.
        for (auto &f : formularios) {
            f->Modificado = false;
            f->Ocupado = false;
            f->Respondido = true;
        }
        // Retitling the first form is enough. The title assertions show that it sets the titles of
        // its siblings as well.
        formularios.first()->ActualizarTitulo();
    }

    // The shell's Save As, as far as the forms see it.
    void guardarComo()
    {
        // An empty archivoElegido returns without touching any flag. The forms stay modified, and
        // the shell's close sequence sees a save that did not happen.
        if (archivoElegido.isEmpty())
            return; // the user cancelled the file dialog
        // Only forms that are still alive are handed to GuardarDocumento. A deleted form leaves a
        // null QPointer behind.
        QList<TCustomMDIChild *> lista;
        for (auto &f : formularios) {
            if (f)
                lista << f.data();
        }
        // The flags are cleared only after the document file has been written. A failed write
        // leaves every form modified.
        if (!TCustomMDIChild::GuardarDocumento(archivoElegido, lista))
            return;
        for (TCustomMDIChild *f : lista) {
            f->Modificado = false;
            f->Respondido = true;
        }
    }

    // QList::value returns a null QPointer for an index out of range, so this yields nullptr
    // instead of failing.
    TCustomMDIChild *form(int i) { return formularios.value(i); }
    template<class T>
    T *hijo(int i, const char *nombre)
    {
        return form(i)->findChild<T *>(QLatin1String(nombre));
    }
    Dataset *ppal(int i) { return form(i)->DatasetPpal; }
    // The first form's representatives, open and in edit.
    void editarRepresentante(Table &rep)
    {
        // The table is opened on the form's own database, ConexionBD, not on the register
        // database. Its object name is the dataset name that LlenarInfoPersona shows in its error
        // messages. Because of the ASSERTs, callers wrap this in ASSERT_NO_FATAL_FAILURE.
        rep.setObjectName(QStringLiteral("adtPersonaRep"));
        rep.setTableName(QStringLiteral("persona_rep"));
        rep.setConnection(form(0)->ConexionBD);
        ASSERT_TRUE(rep.Open());
        ASSERT_TRUE(rep.Edit());
    }
    void escribirNombre(int i, const QString &nombre)
    {
        // The main dataset is put in edit and the field is set, but the row is not posted. Setting
        // the field is already the data change the forms react to.
        ASSERT_TRUE(ppal(i)->Edit());
        ASSERT_TRUE(ppal(i)->FieldByName(QStringLiteral("nombre"))->setAsString(nombre));
    }
    QString nombreEn(int i) { return ppal(i)->FieldByName(QStringLiteral("nombre"))->AsString(); }
    // Cerrar closes the forms, and WA_DeleteOnClose schedules them for deferred deletion. After
    // this flush, the QPointers of closed forms read null and abiertos counts only the forms still
    // alive.
    void procesarBorrados() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int abiertos()
    {
        int n = 0;
        for (auto &f : formularios)
            n += f ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    QString app;
    QMdiArea *area = nullptr;
    QList<QPointer<TCustomMDIChild>> formularios;
    // Records every message box the forms raise, with its text, type and buttons. Each box is
    // answered from the queue given to responder.
    ScriptedDialogs dialogos;
    Ganchos ganchos;
    // Counts calls to OnActualizarBotones. Closing the whole document leaves one call per form.
    int refrescos = 0;
    // Stands for the file the user picks in Save As. Empty means the dialog was cancelled.
    QString archivoElegido;
};

} // namespace

TEST_F(FormBase, PluginRegistersOnLoadAndConstructionSetsTheFlags)
{
    // Both spellings differ in case from the lower-case name that abrir uses, and both resolve to
    // the same class.
    EXPECT_TRUE(ClassRegistry::instance().isRegistered(QStringLiteral("TFORMPRUEBA")));
    auto *f = qobject_cast<TCustomMDIChild *>(ClassRegistry::instance().create(QStringLiteral("TFormPRUEBA"), nullptr));
    ASSERT_NE(f, nullptr);
    // A newly constructed form counts as modified, and every other flag starts out false.
    EXPECT_TRUE(f->Modificado);
    EXPECT_FALSE(f->Validado || f->Guardando || f->Ocupado || f->Respondido || f->TeclaDecimal || f->Retroceder);
    EXPECT_EQ(f->PredCodigo, 0);
    EXPECT_EQ(f->ConexionBDPpal, nullptr);
    EXPECT_TRUE(f->Hermanos.isEmpty() && f->HashXML.isEmpty() && f->SeleccionesMultiples.isEmpty());
    // Because of WA_DeleteOnClose, a closed form deletes itself. This form was never closed, so it
    // is deleted by hand.
    EXPECT_TRUE(f->testAttribute(Qt::WA_DeleteOnClose));
    delete f;
}

TEST_F(FormBase, TitlesFollowFileAndModifiedMark)
{
    abrir({QStringLiteral("KELU"), QStringLiteral("DORVO")});
    EXPECT_EQ(form(0)->windowTitle(), QStringLiteral("Formulario KELU (Sin Título)"));
    EXPECT_EQ(form(0)->parentWidget()->windowTitle(), QStringLiteral("Formulario KELU (Sin Título)"));
    escribirNombre(0, QStringLiteral("x"));
    // Changing the first form also marks its sibling: both titles gain " *".
    EXPECT_EQ(form(0)->windowTitle(), QStringLiteral("Formulario KELU (Sin Título) *"));
    EXPECT_EQ(form(1)->windowTitle(), QStringLiteral("Formulario DORVO (Sin Título) *"));
    // Only the first form gets the file name and is set unmodified. Retitling it copies
    // ArchivoDocumento into the sibling and drops the sibling's mark.
    form(0)->ArchivoDocumento = QStringLiteral("/doc/a.fkelu");
    form(0)->Modificado = false;
    form(0)->ActualizarTitulo();
    EXPECT_EQ(form(1)->windowTitle(), QStringLiteral("Formulario DORVO (/doc/a.fkelu)"));
    EXPECT_EQ(form(1)->ArchivoDocumento, QStringLiteral("/doc/a.fkelu"));
}

TEST_F(FormBase, FirstDataChangeMarksEverySiblingAndOnlyTheFirst)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU"), QStringLiteral("DORVO")});
    for (auto &f : formularios) {
        // HashXML and Validado are set so the assertions below can show that they get cleared by a
        // data change.
        f->HashXML = QStringLiteral("ABCDEF");
        f->Validado = true;
    }
    // Moving between rows is no change of the document.
    Dataset *tipos = hijo<Table>(1, "adtTipos");
    // Moving to the last and first rows and refreshing changes no field value, so the form stays
    // unmodified.
    tipos->Last();
    tipos->First();
    tipos->Refresh();
    EXPECT_FALSE(form(1)->Modificado);

    // A change in the middle form marks all three forms, clears Respondido on each and empties
    // each HashXML. The changed form also loses Validado.
    escribirNombre(1, QStringLiteral("cambio"));
    for (auto &f : formularios) {
        EXPECT_TRUE(f->Modificado);
        EXPECT_FALSE(f->Respondido);
        EXPECT_TRUE(f->HashXML.isEmpty());
    }
    EXPECT_FALSE(form(1)->Validado);
    // A second change retitles nothing.
    form(2)->setWindowTitle(QStringLiteral("sin tocar"));
    // The forms are already modified, so this second change leaves the planted title alone.
    // Retitling happens only on the first change.
    escribirNombre(1, QStringLiteral("otro"));
    EXPECT_EQ(form(2)->windowTitle(), QStringLiteral("sin tocar"));
}

TEST_F(FormBase, ChangesWhileBusyDoNotMarkTheDocument)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU")});
    // Ocupado marks changes made by the program itself. Even a posted change then leaves both the
    // form and its sibling unmodified.
    form(0)->Ocupado = true;
    escribirNombre(0, QStringLiteral("del programa"));
    ASSERT_TRUE(ppal(0)->Post());
    EXPECT_FALSE(form(0)->Modificado);
    EXPECT_FALSE(form(1)->Modificado);
}

TEST_F(FormBase, ClosingOneFormClosesAllAndEmptiesTheTreeOncePerForm)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU"), QStringLiteral("DORVO")});
    // Closing any one form closes the whole document. Nothing is modified, so no box is asked.
    // Each of the three forms reports its close once and refreshes the buttons once, and all
    // sub-windows leave the area.
    form(1)->Cerrar();
    procesarBorrados();
    EXPECT_EQ(abiertos(), 0);
    EXPECT_EQ(ganchos.cerrados.size(), 3);
    EXPECT_EQ(refrescos, 3);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

TEST_F(FormBase, CancelKeepsEveryFormOpenAndNoneBusy)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU"), QStringLiteral("DORVO")});
    // Only the third form is changed, but the question is about the whole document: a single
    // YESNOCANCEL box is shown, whichever form is closed.
    escribirNombre(2, QStringLiteral("cambio"));
    dialogos.responder({ID::CANCEL});
    // Cancel leaves all three forms open, still modified and not busy. No close is reported.
    form(0)->Cerrar();
    procesarBorrados();
    EXPECT_EQ(abiertos(), 3);
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_EQ(dialogos.boxes[0].texto,
              QStringLiteral("Ha realizado modificaciones en uno o más de\nlos formularios abiertos.\n\n¿Desea grabar los cambios?"));
    EXPECT_EQ(dialogos.boxes[0].botones, MB::YESNOCANCEL);
    for (auto &f : formularios) {
        EXPECT_FALSE(f->Ocupado);
        EXPECT_TRUE(f->Modificado);
    }
    EXPECT_TRUE(ganchos.cerrados.isEmpty());
}

// Yes followed by a cancelled Save As closed every form and lost the changes.
TEST_F(FormBase, YesWithCancelledSaveAsKeepsEverythingOpenAndModified)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU")});
    escribirNombre(0, QStringLiteral("cambio"));
    // Yes leads to the save callback. archivoElegido is empty here, so nothing is saved and both
    // forms stay open.
    dialogos.responder({ID::YES});
    form(1)->Cerrar();
    procesarBorrados();
    EXPECT_EQ(abiertos(), 2);
    for (auto &f : formularios) {
        EXPECT_TRUE(f->Modificado);
        EXPECT_FALSE(f->Ocupado);
    }
}

TEST_F(FormBase, YesSavesThenClosesAndNoClosesWithoutSaving)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU")});
    escribirNombre(0, QStringLiteral("guardado"));
    // With a file chosen, Yes writes the document before the forms close. That the file exists
    // afterwards shows that saving came first.
    archivoElegido = dir.filePath(QStringLiteral("doc.fprueba"));
    dialogos.responder({ID::YES});
    form(0)->Cerrar();
    procesarBorrados();
    EXPECT_EQ(abiertos(), 0);
    EXPECT_TRUE(QFile::exists(archivoElegido));

    // The QPointers of the closed forms are null already. Clearing the list lets abrir start a new
    // document with this form at index zero.
    formularios.clear();
    abrir({QStringLiteral("PRUEBA")});
    escribirNombre(0, QStringLiteral("descartado"));
    // No closes the form without saving.
    dialogos.responder({ID::NO});
    form(0)->Cerrar();
    procesarBorrados();
    EXPECT_EQ(abiertos(), 0);
}

TEST_F(FormBase, TypedLettersBecomeSpanishCapitalsExceptInTheFormsThatKeepThem)
{
    abrir({QStringLiteral("PRUEBA")});
    auto *edt = hijo<DBEdit>(0, "edtNombre");
    edt->clear();
    // Lower-case letters, including ñ and accented vowels, are typed in upper case. The space
    // passes through unchanged.
    teclear(edt, QStringLiteral("añú z"));
    EXPECT_EQ(edt->text(), QStringLiteral("AÑÚ Z"));

    // The decision depends on the form's object name. A form named FormTISA keeps letters exactly
    // as typed.
    form(0)->setObjectName(QStringLiteral("FormTISA"));
    edt->clear();
    teclear(edt, QStringLiteral("añ"));
    EXPECT_EQ(edt->text(), QStringLiteral("añ"));
}

TEST_F(FormBase, NumericPadDecimalSwapsTheSeparatorOnce)
{
    abrir({QStringLiteral("PRUEBA")});
    auto *edt = hijo<DBEdit>(0, "edtNombre");
    edt->clear();
    // Here the keypad period produces a comma and the keypad comma produces a period, while a
    // plain period stays a period. With 1, keypad '.', 5, '.', keypad ',' the text reads "1,5..".
    QTest::keyClick(edt, Qt::Key_1);
    QTest::keyClick(edt, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(edt, Qt::Key_5);
    QTest::keyClick(edt, Qt::Key_Period);
    QTest::keyClick(edt, Qt::Key_Comma, Qt::KeypadModifier);
    EXPECT_EQ(edt->text(), QStringLiteral("1,5.."));
    // TeclaDecimal is false again once the keystroke is handled, so it never carries over to the
    // next key.
    EXPECT_FALSE(form(0)->TeclaDecimal);
}

TEST_F(FormBase, SiblingLookupsIgnoreCaseAndReportWhatIsMissing)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU")});
    // The lookup ignores case and searches only the siblings. The form's own code, PRUEBA, is not
    // found, and no box is shown for that.
    EXPECT_EQ(form(0)->BuscarFormulario(QStringLiteral("kelu")), form(1));
    EXPECT_EQ(form(0)->BuscarFormulario(QStringLiteral("PRUEBA")), nullptr);
    EXPECT_EQ(form(0)->BuscarDatasource(QStringLiteral("Kelu")), hijo<DataSource>(1, "dsrcPpal"));
    // The tables are named after the PRUEBA template, so kelu has no dataset named after its own
    // code. The form searching cannot look in itself, so "PRUEBA" finds nothing either.
    EXPECT_EQ(form(0)->BuscarDataset(QStringLiteral("kelu"), QString()), nullptr);
    EXPECT_EQ(form(0)->BuscarDataset(QStringLiteral("PRUEBA"), QStringLiteral("det")), nullptr);
    // The test form's tables are named after the PRUEBA template, whatever its code.
    EXPECT_EQ(dialogos.boxes.size(), 2);
    EXPECT_TRUE(dialogos.boxes.value(0).texto.startsWith(QStringLiteral("dataset \"\" no encontrado en \"kelu\" (util_eedd, línea ")))
        << dialogos.boxes.value(0).texto.toStdString();
    EXPECT_EQ(dialogos.boxes.value(0).tipo, mtError);

    // The table is not a child of any form. It is only attached to the sibling's connection, and
    // its table name kelu_det matches code KELU with suffix DET, regardless of case.
    Table extra;
    extra.setTableName(QStringLiteral("kelu_det"));
    extra.setConnection(form(1)->ConexionBD);
    EXPECT_EQ(form(0)->BuscarDataset(QStringLiteral("KELU"), QStringLiteral("DET")), &extra);
}

TEST_F(FormBase, ReplicasShowTheSiblingsDataReadOnlyInGrey)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU")});
    escribirNombre(1, QStringLiteral("de kelu"));
    ASSERT_TRUE(ppal(1)->Post());
    auto *edt = hijo<DBEdit>(0, "edtNombre");
    auto *memo = hijo<DBMemo>(0, "memObs");
    auto *combo = hijo<DBLookupComboBox>(0, "cmbTipo");
    // Both spellings of the method are used. Each binds the control to the sibling's data source
    // of the same name.
    form(0)->DataSourceExterno(edt, QStringLiteral("kelu"));
    form(0)->DatasourceExterno(memo, QStringLiteral("kelu"));
    form(0)->DatasourceExterno(combo, QStringLiteral("kelu"));
    EXPECT_TRUE(dialogos.boxes.isEmpty());
    // The replica shows the sibling's posted value, is made read-only, and turns its text and
    // background grey.
    EXPECT_EQ(edt->text(), QStringLiteral("de kelu"));
    EXPECT_EQ(edt->dataSource(), hijo<DataSource>(1, "dsrcPpal"));
    // The tooltip names the sibling by its own code, upper case, even though it was looked up as
    // "kelu".
    EXPECT_EQ(edt->toolTip(), QStringLiteral("Este campo debe llenarse en el formulario KELU.\n"
                                             "La información presentada aquí es sólo una réplica."));
    EXPECT_TRUE(edt->isReadOnly());
    EXPECT_EQ(edt->palette().color(QPalette::Text), QColor(112, 112, 112));
    EXPECT_EQ(edt->palette().color(QPalette::Base), QColor(247, 247, 247));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Este campo desplegable debe llenarse en el formulario KELU.\n"
                                               "La información presentada aquí es sólo una réplica."));
    // The combo's list also comes from the sibling, and the combo is disabled instead of made
    // read-only.
    EXPECT_EQ(combo->ListSource(), hijo<DataSource>(1, "dsrcTipos"));
    EXPECT_FALSE(combo->isEnabled());

    // An unknown code leaves a single error box that names the method and the data source it
    // looked for.
    form(0)->DataSourceExterno(edt, QStringLiteral("ZURI"));
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_TRUE(dialogos.boxes[0].texto.startsWith(
        QStringLiteral("TCustomMDIChild.DatasourceExterno: Datasource dsrcPpal no encontrado en \"ZURI\"")));
}

TEST_F(FormBase, MainConnectionComesFromTheFirstSiblingThatHasOne)
{
    // This form is created before abrir and gets only the one sibling. It is added to formularios
    // so TearDown treats it like the others.
    auto *f = qobject_cast<TCustomMDIChild *>(ClassRegistry::instance().create(QStringLiteral("TFormPRUEBA"), nullptr));
    abrir({QStringLiteral("KELU")});
    area->addSubWindow(f);
    f->DirAplicacion = app;
    f->Codigo = QStringLiteral("PRUEBA");
    f->Nuevo();
    // With no connection of its own, EstablecerBBDD takes the first sibling's connection, which is
    // already open.
    f->ConexionBDPpal = nullptr; // a form without a main-database connection of its own
    f->Hermanos << form(0);
    formularios << f;
    ASSERT_TRUE(f->EstablecerBBDD());
    EXPECT_EQ(f->ConexionBDPpal, form(0)->ConexionBDPpal);
    EXPECT_TRUE(f->ConexionBDPpal->isOpen());
    EXPECT_FALSE(f->Modificado || f->Ocupado || f->Guardando);
    // EstablecerBBDD leaves the form idle and unmodified, with its main dataset in edit. The
    // working database sits under the user's documents folder in Formularios/temporal/.
    EXPECT_EQ(f->DatasetPpal->State(), DatasetState::Edit);
    EXPECT_TRUE(f->ArchivoMDB.startsWith(GetMisDocumentos() + QStringLiteral("Formularios/temporal/")));
}

// The file name was spliced into the SQL text and the date followed the machine's locale.
TEST_F(FormBase, GuardarFormPredioBindsTheFileNameAndStoresTheDateInTheSchemaFormat)
{
    abrir({QStringLiteral("PRUEBA")});
    // PredCodigo becomes pred_codigo and 12 becomes form_id. The file name contains an apostrophe
    // and is still stored exactly as given.
    form(0)->PredCodigo = 77;
    const QString archivo = QStringLiteral("/home/u/Formularios/o'higgins_kelu_001.fkelu");
    ASSERT_TRUE(form(0)->GuardarFormPredio(12, archivo));
    const QueryResult r = form(0)->ConexionBDPpal->select(
        QStringLiteral("SELECT pred_codigo, form_id, foco_estado, foco_fecha, foco_archivo FROM formPredio"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toInt(), 77);
    EXPECT_EQ(r.rows[0].value(1).toInt(), 12);
    EXPECT_EQ(r.rows[0].value(2).toInt(), 0);
    // The date is today's, written as "yyyy-MM-dd 00:00:00" with midnight as the time, whatever
    // the locale.
    EXPECT_EQ(r.rows[0].value(3).toString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00");
    EXPECT_EQ(r.rows[0].value(4).toString(), archivo);
}

TEST_F(FormBase, LlenarInfoPersonaCopiesThePersonAndReportsMissingFields)
{
    abrir({QStringLiteral("PRUEBA")});
    Table rep;
    ASSERT_NO_FATAL_FAILURE(editarRepresentante(rep));
    // The persona row is copied into the representative's short-named fields: pat from the
    // paternal surname, dv, com from the comuna (13101), fono from the phone.
    form(0)->LlenarInfoPersona(&rep, QStringLiteral("rut"));
    EXPECT_EQ(rep.FieldByName(QStringLiteral("pat"))->AsString(), QStringLiteral("Pérez"));
    EXPECT_EQ(rep.FieldByName(QStringLiteral("dv"))->AsString(), QStringLiteral("5"));
    EXPECT_EQ(rep.FieldByName(QStringLiteral("com"))->AsInteger(), 13101);
    EXPECT_EQ(rep.FieldByName(QStringLiteral("fono"))->AsString(), QStringLiteral("555 1234"));
    EXPECT_TRUE(dialogos.boxes.isEmpty());

    Table corta;
    corta.setObjectName(QStringLiteral("adtCorta"));
    corta.setTableName(QStringLiteral("persona_rep"));
    corta.setConnection(form(0)->ConexionBD);
    // Dropping ciu from the form's table leaves one field with nowhere to go. A single box names
    // the field and the dataset by its object name.
    ASSERT_TRUE(form(0)->ConexionBD->exec(QStringLiteral("ALTER TABLE persona_rep DROP COLUMN ciu")));
    ASSERT_TRUE(corta.Open());
    ASSERT_TRUE(corta.Edit());
    form(0)->LlenarInfoPersona(&corta, QStringLiteral("rut"));
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_TRUE(dialogos.boxes[0].texto.startsWith(QStringLiteral("Campo \"ciu\" no existe en DataSet \"adtCorta\"")));
}

// Fault: a register's address longer than the form's column was cut to the column's size
// without a word. The field is left as it was and the form tells which field refused it.
TEST_F(FormBase, LlenarInfoPersonaRefusesATextLongerThanItsColumn)
{
    abrir({QStringLiteral("PRUEBA")});
    // The address is longer than the 60 characters the dom field accepts. The ? placeholder binds
    // it as a parameter.
    const QString direccion = QStringLiteral("Camino a Los Aromos, kilómetro 12, parcela 4, sector El Arrayán, Lampa");
    ASSERT_TRUE(form(0)->ConexionBDPpal->exec(QStringLiteral("UPDATE persona SET pers_direccion = ?"), {direccion}));
    Table rep;
    ASSERT_NO_FATAL_FAILURE(editarRepresentante(rep));
    // dom gets a known value first, so the assertions can show that the refused copy left it
    // untouched.
    ASSERT_TRUE(rep.FieldByName(QStringLiteral("dom"))->setAsString(QStringLiteral("Los Aromos 12")));

    form(0)->LlenarInfoPersona(&rep, QStringLiteral("rut"));

    EXPECT_EQ(rep.FieldByName(QStringLiteral("dom"))->AsString(), QStringLiteral("Los Aromos 12"));
    // Fields around the refused one are still copied.
    EXPECT_EQ(rep.FieldByName(QStringLiteral("pat"))->AsString(), QStringLiteral("Pérez"));
    EXPECT_EQ(rep.FieldByName(QStringLiteral("fono"))->AsString(), QStringLiteral("555 1234"));
    ASSERT_EQ(dialogos.boxes.size(), 1);
    // The message gives the limit, 60, and the text's length, computed by direccion.size().
    EXPECT_EQ(dialogos.boxes[0].texto, QStringLiteral("Error en Formulario PRUEBA: \n\nEl campo \"dom\" admite hasta 60 caracteres y el "
                                                      "texto tiene %1.")
                                           .arg(direccion.size()));
}

TEST_F(FormBase, DeletionAsksAndAnEmptyDatasetCancelsSilently)
{
    abrir({QStringLiteral("PRUEBA")});
    Dataset *det = hijo<Table>(0, "adtPRUEBA_det");
    // On an empty dataset the before-delete handler aborts with EAbort and shows no box.
    EXPECT_THROW(form(0)->AdsEventoBeforeDelete(det), EAbort);
    EXPECT_TRUE(dialogos.boxes.isEmpty());
    ASSERT_TRUE(det->Append());
    ASSERT_TRUE(det->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("1")));
    ASSERT_TRUE(det->Post());
    dialogos.responder({ID::NO});
    // Delete runs the same handler, which asks. No aborts, and the row stays.
    EXPECT_THROW(det->Delete(), EAbort);
    EXPECT_EQ(det->RecordCount(), 1);
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("¿Está seguro de eliminar este registro?")});
    dialogos.responder({ID::YES});
    // Yes lets the deletion go ahead, and the count drops to zero.
    EXPECT_TRUE(det->Delete());
    EXPECT_EQ(det->RecordCount(), 0);
}

TEST_F(FormBase, PagesHelpAndActivation)
{
    abrir({QStringLiteral("KELU"), QStringLiteral("DORVO")});
    // CambiarHoja keeps HojaActual and the page widget's index in step.
    form(0)->CambiarHoja(1);
    EXPECT_EQ(form(0)->HojaActual, 1);
    EXPECT_EQ(form(0)->Paginas->currentIndex(), 1);
    // The help page is "<code>_NN.html" with a two-digit page number: page 1 gives "KELU_01.html"
    // and page 12 gives "KELU_12.html".
    EXPECT_EQ(form(0)->PaginaAyuda(), QStringLiteral("KELU_01.html"));
    form(0)->HojaActual = 12;
    EXPECT_EQ(form(0)->PaginaAyuda(), QStringLiteral("KELU_12.html"));

    // Activation is delivered only while the area is shown. The first activation is discarded so
    // that only the two switches below are counted.
    area->show();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form(0)->parentWidget()));
    ganchos.activados.clear();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form(1)->parentWidget()));
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form(0)->parentWidget()));
    EXPECT_EQ(ganchos.activados, (QList<QWidget *>{form(1), form(0)}));
}

TEST_F(FormBase, DocumentOfThreeFormsSavesAndLoadsEachFormsOwnData)
{
    abrir({QStringLiteral("PRUEBA"), QStringLiteral("KELU"), QStringLiteral("DORVO")});
    for (int i = 0; i < 3; ++i)
        escribirNombre(i, form(i)->Codigo.toLower());
    const QString archivo = dir.filePath(QStringLiteral("doc.fprueba"));
    // The list order deliberately differs from the opening order, and the file follows the list:
    // its first record belongs to DORVO.
    QList<TCustomMDIChild *> lista{form(2), form(0), form(1)};
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, lista));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The header is 'v', then the program version padded or cut to five characters, then the code
    // padded to six, twelve bytes in all.
    EXPECT_EQ(bytes.left(12), QByteArray("v") + GetProgramVersion(QString()).toLatin1().leftJustified(5, ' ', true) + "DORVO ");
    // The largest record, compressed on the saving thread, and the others, each on a thread
    // of its own, come out as one thread writes them, in the forms' order.
    QByteArray serie;
    // Rebuilding each record from the form's working database, in list order, must give the file
    // byte for byte.
    for (TCustomMDIChild *f : lista) {
        QFile base(f->ArchivoMDB);
        ASSERT_TRUE(base.open(QIODevice::ReadOnly));
        QByteArray r;
        ASSERT_TRUE(RegistroDocumento::escribir(GetProgramVersion(QString()), f->Codigo, base.readAll(), r));
        serie += r;
    }
    EXPECT_TRUE(bytes == serie);
    EXPECT_EQ(form(0)->ArchivoDocumento, archivo);
    // After saving, the main dataset is back in browse, so the typed name was posted.
    EXPECT_EQ(ppal(0)->State(), DatasetState::Browse);

    for (int i = 0; i < 3; ++i)
        escribirNombre(i, QStringLiteral("después"));
    // Each form finds its own record by code, so every form gets back its own name.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(form(i)->Cargar(archivo));
        EXPECT_EQ(nombreEn(i), form(i)->Codigo.toLower());
    }
    EXPECT_TRUE(dialogos.boxes.isEmpty());

    // Guardar appends one form's record to what the file holds.
    ASSERT_TRUE(form(0)->Guardar(archivo));
    QFile g(archivo);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(g.readAll().startsWith(bytes));
}

// A damaged document replaced the working database before finding out it was damaged.
TEST_F(FormBase, DamagedRecordChangesNothing)
{
    abrir({QStringLiteral("PRUEBA")});
    escribirNombre(0, QStringLiteral("guardado"));
    const QString archivo = dir.filePath(QStringLiteral("doc.fprueba"));
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form(0)}));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // From byte 40 on, every fifth byte is flipped, which damages the record after its header.
    for (qsizetype i = 40; i < bytes.size(); i += 5)
        bytes[i] = char(bytes[i] ^ 0x33);
    f.seek(0);
    f.write(bytes);
    f.close();

    escribirNombre(0, QStringLiteral("en pantalla"));
    ASSERT_TRUE(ppal(0)->Post());
    // The failed load shows one message, keeps the working connection open and leaves the posted
    // name on screen.
    EXPECT_FALSE(form(0)->Cargar(archivo));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("Error en Formulario PRUEBA: \n\nImposible Abrir el Archivo Solicitado.")});
    EXPECT_TRUE(form(0)->ConexionBD->isOpen());
    EXPECT_EQ(nombreEn(0), QStringLiteral("en pantalla"));
    EXPECT_FALSE(form(0)->Cargar(dir.filePath(QStringLiteral("no-existe.fprueba"))));
    QFile corto(dir.filePath(QStringLiteral("corto.fprueba")));
    ASSERT_TRUE(corto.open(QIODevice::WriteOnly));
    // Eight bytes, shorter than the twelve-byte header.
    corto.write("v2.5  PR");
    corto.close();
    EXPECT_FALSE(form(0)->Cargar(corto.fileName()));
    // Each of the three failed loads showed exactly one box.
    EXPECT_EQ(dialogos.boxes.size(), 3);
    EXPECT_EQ(nombreEn(0), QStringLiteral("en pantalla"));
}

TEST_F(FormBase, OldRecordsAreUpgradedAndAFailedUpgradeIsReported)
{
    // The DORVO template as the program has it now: its persons have sex and usufruct.
    {
        Connection c;
        ASSERT_TRUE(c.open(app + QStringLiteral("bbdd/DORVO.db")));
        // The template now holds the newer tables with sexo and usuf, which the upgrade can
        // compare against.
        ASSERT_TRUE(c.execScript(QStringLiteral(
            "CREATE TABLE dorvo_pro (id INTEGER PRIMARY KEY AUTOINCREMENT, nom VARCHAR(30), sexo INTEGER, usuf BOOLEAN);"
            "CREATE TABLE dorvo_rep (id INTEGER PRIMARY KEY AUTOINCREMENT, nom VARCHAR(30), sexo INTEGER);")));
    }
    abrir({QStringLiteral("DORVO")});
    // An untagged record of a DORVO database that lacks the columns later versions added.
    const QString vieja = dir.filePath(QStringLiteral("vieja.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVIK_TESTFORM_TEMPLATE), vieja));
    {
        Connection c;
        ASSERT_TRUE(c.open(vieja));
        ASSERT_TRUE(c.execScript(QStringLiteral("UPDATE prueba SET nombre = 'de 2004';"
                                                "CREATE TABLE dorvo_pro (id INTEGER PRIMARY KEY, nom VARCHAR(30));"
                                                "INSERT INTO dorvo_pro VALUES (1, 'Ana');"
                                                "CREATE TABLE dorvo_rep (id INTEGER PRIMARY KEY, nom VARCHAR(30));"
                                                "INSERT INTO dorvo_rep VALUES (1, 'Luis');")));
    }
    // Builds a document holding one DORVO record from the old database, stamped with the given
    // version.
    auto documento = [&](const QString &version, const QString &archivo) {
        QFile vf(vieja);
        EXPECT_TRUE(vf.open(QIODevice::ReadOnly));
        QByteArray registro;
        EXPECT_TRUE(RegistroDocumento::escribir(version, QStringLiteral("DORVO"), vf.readAll(), registro));
        QFile doc(archivo);
        EXPECT_TRUE(doc.open(QIODevice::WriteOnly));
        // With no version, the first six bytes are dropped: the 'v' and the five-character version
        // field. The record then starts at the code.
        doc.write(version.isEmpty() ? registro.mid(6) : registro);
    };
    const QString archivo = dir.filePath(QStringLiteral("viejo.fprueba"));
    documento(QString(), archivo);
    ASSERT_TRUE(form(0)->Cargar(archivo));
    EXPECT_EQ(nombreEn(0), QStringLiteral("de 2004"));
    // The persons keep their rows; the columns they lacked hold what the upgrade gives them.
    const QueryResult r = form(0)->ConexionBD->select(
        QStringLiteral("SELECT nom, sexo, usuf FROM dorvo_pro UNION ALL SELECT nom, sexo, NULL FROM dorvo_rep"));
    ASSERT_EQ(r.rows.size(), 2);
    // The columns the upgrade added hold 0, and usuf, which dorvo_rep lacks, reads NULL from the
    // UNION.
    EXPECT_EQ(r.rows[0], (QVariantList{QStringLiteral("Ana"), 0, 0}));
    EXPECT_EQ(r.rows[1], (QVariantList{QStringLiteral("Luis"), 0, QVariant()}));

    // Without dorvo_rep the upgrade fails: the version message alone, the detail to the log.
    {
        Connection c;
        ASSERT_TRUE(c.open(vieja));
        ASSERT_TRUE(c.exec(QStringLiteral("DROP TABLE dorvo_rep")));
    }
    // Tagged 1.2 and missing dorvo_rep, the upgrade fails. The load is refused with only the
    // version message, and the working database keeps its previous name.
    documento(QStringLiteral("1.2"), archivo);
    EXPECT_FALSE(form(0)->Cargar(archivo));
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("Error en Formulario DORVO: \n\nNo se pudo actualizar la version para el formulario indicado..")});
    EXPECT_TRUE(form(0)->ConexionBD->isOpen());
    EXPECT_EQ(nombreEn(0), QStringLiteral("de 2004"));
}

namespace {

void pulsar(QWidget *w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Only a press is sent. Tab carries "\t" as its text, and every other key carries empty text.
    const QString texto = tecla == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent e(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(FormBase, GridsGetTheFrameworksHandlersAndEditingOptions)
{
    abrir({QStringLiteral("PRUEBA")});
    auto *grilla = hijo<DBGrid>(0, "dbgDetalle");
    // The form gives each grid its key-press and exit handlers, shows the editor at all times,
    // allows editing and cancels on exit.
    EXPECT_TRUE(grilla->OnKeyPress && grilla->OnExit);
    EXPECT_TRUE(grilla->options().testFlag(DBGrid::AlwaysShowEditor));
    EXPECT_TRUE(grilla->options().testFlag(DBGrid::Editing));
    EXPECT_TRUE(grilla->options().testFlag(DBGrid::CancelOnExit));
}

// Saving writes a grid's new row only when something was typed into it: a row appended
// and left blank is no row of the document.
TEST_F(FormBase, SaveKeepsOnlyNewRowsThatHoldTypedData)
{
    abrir({QStringLiteral("PRUEBA")});
    Dataset *det = hijo<Table>(0, "adtPRUEBA_det");
    const QString archivo = dir.filePath(QStringLiteral("filas.fprueba"));
    // Counts prueba_det rows in the working database and lists their num values. IFNULL turns an
    // empty table into "0|".
    const auto filas = [&] {
        return Consulta(form(0)->ArchivoMDB, QStringLiteral("SELECT COUNT(*) || '|' || IFNULL(group_concat(num), '') FROM prueba_det"));
    };
    // A row appended but left blank is not saved, and saving returns the dataset to browse.
    ASSERT_TRUE(det->Append());
    ASSERT_TRUE(form(0)->Guardar(archivo));
    EXPECT_EQ(filas(), QStringLiteral("0|"));
    EXPECT_EQ(det->State(), DatasetState::Browse);

    ASSERT_TRUE(det->Append());
    ASSERT_TRUE(det->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("7")));
    ASSERT_TRUE(form(0)->Guardar(archivo));
    EXPECT_EQ(filas(), QStringLiteral("1|7"));
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

TEST_F(FormBase, EnterTabAndArrowsWalkTheGridColumnsWhileEditing)
{
    abrir({QStringLiteral("PRUEBA")});
    auto *grilla = hijo<DBGrid>(0, "dbgDetalle");
    Dataset *det = grilla->DataSet();
    QWidget *vista = grilla->view();
    grilla->setSelectedIndex(2);
    // Not editing: Enter on the last column does nothing.
    pulsar(vista, Qt::Key_Return);
    EXPECT_EQ(det->RecordCount(), 0);
    EXPECT_EQ(det->State(), DatasetState::Browse);

    ASSERT_TRUE(det->Append());
    ASSERT_TRUE(det->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("1")));
    grilla->setSelectedIndex(0);
    // While editing, Enter and Tab move one column on, and Backtab moves one back. Retroceder does
    // not stay set after a move back.
    pulsar(vista, Qt::Key_Return);
    EXPECT_EQ(grilla->SelectedIndex(), 1);
    pulsar(vista, Qt::Key_Tab);
    EXPECT_EQ(grilla->SelectedIndex(), 2);
    pulsar(vista, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grilla->SelectedIndex(), 1);
    EXPECT_FALSE(form(0)->Retroceder);
    // Left on the coded column goes back; Right goes on.
    pulsar(vista, Qt::Key_Left);
    EXPECT_EQ(grilla->SelectedIndex(), 0);
    pulsar(vista, Qt::Key_Right);
    pulsar(vista, Qt::Key_Right);
    EXPECT_EQ(grilla->SelectedIndex(), 2);
    // From the first column, back is the last.
    grilla->setSelectedIndex(0);
    // Backtab from column 0 wraps around to the last column, 2.
    pulsar(vista, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grilla->SelectedIndex(), 2);
    // On the last column the row is posted and a new one appended.
    pulsar(vista, Qt::Key_Return);
    EXPECT_EQ(det->State(), DatasetState::Insert);
    EXPECT_EQ(det->RecordCount(), 1);
    EXPECT_EQ(grilla->SelectedIndex(), 0);

    // Without appending allowed the row is only posted.
    det->Cancel();
    ASSERT_TRUE(det->Edit());
    grilla->setAllowedOperations(DBGrid::AllowUpdate);
    grilla->setSelectedIndex(2);
    pulsar(vista, Qt::Key_Return);
    EXPECT_EQ(det->State(), DatasetState::Browse);
    EXPECT_EQ(det->RecordCount(), 1);
}

TEST_F(FormBase, LeavingAGridOfTag1PostsAndCallsTheFormsSpecialExit)
{
    abrir({QStringLiteral("PRUEBA")});
    auto *grilla = hijo<DBGrid>(0, "dbgDetalle");
    Dataset *det = grilla->DataSet();
    ASSERT_TRUE(det->Append());
    ASSERT_TRUE(det->FieldByName(QStringLiteral("num"))->setAsString(QStringLiteral("7")));
    // On a grid with tag 1, leaving it posts the pending row and calls the form's special exit.
    // The test form counts these calls in its salidasEspeciales property.
    form(0)->DbgEventoOnExit(grilla);
    EXPECT_EQ(det->State(), DatasetState::Browse);
    EXPECT_EQ(det->RecordCount(), 1);
    EXPECT_EQ(form(0)->property("salidasEspeciales").toInt(), 1);
    // With tag 0, the special exit is not called again, so the count stays at 1.
    grilla->setTag(0);
    form(0)->DbgEventoOnExit(grilla);
    EXPECT_EQ(form(0)->property("salidasEspeciales").toInt(), 1);
}

TEST_F(FormBase, GridReplicaShowsTheSiblingsTableReadOnly)
{
    abrir({QStringLiteral("KELU"), QStringLiteral("PRUEBA")});
    auto *grilla = hijo<DBGrid>(0, "dbgDetalle");
    // The grid now shows the sibling's detail table, and the form's own table of the same name
    // loses its data sources.
    form(0)->DataSetExterno(grilla, QStringLiteral("prueba"), QStringLiteral("det"));
    EXPECT_EQ(grilla->DataSet(), hijo<Table>(1, "adtPRUEBA_det"));
    EXPECT_EQ(hijo<Table>(0, "adtPRUEBA_det")->dataSources().size(), 0);
    EXPECT_TRUE(grilla->ReadOnly());
    EXPECT_EQ(grilla->Hint(), QStringLiteral("Esta tabla debe llenarse en el formulario PRUEBA.\n"
                                             "Los datos presentados aquí son sólo una réplica."));
    // The grid gets the same grey text and background as the field replicas, and is made
    // read-only.
    EXPECT_EQ(grilla->FontColor(), QColor(112, 112, 112));
    EXPECT_EQ(grilla->Color(), QColor(247, 247, 247));
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

// Regression: a replica grid described without columns showed nothing of the sibling's table.
TEST_F(FormBase, GridReplicaWithoutColumnsShowsTheSiblingsColumns)
{
    abrir({QStringLiteral("KELU"), QStringLiteral("PRUEBA")});
    // A grid built with no columns receives copies of the field, caption and pick list of each
    // column in the sibling's grid showing that table.
    DBGrid replica(form(0));
    form(0)->DataSetExterno(&replica, QStringLiteral("prueba"), QStringLiteral("det"));
    const DBGrid *original = hijo<DBGrid>(1, "dbgDetalle");
    ASSERT_EQ(replica.ColumnCount(), original->ColumnCount());
    for (int i = 0; i < replica.ColumnCount(); ++i) {
        EXPECT_EQ(replica.Columns(i)->FieldName(), original->Columns(i)->FieldName());
        EXPECT_EQ(replica.Columns(i)->TitleCaption(), original->Columns(i)->TitleCaption());
        EXPECT_EQ(replica.Columns(i)->PickList(), original->Columns(i)->PickList());
    }
    // A table no grid of the sibling shows: one column per field.
    DBGrid principal(form(0));
    // An empty suffix selects the sibling's main table, which no sibling grid shows, so the
    // replica gets one column per field.
    form(0)->DataSetExterno(&principal, QStringLiteral("prueba"), QString());
    ASSERT_NE(principal.DataSet(), nullptr);
    EXPECT_EQ(principal.ColumnCount(), principal.DataSet()->FieldCount());
    // Columns the form describes are kept.
    auto *descrita = hijo<DBGrid>(0, "dbgDetalle");
    const int columnas = descrita->ColumnCount();
    // A grid whose columns the form describes keeps them, so the count is unchanged.
    form(0)->DataSetExterno(descrita, QStringLiteral("prueba"), QStringLiteral("det"));
    EXPECT_EQ(descrita->ColumnCount(), columnas);
}

TEST_F(FormBase, EveryFormGetsAnExchangeWriterOnTheMainDatabase)
{
    abrir({QStringLiteral("PRUEBA")});
    ASSERT_NE(form(0)->XML, nullptr);
    // The exchange writer works on the register database connection, the same one ConexionBDPpal
    // holds.
    EXPECT_EQ(form(0)->XML->Conexion(), form(0)->ConexionBDPpal);
    // The test form asks for nothing in the exchange, so its request is empty.
    EXPECT_TRUE(form(0)->PrepararSolXML().isEmpty());
}
