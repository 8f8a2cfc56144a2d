#pragma once
// The request DUVI in a document with a principal form, for its tests: the property of the
// register completed as the request needs it, the main record posted as the consultant's
// entry, and a request filled for the printout.
#include "documentosolicitud.h"

namespace {

class Duvi : public DocumentoSolicitud
{
protected:
    Duvi()
        : DocumentoSolicitud("DUVI")
    {
    }

    // The property of the register with everything the request needs besides it: the
    // owner signs, the city, the date and the boundaries.
    void completar()
    {
        elegir(7);
        Dataset *pro = tabla("pro");
        ASSERT_TRUE(pro->Edit());
        pro->FieldByName(QStringLiteral("firm"))->setAsBoolean(true);
        ASSERT_TRUE(pro->Post());
        campo("ciu")->setAsString(QStringLiteral("Santiago"));
        campo("fec")->setAsString(QStringLiteral("05-03-2026"));
        campo("fir")->setAsInteger(12345678);
        campo("norte")->setAsString(QStringLiteral("Río Maullín"));
        campo("sur")->setAsString(QStringLiteral("Fundo Las Quemas"));
        campo("este")->setAsString(QStringLiteral("Camino público"));
        campo("oeste")->setAsString(QStringLiteral("Estero Ñadi"));
    }

    // Completed, its affected surface typed and a representative who signs: what the
    // printout carries.
    void llenar()
    {
        completar();
        campo("sup_afe")->setAsString(QStringLiteral("12,5"));
        agregarPersona("rep", 33333333, QStringLiteral("Bravo"), true);
    }

    // Posts the main record as the consultant's entry: the check runs.
    bool postear()
    {
        solicitud()->Guardando = false;
        bool posteado = false;
        catchAbort([&] { posteado = solicitud()->DatasetPpal->Post(); });
        return posteado;
    }

    void vaciar(const char *parte)
    {
        ASSERT_TRUE(solicitud()->ConexionBD->exec(QStringLiteral("DELETE FROM duvi_%1").arg(QLatin1String(parte))));
        Dataset *ds = tabla(parte);
        ds->Close();
        ASSERT_TRUE(ds->Open());
    }

    QString xml() { return QString::fromLatin1(solicitud()->PrepararXML()); }
};

} // namespace
