/*
 * Checks one field's value against a set of validation kinds and returns the Spanish message of
 * the first check that fails, or an empty text when it passes. ComprobarCampo tries emptiness
 * first, then uniqueness through fallaUnico (a count query on the caller's connection), then the
 * numeric and year ranges on the value read by valorNumerico, and last the date, which it rewrites
 * in the field. ComprobarLimite compares the same numeric reading with a bound. EtiquetaCampo and
 * MensajeCampo build the "El campo "label"" prefix that the callers put before these messages.
 */
#include "validacion.h"

#include "chileantext.h"
#include "clavesarchivo.h"
#include "dataset.h"
#include "field.h"
#include "query.h"
#include "sqlidentifier.h"
#include "table.h"
#include "util_bbdd.h"

namespace {

const QChar kComilla = QLatin1Char('"');

// The field's value as a number; nullopt when its text is no number (a failed check).
std::optional<double> valorNumerico(const Field *campo)
{
    // A numeric field gives its value directly; any other field's trimmed text is parsed in the
    // program's format, so "12,5" reads as 12.5.
    if (campo->isNumeric())
        return campo->AsFloat();
    return ChileanText::toDouble(campo->AsString().trimmed());
}

// Null or blank. A number read as one is neither, without writing it out as text (a
// page may check every row of a table).
bool vacio(const Field *campo)
{
    if (campo->IsNull())
        return true;
    if (campo->isNumeric()) {
        // Only a LongLong or Double value counts as filled without being formatted; any other
        // numeric value still falls through to the text test.
        const int tipo = campo->Value().typeId();
        if (tipo == QMetaType::LongLong || tipo == QMetaType::Double)
            return false;
    }
    return campo->AsString().trimmed().isEmpty();
}

QString fallaUnico(Field *campo, Connection *conexion, QString *error)
{
    Dataset *ds = campo->DataSet();
    QString tabla;
    QString indice;
    if (auto *t = qobject_cast<Table *>(ds)) {
        tabla = t->TableName();
        indice = t->IndexName();
    } else if (auto *q = qobject_cast<Query *>(ds)) {
        tabla = q->SQL();
    }
    // The row key is the table's index field, or the dataset's first field when there is no index
    // name (always for a Query).
    Field *clave = indice.isEmpty() ? ds->Fields(0) : ds->FindField(indice);
    if (!clave) {
        if (error)
            *error = QStringLiteral("La tabla ") + kComilla + tabla + kComilla + QStringLiteral(" no tiene un indice");
        return {};
    }
    // The current row is left out of the count by its key, so the key must be autoincremental and
    // therefore unique.
    if (clave->DataType() != FieldType::AutoInc) {
        if (error)
            *error = QStringLiteral("La tabla ") + kComilla + tabla + kComilla
                     + QStringLiteral(" posee un indice o 1º campo (") + kComilla + clave->FieldName() + kComilla
                     + QStringLiteral(") que no es de tipo autoincremental");
        return {};
    }
    // A query's rows are counted as a subquery; a table by its name.
    const bool esTabla = qobject_cast<Table *>(ds) != nullptr;
    if (esTabla && !SqlIdentifier::isValid(tabla)) {
        if (error)
            *error = QStringLiteral("La tabla ") + kComilla + tabla + kComilla + QStringLiteral(" no es válida");
        return {};
    }
    const QString origen = esTabla ? SqlIdentifier::quoted(tabla) : QStringLiteral("(") + tabla + QStringLiteral(")");
    // An unsaved record has a null key; -1 then stands for it, so the count leaves out only a row
    // keyed -1.
    const QVariant claveFila = clave->IsNull() ? QVariant(qlonglong(-1)) : clave->Value();
    QString falla;
    bool repetido = false;
    if (campo->DataType() == FieldType::Text || campo->DataType() == FieldType::Memo) {
        // A text is one value as the exchange file writes it: "1 " and "1", "1a" and "1A" repeat.
        repetido = ClaveRepetida(conexion, origen, {SqlIdentifier::quoted(campo->FieldName())}, {campo->Value()},
                                 SqlIdentifier::quoted(clave->FieldName()), claveFila, &falla);
    } else {
        // Counts the other rows holding the same value: the key <> ? term leaves the record being
        // checked out of the count.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=? AND %3<>?")
                                .arg(origen, SqlIdentifier::quoted(campo->FieldName()), SqlIdentifier::quoted(clave->FieldName()));
        // On failure Consulta returns "", which reads as 0 here. The error is taken at once
        // because UltimoErrorBBDD keeps it only until the next helper call.
        repetido = Consulta(conexion, sql, {campo->Value(), claveFila}).toLongLong() > 0;
        const SqlError e = UltimoErrorBBDD();
        if (e.isValid())
            falla = e.text();
    }
    if (!falla.isEmpty()) {
        if (error)
            *error = falla;
        return {};
    }
    if (repetido)
        return QStringLiteral("contiene un valor utilizado anteriormente.\nSólo se permiten valores únicos para este campo");
    return {};
}

} // namespace

