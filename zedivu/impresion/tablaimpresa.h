#pragma once
// A data grid printed as a table on the layout layer (TImpresion::Tabla and its parts): the
// grid's visible columns at widths from their fields, shrunk with the font to the usable
// width; the "|"-grouped titles as merged header cells; one block per record, a row that
// moves to the next page taking the titles with it; and the footer row. It records on the
// layer it is given (not owned); one object serves one table.
#include "tipos_impresion.h"

#include <QHash>
#include <QList>
#include <QStringList>

class DBGrid;
class GridColumn;
class TImpresion;

class TablaImpresa
{
public:
    explicit TablaImpresa(TImpresion &imp)
        : m_imp(imp)
    {
    }

    // The whole table: titles, rows and, when the grid sums, its footer; then a Seccion.
    TDimensiones Tabla(DBGrid *grid);
    // anchos[0] is the indent before the first column, anchos[1..n] the column widths.
    TDimensiones TablaEncabezado(DBGrid *grid, const QList<double> &anchos, bool marco);
    TDimensiones TablaDatos(DBGrid *grid, const QList<double> &anchos, bool marco);
    TDimensiones TablaPie(DBGrid *grid, const QList<double> &anchos, bool marco);

    // The columns a table prints: the visible ones, in order.
    static QList<GridColumn *> ColumnasImpresas(const DBGrid *grid);
    // Printed width (mm) of a column before shrinking: two millimetres per character of its
    // field's display width.
    static double AnchoColumna(const GridColumn *columna);
    // The table font size for a ratio of summed widths to the usable width.
    static int TamanoFuenteTabla(double razon);

private:
    // Widens the columns narrower than their widest word (title or data) at the table font,
    // taking the difference from the others in proportion to what they have to spare.
    void anchosConPalabras(DBGrid *grid, QList<double> &anchos);
    // Records the table's header rows into the block being recorded.
    TDimensiones registrarEncabezadoTabla(DBGrid *grid, const QList<double> &anchos, bool marco);
    // Records a data row; one taller than a page can hold under the table's titles is cut
    // between words: what fits here, the rest on the next pages under the titles repeated.
    void filaDatos(DBGrid *grid, QStringList textos, double alto, const QList<TAlineamiento> &alineaciones,
                   const QList<double> &anchos, bool marco);
    // Records one row of framed cells (one per text) and moves below it; returns its width.
    double filaTabla(const QStringList &textos, const QList<TAlineamiento> &alineaciones, double alto,
                     const QList<double> &anchos, bool marco);

    // Height of a cell's text in a box `ancho` wide at the current font, its lines broken
    // as a printer may need (cells of one table repeat their texts: each measured once).
    double altoCelda(double ancho, const QString &texto);

    TImpresion &m_imp;
    // Heights by box width, font size and weight, then by text.
    QHash<qint64, QHash<QString, double>> m_altos;
};
