// The VORDA exchange file and printout of a filled notice: beside its request DORVO and
// its plan KELU, beside DORVO alone, and alone.
#include "vordalleno.h"

#include "impresion/timpresion.h"
#include "pdfatexto.h"
#include "xml/txml.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QByteArray golden(const QString &nombre)
{
    QFile f(QStringLiteral(BRENVIK_TEST_DIR "/") + nombre);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    return f.readAll();
}

} // namespace

class VordaExportado : public VordaLleno
{
protected:
    // The export against its golden text; a differing one is left in build/tests.
    void comparar(const char *nombre)
    {
        const QByteArray xml = form->PrepararXML();
        const QByteArray esperado = golden(QLatin1String(nombre) + QStringLiteral(".xml"));
        if (xml != esperado) {
            QFile salida(QLatin1String(nombre) + QStringLiteral(".obtenido.xml"));
            if (salida.open(QIODevice::WriteOnly))
                salida.write(xml);
        }
        EXPECT_EQ(QString::fromLatin1(xml), QString::fromLatin1(esperado)) << "obtenido en build/tests/" << nombre << ".obtenido.xml";
        EXPECT_TRUE(form->XML->Avisos().isEmpty());
        EXPECT_TRUE(dialogos.boxes.isEmpty());
        // The same document gives the same text, and so the same seal, every time.
        const QString hash = form->XML->Hash();
        EXPECT_EQ(form->PrepararXML(), xml);
        EXPECT_EQ(form->XML->Hash(), hash);
    }
};

