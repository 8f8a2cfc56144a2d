/*
 * SQLite helpers for the program's Connection and Dataset classes. They read the first column, the
 * first value or all rows of a query as text, run statements, reopen datasets and tables, copy
 * fields, and compute a check digit and roundings. The reading and statement functions go through
 * leer, which stores its outcome in one file-wide last error: cleared on success, set and logged
 * on failure. UltimoErrorBBDD returns that error and MensajeErrorBBDD turns it into a Spanish
 * sentence. The overloads that take a path open a temporary connection for the one call and
 * discard it on return.
 */
#include "util_bbdd.h"

#include "reglasformulario.h"

#include "connection.h"
#include "dataset.h"
#include "dialogservice.h"
#include "field.h"
#include "statement.h"
#include "transaction.h"

#include <QLoggingCategory>
#include <cmath>
#include <optional>
#include <sqlite3.h>

// With QtCriticalMsg as the default threshold, the warnings below stay hidden unless the category
// is enabled.
Q_LOGGING_CATEGORY(lcBbdd, "brenvik.zedivu.bbdd", QtCriticalMsg)

namespace {

// One value for the whole program, not per connection; each recorded outcome overwrites it.
SqlError g_ultimoError;

void recordar(const SqlError &error)
{
    g_ultimoError = error;
    // Clearing the error logs nothing; only a real error is written to the log.
    if (error.isValid())
        qCWarning(lcBbdd).noquote() << error.text();
}

SqlError sinConexion(const QString &sql)
{
    // SQLITE_MISUSE has no case in MensajeErrorBBDD, so the message there is just the caller's
    // phrase.
    return SqlError{QStringLiteral("la conexión no está abierta"), sql, QString(), SQLITE_MISUSE};
}

// Runs `sql` on `conexion` and hands each row (as text, by declared type) to `fila`,
// which returns false to stop reading. False on failure, with the error recorded.
template<typename PorFila>
bool leer(Connection *conexion, const QString &sql, const QVariantList &params, PorFila fila)
{
    if (!conexion || !conexion->isOpen()) {
        recordar(sinConexion(sql));
        return false;
    }
    sqlite3 *db = conexion->handle();
    Statement st(*conexion, sql);
    if (!st.isValid() || !st.bind(params)) {
        // A valid statement that fails to bind is reported as a parameter-count mismatch.
        recordar(SqlError{st.isValid() ? QStringLiteral("cantidad de parámetros incorrecta") : QString::fromUtf8(sqlite3_errmsg(db)),
                          sql, conexion->fileName(), sqlite3_errcode(db)});
        return false;
    }
    // Declared types are read once per statement and passed with each row, so each column is
    // converted by its own type.
    const int n = st.columnCount();
    QStringList tipos;
    for (int i = 0; i < n; ++i)
        tipos.append(st.declaredType(i));
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        QList<QVariant> valores;
        valores.reserve(n);
        for (int i = 0; i < n; ++i)
            valores.append(st.value(i));
        // Stopping early counts as success: the error is cleared and the remaining rows are never
        // stepped.
        if (!fila(valores, tipos)) {
            recordar(SqlError());
            return true;
        }
    }
    if (rc != SQLITE_DONE) {
        // This uses the extended code, unlike the prepare failure above; MensajeErrorBBDD masks
        // both to the primary code.
        recordar(SqlError{QString::fromUtf8(sqlite3_errmsg(db)), sql, conexion->fileName(), sqlite3_extended_errcode(db)});
        return false;
    }
    recordar(SqlError());
    return true;
}

QString texto(const QVariant &valor, const QString &tipo)
{
    // NULL becomes an empty string, which callers cannot tell apart from stored empty text.
    return valor.isNull() ? QString() : Field::textOfStored(valor, tipo);
}

template<typename Resultado, typename Funcion>
Resultado porArchivo(const QString &archivo, Connection::OpenMode modo, Funcion funcion)
{
    Connection conexion;
    if (!conexion.open(archivo, modo)) {
        recordar(conexion.lastError());
        // A failed open gives a default-constructed result: "" or an empty list.
        return Resultado();
    }
    return funcion(&conexion);
}

} // namespace

SqlError UltimoErrorBBDD()
{
    return g_ultimoError;
}

QString MensajeErrorBBDD(const QString &frase, const SqlError &error)
{
    qCWarning(lcBbdd).noquote() << frase << error.text();
    // Extended codes are reduced to their primary code, e.g. SQLITE_IOERR_READ (266) & 0xff = 10,
    // SQLITE_IOERR.
    switch (error.code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return frase + QStringLiteral(": la base de datos está siendo usada por otro programa");
    case SQLITE_FULL:
        return frase + QStringLiteral(": no queda espacio en el disco");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return frase + QStringLiteral(": no se puede escribir ni abrir el archivo de la base de datos");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return frase + QStringLiteral(": la base de datos está dañada");
    case SQLITE_IOERR:
        return frase + QStringLiteral(": no se pudo leer o escribir el disco");
    case SQLITE_CONSTRAINT:
        return frase + QStringLiteral(": un dato está repetido o no es admitido");
    case SQLITE_OK:
        // Not SQLite's: the program's own cause, in Spanish.
        return error.message.isEmpty() ? frase : frase + QStringLiteral(": ") + error.message;
    default:
        return frase;
    }
}

