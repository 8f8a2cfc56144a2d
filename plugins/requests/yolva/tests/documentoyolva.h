#pragma once
// The declaration of existing dead-alerce products YOLVA in a document with a principal
// form, for its tests: its guides' and products' tables and a declaration filled whole.
#include "documentosolicitud.h"

namespace {

class Yolva : public DocumentoSolicitud
{
protected:
    Yolva()
        : DocumentoSolicitud("YOLVA")
    {
    }

    Dataset *antecedentes() { return solicitud()->findChild<Dataset *>(QStringLiteral("adtYOLVA_guia_ant")); }
    Dataset *productos() { return solicitud()->findChild<Dataset *>(QStringLiteral("adtYOLVA_prod_exist")); }

    // A declaration filled whole: the register's property with its owner signing and its
    // producer, two transit guides and a product by its unit's factor and an "other" one
    // in cubic metres.
    void llenar()
    {
        registrarOtroProducto(QStringLiteral("ALERCE LABRADO"));
        elegirConFirmante(7);
        fila(antecedentes(), {{"nro_fenra", QStringLiteral("F-0456")}, {"tipo", QStringLiteral("103")},
                              {"fecha", QStringLiteral("01-09-2026")}, {"origen", QStringLiteral("Cochamó")}});
        fila(antecedentes(), {{"nro_fenra", QStringLiteral("F-0457")}, {"tipo", QStringLiteral("105")},
                              {"fecha", QStringLiteral("15-09-2026")}, {"origen", QStringLiteral("Hualaihué")}});
        fila(productos(), {{"origen", QStringLiteral("1")}, {"tipo_prod", QStringLiteral("5")}, {"nro_piezas", QStringLiteral("10")},
                           {"unme_codigo", QStringLiteral("5")}, {"cant", QStringLiteral("2,5")}});
        fila(productos(), {{"origen", QStringLiteral("2")}, {"tipo_prod", QStringLiteral("-1")}, {"nro_piezas", QStringLiteral("3")},
                           {"unme_codigo", QStringLiteral("11")}, {"cant", QStringLiteral("4")}});
    }
};

} // namespace
