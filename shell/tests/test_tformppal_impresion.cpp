// The main window's print commands on the active form: the validation warning, the print
// dialog, printer errors, the busy flags, the state a preview leaves behind, and the stop
// on a row a real form's check refused.
#include "dataset.h"
#include "dbgrid.h"
#include "gridcolumn.h"
#include "documentoprueba.h"
#include "field.h"
#include "filasprueba.h"
#include "impresion/impresorapredeterminada.h"
#include "impresion/timpresion.h"
#include "impresion/tformvistapreliminar.h"
#include "scripteddialogs.h"
#include "tcustommdichild.h"
#include "terminacion.h"
#include "util_archivo.h"
#include "validacion.h"
#include "testprogramdir.h"
#include "planprueba.h"
#include "tformppal.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class FormImpresion : public TCustomMDIChild
{
public:
    void Nuevo() override {}
    QByteArray ConstruirXML() override { return {}; }
    bool ValidarTodo() override
    {
        Validado = valido;
        return valido;
    }
    void ComponerImpresion(TImpresion *imp) override
    {
        ocupadoAlComponer = Ocupado;
        ++compuestos;
        imp->IniDocumento();
        imp->Seccion();
        imp->Texto(QStringLiteral("Contenido del formulario"), taIzquierda);
        imp->FinDocumento();
    }
    void ComponerDifrol(TImpresion *imp) override
    {
        ++cartas;
        imp->IniDocumento();
        imp->FinDocumento();
    }

    bool valido = true;
    bool ocupadoAlComponer = false;
    int compuestos = 0;
    int cartas = 0;
};

// Answers the next modal dialog: accepted or rejected. An accepted print dialog prints to
// `archivo`, as if the user had chosen printing to that file.
void responderDialogo(bool aceptar, const QString &archivo = QString())
{
    QTimer::singleShot(0, [aceptar, archivo] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            aceptar ? d->accept() : d->reject();
        if (!archivo.isEmpty())
            ImpresoraPredeterminada()->setOutputFileName(archivo);
    });
}

class ImpresionPpalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReiniciarTerminacion();
        qApp->setProperty("testSeleccion", 7);
        program.createAll();
        ppal = std::make_unique<TformPpal>(program.path());
        ASSERT_FALSE(ppal->terminado());
    }
    void TearDown() override
    {
        ImpresoraPredeterminada()->setOutputFileName(QString());
        for (QMdiSubWindow *s : ppal->mdiArea->subWindowList())
            if (auto *f = dynamic_cast<FormImpresion *>(s->widget())) {
                f->Modificado = false;
                f->Respondido = true;
            }
        ppal.reset();
        ReiniciarTerminacion();
    }

    FormImpresion *abrir()
    {
        auto *f = new FormImpresion;
        f->DialogoImpresion = ppal->dlgImprimir;
        f->DirAplicacion = program.path() + QLatin1Char('/');
        ppal->mdiArea->addSubWindow(f)->show();
        return f;
    }

    ScopedSettings settings;
    TestProgramDir program;
    ScriptedDialogs dialogos;
    QTemporaryDir salida;
    std::unique_ptr<TformPpal> ppal;
};

const QString kAdvertencia = QStringLiteral(
    "Este formulario no ha superado el proceso de validación.\nPor esto, el formulario impreso será inválido para "
    "ser presentado en Okran.\n\n¿Desea imprimir el formulario de todas maneras?");

} // namespace