// --- connections and datasets ----------------------------------------------------------

bool setArchivoADO(Connection *conexion, const QString &archivo)
{
    if (!conexion)
        return false;
    const bool ok = conexion->setFile(archivo);
    recordar(ok ? SqlError() : conexion->lastError());
    return ok;
}

bool ActivarADO(Connection *conexion)
{
    if (!conexion)
        return false;
    // A closed connection is reopened on the file name it already holds.
    if (!conexion->isOpen() && !conexion->open(conexion->fileName())) {
        recordar(conexion->lastError());
        return false;
    }
    bool ok = true;
    for (Dataset *ds : conexion->datasets())
        ok = RefrescarADS(ds) && ok;
    return ok;
}

void DesactivarADO(Connection *conexion)
{
    if (conexion)
        conexion->close();
}

bool RefrescarADS(Dataset *ds)
{
    // A null or inactive dataset counts as refreshed.
    if (!ds || !ds->Active())
        return true;
    // Pending edits are discarded before reopening; an empty dataset is not reopened at all.
    ds->Cancel();
    if (ds->IsEmpty())
        return true;
    const int registro = ds->RecNo();
    ds->Close();
    if (!ds->Open()) {
        recordar(ds->lastError());
        return false;
    }
    // When the dataset is filtered, the old record number may point elsewhere, so the cursor goes
    // to the first row instead.
    if (ds->Filtered())
        ds->First();
    else
        ds->setRecNo(registro);
    return true;
}

bool RefrescarADT(Dataset *t)
{
    if (!t || !t->Active())
        return true;
    // The posts' refreshes of other datasets happen once, after the last post; the
    // controls follow the cursor once, after the last row (an abort included). The posts
    // share one transaction, kept however the loop ends, as each post was kept alone.
    RefrescoDiferido diferido;
    // The destructor commits and re-enables the controls on every return, including the failed
    // post. pasada is declared after diferido, so it is destroyed first.
    struct EnUnaPasada
    {
        Dataset *t;
        std::optional<Transaction> tr;
        ~EnUnaPasada()
        {
            if (tr)
                tr->commit();
            t->EnableControls();
        }
    } pasada{t, {}};
    // A table with no connection is posted without a transaction.
    if (Connection *c = t->connection())
        pasada.tr.emplace(*c);
    t->DisableControls();
    t->Cancel();
    // Walks the rows from last to first, re-posting each unchanged: 3 rows are visited as 3, 2, 1.
    // A failed post cancels, records and returns false, and the earlier posts are still committed.
    for (int i = t->RecordCount(); i >= 1; --i) {
        t->setRecNo(i);
        if (t->IsEmpty())
            break;
        t->Edit();
        if (!t->Post()) {
            recordar(t->lastError());
            t->Cancel();
            return false;
        }
    }
    // Reopened here, the table needs no refresh of its own after the posts.
    if (!AbreCierraADT(t))
        return false;
    RefrescoDiferido::descartar(t);
    return true;
}

bool AbreCierraADT(Dataset *t)
{
    if (!t)
        return false;
    // On failure the table is left closed and the error recorded.
    t->Close();
    if (!t->Open()) {
        recordar(t->lastError());
        return false;
    }
    return true;
}

// --- reading ---------------------------------------------------------------------------

QString Consulta(Connection *conexion, const QString &sql, const QVariantList &params)
{
    QString resultado;
    leer(conexion, sql, params, [&](const QList<QVariant> &fila, const QStringList &tipos) {
        // Only the first column of the first row is kept; returning false stops after it, and no
        // row leaves "".
        if (!fila.isEmpty())
            resultado = texto(fila.first(), tipos.first());
        return false;
    });
    return resultado;
}

QString Consulta(const QString &archivo, const QString &sql, const QVariantList &params)
{
    return porArchivo<QString>(archivo, Connection::ReadOnly, [&](Connection *c) { return Consulta(c, sql, params); });
}

QStringList Consulta2(Connection *conexion, const QString &sql, const QVariantList &params)
{
    QStringList resultado;
    leer(conexion, sql, params, [&](const QList<QVariant> &fila, const QStringList &tipos) {
        // Rows whose first column is NULL are skipped, so the list can be shorter than the row
        // count.
        if (!fila.isEmpty() && !fila.first().isNull())
            resultado.append(texto(fila.first(), tipos.first()));
        return true;
    });
    return resultado;
}

QStringList Consulta2(const QString &archivo, const QString &sql, const QVariantList &params)
{
    return porArchivo<QStringList>(archivo, Connection::ReadOnly, [&](Connection *c) { return Consulta2(c, sql, params); });
}

