#pragma once
// The text of a PDF file as pdftotext lays it out, pages separated by form feeds, for the
// tests that print to PDF; empty when the tool fails. Tests skip when it is not installed.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <initializer_list>

inline bool HayPdftotext()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline QString PdfATexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The pages (numbered from 1) of a printout's text that lack the form's mark `marca` or
// their "Página N de M" foot; empty when every page has both.
inline QStringList PaginasSinEncabezado(const QString &texto, const QString &marca)
{
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList faltan;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        const QString pie = QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size());
        if (!paginas.at(i).contains(marca) || !paginas.at(i).contains(pie))
            faltan << QString::number(i + 1);
    }
    return faltan;
}

// The parts that the text does not hold in the order given (each looked for after the
// previous one found); empty when all are there in order.
inline QStringList FaltanEnOrden(const QString &texto, std::initializer_list<const char *> partes)
{
    QStringList faltan;
    qsizetype desde = 0;
    for (const char *parte : partes) {
        const qsizetype en = texto.indexOf(QString::fromUtf8(parte), desde);
        if (en < 0)
            faltan << QString::fromUtf8(parte);
        else
            desde = en + 1;
    }
    return faltan;
}

inline QStringList FaltanEnOrden(const QString &texto, const QStringList &partes)
{
    QStringList faltan;
    qsizetype desde = 0;
    for (const QString &parte : partes) {
        const qsizetype en = texto.indexOf(parte, desde);
        if (en < 0)
            faltan << parte;
        else
            desde = en + 1;
    }
    return faltan;
}

// Height of a word's box in `pdftotext -bbox` per point of its font: the ascent and descent
// of the serif face the printout uses.
constexpr double kAltoPorPunto = 1.107;
// The smallest font a printout may use, in points.
constexpr double kPuntosMinimos = 7;

// The words of `pdf` printed smaller than kPuntosMinimos, as "page: word (points)".
inline QStringList PalabrasPequenas(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palabra(
        QStringLiteral("<(page) |<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QStringList pequenas;
    int n = 0;
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++n;
            continue;
        }
        const double puntos = (m.captured(3).toDouble() - m.captured(2).toDouble()) / kAltoPorPunto;
        if (puntos < kPuntosMinimos - 0.25)
            pequenas << QStringLiteral("%1: %2 (%3)").arg(n).arg(m.captured(4)).arg(puntos, 0, 'f', 1);
    }
    return pequenas;
}
