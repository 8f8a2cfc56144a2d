/*
 * Builds the YOLVA declaration form on the plain property section. Nuevo attaches the products'
 * volume rule and chains ValidarAntecedente onto the antecedents' BeforePost. ComponerImpresion
 * lays out the printed declaration through the SolicitudAlerce helpers, and ConstruirXML writes
 * the exchange file. Both read the current property section and the two grids dbgYOLVA_guia_ant
 * and dbgYOLVA_prod_exist, and they do nothing, or return an empty array, while there is no
 * property section or main dataset. ValidarAntecedente counts stored rows in the database, not the
 * grid, so the row being posted is compared only with rows already saved.
 */
#include "tformyolva.h"

#include "abort.h"
#include "classregistry.h"
#include "componentesformulario.h"
#include "connection.h"
#include "dataset.h"
#include "field.h"
#include "impresion/timpresion.h"
#include "predio/seccionpredio.h"
#include "predio/solicitudalerce.h"
#include "predio/volumenproducto.h"
#include "xml/txml.h"
#include "util_bbdd.h"

BRENVIK_REGISTER_WINDOW(TFormYolva, "TFormYolva");

// Passes the form code YOLVA, the simple property configuration of "yolva" and the heading text to
// the base.
TFormYolva::TFormYolva(QWidget *owner)
    : TFormSolicitudPredio(owner, QStringLiteral("YOLVA"), ConfiguracionPredio::simple(QStringLiteral("yolva")),
                           QStringLiteral("SOLICITUD DECLARACIÓN EXISTENCIA"))
{
}

void TFormYolva::Nuevo()
{
    // The base builds the form first; with no main dataset afterwards there are no tables to hook,
    // so the rest is skipped.
    TFormSolicitudPredio::Nuevo();
    if (!DatasetPpal)
        return;
    // Unit 11 needs no factor; any other the product's own (an "other" product has none).
    VolumenProducto::Configuracion volumen;
    volumen.validarVolumen = true;
    // With validarVolumen on, a unit with no factor for the product is refused. In the tests,
    // product 5 in unit 5 with cant 2,5 gets volume 0,12 through the 0,05 factor, while product 1
    // in unit 5 is refused with "La unidad de medida no corresponde al producto escogido".
    VolumenProducto::enlazarAlAbrir(this, QStringLiteral("adtYOLVA_prod_exist"), volumen);
    if (Dataset *antecedentes = findChild<Dataset *>(QStringLiteral("adtYOLVA_guia_ant")))
        antecedentes->BeforePost = [this, previo = antecedentes->BeforePost](Dataset *d) {
            if (previo)
                previo(d);
            ValidarAntecedente(d);
        };
}

void TFormYolva::ValidarAntecedente(Dataset *ds)
{
    Connection *bd = ds ? ds->connection() : nullptr;
    const Field *tipo = componentes::campo(ds, QStringLiteral("tipo"));
    // With no connection, no tipo field or an empty tipo there is nothing to compare, and the row
    // posts unchecked.
    if (!bd || !tipo || tipo->IsNull())
        return;
    // The other rows only: the row being edited is stored with what it held before.
    const Field *id = componentes::campo(ds, QStringLiteral("id_guia_ant"));
    // A row with an id_guia_ant is already stored, and its own stored copy is left out of every
    // count. That is why editing the only plan, or turning it into a guide, counts 0 and posts.
    const bool guardada = id && !id->IsNull();
    // Counts the stored rows that match the condition with one bound value, plus the own-id
    // exclusion. A failed query shows the database error and aborts, and an empty result counts as
    // 0.
    const auto cuenta = [&](const QString &condicion, const QVariant &valor) {
        QString sql = QStringLiteral("SELECT count(nro_fenra) FROM yolva_guia_ant WHERE ") + condicion;
        QVariantList params{valor};
        if (guardada) {
            sql += QStringLiteral(" AND id_guia_ant <> ?");
            params << id->Value();
        }
        const QueryResult r = bd->select(sql, params);
        if (!r.ok) {
            DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo revisar las solicitudes anteriores"), r.error));
            Abort();
        }
        return r.rows.isEmpty() ? 0 : r.rows.first().value(0).toInt();
    };
    const int valor = tipo->AsInteger();
    // Two checks run in order. First, a plan may not join a stored plan. Then a plan may not sit
    // with any other kind, and a guide may not sit with a plan. For example, with one plan stored,
    // appending a 103 counts tipo = 101 as 1, so "No puede mezclar plan de extracción con guias"
    // aborts the post.
    if (valor == kPlanExtraccion && cuenta(QStringLiteral("tipo = ?"), valor) != 0) {
        DialogoError(QStringLiteral("Solo puede ingresar un plan de extracción"));
        Abort();
    }
    const int mezcla = valor == kPlanExtraccion ? cuenta(QStringLiteral("tipo <> ?"), kPlanExtraccion)
                                                : cuenta(QStringLiteral("tipo = ?"), kPlanExtraccion);
    if (mezcla != 0) {
        DialogoError(QStringLiteral("No puede mezclar plan de extracción con guias"));
        Abort();
    }
}

