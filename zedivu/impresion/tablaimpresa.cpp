#include "tablaimpresa.h"

#include "dataset.h"
#include "dbgrid.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "gridcolumn.h"
#include "timpresion.h"
#include "tpgcanvas.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kGrisClaro = 15790320;
constexpr int kBlanco = 16777215;
// A header cell holds at most this many characters.
constexpr int kMaxTextoCelda = 80;
// Frames of table cells: margin inside each box, and the gap that two boxes share.
constexpr double kMargenCelda = 0.1;
constexpr double kJuntaCelda = 0.2;
// The smallest font a table is shrunk to so that its words fit.
constexpr int kTamanoMinimo = 7;
// Widest words kept per column, to measure again at a smaller font.
constexpr int kPalabrasPorColumna = 3;
// A printer sets a font in whole dots, so a table's text can print wider than it was
// measured: up to 3.4 % (7 points at 150 dots per inch). A cell's lines are broken as if
// it were this much narrower, so that the printer never needs a line more than its box has.
constexpr double kToleranciaImpresora = 0.035;

// The width a cell's text is laid out in: its box less the printer's tolerance.
double anchoMedido(double ancho)
{
    return ancho * (1 - kToleranciaImpresora);
}

// The cell width a word of width `w` needs, on any printer.
double anchoParaPalabra(double w)
{
    return std::max(w + HOLGURA_TEXTO, w / (1 - kToleranciaImpresora));
}

// Line breaks of a caption as one kind, so that what is measured is what is drawn.
QString lineasNormalizadas(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

// The text a grid column prints in record r: a pick-list column its shown choice, a check
// column "Sí" or "No" as on screen.
QString textoCelda(GridColumn *col, Dataset *ds, int r)
{
    const Field *f = col->field();
    if (!col->PickList().isEmpty())
        return col->DisplayTextAt(r);
    if (!f)
        return QString();
    const QVariant v = ds->valueAt(r, f);
    return v.typeId() == QMetaType::Bool ? f->displayTextOf(v) : f->textOf(v);
}

// Width of printed column c (0-based); anchos[0] is the indent.
double anchoDe(const QList<double> &anchos, int c)
{
    return c + 1 < anchos.size() ? anchos.at(c + 1) : 0.0;
}

// One merged cell of a table header.
struct CeldaEncabezado
{
    QString texto;
    int fila = 0;
    int columna = 0;
    int columnas = 1; // columns joined to the right
    int filas = 1;    // rows joined downwards
};

} // namespace

double TablaImpresa::altoCelda(double ancho, const QString &texto)
{
    const TPgFont &f = m_imp.Lienzo->GetFont();
    const qint64 clave = (std::llround(anchoMedido(ancho) * 100) * 256 + f.Size) * 2 + ((f.Style & fsBold) != 0 ? 1 : 0);
    QHash<QString, double> &altos = m_altos[clave];
    auto it = altos.constFind(texto);
    if (it == altos.cend())
        it = altos.insert(texto, m_imp.AlturaCuadroTexto(anchoMedido(ancho), texto));
    return it.value();
}

QList<GridColumn *> TablaImpresa::ColumnasImpresas(const DBGrid *grid)
{
    QList<GridColumn *> columnas;
    if (!grid)
        return columnas;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (GridColumn *c = grid->Columns(i); c && c->Visible())
            columnas.append(c);
    return columnas;
}

double TablaImpresa::AnchoColumna(const GridColumn *columna)
{
    // The field's display width, not the column's width on screen: resizing a column
    // never changes the printout.
    const Field *campo = columna->field();
    return 2.0 * (campo ? campo->DisplayWidth() : 10) + 0.1;
}

int TablaImpresa::TamanoFuenteTabla(double razon)
{
    if (razon > 1.7)
        return 6;
    if (razon > 1.6)
        return 7;
    if (razon > 1.4)
        return 8;
    if (razon > 1.3)
        return 9;
    if (razon > 1)
        return 10;
    return 11;
}

