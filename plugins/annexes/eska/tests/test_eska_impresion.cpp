// The ESKA printout: a filled request with its DORVO request printed to PDF and read back
// as text (and as pictures for a person to look at).
#include "eskalleno.h"
#include "qstringprinter.h"

using EskaImpresion = EskaLleno;

TEST_F(EskaImpresion, ImprimeLaSolicitudAPdf)
{
    QString pdf;
    const QString texto = textoImpreso(QStringLiteral("eska"), &pdf);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    EXPECT_EQ(FaltanEnOrden(texto,
         {"(Uso Okran)", "DESAFECTACION DE TERRENOS CALIFICADOS DE", "APTITUD PREFERENTEMENTE FORESTAL",
          "I. ANTECEDENTES GENERALES", "Hijuela Los Robles", "II. ANTECEDENTES DE LOS TERRENOS A DESAFECTAR", "Total:",
          "III. ANTECEDENTES DE LAS RESOLUCIONES", "C-331", "IV. ANTECEDENTES DE LAS BONIFICACIONES", "B-77",
          "V.JUSTIFICACION DE LA DESAFECTACION", "VI. PLANOS", "Deberá acompañarse un plano",
          "Nombre del (de la) Propietario(a) o Representante Legal:", "Araya Pinto, Valeria"}),
              QStringList());
    PaginasAPng(pdf, QStringLiteral("eska_impresion"));
}

// Fault: a justification taller than a page printed the paragraphs the first page held, the
// rest over the footer and off the sheet; and its causes printed in a column a word or two
// wide, long words against the cell's edge. Every paragraph prints, whole, on the pages that
// follow, in lines of many words at 7 points or more.
TEST_F(EskaImpresion, JustificacionMasAltaQueUnaPaginaSeImprimeEntera)
{
    // Over two pages of causes however wide their column prints.
    constexpr int parrafosTotal = 40;
    QStringList parrafos;
    for (int i = 1; i <= parrafosTotal; ++i)
        parrafos << QStringLiteral("Causa%1 del cambio de uso: el sector se destina a cultivos de trigo y avena, con "
                                   "riego tecnificado desde el canal comunero, bodegas de acopio y caminos interiores "
                                   "que ordenan la faena de cosecha en la temporada. Cierre%1")
                        .arg(i, 2, 10, QLatin1Char('0'));
    const QString causa = parrafos.join(QLatin1Char('\n'));
    ASSERT_GE(causa.size(), 3000);
    ASSERT_TRUE(justificacion(QStringLiteral("3"), causa)) << mensajesTexto();
    QString pdf;
    const QString texto = textoImpreso(QStringLiteral("eska_causas"), &pdf);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    // Each paragraph's first and last word, in order, then what follows the table.
    QStringList marcas;
    for (int i = 1; i <= parrafosTotal; ++i)
        marcas << QStringLiteral("Causa%1").arg(i, 2, 10, QLatin1Char('0'))
               << QStringLiteral("Cierre%1").arg(i, 2, 10, QLatin1Char('0'));
    marcas << QStringLiteral("VI. PLANOS");
    EXPECT_EQ(FaltanEnOrden(texto, marcas), QStringList());
    EXPECT_EQ(PaginasSinEncabezado(texto, QStringLiteral("Form. ESKA (v.2.5)")), QStringList());
    for (int i = 1; i <= parrafosTotal; ++i) {
        const QString inicio = QStringLiteral("Causa%1 del cambio de uso: el sector se destina").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(texto.contains(inicio)) << inicio.toStdString();
    }
    EXPECT_EQ(PalabrasPequenas(pdf), QStringList());
    PaginasAPng(pdf, QStringLiteral("eska_causas"));
}
