/*
 * Wraps the util_bbdd helpers for the main window's queries. Each read runs its query, then logs
 * any pending database error through registrarFallo and returns whatever rows came back. A failed
 * query therefore reads as an empty list, false or an empty name. operacion runs a statement
 * either on an already open connection or on the database file.
 */
#include "consultasppal.h"

#include "connection.h"
#include "dialogservice.h"
#include "shelllog.h"
#include "util_bbdd.h"

namespace {

void registrarFallo()
{
    // Reads the error left by the most recent database call, so it must run straight after the
    // query it reports on.
    if (const SqlError error = UltimoErrorBBDD(); error.isValid())
        qCWarning(lcShell).noquote() << error.text();
}

} // namespace

namespace ConsultasPpal {

QList<QPair<QString, QString>> extensionesFormularios(const QString &bd)
{
    QList<QPair<QString, QString>> result;
    const QList<QStringList> filas =
        Consulta3(bd, QStringLiteral("SELECT form_extension, form_descripcion FROM formularios ORDER BY form_extension"));
    registrarFallo();
    for (const QStringList &fila : filas)
        result.append({fila.value(0), fila.value(1)});
    return result;
}

bool existeConsultor(const QString &bd, int consId)
{
    const bool existe = Asercion(bd, QStringLiteral("FROM consultor WHERE cons_id = ?"), {consId});
    registrarFallo();
    return existe;
}

QString nombreConsultor(const QString &bd, int consId, bool apellidoPrimero)
{
    const QList<QStringList> filas =
        Consulta3(bd, QStringLiteral("SELECT cons_paterno, cons_materno, cons_nombre FROM consultor WHERE cons_id = ?"), {consId});
    registrarFallo();
    // An absent consultant and a failed query both give an empty name.
    if (filas.isEmpty())
        return QString();
    const QStringList &f = filas.first();
    // For example, paterno "Rojas", materno "Soto" and nombre "Ana" give "Rojas Soto, Ana" with
    // apellidoPrimero and "Ana Rojas Soto" without it.
    return apellidoPrimero ? f.value(0) + QLatin1Char(' ') + f.value(1) + QStringLiteral(", ") + f.value(2)
                           : f.value(2) + QLatin1Char(' ') + f.value(0) + QLatin1Char(' ') + f.value(1);
}

bool operacion(Connection *abierta, const QString &bd, const QString &sql, const QVariantList &params)
{
    // With no connection, or a closed one, the file overload of Operacion runs and handles its own
    // error.
    if (!abierta || !abierta->isOpen())
        return Operacion(bd, sql, true, params);
    const bool filas = Operacion(abierta, sql, params);
    // The connection overload shows nothing itself, so the error is shown here together with the
    // failing SQL.
    if (UltimoErrorBBDD().isValid())
        DialogoWin32(mtCustom, QStringLiteral("Error en ejecución de sentencia SQL:\n\n") + sql, MB::OK);
    return filas;
}

} // namespace ConsultasPpal
