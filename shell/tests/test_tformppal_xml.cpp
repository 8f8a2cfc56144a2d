// The exchange file of the open document: its bytes, its hashes checked with a separate MD5
// tool, its name, the formPredio row, the refusals and the failures that must leave no
// verification code behind, and the offer to print.
#include "nuevodocumento.h"
#include "impresion/impresorapredeterminada.h"
#include "impresion/timpresion.h"
#include "scripteddialogs.h"
#include "tcustommdichild.h"
#include "terminacion.h"
#include "testprogramdir.h"
#include "tformppal.h"
#include "xml/txml.h"

#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dbgrid.h"
#include "field.h"
#include "table.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A form of the document: its main row in table <code> and its owners in <code>_pro, both
// in its working database; the owners also shown in a grid. Its XML names the property
// and repeats over the owners.
class FormIntercambio : public TCustomMDIChild
{
public:
    // Builds two connections owned by the form, then the main table named after the lower-cased
    // code, a data source named dsrcPpal over it, the owners table and a grid fed by the owners.
    // Both tables are bound to m_bd, never to m_bdPpal. No database is opened here: abrir calls
    // Nuevo and then EstablecerBBDD afterwards.
    FormIntercambio(const QString &codigo, int tiso, const QString &codigoPpal, int tag)
        : m_bd(new Connection(this))
        , m_bdPpal(new Connection(this))
    {
        Codigo = codigo;
        CodigoPpal = codigoPpal;
        TisoCodigo = tiso;
        Tag = tag;
        // For code "KELU" this gives table "kelu" with object name "adsKELU"; the template created
        // by plantilla uses the same lower-cased name.
        Principal = tabla(codigo.toLower(), QStringLiteral("ads") + codigo);
        m_fuente = new DataSource(this);
        m_fuente->setObjectName(QStringLiteral("dsrcPpal"));
        // ValidarTodo later samples this source's OnDataChange, so the source must be the one
        // bound to the main table.
        m_fuente->setDataSet(Principal);
        // For "KELU" this gives table "kelu_pro" with object name "adsKELU_pro", matching the
        // owners table that plantilla fills with two rows.
        Propietarios = tabla(codigo.toLower() + QStringLiteral("_pro"), QStringLiteral("ads") + codigo + QStringLiteral("_pro"));
        auto *fuentePro = new DataSource(this);
        fuentePro->setDataSet(Propietarios);
        Grilla = new DBGrid(this);
        Grilla->setDataSource(fuentePro);
    }

    // Hands the shell the section text, both connections and the main dataset. For "KELU" the
    // sections read "Formulario KELU", a CRLF, a tab, then "Predio". abrir calls this before the
    // form is added to the MDI area and before EstablecerBBDD.
    void Nuevo() override
    {
        Secciones = QStringLiteral("Formulario ") + Codigo + QStringLiteral("\r\n\tPredio");
        ConexionBD = m_bd;
        ConexionBDPpal = m_bdPpal;
        DatasetPpal = Principal;
    }
    // Appends the code to the shared impresos list before building a one-section document, so a
    // test can read which forms were printed and in what order.
    void ComponerImpresion(TImpresion *imp) override
    {
        impresos.append(Codigo);
        imp->IniDocumento();
        imp->Seccion();
        imp->Texto(Codigo, taIzquierda);
        imp->FinDocumento();
    }
    // Records Ocupado at the moment the body is built; the tests expect it to be true then and
    // false afterwards. The output must match cuerpo(): a root named by the code, then TISO_CODIGO
    // and NOMBRE, then one PROPIETARIO node per owners row.
    QByteArray ConstruirXML() override
    {
        ocupadoAlPreparar = Ocupado;
        XML->Limpiar();
        // Closing before anything is open makes the XML builder fail;
        // AFormWhoseXmlCodeFailsGetsNoFile expects the shown message to start with "CerrarNodo sin
        // nodo abierto".
        if (fallaXML)
            XML->CerrarNodo();
        XML->AbrirNodo(Codigo);
        XML->Hijo(QStringLiteral("TISO_CODIGO"), TisoCodigo);
        XML->Hijo(QStringLiteral("NOMBRE"), Principal->FieldByName(QStringLiteral("nom_pre")));
        // AnOtherEntryThatWentMissingIsToldAndWrittenAsUnspecified expects an information message
        // for this tag, with the file then holding TIPO 99 and TIPO_OTRO "NO ESPECIFICADO".
        if (otroPerdido)
            XML->ImprimirTag(QStringLiteral("TIPO"), QStringLiteral("-4"), TColumnaXML({}, {}, -99));
        // Opening a node on a dataset repeats its children over every row of Propietarios. With
        // both template owners this yields two PROPIETARIO blocks.
        XML->AbrirNodo(QStringLiteral("PROPIETARIO"), Propietarios);
        XML->HijoCampo(QStringLiteral("RUT"), QStringLiteral("rut"));
        XML->HijoCampo(QStringLiteral("NOMBRE"), QStringLiteral("nombre"));
        XML->CerrarNodo();
        XML->CerrarNodo();
        return XML->Texto();
    }
    // A fixed request body with PREDIOS 2. TiposDeDocumento expects it in the file, and in the
    // seal, only after MARPO's body.
    QByteArray PrepararSolXML() override
    {
        XML->Limpiar();
        XML->AbrirNodo(QStringLiteral("SOLICITUD"));
        XML->Hijo(QStringLiteral("PREDIOS"), 2);
        XML->CerrarNodo();
        return XML->Texto();
    }
    // Stores whether the principal data source still has its change handler at validation time.
    // The first test expects false, meaning the shell detaches the handler around validation.
    // Validado mirrors the scripted result.
    bool ValidarTodo() override
    {
        manejadorAlValidar = bool(m_fuente->OnDataChange);
        Validado = validoTodo;
        return validoTodo;
    }
    // Counts calls; the first test expects exactly one call per form in each export.
    bool ValidarFormulario() override
    {
        ++validacionesFormulario;
        return validoFormulario;
    }