TEST_F(VordaExportado, ConKeluYDorvoEscribeElTextoEsperado)
{
    abrirLleno({QStringLiteral("KELU"), QStringLiteral("DORVO"), QStringLiteral("VORDA")});
    comparar("vorda_kelu_dorvo");
    // The plan's surface wins over the one typed, and names no resolution.
    const QString xml = QString::fromLatin1(form->XML->Texto());
    EXPECT_TRUE(xml.contains(QStringLiteral("<ACTIVIDAD.SUPERFICIE>10</ACTIVIDAD.SUPERFICIE>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("R-16/2024")));
    EXPECT_FALSE(xml.contains(QStringLiteral("R-17/2024")));
}

TEST_F(VordaExportado, ConDorvoEscribeElTextoEsperado)
{
    abrirLleno({QStringLiteral("VORDA"), QStringLiteral("DORVO")});
    comparar("vorda_dorvo");
    // A harvest row writes its harvest (70) and then its reforestation (90).
    const QString xml = QString::fromLatin1(form->XML->Texto());
    const qsizetype cosecha = xml.indexOf(QStringLiteral("<ACTIVIDAD.TIPO_ACTIVIDAD>70<"));
    const qsizetype reforestacion = xml.indexOf(QStringLiteral("<ACTIVIDAD.TIPO_ACTIVIDAD>90<"));
    EXPECT_TRUE(cosecha > 0 && reforestacion > cosecha);
    EXPECT_TRUE(xml.contains(QStringLiteral("R-16/2024")));
}

// Without the request form its parts are absent and nothing is reported.
TEST_F(VordaExportado, SinDorvoOmiteLoDeLaSolicitud)
{
    abrirLleno({QStringLiteral("VORDA")});
    const QString xml = QString::fromLatin1(form->PrepararXML());
    for (const char *ausente : {"TISO_CODIGO_DE", "FORMULARIO.FECHA", "<FIRMA>", "<ROL>", "<PROPIETARIO>", "<COORDENADA_UTM>",
                                "<ROL_CONTIGUO>", "RESOJUDI"})
        EXPECT_FALSE(xml.contains(QLatin1String(ausente))) << ausente;
    for (const char *presente : {"<ACTIVIDAD.TIPO_ACTIVIDAD>50</ACTIVIDAD.TIPO_ACTIVIDAD>", "<CANCHA.IDENTIFICACION>K-2<",
                                 "<PREDIO.PRED_ESTADO>1</PREDIO.PRED_ESTADO>"})
        EXPECT_TRUE(xml.contains(QLatin1String(presente))) << presente;
    EXPECT_TRUE(dialogos.boxes.isEmpty());
}

// Guards the agency's activity types read once per type: a row taking the class or ordinal of another type.
TEST_F(VordaExportado, CadaOtraActividadEscribeLaClaseYElOrdinalDeSuTipo)
{
    abrirLleno({QStringLiteral("VORDA")});
    // Second pruning, second thinning, second pruning again, after the first pruning of the fill.
    ASSERT_TRUE(form->ConexionBD->execScript(QStringLiteral(
        "INSERT INTO vorda_otr (Id, ano, num, sup, tip_act) VALUES (2, 2027, '2', 10, 3), (3, 2028, '1', 20.5, 6),"
        " (4, 2029, '2', 10, 3);")));
    for (Dataset *ds : form->ConexionBD->datasets())
        ds->Refresh();
    const QString xml = QString::fromLatin1(form->PrepararXML());
    const auto valores = [&xml](const QString &tag) {
        QStringList v;
        const QRegularExpression re(QStringLiteral("<ACTIVIDAD\\.%1>([^<]*)<").arg(tag));
        for (auto it = re.globalMatch(xml); it.hasNext();)
            v << it.next().captured(1);
        return v;
    };
    // Two afforestations, the harvest and its reforestation, then the other activities.
    EXPECT_EQ(valores(QStringLiteral("TIPO_ACTIVIDAD")), (QStringList{QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("70"),
                                                                      QStringLiteral("90"), QStringLiteral("50"), QStringLiteral("50"),
                                                                      QStringLiteral("60"), QStringLiteral("50")}));
    EXPECT_EQ(valores(QStringLiteral("NRO_ACTIVIDAD")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
}

TEST_F(VordaLleno, ImprimeElAvisoAPdf)
{
    abrirLleno({QStringLiteral("KELU"), QStringLiteral("DORVO"), QStringLiteral("VORDA")});
    TCustomMDIChild::setPapelImpresora(QStringLiteral("Legal"), 0, 0);
    const QString pdf = dir.filePath(QStringLiteral("vorda.pdf"));
    QPrinter impresora;
    impresora.setOutputFileName(pdf);
    QPrintDialog dialogo(&impresora);
    form->DialogoImpresion = &dialogo;
    QString error;
    ASSERT_TRUE(form->Imprimir(&error)) << error.toStdString();
    EXPECT_TRUE(dialogos.boxes.isEmpty());
    if (!HayPdftotext())
        GTEST_SKIP() << "pdftotext no está instalado";
    const QString texto = PdfATexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Form. VORDA (v.2.5)")));
    EXPECT_FALSE(texto.contains(QStringLiteral("resolución Judicial")));
    qsizetype desde = 0;
    for (const char *parte : {"(Uso Okran)", "AVISO DE EJECUCION DE FAENAS Nº_______", "PLAN DE MANEJO PLANTACIONES FORESTALES",
                              "I. ANTECEDENTES GENERALES", "Hijuela El Maitén", "CALENDARIZACION DE ACTIVIDADES",
                              "1. Forestación", "R-15/2024", "2. Actividades silvícolas de corta o cosecha y reforestación",
                              "3. Otras actividades silvícolas", "4. Construcción de caminos y canchas de acopio", "K-2",
                              "5. Plano", "Adjuntar plano con delimitación de sectores y/o rodales incluidos en el presente Aviso.",
                              "Rosa Parra Vidal", "Rojas Leiva, Tomás", "Talca, 15-04-2026"}) {
        const qsizetype en = texto.indexOf(QString::fromUtf8(parte), desde);
        EXPECT_GE(en, 0) << parte;
        if (en >= 0)
            desde = en;
    }
    // Pictures of the pages, for a person to look at.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                       QStringLiteral("vorda_impresion")});
}