QString EtiquetaCampo(const Field *campo)
{
    QString etiqueta = campo->DisplayLabel();
    const int barra = etiqueta.lastIndexOf(QLatin1Char('|'));
    // Only the text after the last bar is kept, so "Datos|Nombre" becomes "Nombre".
    if (barra >= 0)
        etiqueta = etiqueta.mid(barra + 1);
    // A title laid out on two lines (a line break or a tab between its words) is one line here.
    for (const char corte : {'\n', '\r', '\t'})
        etiqueta.replace(QLatin1Char(corte), QLatin1Char(' '));
    if (etiqueta == QLatin1String("-"))
        etiqueta = QStringLiteral("Dígito Verificador");
    return etiqueta;
}

QString MensajeCampo(const Field *campo, const QString &mensaje)
{
    return QStringLiteral("El campo ") + kComilla + EtiquetaCampo(campo) + kComilla + QLatin1Char(' ') + mensaje;
}

QString RechazoPorLargo(const Field *campo, const QVariant &valor)
{
    const int limite = campo ? campo->MaxChars() : 0;
    // A MaxChars of 0 or less means no limit, and a null value always fits.
    if (limite <= 0 || valor.isNull())
        return QString();
    const qsizetype largo = valor.toString().size();
    return largo > limite ? MensajeCampo(campo, Field::tooLongMessage(limite, largo)) : QString();
}

std::optional<QDate> LeerFechaValidacion(const QString &texto, int anoActual, QString &mensaje)
{
    const std::optional<ChileanText::DayMonthYear> partes = ChileanText::toDayMonthYear(texto);
    if (!partes) {
        mensaje = QStringLiteral("posee un formato de fecha inválido.\nEl formato correcto es DD-MM-AA o DD-MM-AAAA");
        return std::nullopt;
    }
    const int a = partes->year;
    // The year is checked before the date is built, so "31-02-1850" reports the year while
    // "31-02-2020" reports an impossible date.
    if (a < 1900 || a > anoActual) {
        mensaje = QStringLiteral("posee un año fuera de rango.\nEl rango válido comprende desde 1900 hasta ")
                  + QString::number(anoActual);
        return std::nullopt;
    }
    const QDate fecha(a, partes->month, partes->day);
    if (!fecha.isValid()) {
        mensaje = QStringLiteral("posee una fecha inválida o imposible de ocurrir");
        return std::nullopt;
    }
    return fecha;
}