    Table *Principal;
    Table *Propietarios;
    // Grid over the owners. TheActiveFormFinishesItsGridRowsBeforeTheChecks relies on pending rows
    // in it being finished before the checks run.
    DBGrid *Grilla;
    // Flags flipped by the tests to script validation, XML failure and a lost "other" value; the
    // defaults give a form that exports cleanly.
    bool validoTodo = true;
    bool validoFormulario = true;
    bool fallaXML = false;
    bool otroPerdido = false;
    bool manejadorAlValidar = true;
    bool ocupadoAlPreparar = false;
    int validacionesFormulario = 0;
    // Shared by every instance and cleared in SetUp, so it collects print order across all forms
    // of one test.
    static inline QStringList impresos;

private:
    // Creates a table owned by the form and bound to m_bd. The initializer list has already
    // created m_bd before the constructor body calls this.
    Table *tabla(const QString &nombreTabla, const QString &nombre)
    {
        auto *t = new Table(this);
        t->setObjectName(nombre);
        t->setConnection(m_bd);
        t->setTableName(nombreTabla);
        return t;
    }

    Connection *m_bd;
    Connection *m_bdPpal;
    DataSource *m_fuente;
};

// MD5 by the system's own tool, not by the library the program uses.
QString md5sum(const QByteArray &bytes)
{
    // Feeds the bytes to the system md5sum on stdin ("-"), then keeps the first 32 characters of
    // its output, the hex digest, upper-cased. If the tool cannot run, the result is an empty
    // string, and every hash comparison then fails.
    QProcess p;
    p.start(QStringLiteral("md5sum"), {QStringLiteral("-")});
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished();
    return QString::fromLatin1(p.readAllStandardOutput().left(32)).toUpper();
}

QByteArray latin1(const QString &s)
{
    // The expected file bytes are Latin-1, so Ñ and É each become one byte, as in the bodies and
    // header the program writes.
    return s.toLatin1();
}

// The body a test form writes with its template's data.
QByteArray cuerpo(const QString &codigo, int tiso)
{
    // Text values come out upper-cased ("Fundo El Ñirre" becomes "FUNDO EL ÑIRRE") and child tags
    // are prefixed with their parent node's name. Indents are four spaces and lines end in CRLF.
    // cuerpo("KELU", 301) starts with "<KELU>", a CRLF, then "
    // <KELU.TISO_CODIGO>301</KELU.TISO_CODIGO>".
    return latin1(QStringLiteral("<%1>\r\n"
                                 "    <%1.TISO_CODIGO>%2</%1.TISO_CODIGO>\r\n"
                                 "    <%1.NOMBRE>FUNDO EL ÑIRRE</%1.NOMBRE>\r\n"
                                 "    <PROPIETARIO>\r\n"
                                 "        <PROPIETARIO.RUT>11111111</PROPIETARIO.RUT>\r\n"
                                 "        <PROPIETARIO.NOMBRE>PÉREZ SOTO, JUAN</PROPIETARIO.NOMBRE>\r\n"
                                 "    </PROPIETARIO>\r\n"
                                 "    <PROPIETARIO>\r\n"
                                 "        <PROPIETARIO.RUT>22222222</PROPIETARIO.RUT>\r\n"
                                 "        <PROPIETARIO.NOMBRE>MUÑOZ, ANA</PROPIETARIO.NOMBRE>\r\n"
                                 "    </PROPIETARIO>\r\n"
                                 "</%1>\r\n")
                      .arg(codigo)
                      .arg(tiso));
}

const QString kIncompleto = QStringLiteral(
    "No se puede generar un archivo de intercambio con un formulario incompleto, verifique si ha guardado el archivo.");
const QString kSinPropietario = QStringLiteral("No se puede generar un archivo de intercambio con un formulario sin propietario");
const QString kOferta = QStringLiteral(
    "Es conveniente generar una impresión de los formularios para presentarla junto al documento XML que acaba de "
    "guardar.\n\n¿Desea imprimir los formularios?");
// Consultant 7 as the integrity line expects it. The "|" in the address and the CRLF in the city
// become spaces, the NULL university becomes an empty field, and RUT and check digit are joined as
// "12345678-K". That makes ten "|" in all, the first one leading.
const QString kLineaConsultor7 =
    QStringLiteral("|12345678-K|Rojas,Soto,Ana María|1|2||1995|Av. Uno 123 depto 4|Valdivia Centro|+56 9 1234 5678|ana@correo.cl");

// tag defaults to 0. TiposDeDocumento sets 31, 32 or 33 on LUMO, which changes the codes and the
// file-name part the shell uses.
struct DefinicionFormulario
{
    const char *codigo;
    int tiso;
    int tag = 0;
};

class IntercambioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears termination state left by an earlier test, both before TformPpal is built here
        // and again after it is destroyed in TearDown.
        ReiniciarTerminacion();
        m_home = qgetenv("HOME");
        // HOME is pointed at the temporary directory, so the exchange folder under Documents is
        // created inside it. The old value is kept and put back in TearDown.
        qputenv("HOME", QFile::encodeName(home.path()));
        FormIntercambio::impresos.clear();
        program.createAll();
        // Consultant 7's address holds a "|" and its city a CRLF, to check that neither splits or
        // ends the integrity line; consultant 8 has a university and different codes. formPredio
        // starts empty, and the shell adds the document's row.
        execSql(program.database(),
                "DROP TABLE consultor;"
                "CREATE TABLE consultor (cons_id INTEGER PRIMARY KEY, cons_rut INTEGER, cons_dv VARCHAR(1),"
                " cons_paterno VARCHAR(50), cons_materno VARCHAR(50), cons_nombre VARCHAR(50), cons_profesion VARCHAR(1),"
                " cons_sexo INTEGER, cons_universidad VARCHAR(80), cons_ano SMALLINT, cons_domicilio VARCHAR(100),"
                " cons_ciudad VARCHAR(50), cons_telefono VARCHAR(30), cons_correo VARCHAR(80));"
                "INSERT INTO consultor VALUES (7, 12345678, 'K', 'Rojas', 'Soto', 'Ana María', '1', 2, NULL, 1995,"
                " 'Av. Uno 123|depto 4', 'Valdivia' || char(13, 10) || 'Centro', '+56 9 1234 5678', 'ana@correo.cl');"
                "INSERT INTO consultor VALUES (8, 9876543, '3', 'Vera', 'Lagos', 'Luis', '4', 1, 'U. Austral', 2001,"
                " 'Calle 2', 'Osorno', '64 22', 'luis@correo.cl');"
                "CREATE TABLE formPredio (foco_id INTEGER PRIMARY KEY AUTOINCREMENT, pred_codigo INTEGER, form_id INTEGER,"
                " foco_estado INTEGER DEFAULT 0, foco_fecha DATETIME, foco_nroResol VARCHAR(30), foco_archivo VARCHAR(200),"
                " foco_XML VARCHAR(200), foco_hashXml VARCHAR(50), foco_consultorId INTEGER);");
        ppal = std::make_unique<TformPpal>(program.path());
        // An ASSERT in SetUp stops the test before any export runs if the main window ended during
        // construction.
        ASSERT_FALSE(ppal->terminado());
        ppal->ConsultorDocumento = 7;
        ppal->Combinacion = 1;
        documento = home.filePath(QStringLiteral("predio.fpmp"));
        // The save-as dialog for the document always answers `documento`; guardarComoCancelado
        // replaces it to return an empty name.
        ppal->dlgGuardar = [this](const QString &, const QString &) { return documento; };
        // Records the proposed name and filter, then runs the optional hook. It returns `elegido`
        // unless that is null, so an empty but non-null `elegido` (as in dialogoCancelado) answers
        // with an empty name rather than the proposal.
        ppal->dlgGuardarXML = [this](const QString &inicial, const QString &filtro) {
            propuesto = inicial;
            filtroPropuesto = filtro;
            if (antesDeElegir)
                antesDeElegir();
            return elegido.isNull() ? inicial : elegido;
        };
    }

    void TearDown() override
    {
        // The printer's output file is cleared so a PDF target set by responderDialogo does not
        // carry into the next test.
        ImpresoraPredeterminada()->setOutputFileName(QString());
        // Pending changes are discarded before the main window is destroyed, and HOME is restored
        // only after that.
        OlvidarCambios(*ppal);
        ppal.reset();
        qputenv("HOME", m_home);
        ReiniciarTerminacion();
    }

    // The working-database template of `codigo`: the main row and two owners; `extra` is
    // run on it afterwards.
    void plantilla(const QString &codigo, const QString &extra = QString())
    {
        // Each template holds one main row with every field the completeness checks look at (name,
        // commune, surface, affected surface 30) and two owners. `extra` runs after those inserts,
        // so it can blank a field or delete the owners. An empty `extra` adds nothing.
        const QString tabla = codigo.toLower();
        const QString sql =
            QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nom_pre VARCHAR(60), com VARCHAR(6), sup DOUBLE,"
                           " sup_afe DOUBLE);"
                           "INSERT INTO %1 VALUES (1, 'Fundo El Ñirre', '14101', 120.5, 30);"
                           "CREATE TABLE %1_pro (id INTEGER PRIMARY KEY, rut INTEGER, nombre VARCHAR(60));"
                           "INSERT INTO %1_pro VALUES (1, 11111111, 'Pérez Soto, Juan'), (2, 22222222, 'Muñoz, Ana');")
                .arg(tabla)
            + extra;
        // One SQLite file per form under the program's bbdd folder, named by the code as given,
        // such as bbdd/KELU.db.
        execSql(program.path() + QStringLiteral("/bbdd/") + codigo + QStringLiteral(".db"), sql.toUtf8().constData());
    }

    // A document of the given forms, the first being the principal, created as the shell
    // creates one; `extra` is run on the template of the form of the same index.
    QList<FormIntercambio *> abrir(const QList<DefinicionFormulario> &definiciones, const QStringList &extra = {})
    {
        QList<FormIntercambio *> forms;
        // The first definition is the principal, and its code is given to the main window and to
        // every form.
        const QString codigoPpal = QString::fromLatin1(definiciones.first().codigo);
        ppal->CodigoPpal = codigoPpal;
        for (int i = 0; i < definiciones.size(); ++i) {
            const DefinicionFormulario &d = definiciones.at(i);
            // extra.value(i) yields an empty string when the list is shorter than the definitions,
            // so a short list leaves the later templates untouched.
            plantilla(QString::fromLatin1(d.codigo), extra.value(i));
            auto *f = new FormIntercambio(QString::fromLatin1(d.codigo), d.tiso, codigoPpal, d.tag);
            f->DirAplicacion = ppal->DirAplicacion;
            f->ConsultorId = ppal->ConsultorDocumento;
            f->DialogoImpresion = ppal->dlgImprimir;
            // The slash in this property name must not survive into the proposed exchange-file
            // name.
            f->PredNombre = QStringLiteral("Fundo El Ñirre/Sur");
            f->Nuevo();
            ppal->mdiArea->addSubWindow(f)->show();
            forms.append(f);
        }
        // Each form lists every other form as a sibling, so a three-form document gives each form
        // two siblings. This must happen before EstablecerBBDD.
        for (FormIntercambio *f : forms) {
            for (FormIntercambio *otro : forms)
                if (otro != f)
                    f->Hermanos.append(otro);
        }
        for (FormIntercambio *f : forms)
            EXPECT_TRUE(f->EstablecerBBDD());
        // The principal is made active. Tests that want another active form change it afterwards.
        ppal->mdiArea->setActiveSubWindow(ppal->mdiArea->subWindowList().first());
        return forms;
    }

    QList<FormIntercambio *> documentoKelu(const QStringList &extra = {})
    {
        return abrir({{"KELU", 301}, {"DORVO", 202}}, extra);
    }

    QByteArray leer(const QString &archivo)
    {
        QFile f(archivo);
        // On a failed open the failure is recorded and an empty array is returned, so later
        // comparisons also fail rather than crash.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
        return f.readAll();
    }

    QString carpetaIntercambio() const
    {
        return home.path() + QStringLiteral("/Documents/Formularios/Archivos Intercambio Okran/");
    }

    QStringList archivosIntercambio() const
    {
        return QDir(carpetaIntercambio()).entryList(QDir::Files);
    }

    // foco_estado, foco_XML, foco_hashXml, foco_consultorId of every formPredio row.
    QList<QStringList> filasFormPredio()
    {
        Connection bd;
        // A separate read-only connection reads what the shell has written to the program
        // database. NULL columns turn into empty strings, so an untouched row reads "0" followed
        // by three empty strings.
        EXPECT_TRUE(bd.open(program.database(), Connection::ReadOnly));
        QList<QStringList> filas;
        for (const QVariantList &r :
             bd.select(QStringLiteral("SELECT foco_estado, foco_XML, foco_hashXml, foco_consultorId FROM formPredio")).rows) {
            QStringList fila;
            for (const QVariant &v : r)
                fila.append(v.toString());
            filas.append(fila);
        }
        return filas;
    }

    // Accepts or rejects the next modal dialog; an accepted print dialog prints to `archivo`.
    static void responderDialogo(bool aceptar, const QString &archivo = QString())
    {
        // A zero-delay timer fires once the dialog's own event loop runs. It accepts or rejects
        // whichever modal dialog is active, then sets the printer's output file in the same
        // callback, before the dialog's exec returns.
        QTimer::singleShot(0, [aceptar, archivo] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                aceptar ? d->accept() : d->reject();
            if (!archivo.isEmpty())
                ImpresoraPredeterminada()->setOutputFileName(archivo);
        });
    }

    QTemporaryDir home;
    ScopedSettings settings;
    TestProgramDir program;
    ScriptedDialogs dialogos;
    // The main window under test, built in SetUp and destroyed in TearDown before HOME is
    // restored.
    std::unique_ptr<TformPpal> ppal;
    QString documento;
    QString propuesto;
    QString filtroPropuesto;
    QString elegido;
    // Optional hook run inside the exchange-file dialog, after the document has been saved and
    // before the index row is updated.
    std::function<void()> antesDeElegir;