TEST_F(ImpresionPpalTest, ImprimeAPdfConLosFormulariosOcupadosMientras)
{
    FormImpresion *f = abrir();
    FormImpresion *otro = abrir();
    const QString pdf = salida.filePath(QStringLiteral("impreso.pdf"));
    ppal->mdiArea->setActiveSubWindow(ppal->mdiArea->subWindowList().first());
    responderDialogo(true, pdf);
    ppal->archImprimir->setEnabled(true);
    ppal->archImprimir->trigger();
    EXPECT_EQ(f->compuestos, 1);
    EXPECT_EQ(otro->compuestos, 0);
    EXPECT_TRUE(f->ocupadoAlComponer);
    EXPECT_FALSE(f->Ocupado);
    EXPECT_FALSE(otro->Ocupado);
    EXPECT_TRUE(dialogos.textos().isEmpty());
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// Fault: printing to a file proposed print.pdf in the home folder and titled the PDF
// "<Documento>", whatever the document.
TEST_F(ImpresionPpalTest, ElPdfLlevaElNombreDelDocumentoYSeProponeEnLaCarpetaDeFormularios)
{
    FormImpresion *f = abrir();
    f->Codigo = QStringLiteral("PRUEBA");
    f->ArchivoDocumento = salida.filePath(QStringLiteral("los_robles_prueba_001.fpru"));
    const QString pdf = salida.filePath(QStringLiteral("impreso.pdf"));
    QString propuesto;
    QTimer::singleShot(0, [&propuesto] { propuesto = ImpresoraPredeterminada()->outputFileName(); });
    responderDialogo(true, pdf);
    ppal->archImprimirExecute();
    EXPECT_EQ(propuesto, GetMisDocumentos() + QStringLiteral("Formularios/los_robles_prueba_001.pdf"));
    QFile archivo(pdf);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = archivo.readAll();
    // The PDF's strings are UTF-16 with a byte order mark.
    const auto utf16 = [](const QString &texto) {
        QByteArray r("\xfe\xff", 2);
        for (QChar c : texto)
            r += QByteArray(1, char(0)) + QByteArray(1, char(c.unicode()));
        return r;
    };
    EXPECT_TRUE(bytes.contains(utf16(QStringLiteral("los_robles_prueba_001"))));
    EXPECT_FALSE(bytes.contains(utf16(QStringLiteral("<Documento>"))));
}

// Fault: the print dialog read the file name once, when built: it proposed print.pdf in the
// home folder, later the last file printed, whatever the document. It proposes the active
// document's name under Formularios every time it opens.
TEST_F(ImpresionPpalTest, ElDialogoProponeElPdfDelDocumentoCadaVez)
{
    FormImpresion *f = abrir();
    f->ArchivoDocumento = salida.filePath(QStringLiteral("los_robles_prueba_001.fpru"));
    const QString carpeta = GetMisDocumentos() + QStringLiteral("Formularios/");
    // What the dialog's file box shows when it opens; it is then accepted printing to `otro`
    // or cancelled.
    const auto propuesto = [this](const QString &otro) {
        QString texto = QStringLiteral("(sin diálogo)");
        QTimer::singleShot(0, [&texto, otro] {
            auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            const QList<QLineEdit *> cajas = d->findChildren<QLineEdit *>(QStringLiteral("filename"));
            texto = cajas.isEmpty() ? QStringLiteral("(sin caja)") : cajas.first()->text();
            if (otro.isEmpty()) {
                d->reject();
            } else {
                cajas.first()->setText(otro);
                d->accept();
            }
        });
        ppal->archImprimirExecute();
        return texto;
    };
    EXPECT_EQ(propuesto(salida.filePath(QStringLiteral("elegido.pdf"))), carpeta + QStringLiteral("los_robles_prueba_001.pdf"));
    EXPECT_TRUE(QFileInfo::exists(salida.filePath(QStringLiteral("elegido.pdf"))));
    EXPECT_EQ(propuesto(QString()), carpeta + QStringLiteral("los_robles_prueba_001.pdf"));
    FormImpresion *g = abrir();
    g->ArchivoDocumento = salida.filePath(QStringLiteral("el_alamo_prueba_002.fpru"));
    ppal->mdiArea->setActiveSubWindow(ppal->mdiArea->subWindowList().last());
    EXPECT_EQ(propuesto(QString()), carpeta + QStringLiteral("el_alamo_prueba_002.pdf"));
}

// Answering No to the validation warning, or cancelling the print dialog, prints nothing
// and leaves no form busy.
TEST_F(ImpresionPpalTest, SinValidarPreguntaYNoImprime)
{
    FormImpresion *f = abrir();
    f->valido = false;
    dialogos.respuestas = {ID::NO};
    ppal->archImprimirExecute();
    EXPECT_EQ(dialogos.textos(), QStringList{kAdvertencia});
    EXPECT_EQ(dialogos.boxes.first().tipo, mtWarning);
    EXPECT_EQ(f->compuestos, 0);
    EXPECT_FALSE(f->Ocupado);

    dialogos.respuestas = {ID::YES};
    responderDialogo(false);
    ppal->archImprimirExecute();
    EXPECT_EQ(f->compuestos, 0);
    EXPECT_FALSE(f->Ocupado);
}

TEST_F(ImpresionPpalTest, ErrorDeImpresoraSeInforma)
{
    FormImpresion *f = abrir();
    responderDialogo(true, salida.filePath(QStringLiteral("no/existe/x.pdf")));
    ppal->archImprimirExecute();
    EXPECT_EQ(f->compuestos, 1);
    EXPECT_EQ(dialogos.textos(),
              QStringList{QStringLiteral("No existe ninguna impresora instalada en este equipo.\nInstale una impresora "
                                         "valida y reintente la operacion.")});
    EXPECT_FALSE(f->Ocupado);
}

// A preview leaves the document's forms one exchange hash (none when they differ) and one
// modified state.
TEST_F(ImpresionPpalTest, VistaPreliminarDejaHashYModificadoComunes)
{
    FormImpresion *f = abrir();
    FormImpresion *g = abrir();
    f->HashXML = QStringLiteral("AAAAA");
    g->HashXML = QStringLiteral("BBBBB");
    f->Modificado = false;
    g->Modificado = true;
    responderDialogo(false);
    ppal->archVistaPreliminarExecute();
    EXPECT_EQ(f->compuestos + g->compuestos, 1);
    EXPECT_TRUE(f->HashXML.isEmpty());
    EXPECT_TRUE(g->HashXML.isEmpty());
    EXPECT_TRUE(f->Modificado);
    EXPECT_TRUE(g->Modificado);
    EXPECT_FALSE(f->Ocupado || g->Ocupado);
}

TEST_F(ImpresionPpalTest, VistaPreliminarDeUnFormularioConservaSuEstado)
{
    FormImpresion *f = abrir();
    f->HashXML = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    f->Modificado = false;
    responderDialogo(false);
    ppal->archVistaPreliminarExecute();
    EXPECT_EQ(f->compuestos, 1);
    EXPECT_EQ(f->HashXML, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(f->Modificado);
}

TEST_F(ImpresionPpalTest, CartaSeImprimeYPrevisualiza)
{
    FormImpresion *f = abrir();
    responderDialogo(true, salida.filePath(QStringLiteral("carta.pdf")));
    ppal->difrolImprimirExecute();
    EXPECT_EQ(f->cartas, 1);
    EXPECT_TRUE(QFileInfo::exists(salida.filePath(QStringLiteral("carta.pdf"))));
    responderDialogo(false);
    ppal->difrolVistaPreliminarExecute();
    EXPECT_EQ(f->cartas, 2);
    EXPECT_EQ(f->compuestos, 0);
    EXPECT_FALSE(f->Ocupado);
}

TEST_F(ImpresionPpalTest, SinDocumentoNoHaceNada)
{
    ppal->archImprimirExecute();
    ppal->archVistaPreliminarExecute();
    ppal->difrolImprimirExecute();
    EXPECT_TRUE(dialogos.textos().isEmpty());
}

namespace {

// A row typed into a real form's table and left pending (not posted), as a consultant
// leaves one with Enter when its check refuses it.
struct FilaRechazada
{
    const char *nombre;
    QStringList codigos; // the document: principal form first
    const char *form;    // the form holding the row
    const char *tabla;   // the suffix of its dataset
    // The rows the refused one needs before it, typed and posted.
    ValoresFila antes;
    const char *tablaAntes;
    bool editar; // the refused values go into the first row, else into a new one
    ValoresFila valores;
    const char *mensaje; // what the check says
    // The catalogue's type code of the form holding the row, and the combination the shell
    // tags a generic form with.
    int tiso = 1;
    int combinacion = 0;
};

class ImpresionFilaRechazadaTest : public ImpresionPpalTest
{
protected:
    static void SetUpTestSuite()
    {
        CargarPlugins({QStringLiteral(BRENVIK_DORVO_PLUGIN), QStringLiteral(BRENVIK_FERUN_PLUGIN),
                       QStringLiteral(BRENVIK_COBA_PLUGIN), QStringLiteral(BRENVIK_ERTIV_PLUGIN),
                       QStringLiteral(BRENVIK_ESKA_PLUGIN), QStringLiteral(BRENVIK_HARPE_PLUGIN),
                       QStringLiteral(BRENVIK_ILVA_PLUGIN), QStringLiteral(BRENVIK_JOREV_PLUGIN),
                       QStringLiteral(BRENVIK_KIFO_PLUGIN), QStringLiteral(BRENVIK_LUMO_PLUGIN),
                       QStringLiteral(BRENVIK_PELTO_PLUGIN), QStringLiteral(BRENVIK_ZURI_PLUGIN),
                       QStringLiteral(BRENVIK_DALU_PLUGIN), QStringLiteral(BRENVIK_KELU_PLUGIN),
                       QStringLiteral(BRENVIK_TISA_PLUGIN), QStringLiteral(BRENVIK_VORDA_PLUGIN),
                       QStringLiteral(BRENVIK_BEXA_PLUGIN), QStringLiteral(BRENVIK_DUVI_PLUGIN),
                       QStringLiteral(BRENVIK_FENRA_PLUGIN), QStringLiteral(BRENVIK_TROZEL_PLUGIN),
                       QStringLiteral(BRENVIK_WIRO_PLUGIN), QStringLiteral(BRENVIK_YOLVA_PLUGIN)});
    }

    // The document in the main window, its form `codigo` active.
    TCustomMDIChild *abrirDocumento(const FilaRechazada &c)
    {
        const QString app = documentos.path() + QLatin1Char('/') + QString::fromUtf8(c.nombre).replace(QLatin1Char(' '), QLatin1Char('_')) + QLatin1Char('/');
        QStringList bases{QStringLiteral("bd.db")};
        for (const QString &codigo : c.codigos)
            bases << codigo + QStringLiteral(".db");
        PrepararPrograma(app, bases);
        const auto delForm = [&c](int valor, int otro) {
            return [&c, valor, otro](const QString &codigo) { return codigo == QLatin1String(c.form) ? valor : otro; };
        };
        const QList<TCustomMDIChild *> forms = CrearDocumento(ppal->mdiArea, app, c.codigos, delForm(c.tiso, 1),
                                                              QStringLiteral("Documento de prueba"), delForm(c.combinacion, 0));
        for (TCustomMDIChild *f : forms) {
            abiertos << f;
            if (f->Codigo == QLatin1String(c.form))
                ppal->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->parentWidget()));
        }
        return formularioActivoDe();
    }
    // The refused row of `c` typed into form `f` and left pending, after the rows it needs;
    // null when one of those could not be posted.
    static Dataset *filaPendiente(TCustomMDIChild *f, const FilaRechazada &c)
    {
        const QString prefijo = QStringLiteral("adt%1_").arg(f->Codigo);
        if (c.tablaAntes) {
            Dataset *antes = f->findChild<Dataset *>(prefijo + QLatin1String(c.tablaAntes));
            if (!antes || !AgregarFila(antes, c.antes))
                return nullptr;
        }
        Dataset *ds = f->findChild<Dataset *>(prefijo + QLatin1String(c.tabla));
        if (!ds)
            return nullptr;
        c.editar ? (ds->First(), ds->Edit()) : ds->Append();
        for (const auto &[campo, valor] : c.valores)
            ds->FieldByName(QLatin1String(campo))->setAsString(valor);
        return ds;
    }
    TCustomMDIChild *formularioActivoDe() const
    {
        QMdiSubWindow *s = ppal->mdiArea->activeSubWindow();
        return s ? qobject_cast<TCustomMDIChild *>(s->widget()) : nullptr;
    }
    void TearDown() override
    {
        for (TCustomMDIChild *f : std::as_const(abiertos))
            if (f) {
                f->Modificado = false;
                f->Respondido = true;
            }
        ImpresionPpalTest::TearDown();
    }

    QTemporaryDir documentos;
    QList<QPointer<TCustomMDIChild>> abiertos;
};

} // namespace

