/*
 * A form window built from a stored form description. The constructor builds the embedded form
 * over two connections the window owns: a scratch working one and a main one. NuevoDescrito then
 * copies the built form's sections, main dataset, pages and connections into the inherited fields
 * the rest of the window reads. A description may name a parent request form by code. The Padre
 * methods look that form up among the open windows, ConexionesExternas binds the controls marked
 * external to the parent's data in a fixed order, and InicializarDatasetPpal sets cod_pre to -1 on
 * forms that have a parent. Changes to the main record made here go through PostarPrincipal.
 */
#include "tformdescrito.h"

#include "builtform.h"
#include "componentesformulario.h"
#include "connection.h"
#include "formbuilder.h"
#include "formdescription.h"
#include "formtemplate.h"
#include "abort.h"
#include "dataset.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "field.h"
#include "formcomponents.h"

#include <QMdiSubWindow>
#include <algorithm>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

TFormDescrito::TFormDescrito(QWidget *owner, const QString &codigo)
    : TCustomMDIChild(owner)
    , m_conexion(new Connection(this))
    , m_conexionPpal(new Connection(this))
{
    // For code "VINDO" the object name becomes "FormVINDO".
    setObjectName(QStringLiteral("Form") + codigo);
    // The working copy is rebuilt from the document after any failure, never recovered.
    m_conexion->setScratch(true);
    // The result may be null; every method below checks m_formulario, or reaches it only through
    // CodigoPadre, which is empty without it.
    m_formulario = FormBuilder::buildEmbedded(codigo, this, m_conexion, m_conexionPpal);
}

bool TFormDescrito::NuevoDescrito()
{
    // Without a built form the inherited fields keep their previous values and the caller gets
    // false.
    if (!m_formulario)
        return false;
    const FormDescription &d = m_formulario->description();
    Secciones = d.secciones();
    HojaActual = 0;
    ConexionBD = m_conexion;
    ConexionBDPpal = m_conexionPpal;
    DatasetPpal = m_formulario->mainDataset();
    Paginas = m_formulario->pages();
    // The described size is what the window scrolls over at least; a page taller than it
    // keeps its own minimum, or its rows would be squeezed together.
    Paginas->setMinimumSize(Paginas->minimumSizeHint().expandedTo(QSize(d.ancho, d.alto)));
    // The button is optional: it is wired only when the description holds a QPushButton named
    // btnLlenarPredio.
    if (auto *boton = findComponent<QPushButton>(this, QStringLiteral("btnLlenarPredio")))
        connect(boton, &QPushButton::clicked, this, [this] { FrmEventoOnSeleccionPredio(); });
    return true;
}

void TFormDescrito::Maximizar()
{
    // Inside an MDI area the frame is maximized rather than the widget within it; OR-ing the flag
    // keeps the other window-state bits.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() | Qt::WindowMaximized);
}

Dataset *TFormDescrito::tabla(const QString &sufijo) const
{
    return componentes::tabla(this, sufijo);
}

// --- the parent request form

QString TFormDescrito::CodigoPadre() const
{
    // Empty both when no form was built and when the description names no parent.
    return m_formulario ? m_formulario->description().parent.code : QString();
}

TCustomMDIChild *TFormDescrito::Padre() const
{
    const QString codigo = CodigoPadre();
    // An empty code skips the search and answers null.
    return codigo.isEmpty() ? nullptr : BuscarFormulario(codigo);
}

Dataset *TFormDescrito::PadreTabla(const QString &sufijo) const
{
    TCustomMDIChild *padre = Padre();
    if (!padre)
        return nullptr;
    // The parent must be open even for a suffix; an empty suffix means the parent's own main
    // dataset.
    return sufijo.isEmpty() ? padre->DatasetPpal : BuscarDataset(CodigoPadre(), sufijo);
}

