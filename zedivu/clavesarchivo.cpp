/*
 * Compares and stores keys the way the exchange file writes them. RecortadaComoEnArchivo is the
 * one trimming rule, and ClaveRecortada and RecortarClave apply it to values before they are
 * stored. ClaveRepetida reads a whole table and matches each row through ClaveEnArchivo.
 */
#include "clavesarchivo.h"

#include "connection.h"
#include "dataset.h"
#include "field.h"
#include "xml/txml.h"

QString ClaveEnArchivo(const QString &valor)
{
    return TXML::TextoDeCampo(valor);
}

QStringView RecortadaComoEnArchivo(QStringView valor)
{
    qsizetype inicio = 0;
    qsizetype fin = valor.size();
    // Every code unit up to the space counts as a blank (tabs, line breaks, other controls); a
    // non-breaking space does not. For "\t1a \n" the slice is "1a", and an all-blank value brings
    // inicio to fin and gives an empty view.
    while (inicio < fin && valor.at(inicio).unicode() <= ' ')
        ++inicio;
    while (fin > inicio && valor.at(fin - 1).unicode() <= ' ')
        --fin;
    return valor.sliced(inicio, fin - inicio);
}

QString ClaveRecortada(const QString &valor)
{
    const QStringView r = RecortadaComoEnArchivo(valor);
    // When nothing was trimmed, the caller's string is returned as it is instead of a new copy.
    return r.size() == valor.size() ? valor : r.toString();
}

void RecortarClave(Field *campo)
{
    if (!campo || campo->IsNull() || (campo->DataType() != FieldType::Text && campo->DataType() != FieldType::Memo))
        return;
    const QString texto = campo->AsString();
    const QString recortada = ClaveRecortada(texto);
    if (recortada.size() == texto.size())
        return;
    // A key made only of blanks becomes null, not an empty text.
    if (recortada.isEmpty())
        campo->Clear();
    else
        campo->setAsString(recortada);
}

bool ClaveRepetida(Connection *conexion, const QString &origen, const QStringList &columnas, const QVariantList &valores,
                   const QString &id, const QVariant &valorId, QString *error)
{
    if (!conexion || columnas.isEmpty() || columnas.size() != valores.size())
        return false;
    QStringList buscadas;
    for (const QVariant &v : valores) {
        // A null searched value can never match, so the table is not read at all.
        if (v.isNull())
            return false;
        buscadas << ClaveEnArchivo(v.toString());
    }
    // The table is read whole: SQL compares neither accented capitals nor the file's
    // blanks, and a form's keys are a few hundred at most.
    const QueryResult filas =
        conexion->select(QStringLiteral("SELECT %1, %2 FROM %3").arg(id, columnas.join(QStringLiteral(", ")), origen));
    if (!filas.ok) {
        if (error)
            *error = filas.error.text();
        return false;
    }
    for (const QVariantList &fila : filas.rows) {
        // The row being checked is recognised by comparing ids as text, so an edited row never
        // counts as its own repeat.
        if (!valorId.isNull() && fila.value(0).toString() == valorId.toString())
            continue;
        bool igual = true;
        for (qsizetype i = 0; igual && i < columnas.size(); ++i) {
            const QVariant v = fila.value(i + 1);
            igual = !v.isNull() && ClaveEnArchivo(v.toString()) == buscadas.at(i);
        }
        if (igual)
            return true;
    }
    return false;
}