QString ComprobarCampo(Field *campo, TTipoValidaciones tipos, int anoActual, Connection *conexion, QString *error)
{
    // An empty field fails only tvNoVacio; every other check is skipped for it.
    if (vacio(campo)) {
        if (tipos.contains(tvNoVacio))
            return QStringLiteral("no puede quedar vacío");
        return {};
    }
    if (tipos.contains(tvUnico)) {
        const QString m = fallaUnico(campo, conexion, error);
        // A fault in the count query also ends the checks: the message is empty and the cause is
        // left in `error`.
        if (!m.isEmpty() || (error && !error->isEmpty()))
            return m;
    }
    const std::optional<double> valor = valorNumerico(campo);
    // Text that is not a number fails tvPositivo as "no puede ser nulo", before the negative
    // check.
    if (tipos.contains(tvPositivo) && (!valor || *valor == 0))
        return QStringLiteral("no puede ser nulo");
    if ((tipos.contains(tvPositivo) || tipos.contains(tvCeroPositivo)) && (!valor || *valor < 0))
        return QStringLiteral("no puede contener valores negativos");
    // The cast truncates toward zero, so 2023,9 is checked as the year 2023.
    const qint64 ano = valor ? qint64(*valor) : 0;
    if (tipos.contains(tvAnoActualMax) && (!valor || ano < 1900 || ano > anoActual))
        return QStringLiteral("sólo permite valores de año entre 1900 y ") + QString::number(anoActual);
    if (tipos.contains(tvAnoActualMin) && (!valor || ano < anoActual))
        return QStringLiteral("El año debe ser mayor o igual que el año en curso");
    if (tipos.contains(tvAnoValido) && (!valor || *valor < 1900 || *valor > 2099))
        return QStringLiteral("sólo permite valores de año entre 1900 y 2099");
    if (tipos.contains(tvCoordenadaN) && (!valor || *valor < 2000000 || *valor > 6000000))
        return QStringLiteral("sólo acepta coordenadas entre 2.000.000 y 6.000.000");
    if (tipos.contains(tvCoordenadaE) && (!valor || *valor < 200000 || *valor > 900000))
        return QStringLiteral("sólo acepta coordenadas entre 200.000 y 900.000");
    if (tipos.contains(tvFechaValida)) {
        // A date field's own text is already a checked date (dd-mm-yyyy).
        QString mensaje;
        const std::optional<QDate> fecha = LeerFechaValidacion(campo->AsString().trimmed(), anoActual, mensaje);
        if (!fecha)
            return mensaje;
        // The parsed date is written back, so "5-3-21" is stored as 05-03-2021 (a DATETIME at
        // midnight, or dd-mm-yyyy text).
        if (campo->DataType() == FieldType::DateTime)
            campo->setAsDateTime(QDateTime(*fecha, QTime(0, 0)));
        else
            campo->setAsString(ChileanText::fromDate(*fecha));
    }
    return {};
}

QString ComprobarLimite(const Field *campo, TTipoValidaciones tipos, double limite)
{
    const std::optional<double> leido = valorNumerico(campo);
    // An empty field reads as 0, as a number field does.
    const double valor = leido.value_or(0);
    // An empty field counts as the number 0. Non-numeric text fails every requested comparison:
    // "abc" with tvMenor gives "debe ser menor que".
    const bool numero = leido.has_value() || campo->IsNull() || campo->AsString().trimmed().isEmpty();
    const QString texto = ChileanText::fromDouble(limite);
    // The comparisons run in a fixed order, and the first one that fails gives the message. With
    // limite 10 and value 10, tvMenorIgual passes and tvMenor fails.
    if (tipos.contains(tvMenor) && (!numero || valor >= limite))
        return QStringLiteral("debe ser menor que ") + texto;
    if (tipos.contains(tvMenorIgual) && (!numero || valor > limite))
        return QStringLiteral("debe ser menor o igual a ") + texto;
    if (tipos.contains(tvMayorIgual) && (!numero || valor < limite))
        return QStringLiteral("debe ser mayor o igual a ") + texto;
    if (tipos.contains(tvMayor) && (!numero || valor <= limite))
        return QStringLiteral("debe ser mayor que ") + texto;
    return {};
}