TDimensiones TablaImpresa::Tabla(DBGrid *grid)
{
    m_imp.CrLf4();
    const QList<GridColumn *> columnas = ColumnasImpresas(grid);
    QList<double> anchos{0};
    double total = 0;
    for (GridColumn *c : columnas) {
        anchos.append(AnchoColumna(c));
        total += anchos.last();
    }
    const double razon = m_imp.AnchoUtil > 0 ? total / m_imp.AnchoUtil : 1;
    // Every cell takes kJuntaCelda beside its width: the widths share what is left of the
    // usable width, so that the table ends inside the right margin.
    const double disponible = m_imp.AnchoUtil - kJuntaCelda * double(columnas.size());
    if (total > disponible && disponible > 0)
        for (int i = 1; i < anchos.size(); ++i)
            anchos[i] = anchos[i] * disponible / total;
    tamano_fte_tabla = TamanoFuenteTabla(razon);
    anchosConPalabras(grid, anchos);

    TDimensiones r;
    const TDimensiones e = TablaEncabezado(grid, anchos, true);
    const TDimensiones d = TablaDatos(grid, anchos, true);
    r.Ancho = std::max(e.Ancho, d.Ancho);
    r.Alto = e.Alto + d.Alto;
    if (grid && grid->FooterRowCount() > 0 && grid->SumListActive()) {
        const TDimensiones p = TablaPie(grid, anchos, true);
        r.Ancho = std::max(r.Ancho, p.Ancho);
        r.Alto += p.Alto;
    }
    m_imp.Seccion();
    m_imp.fuente(FUENTE_IMPRESION, 12, false);
    return r;
}

