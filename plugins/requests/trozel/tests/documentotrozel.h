#pragma once
// The marking request TROZEL in a document with a principal form, for its tests: its
// products' table and a request filled whole.
#include "documentosolicitud.h"

namespace {

class Trozel : public DocumentoSolicitud
{
protected:
    Trozel()
        : DocumentoSolicitud("TROZEL")
    {
    }

    Dataset *antecedentes() { return solicitud()->findChild<Dataset *>(QStringLiteral("adtTROZEL_ant")); }

    // A request filled whole: the register's property with its owner signing and its
    // producer, its roll replaced by two, and a product by its unit and an "other" one.
    void llenar()
    {
        registrarOtroProducto(QStringLiteral("ALERCE LABRADO"));
        elegirConFirmante(7);
        Dataset *rol = tabla("rol");
        rol->First();
        dialogos.responder({ID::YES}); // the deletion's question
        ASSERT_TRUE(rol->Delete());
        for (const char *numero : {"100-1", "100-2"})
            fila(rol, {{"rol", QLatin1String(numero)}, {"com", QStringLiteral("13120")}});
        fila(antecedentes(), {{"num_certif", QStringLiteral("DE-12")}, {"tipo_prod", QStringLiteral("5")},
                              {"unme_codigo", QStringLiteral("5")}, {"cant", QStringLiteral("40")}});
        fila(antecedentes(), {{"num_certif", QStringLiteral("DE-13")}, {"tipo_prod", QStringLiteral("-1")},
                              {"unme_codigo", QStringLiteral("11")}, {"cant", QStringLiteral("2,5")}});
    }
};

} // namespace