namespace {

// A refused row of every form that prints.
QList<FilaRechazada> filasRechazadas()
{
    return {
        {"curtain with no rows of trees", {"DORVO", "ILVA"}, "ILVA", "car", {}, nullptr, false,
         {{"num_sect", "1"}, {"num_cort", "1"}, {"sup", "10"}, {"long", "0,5"}, {"num_hil", "0"}, {"dis", "3"}, {"ano", "2025"}},
         "hileras"},
        {"new curtain without its year", {"DORVO", "ILVA"}, "ILVA", "car", {}, nullptr, false,
         {{"num_sect", "1"}, {"num_cort", "1"}, {"sup", "10"}, {"long", "0,5"}, {"num_hil", "2"}, {"dis", "3"}},
         "Plantación"},
        {"plot-size row of one plot", {"FERUN", "ZURI"}, "ZURI", "tam_num_par",
         {{"num_sec", "1"}, {"num", "1"}, {"tip_res", "10"}, {"cat_suelo", "1"}}, "sec_for", true,
         {{"sup", "100"}, {"num_par", "1"}}, "Parcelas"},
        {"management unit of no surface", {"KELU", "DORVO"}, "KELU", "obj", {}, nullptr, false,
         {{"obj", "Producción de madera"}, {"num", "1"}, {"unidad", "UM-1"}, {"sup_tot", "0"}}, "Superficie total"},
        {"stand of no surface", {"DALU", "DORVO"}, "DALU", "car", {}, nullptr, false,
         {{"num", "1"}, {"sup", "0"}, {"altitud", "450"}, {"pen_pre", "10"}, {"pen_max", "20"}, {"cap_uso", "IV"},
          {"for", "F-1"}},
         "Superficie"},
        {"pine stand of a slope over 100", {"DORVO", "COBA"}, "COBA", "car", {}, nullptr, false,
         {{"num", "1"}, {"esp", "Pino radiata (Pinus radiata)"}, {"sup", "5"}, {"pen", "100,1"}, {"ano", "2005"}, {"den", "1250"}},
         "El campo \"Pendiente Media (%)\" debe ser menor o igual a 100", 42},
        {"evergreen stand of no surface", {"ERTIV", "DORVO"}, "ERTIV", "res", {}, nullptr, false,
         {{"num", "1"}, {"sup", "0"}, {"sit", "1"}, {"dmc", "46"}, {"pen", "22"}, {"por", "35"}, {"num_estr", "2"}, {"reg", "2"}},
         "El campo \"Superficie (ha)\" no puede ser nulo", 40},
        {"clearing of no surface", {"ESKA", "DORVO"}, "ESKA", "ant_des", {}, nullptr, false,
         {{"num_sect", "1"}, {"sup_cal", "20"}, {"sup_des", "0"}, {"cap", "4"}, {"sue", "1"}, {"veg", "1"}},
         "El campo \"a desafectar\" no puede ser nulo", 54},
        {"lenga stand cut in a past year", {"HARPE", "DORVO"}, "HARPE", "car", {}, nullptr, false,
         {{"num", "1"}, {"sup", "5"}, {"sit", "1"}, {"dmc", "42"}, {"pen", "18"}, {"ano_cor", "2020"}, {"alt", "24,5"},
          {"den_ini_len", "600"}, {"den_ini_coi", "100"}, {"rango", "2"}},
         "El año debe ser mayor o igual que el año en curso", 41},
        {"fragile area of no surface", {"JOREV", "DORVO"}, "JOREV", "car", {}, nullptr, false,
         {{"num_area", "1"}, {"cap_sii", "6"}, {"cap_et", "7"}, {"cond", "b) Cercano a recursos hídricos"}, {"sup", "0"},
          {"tip_bos", "1"}},
         "Superficie con Bosque Solicitada a declarar\" no puede ser nulo", 53},
        {"windbreak planted before 1900", {"KIFO", "FERUN"}, "KIFO", "car_cort", {}, nullptr, false,
         {{"num_sect", "1"}, {"num_cort", "1"}, {"long", "0,5"}, {"num_hil", "2"}, {"dist_hil", "3"}, {"ano", "1850"}},
         "sólo permite valores de año entre 1900 y", 52},
        {"burned stand of no surface", {"LUMO", "DORVO"}, "LUMO", "car", {}, nullptr, false, {{"num", "1"}, {"sup", "0"}},
         "El campo \"Superficie (ha.)\" no puede ser nulo", 999, 31},
        {"burned stand pruned over its density", {"LUMO", "DORVO"}, "LUMO", "pod",
         {{"num", "1"}, {"sup", "5"}, {"esp", "PINO RADIATA"}}, "car", false,
         {{"num", "1"}, {"num_poda", "1"}, {"den_tot", "800"}, {"den_pod", "801"}, {"alt", "2"}},
         "La densidad a podar supera la densidad total", 999, 31},
        {"plantation of no surface", {"PELTO", "FERUN"}, "PELTO", "ant_plan", {}, nullptr, false,
         {{"num", "1"}, {"ano", "2012"}, {"sup", "0"}, {"esp", "Pino radiata (Pinus radiata)"}, {"ab", "24"}, {"den", "1250"}},
         "(ha)\" no puede ser nulo", 51},
        {"native stand to clear of no surface", {"TISA", "DORVO"}, "TISA", "car_bos", {}, nullptr, false,
         {{"num", "1"}, {"sup", "0"}, {"tip_for", "45"}, {"esp_dom", "ROBLE, RAULI"}},
         "El campo \"Superficie (ha)\" no puede ser nulo", 13},
        {"forestation of no density", {"VORDA", "DORVO"}, "VORDA", "for", {}, nullptr, false,
         {{"ano", "2025"}, {"num", "1"}, {"sup", "2"}, {"esp", "PINO"}, {"den", "0"}, {"tip_sue", "1"}},
         "El campo \"Densidad\" no puede ser nulo", 11},
        {"roll without its commune", {"WIRO"}, "WIRO", "rol", {}, nullptr, false, {{"rol", "999-1"}},
         "El campo \"Comuna\" no puede quedar vacío.", 25},
        {"transported product of no quantity", {"FENRA"}, "FENRA", "prod_trans", {}, nullptr, false,
         {{"origen", "Cancha 1"}, {"tipo_prod", "5"}, {"nro_piezas", "10"}, {"unme_codigo", "5"}, {"cant", "0"}},
         "El campo \"Cantidad\" no puede ser nulo", 20},
        {"bonus forestation of no surface", {"BEXA"}, "BEXA", "bon", {}, nullptr, false,
         {{"num_sec", "1"}, {"ano", "2027"}, {"sup", "0"}, {"esp", "Pino radiata (Pinus radiata)"}, {"tip", "2"},
          {"den", "1250"}, {"pres", "2"}},
         "El campo \"Superficie\" no puede ser nulo", 21},
        {"extraction plan roll without its commune", {"DUVI"}, "DUVI", "rol", {}, nullptr, false, {{"rol", "999-1"}},
         "El campo \"Comuna\" no puede quedar vacío.", 22},
        {"marked product in a unit it has no factor for", {"TROZEL"}, "TROZEL", "ant", {}, nullptr, false,
         {{"num_certif", "DE-12"}, {"tipo_prod", "5"}, {"unme_codigo", "8"}, {"cant", "40"}},
         "La unidad de medida no corresponde al producto escogido", 24},
        {"a second extraction plan", {"YOLVA"}, "YOLVA", "guia_ant",
         {{"fecha", "01-09-2026"}, {"nro_fenra", "N-1"}, {"tipo", "101"}}, "guia_ant", false,
         {{"fecha", "01-09-2026"}, {"nro_fenra", "N-2"}, {"tipo", "101"}},
         "Solo puede ingresar un plan de extracción", 23},
    };
}

} // namespace