void TablaImpresa::anchosConPalabras(DBGrid *grid, QList<double> &anchos)
{
    const QList<GridColumn *> columnas = ColumnasImpresas(grid);
    Dataset *ds = grid ? grid->DataSet() : nullptr;
    if (columnas.isEmpty() || !m_imp.Lienzo)
        return;
    m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
    // One font for the whole table: each distinct word is measured once (the layer keeps
    // the widths at its font, which then break the cells' words too). Each column keeps
    // its widest words, to be measured again at a smaller font.
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    QList<QStringList> masAnchas(columnas.size());
    const auto agregarPalabras = [this](const QString &texto, QStringList &anchas) {
        for (const QString &palabra : lineasNormalizadas(texto).split(espacios, Qt::SkipEmptyParts)) {
            const double ancho = m_imp.anchoPalabra(palabra);
            if (anchas.contains(palabra))
                continue;
            if (anchas.size() < kPalabrasPorColumna) {
                anchas.append(palabra);
                continue;
            }
            // Replaces the narrowest kept word when this one is wider.
            qsizetype menor = 0;
            for (qsizetype k = 1; k < anchas.size(); ++k)
                if (m_imp.anchoPalabra(anchas.at(k)) < m_imp.anchoPalabra(anchas.at(menor)))
                    menor = k;
            if (ancho > m_imp.anchoPalabra(anchas.at(menor)))
                anchas[menor] = palabra;
        }
    };
    for (int c = 0; c < columnas.size(); ++c) {
        GridColumn *col = columnas.at(c);
        // The upper title pieces span several columns; the last one is the column's own.
        const QStringList piezas = col->TitlePieces();
        if (!piezas.isEmpty())
            agregarPalabras(piezas.last().left(kMaxTextoCelda), masAnchas[c]);
        if (ds && ds->Active())
            for (int r = 0; r < ds->rowCount(); ++r)
                agregarPalabras(textoCelda(col, ds, r), masAnchas[c]);
    }
    // The narrowest width each column needs for its words at the font in use.
    const auto minimosAlTamano = [&] {
        QList<double> minimos;
        for (const QStringList &anchas : std::as_const(masAnchas)) {
            double w = 0;
            for (const QString &palabra : anchas)
                w = std::max(w, m_imp.anchoPalabra(palabra));
            minimos.append(w > 0 ? anchoParaPalabra(w) : 0.0);
        }
        return minimos;
    };
    double suyo = 0;
    for (int c = 0; c < columnas.size(); ++c)
        suyo += anchoDe(anchos, c);
    const auto suma = [](const QList<double> &l) { return std::accumulate(l.cbegin(), l.cend(), 0.0); };
    QList<double> minimos = minimosAlTamano();
    // The table keeps the width its fields give it while its words fit there; words that do
    // not may widen it up to the usable width.
    double total = suyo;
    if (suma(minimos) > suyo)
        total = std::max(suyo, m_imp.AnchoUtil - kJuntaCelda * double(columnas.size()));
    if (suma(minimos) > total) {
        // Not even the page holds the words at this font: a smaller one, down to the
        // smallest a printout may use, where it does; else that smallest one, and only the
        // widest words broken.
        for (int t = tamano_fte_tabla - 1; t >= kTamanoMinimo; --t) {
            m_imp.fuente(FUENTE_IMPRESION, t, false);
            tamano_fte_tabla = t;
            minimos = minimosAlTamano();
            if (suma(minimos) <= total)
                break;
        }
    }
    if (suma(minimos) > total) {
        // Every column gets its words' width up to a common cap that fills the table.
        QList<double> orden = minimos;
        std::sort(orden.begin(), orden.end());
        double resto = total;
        double tope = 0;
        for (qsizetype i = 0; i < orden.size(); ++i) {
            const double parejo = resto / double(orden.size() - i);
            if (orden.at(i) > parejo) {
                tope = parejo;
                break;
            }
            resto -= orden.at(i);
            tope = orden.at(i);
        }
        for (int c = 0; c < columnas.size(); ++c)
            anchos[c + 1] = std::min(minimos.at(c), tope);
        return;
    }
    // Columns narrower than their words take their width from what the others have to
    // spare, in proportion, and from the room the table was given.
    double falta = 0;
    double sobra = 0;
    for (int c = 0; c < columnas.size(); ++c) {
        falta += std::max(0.0, minimos.at(c) - anchoDe(anchos, c));
        sobra += std::max(0.0, anchoDe(anchos, c) - minimos.at(c));
    }
    const double exceso = falta - (total - suyo);
    for (int c = 0; c < columnas.size(); ++c) {
        double &w = anchos[c + 1];
        if (w < minimos.at(c))
            w = minimos.at(c);
        else if (exceso > 0 && sobra > 0)
            w -= (w - minimos.at(c)) * exceso / sobra;
    }
}

TDimensiones TablaImpresa::TablaEncabezado(DBGrid *grid, const QList<double> &anchos, bool marco)
{
    m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
    return registrarEncabezadoTabla(grid, anchos, marco);
}

