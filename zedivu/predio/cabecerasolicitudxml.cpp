/*
 * Writes the FORMULARIO and PREDIO heads of a request form's exchange XML from its property
 * section, with a CabeceraSolicitud choosing which leaves appear and where hooks add more.
 * FormularioSolicitud either names fields of the main dataset or writes the current record's
 * values, then appends the owners' and representatives' signatures. PredioSolicitud writes a fixed
 * run of property leaves and calls the CabeceraSolicitud hooks at set points. Neither function
 * closes the node it opens, so the caller closes PREDIO and FORMULARIO.
 */
#include "cabecerasolicitudxml.h"

#include "dataset.h"
#include "dbedit.h"
#include "field.h"
#include "componentesformulario.h"
#include "formcomponents.h"
#include "nodospredioxml.h"
#include "registroprincipal.h"
#include "seccionpredio.h"
#include "tcustommdichild.h"
#include "tlistaformularios.h"
#include "util_texto.h"
#include "xml/txml.h"

namespace NodosPredioXML {

void FormularioSolicitud(TXML &xml, TCustomMDIChild *form, const SeccionPredio &seccion, const CabeceraSolicitud &c)
{
    Dataset *ppal = form->DatasetPpal;
    const ConfiguracionPredio &cfg = seccion.config();
    // A leaf of the main record: registered for every record, or of the current one.
    const auto hojaCampo = [&](const QString &tag, const QString &nombre) {
        if (c.registroActual)
            xml.Hijo(tag, seccion.campo(nombre));
        else
            xml.HijoCampo(tag, nombre);
    };
    // FORMULARIO is opened without a dataset when the current record's values are written, and
    // over the main dataset otherwise, so that fields named through HijoCampo belong to it.
    if (c.registroActual)
        xml.AbrirNodo(QStringLiteral("FORMULARIO"));
    else
        xml.AbrirNodo(QStringLiteral("FORMULARIO"), ppal);
    xml.Hijo(QStringLiteral("TISO_CODIGO"), form->TisoCodigo);
    xml.Hijo(QStringLiteral("VERSION"), GetProgramVersion(QString()));
    // With tisoPropio the form's own code is repeated; otherwise the code is looked up from the
    // form's CodigoPpal in a list built for this call on the main database path and connection.
    if (c.tisoPropio) {
        xml.Hijo(QStringLiteral("TISO_CODIGO_DE"), form->TisoCodigo);
    } else {
        TListaFormularios lista;
        lista.SetBBDD(RutaBDPpal());
        lista.SetConexion(form->ConexionBDPpal);
        xml.Hijo(QStringLiteral("TISO_CODIGO_DE"), lista.GetCodigo(form->CodigoPpal));
    }
    if (c.superficieSolicitada) {
        // A missing edit still writes an empty SOLI_SUP_SOLICITADA, so the node order does not
        // depend on the form's controls.
        const DBEdit *supAfe = componentes::alDia(findComponent<DBEdit>(form, QStringLiteral("dbe_sup_afe")));
        xml.Hijo(QStringLiteral("SOLI_SUP_SOLICITADA"), supAfe ? supAfe->text() : QString());
    }
    // Without superficieTotal the leaf is still written, as the literal 0.
    if (c.superficieTotal)
        hojaCampo(QStringLiteral("SOLI_SUP_TOTAL"), cfg.campoSuperficie);
    else
        xml.Hijo(QStringLiteral("SOLI_SUP_TOTAL"), QStringLiteral("0"));
    xml.Hijo(QStringLiteral("ESTA_CODIGO"), QStringLiteral("1"));
    // Looked up outside the branch because the signatures use the city even when lugarYFecha is
    // off.
    const Field *ciudad = seccion.campo(cfg.campoCiudad);
    if (c.lugarYFecha) {
        hojaCampo(QStringLiteral("LUGAR"), cfg.campoCiudad);
        const Field *fecha = seccion.campo(cfg.campoFecha);
        // The date goes out as its display text; a missing field gives an empty FECHA.
        xml.Hijo(QStringLiteral("FECHA"), fecha ? fecha->DisplayText() : QString());
    }
    // Empty when ciudadEnFirmas is off or the city field is missing, and Firmas then leaves CIUDAD
    // out.
    const QString ciudadFirmas = c.ciudadEnFirmas && ciudad ? ciudad->AsString() : QString();
    // Owners first, then representatives; each call writes nothing for a missing table or one
    // without a firm column.
    Firmas(xml, seccion.tabla(QStringLiteral("pro")), ciudadFirmas);
    Firmas(xml, seccion.tabla(QStringLiteral("rep")), ciudadFirmas);
}

void PredioSolicitud(TXML &xml, const SeccionPredio &seccion, const CabeceraSolicitud &c)
{
    const ConfiguracionPredio &cfg = seccion.config();
    // PREDIO is opened over the dataset that holds the code field, so the HijoCampo leaves below
    // refer to it; without that field it is opened bare.
    if (const Field *codigo = seccion.campo(cfg.campoCodigo))
        xml.AbrirNodo(QStringLiteral("PREDIO"), codigo->DataSet());
    else
        xml.AbrirNodo(QStringLiteral("PREDIO"));
    // Skips any leaf whose field the main dataset lacks, including an unconfigured one, because
    // campo returns null for an empty name.
    const auto hoja = [&](const char *nodo, const QString &campo) {
        if (seccion.campo(campo))
            xml.HijoCampo(QLatin1String(nodo), campo);
    };
    hoja("PRED_CODIGO", cfg.campoCodigo);
    // The hooks slot in at fixed points: trasCodigo after PRED_CODIGO, trasLocalidad after the
    // three locality leaves, predio after ACCESO and before PRED_ESTADO.
    if (c.trasCodigo)
        c.trasCodigo(xml);
    hoja("LOCALIDAD.REGION", cfg.campoRegion);
    hoja("LOCALIDAD.PROVINCIA", cfg.campoProvincia);
    hoja("LOCALIDAD.COMUNA", cfg.campoComuna);
    if (c.trasLocalidad)
        c.trasLocalidad(xml);
    hoja("NOMBRE", cfg.campoNombre);
    hoja("SUPERFICIE_ET", cfg.campoSuperficie);
    hoja("SUPERFICIE_SII", cfg.campoSuperficieSii);
    hoja("SUPERFICIE_TD", cfg.campoSuperficieTitulo);
    if (c.acceso)
        Acceso(xml, seccion);
    if (c.predio)
        c.predio(xml);
    xml.Hijo(QStringLiteral("PRED_ESTADO"), QStringLiteral("1"));
}

void Acceso(TXML &xml, const SeccionPredio &seccion)
{
    const QString &via = seccion.config().campoUbicacion;
    // ACCESO is written only when the configured location field exists.
    if (seccion.campo(via))
        xml.HijoCampo(QStringLiteral("ACCESO"), via);
}

} // namespace NodosPredioXML