// Fault: printing or previewing with a refused row pending showed the check's message twice
// and ended the program (an exception thrown while another unwound), losing the document.
// The commands stop as Save does: the message once, the row kept as typed, nothing shown.
TEST_F(ImpresionFilaRechazadaTest, ImprimirOPrevisualizarSeDetieneEnLaFilaRechazada)
{
    const QList<FilaRechazada> casos = filasRechazadas();
    using Comando = void (TformPpal::*)();
    const QList<std::pair<const char *, Comando>> comandos = {
        {"preview", &TformPpal::archVistaPreliminarExecute},
        {"print", &TformPpal::archImprimirExecute},
        {"cover letter preview", &TformPpal::difrolVistaPreliminarExecute},
        {"cover letter print", &TformPpal::difrolImprimirExecute},
    };
    for (const FilaRechazada &c : casos) {
        SCOPED_TRACE(c.nombre);
        TCustomMDIChild *f = abrirDocumento(c);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Codigo, QLatin1String(c.form));
        Dataset *ds = filaPendiente(f, c);
        ASSERT_TRUE(ds) << dialogos.textos().join('\n').toStdString();
        dialogos.boxes.clear();
        for (const auto &[nombre, comando] : comandos) {
            SCOPED_TRACE(nombre);
            QStringList abiertas;
            QTimer vigia;
            QObject::connect(&vigia, &QTimer::timeout, [&abiertas] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    abiertas << QString::fromLatin1(d->metaObject()->className());
                    d->reject();
                }
            });
            vigia.start(10);
            (ppal.get()->*comando)();
            vigia.stop();
            EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(' ').toStdString();
            ASSERT_EQ(dialogos.textos().size(), 1) << dialogos.textos().join('\n').toStdString();
            EXPECT_TRUE(dialogos.textos().first().contains(QString::fromUtf8(c.mensaje)))
                << dialogos.textos().first().toStdString();
            dialogos.boxes.clear();
            EXPECT_TRUE(ds->State() == DatasetState::Insert || ds->State() == DatasetState::Edit);
            for (const auto &[campo, valor] : c.valores)
                EXPECT_EQ(ds->FieldByName(QLatin1String(campo))->AsString(), valor) << campo;
            EXPECT_FALSE(f->Ocupado);
        }
        ds->Cancel();
    }
}

