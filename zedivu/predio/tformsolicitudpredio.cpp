/*
 * A base request form whose body is a SeccionPredio. The constructor creates the section only when
 * the form's description has loaded. Nuevo installs the validations and links the section to that
 * description, and the fill and save hooks pass straight through to the section. ComponerImpresion
 * prints numbered headings for the owner, an optional legal representative and the property with
 * its affected surface, then the derived form's extra block, and finally the signature with city
 * and date. ConstruirXML writes FORMULARIO and PREDIO through NodosPredioXML and calls the derived
 * form's hooks at fixed points. It adds coordinates and adjoining rolls only when both the
 * section's configuration and m_xmlCoordenadasYContiguos allow them.
 */
#include "tformsolicitudpredio.h"

#include "abort.h"
#include "builtform.h"
#include "cabecerasolicitudxml.h"
#include "componentesformulario.h"
#include "connection.h"
#include "dataset.h"
#include "dbedit.h"
#include "field.h"
#include "formcomponents.h"
#include "impresion/impresionformulario.h"
#include "impresion/timpresion.h"
#include "nodospredioxml.h"
#include "seccionpredio.h"
#include "tlistaformularios.h"
#include "util_texto.h"
#include "xml/txml.h"


TFormSolicitudPredio::TFormSolicitudPredio(QWidget *owner, const QString &codigo, const ConfiguracionPredio &config,
                                           const QString &titulo)
    : TFormDescrito(owner, codigo)
    , m_titulo(titulo)
{
    // With no loaded description, m_predio stays null; the forwarding hooks below test for that.
    if (!m_formulario)
        return;
    m_predio = new SeccionPredio(this, config);
}

void TFormSolicitudPredio::Nuevo()
{
    // If NuevoDescrito fails, the form is left without validations, section links or maximising.
    if (!NuevoDescrito())
        return;
    PredCodigo = 0;
    // The described checks first: the section chains its own after them.
    InstalarValidaciones(*m_formulario);
    m_predio->enlazar(*m_formulario);
    Maximizar();
}

void TFormSolicitudPredio::InicializarDatasetPpal(const QString &)
{
    if (!m_formulario)
        return;
    // Lists are installed on the description before SinPredioPropio is set.
    InstalarListas(*m_formulario);
    SinPredioPropio(true);
}

void TFormSolicitudPredio::LlenarInfoPredio()
{
    if (m_predio)
        m_predio->llenar();
}

void TFormSolicitudPredio::GuardarPredio()
{
    if (m_predio)
        m_predio->guardar();
}

void TFormSolicitudPredio::TerminarGuardarPredio(bool guardado)
{
    if (m_predio)
        m_predio->terminarGuardado(guardado);
}

void TFormSolicitudPredio::ConexionesExternas()
{
    // The principal is looked up only when CodigoPpal differs from this form's code, compared
    // case-insensitively; a form that is its own principal gets nullptr and returns.
    TCustomMDIChild *ppal = CodigoPpal.compare(Codigo, Qt::CaseInsensitive) == 0 ? nullptr : BuscarFormulario(CodigoPpal);
    // The principal's main dataset must have sup_afe, and a datasource for that code must exist;
    // otherwise dbe_sup_afe keeps its own binding.
    if (!ppal || !ppal->DatasetPpal || !ppal->DatasetPpal->FindField(QStringLiteral("sup_afe")) || !BuscarDatasource(CodigoPpal))
        return;
    if (auto *edit = findComponent<DBEdit>(this, QStringLiteral("dbe_sup_afe")))
        DataSourceExterno(edit, CodigoPpal);
}

// Default hooks add nothing; CabeceraXml returns a default-constructed header.
void TFormSolicitudPredio::ImprimirAdicional(TImpresion *, int &) {}

NodosPredioXML::CabeceraSolicitud TFormSolicitudPredio::CabeceraXml() const
{
    return {};
}

void TFormSolicitudPredio::XmlPredio(TXML &) {}

void TFormSolicitudPredio::XmlAdicional(TXML &) {}

