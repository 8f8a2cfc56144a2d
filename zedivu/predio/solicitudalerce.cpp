/*
 * Printing and XML-export helpers for a request built on a property section. Imprimir runs the
 * caller's body inside ImprimirConCierre, after the header, the box number and the title. Lineas,
 * Productor and Tabla each end their block with a blank line and a section break, so the blocks
 * can be stacked in any order. For export, Exportar clears the form's own TXML writer and saves
 * the cursors while the callback writes. The callback is meant to build its nodes with Formulario,
 * Predio and NodoGrilla. Lugar and Valor give an empty string when the combo or the table is
 * missing or empty.
 */
#include "solicitudalerce.h"

#include "componentesformulario.h"
#include "dataset.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "field.h"
#include "gridcolumn.h"
#include "impresion/timpresion.h"
#include "nodospredioxml.h"
#include "seccionpredio.h"
#include "tcustommdichild.h"
#include "xml/txml.h"

namespace SolicitudAlerce {

void Imprimir(TCustomMDIChild *form, TImpresion *imp, const Portada &portada, const std::function<void()> &cuerpo)
{
    ImprimirConCierre(form, imp, form ? form->Codigo : QString(), [&] {
        OpcionesEncabezado encabezado;
        // Only the cover's page breaks reach the header; every other header option keeps its
        // default.
        encabezado.saltos = portada.saltos;
        ImprimirEncabezado(imp, form->DirAplicacion, form->Codigo, encabezado);
        ImprimirCajaNumero(imp, portada.caja);
        imp->Titulo(portada.titulo);
        imp->Cr();
        imp->CrLf();
        imp->Seccion();
        cuerpo();
    });
}

void Lineas(TImpresion *imp, const QStringList &lineas)
{
    for (const QString &linea : lineas) {
        // An empty entry prints a blank line instead of empty text, so callers can space
        // paragraphs with "" entries; every entry, blank or not, is followed by Cr.
        if (linea.isEmpty())
            imp->CrLf();
        else
            imp->Texto(linea, taIzquierda);
        imp->Cr();
    }
}

void Productor(TImpresion *imp, const SeccionPredio &seccion, const QStringList &siguientes)
{
    // The section's producer line always comes first, then the caller's lines in their order.
    Lineas(imp, QStringList{seccion.lineaProductor()} + siguientes);
    imp->CrLf();
    imp->Seccion();
}

void Tabla(TImpresion *imp, const QString &titulo, DBGrid *grilla)
{
    imp->Texto(titulo, taIzquierda);
    imp->Cr();
    imp->CrLf4();
    // A grid with no dataset, or an inactive one, prints only its title and spacing, so the layout
    // around it stays the same.
    if (grilla && grilla->DataSet() && grilla->DataSet()->Active())
        imp->Tabla(grilla);
    imp->CrLf();
    imp->Seccion();
}

QString Lugar(const SeccionPredio &seccion, const QString &campo)
{
    const DBLookupComboBox *combo = componentes::alDia(seccion.combo(campo));
    // A null combo gives an empty string rather than text from a missing widget.
    return combo ? combo->currentText() : QString();
}

QString Valor(const SeccionPredio &seccion, const QString &parte, const QString &campo)
{
    const Dataset *ds = seccion.tabla(parte);
    // An empty table gives an empty string, so no field of a nonexistent row is read.
    return ds && !ds->IsEmpty() ? componentes::texto(componentes::campo(ds, campo)) : QString();
}

void Formulario(TXML &xml, TCustomMDIChild *form, const SeccionPredio &seccion, bool superficieTotal)
{
    NodosPredioXML::CabeceraSolicitud c;
    // This variant turns off the requested surface, the place and date, and the city in the
    // signatures; only the total surface is left to the caller.
    c.superficieSolicitada = false;
    c.superficieTotal = superficieTotal;
    c.lugarYFecha = false;
    c.ciudadEnFirmas = false;
    NodosPredioXML::FormularioSolicitud(xml, form, seccion, c);
}

void Predio(TXML &xml, const SeccionPredio &seccion, const NodosPredioXML::CabeceraSolicitud &cabecera)
{
    const auto tabla = [&seccion](const char *parte) { return seccion.tabla(QLatin1String(parte)); };
    NodosPredioXML::PredioSolicitud(xml, seccion, cabecera);
    // Owners and representatives share the same options; only the node name changes before the
    // second call, so representatives are written as PROPIETARIOALERCE nodes.
    NodosPredioXML::OpcionesPersona personas = NodosPredioXML::OpcionesPropietarios(false);
    NodosPredioXML::Personas(xml, tabla("pro"), personas);
    personas.nodo = QStringLiteral("PROPIETARIOALERCE");
    NodosPredioXML::Personas(xml, tabla("rep"), personas);
    // Coordinates are written only when the section's configuration has them.
    if (seccion.config().coordenadas)
        NodosPredioXML::Coordenadas(xml, tabla("coo"));
    NodosPredioXML::Roles(xml, tabla("rol"));
    NodosPredioXML::Conservador(xml, tabla("con"), tabla("cer"));
}

void NodoGrilla(TXML &xml, const QString &nodo, DBGrid *grilla, const QList<QPair<QString, QString>> &hijos)
{
    // Without a grid or a dataset, nothing is written at all, not even an empty node.
    if (!grilla || !grilla->DataSet())
        return;
    xml.AbrirNodo(nodo, grilla->DataSet());
    for (const auto &[tag, campo] : hijos) {
        // Only tipo_prod is written through its grid column; every other child is written straight
        // from its field.
        if (campo == QLatin1String("tipo_prod"))
            xml.HijoCampo(tag, campo, TColumnaXML(grilla->ColumnByFieldName(campo)));
        else
            xml.HijoCampo(tag, campo);
    }
    xml.CerrarNodo();
}

QByteArray Exportar(TCustomMDIChild *form, const std::function<void(TXML &)> &escribir)
{
    // The form's own writer is reused, so Limpiar below discards whatever it held before.
    TXML &x = *form->XML;
    componentes::CursoresGuardados cursores;
    cursores.navegando(form);
    x.Limpiar();
    escribir(x);
    return x.Texto();
}

} // namespace SolicitudAlerce