private:
    QByteArray m_home;
};

// The proposed name kept the property name's path separators, which put the file elsewhere.
TEST_F(IntercambioTest, TwoFormDocumentGivesHeaderIntegrityLineAndBodiesSealedWithTheirHashes)
{
    const QList<FormIntercambio *> forms = documentoKelu();
    ppal->archGuardarXMLExecute();

    // The proposed name is the property name lower-cased with the slash dropped, then "_", the
    // principal code lower-cased, then "_" and a three-digit sequence: "Fundo El Ñirre/Sur" and
    // KELU give "fundo el ñirresur_kelu_001.xml".
    const QString archivo = carpetaIntercambio() + QStringLiteral("fundo el ñirresur_kelu_001.xml");
    EXPECT_EQ(propuesto, archivo);
    EXPECT_EQ(filtroPropuesto, QStringLiteral("Archivo XML (*.xml);;Todos los Archivos (*)"));
    ASSERT_EQ(archivosIntercambio(), QStringList{QStringLiteral("fundo el ñirresur_kelu_001.xml")});
    const QByteArray texto = leer(archivo);

    const QByteArray kelu = cuerpo(QStringLiteral("KELU"), 301);
    const QByteArray dorvo = cuerpo(QStringLiteral("DORVO"), 202);
    // The seal is the MD5 of the concatenated upper-case hex MD5s of each body, in window order:
    // KELU then DORVO, 64 characters hashed to 32.
    const QString h = md5sum((md5sum(kelu) + md5sum(dorvo)).toLatin1());
    // The header is five CRLF lines. The fourth is "#@1|", the seal, "|", the type codes in form
    // order (301,202), then the consultant fields.
    const QByteArray cabecera = latin1(QStringLiteral("# NO MODIFICAR ESTE ARCHIVO DIRECTAMENTE. SOLAMENTE SE PUEDE CREAR\r\n"
                                                      "# UN ARCHIVO VÁLIDO DESDE LA BRENVIK.\r\n"
                                                      "#\r\n"
                                                      "#@1|%1|301,202%2\r\n"
                                                      "#\r\n")
                                           .arg(h, kLineaConsultor7));
    EXPECT_EQ(texto.left(cabecera.size()), cabecera);
    // The file holds the header followed directly by the bodies, with nothing between or after
    // them.
    EXPECT_EQ(texto, cabecera + kelu + dorvo);

    // A single row for the document: state 1, the exchange-file path, the seal, and consultant 7.
    EXPECT_EQ(filasFormPredio(), (QList<QStringList>{{QStringLiteral("1"), archivo, h, QStringLiteral("7")}}));
    // Every form carries the same seal, is left unmodified and not busy, was busy while its XML
    // was built, and was validated once with the change handler detached.
    for (FormIntercambio *f : forms) {
        EXPECT_EQ(f->HashXML, h);
        EXPECT_FALSE(f->Modificado);
        EXPECT_FALSE(f->Ocupado);
        EXPECT_FALSE(f->manejadorAlValidar) << "validated with the change handler attached";
        EXPECT_EQ(f->validacionesFormulario, 1);
        EXPECT_TRUE(f->ocupadoAlPreparar);
    }
    EXPECT_TRUE(QFileInfo::exists(documento));
    EXPECT_TRUE(ppal->isEnabled());
    EXPECT_EQ(dialogos.textos(), QStringList{kOferta});
    EXPECT_TRUE(FormIntercambio::impresos.isEmpty());

    // Unchanged data exported again: the same seal, under the next free name.
    ppal->archGuardarXMLExecute();
    const QString segundo = carpetaIntercambio() + QStringLiteral("fundo el ñirresur_kelu_002.xml");
    EXPECT_EQ(propuesto, segundo);
    EXPECT_EQ(leer(segundo), texto);
    EXPECT_EQ(filasFormPredio(), (QList<QStringList>{{QStringLiteral("1"), segundo, h, QStringLiteral("7")}}));
}

