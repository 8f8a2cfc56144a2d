// A form window for the shell's tests: three pages, its outline and a working database
// without datasets, nothing else.
#include "classregistry.h"
#include "connection.h"
#include "tcustommdichild.h"

#include <QTabWidget>
#include <QVBoxLayout>

class TestForm : public TCustomMDIChild
{
    Q_OBJECT

public:
    explicit TestForm(QWidget *owner) : TCustomMDIChild(owner) {}

    void Nuevo() override
    {
        // The outline holds one heading and three pages. A leading tab marks a page line, and CRLF
        // separates the lines.
        Secciones = QStringLiteral("Formulario de prueba\r\n\tPágina uno\r\n\tPágina dos\r\n\tPágina tres");
        HojaActual = 0;
        // Parented to the form, so the connection is destroyed with it.
        ConexionBD = new Connection(this);
        Paginas = new QTabWidget(this);
        for (const char *titulo : {"Uno", "Dos", "Tres"})
            Paginas->addTab(new QWidget, QString::fromUtf8(titulo));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Paginas);
        // The tests read this property to confirm that the shell called Nuevo.
        setProperty("nuevoLlamado", true);
    }
    void ComponerImpresion(TImpresion *) override {}
    QByteArray ConstruirXML() override { return QByteArray(); }
};

// Registers the class under TEST_CLASS_NAME, so the shell can create this form by name from its
// plug-in.
BRENVIK_REGISTER_WINDOW(TestForm, TEST_CLASS_NAME);

#include "testform.moc"
