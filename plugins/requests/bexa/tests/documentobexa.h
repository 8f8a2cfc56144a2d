#pragma once
// The future bonus certification request BEXA in a document with a principal form, for its
// tests: its own tables, an afforestation row as typed, and a request filled whole.
#include "documentosolicitud.h"

#include "filasprueba.h"

namespace {

class Bexa : public DocumentoSolicitud
{
protected:
    Bexa()
        : DocumentoSolicitud("BEXA")
    {
    }

    Dataset *propia(const char *sufijo)
    {
        return solicitud()->findChild<Dataset *>(QStringLiteral("adtBEXA_") + QLatin1String(sufijo));
    }

    // Posts the row `ds` is on; false (with the messages shown) when a check refused it.
    ::testing::AssertionResult publicar(Dataset *ds)
    {
        bool ok = false;
        if (catchAbort([&] { ok = ds->Post(); }) && ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << dialogos.textos().join(QLatin1Char('|')).toStdString();
    }

    void forestacion(const QString &sector, const QString &sup,
                     const QString &especies = QStringLiteral("Pino radiata (Pinus radiata)"), const QString &presentar = QStringLiteral("2"))
    {
        ASSERT_TRUE(AgregarFila(propia("bon"), {{"num_sec", sector}, {"ano", QStringLiteral("2027")}, {"sup", sup}, {"esp", especies},
                                                {"tip", QStringLiteral("2")}, {"den", QStringLiteral("1250")}, {"cerco", QStringLiteral("1,5")},
                                                {"cerco_repara", QStringLiteral("0,25")}, {"seguro_for", QStringLiteral("1")},
                                                {"subsolado", QStringLiteral("0")}, {"pres", presentar}}))
            << dialogos.textos().join(QLatin1Char('|')).toStdString();
    }

    // The register's "El Roble" with its owner signing and usufructuary, the request's
    // place, date, office and observations.
    void solicitudBase()
    {
        elegir(7);
        Dataset *pro = tabla("pro");
        ASSERT_TRUE(pro->Edit());
        pro->FieldByName(QStringLiteral("firm"))->setAsBoolean(true);
        dialogos.responder({ID::YES});
        pro->FieldByName(QStringLiteral("usuf"))->setAsBoolean(true);
        ASSERT_TRUE(pro->Post());
        campo("ciu")->setAsString(QStringLiteral("Talca"));
        campo("fec")->setAsString(QStringLiteral("05-11-2026"));
        campo("pres")->setAsInteger(1);
        campo("pres_otr")->setAsString(QStringLiteral("Seremi de Agricultura"));
        campo("obs")->setAsString(QStringLiteral("Sectores a forestar en la ladera sur"));
    }

    // A whole request: a resolution, two afforestation sectors and another activity.
    void llenar()
    {
        solicitudBase();
        ASSERT_TRUE(AgregarFila(propia("cal"), {{"tip", QStringLiteral("10")}, {"num", QStringLiteral("45/2019")},
                                                {"fec", QStringLiteral("14-03-2019")}, {"sup", QStringLiteral("30")}}));
        forestacion(QStringLiteral("1"), QStringLiteral("12,5"),
                    QStringLiteral("Pino radiata (Pinus radiata), Eucalipto (Eucalyptus globulus)"));
        forestacion(QStringLiteral("2"), QStringLiteral("7,25"));
        ASSERT_TRUE(AgregarFila(propia("bon_otr"), {{"num_sec", QStringLiteral("1")}, {"ano", QStringLiteral("2028")},
                                                    {"sup", QStringLiteral("3")}, {"otr_act", QStringLiteral("140")},
                                                    {"pres", QStringLiteral("3")}}));
    }
};

} // namespace