QVariant TFormDescrito::PadreValor(const QString &campo) const
{
    const Dataset *ppal = PadreTabla();
    // An invalid QVariant covers three cases: no open parent, a closed main dataset, or no such
    // field.
    const Field *f = ppal && ppal->Active() ? ppal->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

int TFormDescrito::PadreTisoCodigo() const
{
    const TCustomMDIChild *padre = Padre();
    // 0 stands for "no parent open".
    return padre ? padre->TisoCodigo : 0;
}

namespace {

// The binding order of the replica controls, by field or parent table suffix.
int rangoReplica(const ControlDescription &c)
{
    // Grids rank by their parent table suffix, other controls by their field. A name not in the
    // list ranks 13, after all listed ones: "rol" ranks 10, "xyz" ranks 13.
    static const QStringList orden = {
        QStringLiteral("nom_pre"), QStringLiteral("com"), QStringLiteral("prv"),     QStringLiteral("reg"),
        QStringLiteral("sup"),     QStringLiteral("sup_tit"), QStringLiteral("sup_sii"), QStringLiteral("coo"),
        QStringLiteral("via"),     QStringLiteral("pro"), QStringLiteral("rol"),     QStringLiteral("rol_con"),
        QStringLiteral("ces")};
    const qsizetype i = orden.indexOf(c.kind == ControlDescription::Kind::Grid ? c.source : c.field);
    return i < 0 ? int(orden.size()) : int(i);
}

void replicas(const QList<ControlDescription> &controles, QList<const ControlDescription *> &salida)
{
    // Depth first, in description order, children after their container. The pointers refer into
    // the description and stay valid only while the built form exists.
    for (const ControlDescription &c : controles) {
        if (c.external)
            salida << &c;
        replicas(c.children, salida);
    }
}

QList<const ControlDescription *> replicasEnOrden(const BuiltForm &formulario)
{
    QList<const ControlDescription *> controles;
    for (const PageDescription &p : formulario.description().pages)
        replicas(p.controls, controles);
    // The stable sort keeps description order among equal ranks, such as all unlisted controls.
    std::stable_sort(controles.begin(), controles.end(),
                     [](const ControlDescription *a, const ControlDescription *b) { return rangoReplica(*a) < rangoReplica(*b); });
    return controles;
}

} // namespace

QStringList TFormDescrito::ReplicasEnOrden() const
{
    QStringList nombres;
    // Empty when no form was built.
    if (m_formulario)
        for (const ControlDescription *c : replicasEnOrden(*m_formulario))
            nombres << c->name;
    return nombres;
}

void TFormDescrito::ConexionesExternas()
{
    const QString codigo = CodigoPadre();
    // Nothing is bound while the parent form is not open.
    if (codigo.isEmpty() || !BuscarFormulario(codigo))
        return;
    using K = ControlDescription::Kind;
    for (const ControlDescription *c : replicasEnOrden(*m_formulario)) {
        // Edit and Date controls are both DBEdits. Grids are rebound to the parent dataset named
        // by their source suffix. Other kinds stay on their own data.
        switch (c->kind) {
        case K::Edit:
        case K::Date:
            DataSourceExterno(findComponent<DBEdit>(this, c->name), codigo);
            break;
        case K::Memo:
            DatasourceExterno(findComponent<DBMemo>(this, c->name), codigo);
            break;
        case K::Lookup:
            DatasourceExterno(findComponent<DBLookupComboBox>(this, c->name), codigo);
            break;
        case K::Grid:
            DataSetExterno(findComponent<DBGrid>(this, c->name), codigo, c->source);
            break;
        default:
            break;
        }
    }
}

void TFormDescrito::InicializarDatasetPpal(const QString &)
{
    if (!m_formulario)
        return;
    InstalarListas(*m_formulario);
    if (!CodigoPadre().isEmpty())
        SinPredioPropio();
}

void TFormDescrito::SinPredioPropio(bool seguirEditando)
{
    // Silently does nothing without a main dataset or without a cod_pre field.
    if (!DatasetPpal || !DatasetPpal->FindField(QStringLiteral("cod_pre")))
        return;
    PostarPrincipal([](Dataset *ppal) { ppal->FieldByName(QStringLiteral("cod_pre"))->setAsInteger(-1); }, seguirEditando);
}

void TFormDescrito::PostarPrincipal(const std::function<void(Dataset *)> &cambios, bool seguirEditando)
{
    Dataset *ppal = DatasetPpal;
    if (!ppal || !ppal->Active())
        return;
    // The guard captures the earlier Guardando by value and restores it however the block ends.
    const auto restaurar = qScopeGuard([this, guardando = Guardando] { Guardando = guardando; });
    Guardando = true;
    catchAbort([ppal, &cambios, seguirEditando] {
        // A record already in insert or edit state is not restarted, so a pending insert is posted
        // together with the changes.
        if (ppal->State() != DatasetState::Edit && ppal->State() != DatasetState::Insert)
            ppal->Edit();
        cambios(ppal);
        ppal->Post();
        // With seguirEditando the record is put back into edit state after the post, so the window
        // can keep editing it.
        if (seguirEditando)
            ppal->Edit();
    });
}

bool TFormDescrito::ValidarFormulario()
{
    // Valid when there is no form, when the parent is not required, or when the parent is open.
    // Otherwise the error names the parent code in upper case, e.g. "ferun" becomes "FERUN".
    if (!m_formulario || !m_formulario->description().parent.required || Padre())
        return true;
    DialogoError(QStringLiteral("Falta el formulario %1 en este documento").arg(CodigoPadre().toUpper()));
    return false;
}

bool TFormDescrito::CompletarBaseTrabajo(const QString &mdb, QString *error)
{
    // True with no form; otherwise the description's indexes are added to the given database and
    // FormTemplate fills error on failure.
    return !m_formulario || FormTemplate::addIndexes(m_formulario->description(), mdb, error);
}