void TFormYolva::ComponerImpresion(TImpresion *imp)
{
    if (!Predio() || !DatasetPpal)
        return;
    // The cover is a blank box for the request number, date and register number, placed at the
    // right, and the decree's title in three lines.
    SolicitudAlerce::Portada portada;
    portada.caja.texto = QStringLiteral("Nº Solicitud        _________________\n"
                                        "Fecha               _________________\n"
                                        "Nº Reg. Prod./Com.: _________________");
    portada.caja.ancho = 100;
    portada.caja.desdeDerecha = 100;
    portada.caja.usoOkran = false;
    portada.saltos = false;
    portada.titulo = QStringLiteral("SOLICITUD DECLARACIÓN EXISTENCIA\nPRODUCTOS ALERCE MUERTO \nD.S. Nº 490, MINISTERIO DE AGRICULTURA, 1976");
    SeccionPredio &predio = *Predio();
    // The lambda draws the body. It prints the producer's sworn statement with the domicile from
    // the rep table, then the place with its commune and province, then a new section with the
    // antecedents and products grids as tables 3 and 4.
    SolicitudAlerce::Imprimir(this, imp, portada, [&] {
        SolicitudAlerce::Productor(
            imp, predio,
            {QStringLiteral("   Productor/comerciante de maderas de Alerce Muerto, solicito declarar existencias de productos de alerce"),
             QStringLiteral("   muerto, para lo cual declaro bajo juramento que los datos entregados a continuación, son verdaderos:"),
             QStringLiteral("   DOMICILIO ") + SolicitudAlerce::Valor(predio, QStringLiteral("rep"), QStringLiteral("dom"))});
        SolicitudAlerce::Lineas(imp, {QStringLiteral("2. LUGAR DONDE SE ENCUENTRAN \n   LOS PRODUCTOS:")
                                          + componentes::texto(predio.campo(QStringLiteral("nom_pre"))),
                                      QStringLiteral("   Comuna   :") + SolicitudAlerce::Lugar(predio, QStringLiteral("com")),
                                      QStringLiteral("   Provincia:") + SolicitudAlerce::Lugar(predio, QStringLiteral("prv"))});
        imp->CrLf();
        imp->Seccion();
        SolicitudAlerce::Tabla(imp, QStringLiteral("3. ANTECEDENTES ANTERIORES:"), componentes::grilla(this, QStringLiteral("dbgYOLVA_guia_ant")));
        SolicitudAlerce::Tabla(imp, QStringLiteral("4. PRODUCTOS EXISTENTES:"), componentes::grilla(this, QStringLiteral("dbgYOLVA_prod_exist")));
    });
}

QByteArray TFormYolva::ConstruirXML()
{
    if (!Predio() || !DatasetPpal)
        return {};
    // The lambda writes FORMULARIO from the current property, then the property node, then one
    // FENRA_ANTERIOR per antecedent row and one PRODUCTO per product row, each column under the
    // XML name paired with it.
    return SolicitudAlerce::Exportar(this, [this](TXML &x) {
        SolicitudAlerce::Formulario(x, this, *Predio(), true);
        SolicitudAlerce::Predio(x, *Predio());
        SolicitudAlerce::NodoGrilla(x, QStringLiteral("FENRA_ANTERIOR"), componentes::grilla(this, QStringLiteral("dbgYOLVA_guia_ant")),
                                    {{QStringLiteral("NUMERO"), QStringLiteral("nro_fenra")},
                                     {QStringLiteral("FECHA"), QStringLiteral("fecha")},
                                     {QStringLiteral("TIPO"), QStringLiteral("tipo")}});
        SolicitudAlerce::NodoGrilla(x, QStringLiteral("PRODUCTO"), componentes::grilla(this, QStringLiteral("dbgYOLVA_prod_exist")),
                                    {{QStringLiteral("TIPO_PRODUCTO"), QStringLiteral("tipo_prod")},
                                     {QStringLiteral("NRO_PIEZAS"), QStringLiteral("nro_piezas")},
                                     {QStringLiteral("CANTIDAD"), QStringLiteral("cant")},
                                     {QStringLiteral("VOLUMEN"), QStringLiteral("volumen")},
                                     {QStringLiteral("UNIDAD_MEDIDA"), QStringLiteral("unme_codigo")}});
        // The two closing calls come after the grids, so the grid nodes are written inside the
        // nodes the helpers above left open.
        x.CerrarNodo();
        x.CerrarNodo();
    });
}