QList<QStringList> Consulta3(Connection *conexion, const QString &sql, const QVariantList &params)
{
    QList<QStringList> resultado;
    // Every column of every row is kept, with NULL as "".
    leer(conexion, sql, params, [&](const QList<QVariant> &fila, const QStringList &tipos) {
        QStringList textos;
        for (int i = 0; i < fila.size(); ++i)
            textos.append(texto(fila.at(i), tipos.at(i)));
        resultado.append(textos);
        return true;
    });
    return resultado;
}

QList<QStringList> Consulta3(const QString &archivo, const QString &sql, const QVariantList &params)
{
    return porArchivo<QList<QStringList>>(archivo, Connection::ReadOnly, [&](Connection *c) { return Consulta3(c, sql, params); });
}

QString ValorRS(Dataset *ds, const QString &campo)
{
    if (!ds)
        return QString();
    const Field *f = ds->FindField(campo);
    // A missing field and a NULL value both give "".
    return (f && !f->IsNull()) ? f->AsString() : QString();
}

bool Asercion(Connection *conexion, const QString &resto, const QVariantList &params)
{
    // resto is the text after "SELECT COUNT(*) ", e.g. "FROM t WHERE a = ?". A failure reads "",
    // which converts to 0 and so gives false.
    return Consulta(conexion, QStringLiteral("SELECT COUNT(*) ") + resto, params).toLongLong() > 0;
}

bool Asercion(const QString &archivo, const QString &resto, const QVariantList &params)
{
    return Consulta(archivo, QStringLiteral("SELECT COUNT(*) ") + resto, params).toLongLong() > 0;
}

// --- statements ------------------------------------------------------------------------

bool Operacion(Connection *conexion, const QString &sql, const QVariantList &params)
{
    // The result says whether the statement produced rows, not whether it succeeded: an UPDATE
    // that succeeds without returning rows gives false. UltimoErrorBBDD tells failure.
    bool filas = false;
    leer(conexion, sql, params, [&](const QList<QVariant> &, const QStringList &) {
        filas = true;
        return true; // read to the end, so that every effect of the statement happens
    });
    return filas;
}

bool Operacion(const QString &archivo, const QString &sql, bool mostrarError, const QVariantList &params)
{
    Connection conexion;
    bool filas = false;
    if (conexion.open(archivo, Connection::ReadWrite))
        filas = Operacion(&conexion, sql, params);
    else
        recordar(conexion.lastError());
    // The dialog shows the SQL text, for a failed open or a failed statement alike.
    if (g_ultimoError.isValid() && mostrarError)
        DialogoWin32(mtCustom, QStringLiteral("Error en ejecución de sentencia SQL:\n\n") + sql, MB::OK);
    return filas;
}

bool Operacion(const QString &archivo, const QString &sql, const QVariantList &params)
{
    return Operacion(archivo, sql, true, params);
}

// --- fields ----------------------------------------------------------------------------

bool CopiarCampo(Dataset *origen, const QString &campoOrigen, Dataset *destino, const QString &campoDestino)
{
    if (!origen || !destino)
        return false;
    return destino->FieldByName(campoDestino)->setAsString(origen->FieldByName(campoOrigen)->AsString());
}

bool CopiarCampoCalc(Dataset *ds, const QString &campo)
{
    // For "sup" the value is copied as text into "sup_calc".
    return CopiarCampo(ds, campo, ds, campo + QStringLiteral("_calc"));
}

bool CopiarCampoLook(Dataset *ds, const QString &campo)
{
    return CopiarCampo(ds, campo, ds, campo + QStringLiteral("_look"));
}

// --- numbers ---------------------------------------------------------------------------

QChar DigitoVerificador(const QString &numero)
{
    // The digits are weighted 2 to 7 from the right, repeating; an empty number counts as "0" and
    // any non-digit gives a null QChar. For "12": 2·2 + 1·3 = 7, 7 % 11 = 7, 11 − 7 = 4, so '4'. A
    // remainder of 0 gives '0' and 1 gives 'K'.
    const QString n = numero.isEmpty() ? QStringLiteral("0") : numero;
    int suma = 0;
    int peso = 2;
    for (qsizetype i = n.size() - 1; i >= 0; --i) {
        const QChar c = n.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QChar();
        suma += (c.unicode() - '0') * peso;
        peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = suma % 11;
    if (r == 0)
        return QLatin1Char('0');
    if (r == 1)
        return QLatin1Char('K');
    return QChar(char16_t(u'0' + (11 - r)));
}

qint64 Redondea(double x)
{
    if (std::isnan(x))
        return 0;
    // Halves round away from zero: 2.5 gives 3 and −2.5 gives −3. NaN gives 0, and values beyond
    // ±9.2e18, infinities included, clamp to the qint64 limits.
    const double r = std::trunc(x < 0 ? x - 0.5 : x + 0.5);
    if (r >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

double RedondeaSegundoDecimal(double x)
{
    // Rounds to cents through Redondea: 1.234 → 123.4 → 123 → 1.23.
    return double(Redondea(x * 100)) * 0.01;
}
