// The JOREV printout: a filled study with its request printed to PDF and read back as text
// (and as pictures for a person to look at).
#include "jorevlleno.h"
#include "impresion/timpresion.h"
#include "pgtext.h"
#include "qstringprinter.h"

using JorevImpresion = JorevLleno;

TEST_F(JorevImpresion, ImprimeElEstudioAPdf)
{
    QString pdf;
    const QString texto = textoImpreso(QStringLiteral("jorev"), &pdf);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    qsizetype desde = 0;
    for (const char *parte :
         {"Nº:", "Fecha:", "(Uso Okran)", "ESTUDIO TECNICO DE DECLARACIÓN DE", "BOSQUES DE PROTECCIÓN",
          "I. ANTECEDENTES GENERALES", "Marta Elena", "Fundo El Maitén", "210-4", "Casa patronal", "Ruta 5 Sur",
          "II. CARACTERÍSTICAS DEL BOSQUE DE PROTECCIÓN", "b) Cercano a recursos", "Observaciones:",
          "Áreas en ladera", "III. ANTECEDENTES QUE ACREDITAN LA FRAGILIDAD DE LOS SUELOS", "Franco arenosa",
          "Observaciones:", "Muestreo de suelos", "IV. ANTECEDENTES SOBRE RECURSOS HÍDRICOS", "Estero Pilén",
          "Observaciones:", "Esteros permanentes", "V. PLANO", "Deberá acompañarse un plano",
          "La escala a utilizar", "Se deberá consignar la fecha", "Fuentes Lagos, Tomás"}) {
        const qsizetype en = texto.indexOf(QString::fromUtf8(parte), desde);
        EXPECT_GE(en, 0) << parte;
        if (en >= 0)
            desde = en;
    }
    PaginasAPng(pdf, QStringLiteral("jorev_impresion"));
}

// Fault: an observation memo taller than a page printed the lines the page held, the rest
// over the footer and off the sheet; and the soil-fragility table after it shrank below 7
// points to make room for its text columns. Every line prints, on the next pages when the
// first is full, and the tables that follow read at 7 points or more.
TEST_F(JorevImpresion, ObservacionMasAltaQueUnaPaginaSeImprimeEntera)
{
    // More lines than a page holds, wherever the memo starts.
    constexpr int lineasTotal = 90;
    QStringList lineas;
    for (int i = 1; i <= lineasTotal; ++i)
        lineas << QStringLiteral("Linea%1 de la observación del área en ladera").arg(i, 2, 10, QLatin1Char('0'));
    Dataset *ppal = form->findChild<Dataset *>(QStringLiteral("adsPpal"));
    ASSERT_TRUE(ppal);
    ppal->Edit();
    ppal->FieldByName(QStringLiteral("obs"))->setAsString(lineas.join(QLatin1Char('\n')));
    ppal->Post();
    QString pdf;
    const QString texto = textoImpreso(QStringLiteral("jorev_obs"), &pdf);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    QStringList marcas;
    for (int i = 1; i <= lineasTotal; ++i)
        marcas << QStringLiteral("Linea%1").arg(i, 2, 10, QLatin1Char('0'));
    marcas << QStringLiteral("III. ANTECEDENTES QUE ACREDITAN LA FRAGILIDAD DE LOS SUELOS");
    EXPECT_EQ(FaltanEnOrden(texto, marcas), QStringList());
    EXPECT_EQ(PaginasSinEncabezado(texto, QStringLiteral("Form. JOREV (v.2.5)")), QStringList());
    EXPECT_EQ(PalabrasPequenas(pdf), QStringList());
    PaginasAPng(pdf, QStringLiteral("jorev_obs"));
}

// Fault: with one soil-fragility row holding a long texture text (a long hyphenated word
// among others), the fragility table gave up fitting its columns to their words and broke
// its titles inside words. On every paper the titles and the text print with whole words,
// and no cell loses a line.
TEST_F(JorevImpresion, TextoLargoEnLaFragilidadNoParteLosTitulos)
{
    Dataset *fragilidad = tabla(QStringLiteral("ant_frag_suelo"));
    ASSERT_TRUE(fragilidad);
    fragilidad->First();
    fragilidad->Edit();
    const QString textura = QStringLiteral("Franco-arcillo-limosa-gravosa con gravas angulosas abundantes en superficie, "
                                           "erosión en surcos");
    fragilidad->FieldByName(QStringLiteral("text"))->setAsString(textura);
    ASSERT_TRUE(fragilidad->Post());
    for (const QString &papel : {QStringLiteral("Legal"), QStringLiteral("Letter"), QStringLiteral("A4")}) {
        SCOPED_TRACE(papel.toStdString());
        const QString pdf = dir.filePath(QStringLiteral("jorev_%1.pdf").arg(papel));
        const int partidas = TImpresion::PalabrasPartidas();
        const int recortados = PgTextBoxesClipped();
        QString error;
        ASSERT_TRUE(ImprimirAPdf(form, pdf, &error, papel)) << error.toStdString();
        EXPECT_EQ(TImpresion::PalabrasPartidas() - partidas, 0);
        EXPECT_EQ(PgTextBoxesClipped() - recortados, 0);
        if (!HayPdftotext())
            continue;
        EXPECT_EQ(FaltanEnOrden(PdfATexto(pdf), {"Deslizamiento", "Superficial", "angulosas", "surcos"}),
                  QStringList());
        EXPECT_EQ(PalabrasPequenas(pdf), QStringList());
        PaginasAPng(pdf, QStringLiteral("jorev_textura_%1").arg(papel));
    }
}