// A failed write left the forms sealed with a hash that no file carried.
TEST_F(IntercambioTest, AFailedWriteIsToldAndLeavesNoVerificationCode)
{
    const QList<FormIntercambio *> forms = documentoKelu();
    // The chosen path lies in folders that do not exist, so the write must fail.
    elegido = home.filePath(QStringLiteral("no/existe/intercambio.xml"));
    ppal->archGuardarXMLExecute();

    ASSERT_EQ(dialogos.textos().size(), 1);
    // The message quotes the chosen path, then adds the reason after ": ".
    EXPECT_TRUE(dialogos.textos().first().startsWith(QStringLiteral("No se pudo escribir el archivo de intercambio \"")
                                                     + elegido + QStringLiteral("\": ")))
        << dialogos.textos().first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(elegido));
    // The document was saved before the write was tried, so its row exists, but it stays at state
    // 0 with no file, seal or consultant.
    EXPECT_EQ(filasFormPredio(), (QList<QStringList>{{QStringLiteral("0"), QString(), QString(), QString()}}));
    for (FormIntercambio *f : forms) {
        EXPECT_TRUE(f->HashXML.isEmpty());
        EXPECT_FALSE(f->Modificado);
        EXPECT_FALSE(f->Ocupado);
    }
    EXPECT_TRUE(ppal->isEnabled());
}

TEST_F(IntercambioTest, DocumentFileGoneBeforeTheIndexUpdateLeavesItsRowAlone)
{
    const QList<FormIntercambio *> forms = documentoKelu();
    // The document file is removed after it was saved and before the index update.
    antesDeElegir = [this] { QFile::remove(documento); };
    ppal->archGuardarXMLExecute();

    // The exchange file is still written and the forms still carry a 32-character seal; only the
    // row stays at state 0 with empty fields.
    EXPECT_EQ(archivosIntercambio().size(), 1);
    EXPECT_EQ(filasFormPredio(), (QList<QStringList>{{QStringLiteral("0"), QString(), QString(), QString()}}));
    EXPECT_EQ(forms[0]->HashXML.size(), 32);
    EXPECT_EQ(dialogos.textos(), QStringList{kOferta});
}

// File names with an apostrophe broke the statement that records the exchange file.
TEST_F(IntercambioTest, NamesWithApostrophesAreRecordedAsTheyAre)
{
    // Apostrophes in both the document name and the exchange name must reach formPredio unchanged.
    documento = home.filePath(QStringLiteral("d'oro.fpmp"));
    documentoKelu();
    // The folder is created because the chosen path points into it.
    QDir().mkpath(carpetaIntercambio());
    elegido = carpetaIntercambio() + QStringLiteral("o'higgins.xml");
    ppal->archGuardarXMLExecute();

    const QList<QStringList> filas = filasFormPredio();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].mid(0, 2), (QStringList{QStringLiteral("1"), elegido}));
    EXPECT_EQ(dialogos.textos(), QStringList{kOferta});
}

