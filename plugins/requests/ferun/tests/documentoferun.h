#pragma once
// The request form FERUN in a document with a principal form, for its tests: its assignees
// of the bonus, and a request filled whole.
#include "documentosolicitud.h"

namespace {

class Ferun : public DocumentoSolicitud
{
protected:
    Ferun()
        : DocumentoSolicitud("FERUN")
    {
    }

    // An assignee row; false when its checks refused it.
    bool agregarCesionario(qint64 rut, const QString &digito, bool firma)
    {
        Dataset *ces = tabla("ces");
        EXPECT_TRUE(ces->Append());
        ces->FieldByName(QStringLiteral("rut"))->setAsInteger(rut);
        ces->FieldByName(QStringLiteral("dv"))->setAsString(digito);
        ces->FieldByName(QStringLiteral("pat"))->setAsString(QStringLiteral("Muñoz"));
        ces->FieldByName(QStringLiteral("nom"))->setAsString(QStringLiteral("Rosa"));
        ces->FieldByName(QStringLiteral("firm"))->setAsBoolean(firma);
        bool ok = false;
        if (!catchAbort([&] { ok = ces->Post(); }))
            ces->Cancel();
        return ok;
    }

    // The register's "El Roble", the city and date, and an assignee who signs.
    void llenar()
    {
        elegir(7);
        campo("ciu")->setAsString(QStringLiteral("Valdivia"));
        campo("fec")->setAsString(QStringLiteral("20-11-2026"));
        ASSERT_TRUE(agregarCesionario(12345678, dv(12345678), true));
    }
};

} // namespace
