// Typing into the forms of the installed program: what an edit refuses is said once, names
// the field, leaves the text where it was typed with the focus on it, and stops Save until
// it is corrected. The seeded main database, the plan DALU with its request DORVO and the
// request FENRA, each made with New.
#include "nuevodocumento.h"
#include "dataset.h"
#include "dbedit.h"
#include "field.h"
#include "scripteddialogs.h"
#include "tcustommdichild.h"
#include "terminacion.h"
#include "testprogramdir.h"
#include "tformppal.h"
#include "tformppalnuevo.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kImposible = QStringLiteral("posee una fecha inválida o imposible de ocurrir");
const QString kFormato = QStringLiteral("posee un formato de fecha inválido.\nEl formato correcto es DD-MM-AA o DD-MM-AAAA");

struct CasoEntrada
{
    const char *nombre;
    int combinacion;     // New's choice
    const char *codigo;  // the form typed into
    const char *campo;   // the edit's field
    const char *antes;   // typed and accepted first ("" for none)
    const char *tecleado;
    QString mensaje; // after "El campo "label" "; %1 the text typed
    const char *corregido;
    const char *valor; // the field's text once corrected
};

void PrintTo(const CasoEntrada &c, std::ostream *os)
{
    *os << c.nombre;
}

class EntradaRechazada : public ::testing::TestWithParam<CasoEntrada>
{
protected:
    void SetUp() override
    {
        ReiniciarTerminacion();
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const QString bin = QStringLiteral(BRENVIK_BIN_DIR "/");
        const QString app = program.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(app).mkpath(QStringLiteral("bbdd")));
        for (const char *archivo : {"bbdd/DALU.db", "bbdd/DORVO.db", "bbdd/FENRA.db", "dalu.so", "dorvo.so", "fenra.so"}) {
            ASSERT_TRUE(QFile::copy(bin + QLatin1String(archivo), app + QLatin1String(archivo))) << archivo;
            QFile::setPermissions(app + QLatin1String(archivo), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        program.copyBuiltDatabase();
        program.addRegisterPlugins();
        execSql(program.database(), "INSERT INTO consultor (cons_id, cons_paterno, cons_materno, cons_nombre) VALUES (7, 'Rojas', 'Soto', 'Ana');");
        qApp->setProperty("testSelecciones", QVariantList());
        qApp->setProperty("testSeleccion", 0);
        ppal = std::make_unique<TformPpal>(program.path());
        ASSERT_FALSE(ppal->terminado());
        nuevo = std::make_unique<TformPpalNuevo>(ppal->DirAplicacion);
        ppal->setDialogos(nuevo.get(), nullptr, nullptr);
        ppal->ConsultorActual = 7;
        ppal->dlgGuardar = [this](const QString &, const QString &) {
            ++pedidos;
            return home.filePath(QStringLiteral("documento.doc"));
        };
        ppal->show();
        QApplication::setActiveWindow(ppal.get());
    }
    void TearDown() override
    {
        OlvidarCambios(*ppal);
        ppal.reset();
        qputenv("HOME", m_home);
        ReiniciarTerminacion();
    }

    void nuevoDocumento(int formId) { NuevoDocumento(*ppal, *nuevo, formId); }

    TCustomMDIChild *formulario(const QString &codigo) const { return FormularioAbierto(*ppal, codigo); }

    // The form's editable edit of `campo`, on screen with the focus.
    DBEdit *enfocar(TCustomMDIChild *f, const QString &campo)
    {
        for (DBEdit *e : f->findChildren<DBEdit *>()) {
            if (!e->field() || e->field()->FieldName().compare(campo, Qt::CaseInsensitive) != 0 || e->isReadOnly())
                continue;
            ppal->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(f->parentWidget()));
            for (QWidget *w = e; w && w != f; w = w->parentWidget())
                if (const int hoja = f->Paginas ? f->Paginas->indexOf(w) : -1; hoja >= 0)
                    f->CambiarHoja(hoja);
            QApplication::setActiveWindow(ppal.get());
            e->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            return e;
        }
        return nullptr;
    }

    // Types `texto` over the edit's text and leaves it with Tab.
    static void teclear(DBEdit *e, const QString &texto)
    {
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    QTemporaryDir home;
    QByteArray m_home;
    ScopedSettings settings;
    TestProgramDir program;
    ScriptedDialogs dialogos;
    std::unique_ptr<TformPpal> ppal;
    std::unique_ptr<TformPpalNuevo> nuevo;
    int pedidos = 0;
};

} // namespace

// Fault: an impossible date or letters in a number edit turned red with a tooltip only; Tab
// went on and Save stored the old value or none, the typed text lost without a word.
TEST_P(EntradaRechazada, WarnsNamingTheFieldKeepsTheTextAndStopsSave)
{
    const CasoEntrada &c = GetParam();
    nuevoDocumento(c.combinacion);
    TCustomMDIChild *f = formulario(QLatin1String(c.codigo));
    ASSERT_TRUE(f) << dialogos.textos().join('\n').toStdString();
    DBEdit *e = enfocar(f, QLatin1String(c.campo));
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->hasFocus()) << e->isVisible() << " " << e->objectName().toStdString();
    const Field *campo = e->field();
    if (*c.antes) {
        teclear(e, QLatin1String(c.antes));
        ASSERT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('\n').toStdString();
        ASSERT_EQ(e->text(), QLatin1String(c.antes));
        e->setFocus(Qt::OtherFocusReason);
    }
    const QVariant anterior = campo->Value();
    const QString etiqueta = campo->DisplayLabel();

    teclear(e, QLatin1String(c.tecleado));
    const QString texto = e->text();
    ASSERT_EQ(texto.toUpper(), QString::fromLatin1(c.tecleado).toUpper());
    const QString aviso = QStringLiteral("Error en Formulario %1: \n\nEl campo \"%2\" %3.")
                              .arg(QLatin1String(c.codigo), etiqueta, QString(c.mensaje).replace(QLatin1String("%1"), texto));
    EXPECT_EQ(dialogos.textos(), QStringList{aviso});
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(campo->Value(), anterior);

    // Save stops on it with the same warning; nothing is written.
    dialogos.boxes.clear();
    ppal->archGuardarExecute(ppal.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogos.textos(), QStringList{aviso});
    EXPECT_EQ(pedidos, 0);
    EXPECT_TRUE(f->ArchivoDocumento.isEmpty());
    EXPECT_EQ(e->text(), texto);
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(campo->Value(), anterior);

    // Corrected, it is taken.
    dialogos.boxes.clear();
    teclear(e, QLatin1String(c.corregido));
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('\n').toStdString();
    EXPECT_EQ(campo->DisplayText(), QLatin1String(c.valor));
    EXPECT_FALSE(e->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaRechazada,
    ::testing::Values(CasoEntrada{"dorvoImpossibleDate", 3, "DORVO", "fec", "", "31-02-2026", kImposible, "28-02-26", "28-02-2026"},
                      CasoEntrada{"dorvoDateLayout", 3, "DORVO", "fec", "", "1-2-2026", kFormato, "01-02-2026", "01-02-2026"},
                      CasoEntrada{"fenraImpossibleDateOverAValidOne", 14, "FENRA", "fec", "12-12-2026", "31-02-2026", kImposible, "30-12-99", "30-12-1999"},
                      CasoEntrada{"fenraLettersInANumber", 14, "FENRA", "sup_afe", "", "tres",
                                  QStringLiteral("no es un número válido: \"%1\""), "3,5", "3,5"}),
    [](const ::testing::TestParamInfo<CasoEntrada> &i) { return std::string(i.param.nombre); });