// Guards against an exchange file named without its extension ("xml"), which the index
// then pointed to and no exchange-file filter listed.
TEST_F(IntercambioTest, ANameTypedWithoutTheExtensionGetsIt)
{
    documentoKelu();
    QDir().mkpath(carpetaIntercambio());
    // Case by case: a name with no extension gets ".xml". "Plan Sr. Pérez" contains a dot but no
    // ".xml" ending and still gets one. "entrega.XML" already ends in the extension, in upper
    // case, and is kept as typed.
    for (const auto &[tecleado, escrito] : {std::pair{"Plan Ñires José María", "Plan Ñires José María.xml"},
                                            std::pair{"Plan Sr. Pérez", "Plan Sr. Pérez.xml"},
                                            std::pair{"entrega.XML", "entrega.XML"}}) {
        elegido = carpetaIntercambio() + QString::fromUtf8(tecleado);
        ppal->archGuardarXMLExecute();
        const QString archivo = carpetaIntercambio() + QString::fromUtf8(escrito);
        EXPECT_TRUE(QFileInfo::exists(archivo)) << escrito;
        // The one row follows each export, so it always holds the latest file's path.
        EXPECT_EQ(filasFormPredio().value(0).value(1), archivo);
    }
    EXPECT_EQ(archivosIntercambio().size(), 3);
}

TEST_F(IntercambioTest, AFormWhoseXmlCodeFailsGetsNoFile)
{
    const QList<FormIntercambio *> forms = documentoKelu();
    // DORVO, the second form, fails its XML while KELU succeeds; no file may be written even
    // though one body was built.
    forms[1]->fallaXML = true;
    ppal->archGuardarXMLExecute();

    ASSERT_EQ(dialogos.textos().size(), 1);
    EXPECT_TRUE(dialogos.textos().first().startsWith(QStringLiteral("CerrarNodo sin nodo abierto")))
        << dialogos.textos().first().toStdString();
    EXPECT_TRUE(archivosIntercambio().isEmpty());
    // The document is saved before any XML is built, so it exists even though the export failed.
    EXPECT_TRUE(QFileInfo::exists(documento));
    for (FormIntercambio *f : forms) {
        EXPECT_TRUE(f->HashXML.isEmpty());
        EXPECT_FALSE(f->Ocupado);
    }
    EXPECT_TRUE(ppal->isEnabled());
}

TEST_F(IntercambioTest, AnOtherEntryThatWentMissingIsToldAndWrittenAsUnspecified)
{
    const QList<FormIntercambio *> forms = documentoKelu();
    // The lost value is set on KELU, the principal.
    forms[0]->otroPerdido = true;
    ppal->archGuardarXMLExecute();

    // The information message comes first, then the print offer, so the export still completes.
    EXPECT_EQ(dialogos.textos(),
              (QStringList{QStringLiteral("Para el registro TIPO Se había especificado un 'OTRO', pero ahora no se encuentra dicho valor"),
                           kOferta}));
    EXPECT_EQ(dialogos.boxes.first().tipo, mtInformation);
    EXPECT_TRUE(leer(carpetaIntercambio() + archivosIntercambio().value(0))
                    .contains("    <KELU.TIPO>99</KELU.TIPO>\r\n    <KELU.TIPO_OTRO>NO ESPECIFICADO</KELU.TIPO_OTRO>\r\n"));
}

TEST_F(IntercambioTest, PrintOfferPrintsTheActiveFormThenItsSiblings)
{
    documentoKelu();
    // DORVO is made active, so it should print before its sibling KELU.
    ppal->mdiArea->setActiveSubWindow(ppal->mdiArea->subWindowList().at(1));
    QTemporaryDir salida;

    // Yes, then the print dialog cancelled: nothing printed.
    dialogos.responder({ID::YES});
    responderDialogo(false);
    ppal->archGuardarXMLExecute();
    EXPECT_EQ(dialogos.textos(), QStringList{kOferta});
    // The offer asks with Yes and No buttons.
    EXPECT_EQ(dialogos.boxes.first().botones, MB::YESNO);
    EXPECT_TRUE(FormIntercambio::impresos.isEmpty());

    dialogos.responder({ID::YES});
    // This time the print dialog is accepted and output goes to a PDF file. The order expected,
    // DORVO then KELU, is the active form first and then its siblings.
    responderDialogo(true, salida.filePath(QStringLiteral("formularios.pdf")));
    ppal->archGuardarXMLExecute();
    EXPECT_EQ(FormIntercambio::impresos, (QStringList{QStringLiteral("DORVO"), QStringLiteral("KELU")}));
    EXPECT_TRUE(QFileInfo(salida.filePath(QStringLiteral("formularios.pdf"))).size() > 0);
}

TEST_F(IntercambioTest, TheActiveFormFinishesItsGridRowsBeforeTheChecks)
{
    // DORVO's owners are deleted, so only rows added in its grid can count as owners.
    const QList<FormIntercambio *> forms = documentoKelu({QString(), QStringLiteral("DELETE FROM dorvo_pro;")});
    ppal->mdiArea->setActiveSubWindow(ppal->mdiArea->subWindowList().at(1));
    Table *propietarios = forms[1]->Propietarios;

    // A row appended and never typed into is dropped, so the form still has no owner.
    ASSERT_TRUE(propietarios->Append());
    ppal->archGuardarXMLExecute();
    EXPECT_EQ(dialogos.textos(), QStringList{kSinPropietario});
    EXPECT_EQ(propietarios->State(), DatasetState::Browse);

    // An owner typed into the grid and not yet posted is posted and counts.
    dialogos.boxes.clear();
    // A typed but unposted owner is posted before the checks, so the export succeeds, and its name
    // appears upper-cased in the file.
    ASSERT_TRUE(propietarios->Append());
    propietarios->FieldByName(QStringLiteral("rut"))->setValue(33333333);
    propietarios->FieldByName(QStringLiteral("nombre"))->setAsString(QStringLiteral("Lagos, Eva"));
    ppal->archGuardarXMLExecute();
    EXPECT_EQ(dialogos.textos(), QStringList{kOferta});
    EXPECT_TRUE(leer(carpetaIntercambio() + archivosIntercambio().value(0)).contains("<PROPIETARIO.NOMBRE>LAGOS, EVA</PROPIETARIO.NOMBRE>"));
}