namespace {

enum class Desde { Fila, OtroFormulario };

// The page of form `f` that holds `w`, -1 when none of its pages does.
int paginaDe(TCustomMDIChild *f, QWidget *w)
{
    for (; w && w != f; w = w->parentWidget())
        if (const int hoja = f->Paginas ? f->Paginas->indexOf(w) : -1; hoja >= 0)
            return hoja;
    return -1;
}

} // namespace

// Fault: with a refused row pending, Save, Print and Preview stopped but left another form's
// page in front (the generic form's row showed its request's owners) with the keyboard
// nowhere, and the message named the column with its title's tab or line break in it. The
// refused form comes forward on the page of its row, the keyboard in that row's grid on the
// column the message names, named on one line.
TEST_F(ImpresionFilaRechazadaTest, LaFilaRechazadaQuedaALaVistaConElTecladoEnSuCelda)
{
    using Comando = std::function<void(TformPpal &)>;
    const QList<std::pair<const char *, Comando>> comandos = {
        {"save", [](TformPpal &p) { p.archGuardarExecute(&p); }},
        {"print", [](TformPpal &p) { p.archImprimirExecute(); }},
        {"preview", [](TformPpal &p) { p.archVistaPreliminarExecute(); }},
    };
    ppal->show();
    for (const FilaRechazada &c : filasRechazadas()) {
        SCOPED_TRACE(c.nombre);
        TCustomMDIChild *f = abrirDocumento(c);
        ASSERT_TRUE(f);
        Dataset *ds = filaPendiente(f, c);
        ASSERT_TRUE(ds) << dialogos.textos().join('\n').toStdString();
        // The row's grid on a page the form shows; a table the combination does not show
        // (the generic form's pruning in a burned forest) has no cell to bring forward.
        DBGrid *visible = nullptr;
        for (DBGrid *g : f->findChildren<DBGrid *>())
            if (g->DataSet() == ds && paginaDe(f, g) >= 0 && !visible)
                visible = g;
        if (!visible) {
            ds->Cancel();
            continue;
        }
        for (const auto &[nombre, comando] : comandos) {
            for (const Desde desde : {Desde::Fila, Desde::OtroFormulario}) {
                SCOPED_TRACE(nombre);
                SCOPED_TRACE(desde == Desde::Fila ? "from the row" : "from another form");
                // The consultant is on the row's own page, or on another form of the document
                // where it has one (the request form beside a plan or annex).
                TCustomMDIChild *delante = desde == Desde::Fila || f->Hermanos.isEmpty() || !f->Hermanos.first()
                                               ? f
                                               : f->Hermanos.first().data();
                ppal->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(delante->parentWidget()));
                f->CambiarHoja(paginaDe(f, visible));
                if (delante != f)
                    delante->CambiarHoja(0);
                QApplication::setActiveWindow(ppal.get());
                (delante == f ? static_cast<QWidget *>(visible) : delante)->setFocus();
                QCoreApplication::processEvents();
                dialogos.boxes.clear();
                QTimer vigia;
                QObject::connect(&vigia, &QTimer::timeout, [] {
                    if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                        d->reject();
                });
                vigia.start(10);
                comando(*ppal);
                vigia.stop();
                QCoreApplication::processEvents();
                ASSERT_EQ(dialogos.textos().size(), 1) << dialogos.textos().join('\n').toStdString();
                const QString mensaje = dialogos.textos().first();
                // A limit check tells and leaves the keyboard where it is.
                const bool limite =
                    mensaje.contains(QStringLiteral("debe ser menor")) || mensaje.contains(QStringLiteral("debe ser mayor"));
                if (limite && desde == Desde::OtroFormulario)
                    continue;
                EXPECT_EQ(formularioActivoDe(), f);
                DBGrid *grilla = DBGrid::fromWidget(QApplication::focusWidget());
                ASSERT_TRUE(grilla) << "keyboard in: "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
                EXPECT_EQ(grilla->DataSet(), ds);
                ASSERT_TRUE(f->Paginas && f->Paginas->currentWidget());
                EXPECT_TRUE(f->Paginas->currentWidget()->isAncestorOf(grilla)) << f->Paginas->currentWidget()->objectName().toStdString();
                EXPECT_TRUE(grilla->isVisible());
                // A check of one field names it: its column is the selected one, its title on one line.
                const qsizetype inicio = mensaje.indexOf(QStringLiteral("El campo \""));
                if (inicio >= 0 && !limite) {
                    const qsizetype ini = inicio + 10;
                    const QString etiqueta = mensaje.mid(ini, mensaje.indexOf(QLatin1Char('"'), ini) - ini);
                    EXPECT_FALSE(etiqueta.contains(QLatin1Char('\t')) || etiqueta.contains(QLatin1Char('\n'))) << etiqueta.toStdString();
                    ASSERT_TRUE(grilla->SelectedColumn());
                    EXPECT_EQ(EtiquetaCampo(grilla->SelectedColumn()->field()), etiqueta);
                }
            }
        }
        ds->Cancel();
    }
}