TDimensiones TablaImpresa::registrarEncabezadoTabla(DBGrid *grid, const QList<double> &anchos, bool marco)
{
    const QList<GridColumn *> columnas = ColumnasImpresas(grid);
    const int n = int(columnas.size());
    const double y0 = m_imp.PosY;
    if (n == 0)
        return {};
    const auto ancho = [&anchos](int c) { return anchoDe(anchos, c); };

    // Cell (row, column): piece `row` of the caption, the last piece repeating downwards.
    QList<QStringList> piezas;
    int filas = 1;
    for (GridColumn *c : columnas) {
        QStringList p = c->TitlePieces();
        for (QString &s : p)
            s = lineasNormalizadas(s).left(kMaxTextoCelda);
        filas = std::max(filas, int(p.size()));
        piezas.append(p);
    }
    const auto celda = [&piezas](int f, int c) {
        const QStringList &p = piezas.at(c);
        return p.at(std::min(f, int(p.size()) - 1));
    };
    // Two columns share a cell of row f when their captions agree from the top down to f,
    // so that a group never spans columns of different groups above it.
    const auto mismaRama = [&celda](int f, int a, int b) {
        for (int k = 0; k <= f; ++k)
            if (celda(k, a) != celda(k, b))
                return false;
        return true;
    };

    QList<CeldaEncabezado> celdas;
    QList<QList<int>> indice(filas, QList<int>(n, -1)); // cell starting at (f, c), or -1
    for (int f = 0; f < filas; ++f) {
        for (int c = 0; c < n;) {
            CeldaEncabezado ce;
            ce.texto = celda(f, c);
            ce.fila = f;
            ce.columna = c;
            while (c + ce.columnas < n && mismaRama(f, c, c + ce.columnas))
                ++ce.columnas;
            indice[f][c] = int(celdas.size());
            celdas.append(ce);
            c += ce.columnas;
        }
    }
    // A cell absorbs the cell below it when that one has the same text and span.
    QList<bool> absorbida(celdas.size(), false);
    for (int i = 0; i < celdas.size(); ++i) {
        if (absorbida.at(i))
            continue;
        CeldaEncabezado &ce = celdas[i];
        for (int f = ce.fila + 1; f < filas; ++f) {
            const int j = indice.at(f).at(ce.columna);
            if (j < 0 || celdas.at(j).columnas != ce.columnas || celdas.at(j).texto != ce.texto)
                break;
            absorbida[j] = true;
            ++ce.filas;
        }
    }
    const auto anchoCelda = [&](const CeldaEncabezado &ce) {
        double w = 0;
        for (int k = 0; k < ce.columnas; ++k)
            w += ancho(ce.columna + k);
        return w + kJuntaCelda * (ce.columnas - 1);
    };
    for (int i = 0; i < celdas.size(); ++i)
        if (!absorbida.at(i))
            celdas[i].texto = m_imp.palabrasQueCaben(celdas.at(i).texto, anchoMedido(anchoCelda(celdas.at(i))));
    // Row heights from the cells of one row; a cell over several rows stretches them
    // evenly when it needs more.
    QList<double> altos(filas, 0.0);
    for (int i = 0; i < celdas.size(); ++i)
        if (!absorbida.at(i) && celdas.at(i).filas == 1)
            altos[celdas.at(i).fila] = std::max(altos.at(celdas.at(i).fila),
                                                altoCelda(anchoCelda(celdas.at(i)), celdas.at(i).texto));
    for (int i = 0; i < celdas.size(); ++i) {
        const CeldaEncabezado &ce = celdas.at(i);
        if (absorbida.at(i) || ce.filas == 1)
            continue;
        double disponible = kJuntaCelda * (ce.filas - 1);
        for (int f = ce.fila; f < ce.fila + ce.filas; ++f)
            disponible += altos.at(f);
        const double falta = altoCelda(anchoCelda(ce), ce.texto) - disponible;
        if (falta > 0)
            for (int f = ce.fila; f < ce.fila + ce.filas; ++f)
                altos[f] += falta / ce.filas;
    }

    m_imp.brocha(kGrisClaro);
    for (int f = 0; f < filas; ++f) {
        m_imp.Cr();
        m_imp.DeltaX(anchos.value(0));
        for (int c = 0; c < n; ++c) {
            const int i = indice.at(f).at(c);
            if (i >= 0 && !absorbida.at(i)) {
                const CeldaEncabezado &ce = celdas.at(i);
                double alto = kJuntaCelda * (ce.filas - 1);
                for (int k = ce.fila; k < ce.fila + ce.filas; ++k)
                    alto += altos.at(k);
                if (m_imp.m_seccion)
                    m_imp.m_seccion->Agregar(teCuadro, ce.texto, marco, taCentrado, kMargenCelda, alto, anchoCelda(ce));
                m_imp.DibujarCuadroTexto(anchoCelda(ce), alto, ce.texto, taCentrado, kMargenCelda, marco);
            }
            m_imp.DeltaX(ancho(c) + kJuntaCelda);
        }
        m_imp.DeltaY(altos.at(f) + kJuntaCelda);
    }
    m_imp.brocha(kBlanco);
    double total = 0;
    for (int c = 0; c < n; ++c)
        total += ancho(c) + kJuntaCelda;
    const TDimensiones r{anchos.value(0) + total, m_imp.PosY - y0};
    m_imp.m_altoEncabezadoTabla = r.Alto;
    m_imp.Cr();
    return r;
}