struct CasoConsultor
{
    int consultor;
    const char *linea;
};

// Lets gtest print the case by its consultant number.
void PrintTo(const CasoConsultor &c, std::ostream *os)
{
    *os << "consultor " << c.consultor;
}

class LineaConsultor : public IntercambioTest, public ::testing::WithParamInterface<CasoConsultor>
{
};

// A "|" or a line break in a consultant's field added fields to the integrity line or ended it.
TEST_P(LineaConsultor, FollowsTheTypeCodes)
{
    ppal->ConsultorDocumento = GetParam().consultor;
    documentoKelu();
    ppal->archGuardarXMLExecute();
    const QList<QByteArray> lineas = leer(carpetaIntercambio() + QStringLiteral("fundo el ñirresur_kelu_001.xml")).split('\n');
    ASSERT_GT(lineas.size(), 4);
    const QByteArray integridad = lineas.at(3);
    // Offset 37 skips "#@1|" (4 bytes) and the 32-character seal plus its "|" (33), leaving the
    // codes, the consultant fields and the CR.
    EXPECT_EQ(integridad.mid(4 + 33), latin1(QStringLiteral("301,202") + QString::fromUtf8(GetParam().linea) + QStringLiteral("\r")));
    // The consultant id is recorded even when the register has no such consultant.
    EXPECT_EQ(filasFormPredio().value(0).value(3), QString::number(GetParam().consultor));
}

// Consultant 8 is in the register yet gives ten "|" with every field empty; consultant 99 is
// absent and gives a single "|".
INSTANTIATE_TEST_SUITE_P(Profesiones, LineaConsultor,
                         ::testing::Values(CasoConsultor{7, "|12345678-K|Rojas,Soto,Ana María|1|2||1995|"
                                                                "Av. Uno 123 depto 4|Valdivia Centro|+56 9 1234 5678|ana@correo.cl"},
                                           CasoConsultor{8, "||||||||||"},
                                           // A consultant no longer in the register: no data.
                                           CasoConsultor{99, "|"}));

// `codigos` is the code list expected in the integrity line and `archivo` the name expected to be
// proposed.
struct CasoDocumento
{
    const char *nombre;
    QList<DefinicionFormulario> formularios;
    const char *codigos;
    const char *archivo;
};

void PrintTo(const CasoDocumento &c, std::ostream *os)
{
    *os << c.nombre;
}

class TiposDeDocumento : public IntercambioTest, public ::testing::WithParamInterface<CasoDocumento>
{
};

TEST_P(TiposDeDocumento, CodesNameAndBodies)
{
    const CasoDocumento &c = GetParam();
    const QList<FormIntercambio *> forms = abrir(c.formularios);
    ppal->archGuardarXMLExecute();
    const QString archivo = carpetaIntercambio() + QString::fromUtf8(c.archivo);
    EXPECT_EQ(propuesto, archivo);
    const QByteArray texto = leer(archivo);
    const QList<QByteArray> lineas = texto.split('\n');
    ASSERT_GT(lineas.size(), 4);
    // The codes come first and the consultant fields follow, the same for every document type
    // here.
    EXPECT_EQ(lineas.at(3).mid(4 + 33), QByteArray(c.codigos) + latin1(kLineaConsultor7) + "\r");

    // Every body, each sealed by its own hash.
    QByteArray cuerpos;
    QString hashes;
    for (FormIntercambio *f : forms) {
        const QByteArray b = cuerpo(f->Codigo, f->TisoCodigo);
        cuerpos += b;
        hashes += md5sum(b);
        if (f->Codigo == QLatin1String("MARPO")) {
            const QByteArray solicitud = "<SOLICITUD>\r\n    <SOLICITUD.PREDIOS>2</SOLICITUD.PREDIOS>\r\n</SOLICITUD>\r\n";
            cuerpos += solicitud;
            hashes += md5sum(solicitud);
        }
    }
    // The last header line "#" and its CRLF come right before the first body.
    EXPECT_TRUE(texto.endsWith("\r\n#\r\n" + cuerpos));
    // The seal sits at offset 4, 32 characters long.
    EXPECT_EQ(lineas.at(3).mid(4, 32), md5sum(hashes.toLatin1()).toLatin1());
}

// With DORVO alone as principal, the name's middle part is empty ("__001"). LUMO keeps TISO_CODIGO
// 999 in its body while its tag picks the code and name part. MARPO's line lists 410, 98, then
// 202.
INSTANTIATE_TEST_SUITE_P(
    Documentos, TiposDeDocumento,
    ::testing::Values(CasoDocumento{"SolicitudPrincipal", {{"DORVO", 202}}, "202", "fundo el ñirresur__001.xml"},
                      CasoDocumento{"GenericoBosqueQuemado", {{"LUMO", 999, 31}, {"DORVO", 202}}, "62,202", "fundo el ñirresur_bqmd_001.xml"},
                      CasoDocumento{"GenericoSirex", {{"LUMO", 999, 32}, {"DORVO", 202}}, "61,202", "fundo el ñirresur_srex_001.xml"},
                      CasoDocumento{"GenericoPlagas", {{"LUMO", 999, 33}, {"DORVO", 202}}, "60,202", "fundo el ñirresur_plga_001.xml"},
                      CasoDocumento{"VariosPredios", {{"MARPO", 410}, {"DORVO", 202}}, "410,98,202", "fundo el ñirresur_marpo_001.xml"}),
    [](const ::testing::TestParamInfo<CasoDocumento> &i) { return std::string(i.param.nombre); });