void TFormSolicitudPredio::ComponerImpresion(TImpresion *imp)
{
    imp->IniDocumento();
    ImprimirEncabezado(imp, DirAplicacion, Codigo);

    SeccionPredio::imprimirRecepcion(imp);

    imp->Titulo(m_titulo);
    imp->Cr();
    imp->CrLf();
    imp->Seccion();

    // numero starts at 1 and is post-incremented, so with a representative the headings run 1
    // owner, 2 representative, 3 property, and ImprimirAdicional receives 4; without one, the
    // property is 2 and it receives 3.
    int numero = 1;
    auto subtitulo = [imp, &numero](const QString &texto) {
        imp->SubTitulo(QStringLiteral("%1. %2").arg(numero++).arg(texto), taIzquierda);
        imp->Cr();
        imp->CrLf();
    };
    subtitulo(QStringLiteral("PROPIETARIO(A)"));
    m_predio->imprimirPersonas(imp, QStringLiteral("pro"));
    Dataset *rep = m_predio->tabla(QStringLiteral("rep"));
    // The representative heading appears only when the rep table has rows.
    if (rep && !rep->IsEmpty()) {
        subtitulo(QStringLiteral("REPRESENTANTE LEGAL"));
        m_predio->imprimirPersonas(imp, QStringLiteral("rep"));
    }
    subtitulo(QStringLiteral("PREDIO"));
    m_predio->imprimirPredio(imp);
    imp->Campo(QStringLiteral("Superficie afecta a la Solicitud (há):"), findComponent<DBEdit>(this, QStringLiteral("dbe_sup_afe")),
               lpLeft);
    imp->Cr();
    imp->CrLf();
    imp->Seccion();
    ImprimirAdicional(imp, numero);
    imp->CrLf();
    prtFirma(imp, Codigo, DatasetPpal);
    // The city is read as plain text and the date through DisplayText, so the date prints in the
    // field's display format.
    imp->Texto(QStringLiteral("Ciudad y Fecha: ") + DatasetPpal->FieldByName(QStringLiteral("ciu"))->AsString()
                   + QStringLiteral(", ") + DatasetPpal->FieldByName(QStringLiteral("fec"))->DisplayText(),
               taIzquierda);
    imp->Cr();
    imp->CrLf();
    imp->Seccion();
    imp->FinDocumento();
}

void TFormSolicitudPredio::ComponerDifrol(TImpresion *imp)
{
    m_predio->componerDifrol(imp);
}

QByteArray TFormSolicitudPredio::ConstruirXML()
{
    TXML &x = *XML;
    // The nodes walk and filter the tables; the consultant finds every cursor as it was.
    componentes::CursoresGuardados cursores;
    cursores.navegando(this);
    auto tabla = [this](const char *parte) { return m_predio->tabla(QLatin1String(parte)); };
    x.Limpiar();
    const NodosPredioXML::CabeceraSolicitud cabecera = CabeceraXml();
    // The same header variant drives both FORMULARIO and PREDIO.
    NodosPredioXML::FormularioSolicitud(x, this, *m_predio, cabecera);
    NodosPredioXML::PredioSolicitud(x, *m_predio, cabecera);
    XmlPredio(x);
    // Owners use the owner options with true, and representatives use their own options.
    NodosPredioXML::Personas(x, tabla("pro"), NodosPredioXML::OpcionesPropietarios(true));
    NodosPredioXML::Personas(x, tabla("rep"), NodosPredioXML::OpcionesRepresentantes());
    NodosPredioXML::Roles(x, tabla("rol"));
    NodosPredioXML::Conservador(x, tabla("con"), tabla("cer"));
    // Only the tables the section has.
    if (m_predio->config().coordenadas && m_xmlCoordenadasYContiguos)
        NodosPredioXML::Coordenadas(x, tabla("coo"));
    // The adjoining rolls follow the same double condition as the coordinates.
    if (m_predio->config().rolesContiguos && m_xmlCoordenadasYContiguos)
        NodosPredioXML::RolesContiguos(x, tabla("rol_con"));
    XmlAdicional(x);
    // Both nodes are still open here; PREDIO closes first, then FORMULARIO.
    x.CerrarNodo();
    x.CerrarNodo();
    return x.Texto();
}