TDimensiones TablaImpresa::TablaDatos(DBGrid *grid, const QList<double> &anchos, bool marco)
{
    Dataset *ds = grid ? grid->DataSet() : nullptr;
    if (!ds || !ds->Active()) {
        FALLA_PROGRAMACION(QStringLiteral("TImpresion.TablaDatos: ds inactivo"));
        return {};
    }
    const QList<GridColumn *> columnas = ColumnasImpresas(grid);
    const auto ancho = [&anchos](int c) { return anchoDe(anchos, c); };
    const double y0 = m_imp.PosY;
    m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
    const double linea = m_imp.lineaMm();

    QList<TAlineamiento> alineaciones;
    for (GridColumn *c : columnas)
        alineaciones.append((c->Alignment() & Qt::AlignRight) ? taDerecha : taCentrado);

    const int registros = ds->rowCount();
    if (registros == 0) {
        // An empty table still shows where its rows go.
        filaTabla(QStringList(columnas.size(), QStringLiteral(" ")), alineaciones, linea, anchos, marco);
    }
    for (int r = 0; r < registros; ++r) {
        QStringList textos;
        double alto = linea;
        for (int c = 0; c < columnas.size(); ++c) {
            const QString t = m_imp.palabrasQueCaben(textoCelda(columnas.at(c), ds, r), anchoMedido(ancho(c)));
            textos.append(t);
            alto = std::max(alto, altoCelda(ancho(c), t));
        }
        if (r > 0) {
            // Each row is a block of its own; one that moves to the next page takes the
            // table's header with it. The joint below the row belongs to it.
            m_imp.Seccion();
            m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
            if (m_imp.PosY + alto + kJuntaCelda > m_imp.AltoUtil && !(alto + kJuntaCelda > m_imp.AltoUtil - m_imp.PosYEncabezado - m_imp.m_altoEncabezadoTabla))
                registrarEncabezadoTabla(grid, anchos, marco);
        }
        filaDatos(grid, textos, alto, alineaciones, anchos, marco);
    }
    double total = anchos.value(0);
    for (int c = 0; c < columnas.size(); ++c)
        total += ancho(c) + kJuntaCelda;
    const TDimensiones r{total, m_imp.PosY - y0};
    m_imp.Cr();
    return r;
}

TDimensiones TablaImpresa::TablaPie(DBGrid *grid, const QList<double> &anchos, bool marco)
{
    const QList<GridColumn *> columnas = ColumnasImpresas(grid);
    const auto ancho = [&anchos](int c) { return anchoDe(anchos, c); };
    m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
    QStringList textos;
    QList<TAlineamiento> alineaciones;
    double alto = m_imp.lineaMm();
    for (int c = 0; c < columnas.size(); ++c) {
        GridColumn *col = columnas.at(c);
        const GridFooter pie = col->footerAt(0);
        QString t = QStringLiteral(" ");
        switch (pie.valueType) {
        case GridFooter::ValueType::Sum:
        case GridFooter::ValueType::Avg:
        case GridFooter::ValueType::Count:
            t = grid->FooterText(col->Index(), 0);
            break;
        case GridFooter::ValueType::StaticText:
            t = pie.value;
            break;
        case GridFooter::ValueType::None:
            break;
        }
        const Qt::Alignment a = pie.alignment ? pie.alignment : col->Alignment();
        alineaciones.append((a & Qt::AlignRight) ? taDerecha : ((a & Qt::AlignHCenter) ? taCentrado : taIzquierda));
        t = m_imp.palabrasQueCaben(t, anchoMedido(ancho(c)));
        textos.append(t);
        alto = std::max(alto, altoCelda(ancho(c), t));
    }
    m_imp.Seccion();
    m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
    if (m_imp.PosY + alto + kJuntaCelda > m_imp.AltoUtil)
        registrarEncabezadoTabla(grid, anchos, marco);
    const double y0 = m_imp.PosY;
    const TDimensiones r{filaTabla(textos, alineaciones, alto, anchos, marco), m_imp.PosY - y0};
    m_imp.Cr();
    return r;
}

