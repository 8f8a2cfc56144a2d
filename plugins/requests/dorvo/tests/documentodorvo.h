#pragma once
// The request form DORVO in a document with a principal form, for its tests, and a request
// filled whole.
#include "documentosolicitud.h"

namespace {

class Dorvo : public DocumentoSolicitud
{
protected:
    Dorvo()
        : DocumentoSolicitud("DORVO")
    {
    }

    // The register's "El Roble" with its owner signing, the city, the date and the
    // affected surface.
    void llenar()
    {
        elegirConFirmante(7);
        campo("ciu")->setAsString(QStringLiteral("Santiago"));
        campo("fec")->setAsString(QStringLiteral("05-11-2026"));
        campo("sup_afe")->setAsString(QStringLiteral("12,5"));
    }
};

} // namespace