// The order of the values indexes the `mensajes` array in the Rechazos test and must match it.
enum class Mensaje { Ninguno, Incompleto, SinPropietario };

struct CasoRechazo
{
    const char *nombre;
    QStringList plantillas; // run on the templates of KELU, DORVO and VORDA
    std::function<void(QList<FormIntercambio *> &, TformPpal &, QString &elegido)> preparar;
    Mensaje mensaje;
    // Whether the document file exists after the attempt; it also decides whether a formPredio row
    // is expected.
    bool documentoGuardado;
};

void PrintTo(const CasoRechazo &c, std::ostream *os)
{
    *os << c.nombre;
}

class Rechazos : public IntercambioTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(Rechazos, LeaveNoExchangeFileAndNoVerificationCode)
{
    const CasoRechazo &c = GetParam();
    // VORDA stands for a form that is neither the principal nor a request form.
    QList<FormIntercambio *> forms = abrir({{"KELU", 301}, {"DORVO", 202}, {"VORDA", 303}}, c.plantillas);
    if (c.preparar)
        c.preparar(forms, *ppal, elegido);
    ppal->archGuardarXMLExecute();

    // Indexed by Mensaje, so Ninguno expects no message at all.
    const QStringList mensajes[] = {{}, {kIncompleto}, {kSinPropietario}};
    EXPECT_EQ(dialogos.textos(), mensajes[int(c.mensaje)]);
    EXPECT_TRUE(archivosIntercambio().isEmpty());
    EXPECT_EQ(QFileInfo::exists(documento), c.documentoGuardado);
    const QList<QStringList> filas = filasFormPredio();
    // A saved document has a row left at state 0 with empty fields; an unsaved one has no row.
    if (c.documentoGuardado)
        EXPECT_EQ(filas, (QList<QStringList>{{QStringLiteral("0"), QString(), QString(), QString()}}));
    else
        EXPECT_TRUE(filas.isEmpty());
    for (FormIntercambio *f : forms) {
        EXPECT_TRUE(f->HashXML.isEmpty());
        EXPECT_FALSE(f->Ocupado);
    }
    EXPECT_TRUE(ppal->isEnabled());
}

void principalNoValida(QList<FormIntercambio *> &f, TformPpal &, QString &)
{
    f[0]->validoTodo = false;
}

void solicitudNoValida(QList<FormIntercambio *> &f, TformPpal &, QString &)
{
    f[1]->validoFormulario = false;
}

void opcionalNoValido(QList<FormIntercambio *> &f, TformPpal &, QString &)
{
    f[2]->validoTodo = false;
}

void guardarComoCancelado(QList<FormIntercambio *> &, TformPpal &ppal, QString &)
{
    // The document's save-as dialog answers with no name, so the document is never saved.
    ppal.dlgGuardar = [](const QString &, const QString &) { return QString(); };
}

void dialogoCancelado(QList<FormIntercambio *> &, TformPpal &, QString &elegido)
{
    // Empty but not null, so the dialog hook returns it instead of the proposal.
    elegido = QLatin1String("");
}

// Cases with documentoGuardado false, other than GuardarComoCancelado, expect the completeness,
// validation and owner checks to run before the document is saved. DialogoCancelado cancels only
// at the exchange-file dialog, after saving.
INSTANTIATE_TEST_SUITE_P(
    Casos, Rechazos,
    ::testing::Values(
        CasoRechazo{"SolicitudSinNombrePredio", {"", "UPDATE dorvo SET nom_pre='';"}, nullptr, Mensaje::Incompleto, false},
        CasoRechazo{"SolicitudSinComuna", {"", "UPDATE dorvo SET com=NULL;"}, nullptr, Mensaje::Incompleto, false},
        CasoRechazo{"SolicitudSinSuperficie", {"", "UPDATE dorvo SET sup=NULL;"}, nullptr, Mensaje::Incompleto, false},
        CasoRechazo{"PrincipalSinSuperficieAfectada", {"UPDATE kelu SET sup_afe=0;"}, nullptr, Mensaje::Incompleto, false},
        CasoRechazo{"PrincipalNoValida", {}, principalNoValida, Mensaje::Incompleto, false},
        CasoRechazo{"SolicitudNoValida", {}, solicitudNoValida, Mensaje::Incompleto, false},
        CasoRechazo{"SolicitudSinPropietarios", {"", "DELETE FROM dorvo_pro;"}, nullptr, Mensaje::SinPropietario, false},
        CasoRechazo{"OpcionalSinPropietarios", {"", "", "DELETE FROM vorda_pro;"}, nullptr, Mensaje::SinPropietario, false},
        // A form without a part of its own that fails its validation tells its own messages;
        // the document is saved all the same.
        CasoRechazo{"OpcionalNoValido", {}, opcionalNoValido, Mensaje::Ninguno, true},
        CasoRechazo{"GuardarComoCancelado", {}, guardarComoCancelado, Mensaje::Ninguno, false},
        CasoRechazo{"DialogoCancelado", {}, dialogoCancelado, Mensaje::Ninguno, true}),
    [](const ::testing::TestParamInfo<CasoRechazo> &i) { return std::string(i.param.nombre); });

} // namespace