void TablaImpresa::filaDatos(DBGrid *grid, QStringList textos, double alto, const QList<TAlineamiento> &alineaciones,
                           const QList<double> &anchos, bool marco)
{
    const double linea = m_imp.lineaMm();
    const auto altoDe = [&](const QStringList &t) {
        double alto = linea;
        for (int c = 0; c < t.size(); ++c)
            alto = std::max(alto, altoCelda(anchoDe(anchos, c), t.at(c)));
        return alto;
    };
    // A row that a fresh page holds under the titles is never cut: it moves whole.
    if (alto + kJuntaCelda <= m_imp.AltoUtil - m_imp.PosYEncabezado - m_imp.m_altoEncabezadoTabla) {
        filaTabla(textos, alineaciones, alto, anchos, marco);
        return;
    }
    for (bool paginaNueva = false;; paginaNueva = true) {
        const double libre = m_imp.AltoUtil - m_imp.PosY - kJuntaCelda;
        const double resto = altoDe(textos);
        if (resto <= libre) {
            filaTabla(textos, alineaciones, resto, anchos, marco);
            return;
        }
        QStringList partes;
        QStringList colas;
        bool cabe = false;
        for (int c = 0; c < textos.size(); ++c) {
            QString cola;
            partes << m_imp.cabezaQueCabe(anchoMedido(anchoDe(anchos, c)), textos.at(c), libre, cola);
            colas << cola;
            cabe = cabe || !partes.last().isEmpty();
        }
        if (!cabe && !paginaNueva) {
            // Not a line fits under what the block holds: the block starts a new page.
            m_imp.bloqueAPaginaNueva();
            continue;
        }
        if (!cabe) {
            // Not a word fits a whole page: nothing better than printing it as it is.
            filaTabla(textos, alineaciones, resto, anchos, marco);
            return;
        }
        filaTabla(partes, alineaciones, altoDe(partes), anchos, marco);
        textos = colas;
        m_imp.seguirEnPaginaNueva();
        m_imp.fuente(FUENTE_IMPRESION, tamano_fte_tabla, false);
        registrarEncabezadoTabla(grid, anchos, marco);
    }
}

double TablaImpresa::filaTabla(const QStringList &textos, const QList<TAlineamiento> &alineaciones, double alto,
                             const QList<double> &anchos, bool marco)
{
    m_imp.Cr();
    m_imp.DeltaX(anchos.value(0));
    double total = anchos.value(0);
    for (int c = 0; c < textos.size(); ++c) {
        const double ancho = anchoDe(anchos, c);
        if (m_imp.m_seccion)
            m_imp.m_seccion->Agregar(teCuadro, textos.at(c), marco, alineaciones.at(c), kMargenCelda, alto, ancho);
        m_imp.DibujarCuadroTexto(ancho, alto, textos.at(c), alineaciones.at(c), kMargenCelda, marco);
        m_imp.DeltaX(ancho + kJuntaCelda);
        total += ancho + kJuntaCelda;
    }
    m_imp.DeltaY(alto + kJuntaCelda);
    return total;
}
