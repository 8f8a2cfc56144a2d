/*
 * Keeps the per-user main register (bd.db under the generic data folder) in step with the
 * catalogue database shipped in the program's folder. On the first start, the register is adopted
 * from an earlier layout's file that holds consultant rows, or else copied from the catalogue and
 * stamped with its version and SHA-1 fingerprint. Later starts compare the register's user_version
 * and recorded fingerprint with the catalogue's and upgrade only when they differ. An upgrade
 * first copies the register to a time-stamped backup. It then runs one IMMEDIATE transaction with
 * the catalogue attached as "semilla", which replaces catalogue tables, reshapes consultant tables
 * while keeping their rows, and recreates changed indexes, views and other objects. A lock file in
 * the data folder keeps two running copies from doing this at once, and every failure is turned
 * into a Spanish message with the outcome.
 */
#include "registroprincipal.h"

#include "connection.h"
#include "sqlidentifier.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QStorageInfo>

#include <sqlite3.h>

// The threshold is QtWarningMsg, so the qCInfo lines below are hidden unless the category is
// enabled.
Q_LOGGING_CATEGORY(lcRegistro, "brenvik.zedivu.registro", QtWarningMsg)

namespace {

// Upgrading takes well under a second; a second copy of the program waits this long for
// the first one to finish before it gives up.
constexpr int kEsperaBloqueoMs = 120000;

// The register's own record of the catalogue it holds, beside PRAGMA user_version: a
// catalogue changed without a new version number still reaches the register.
const QString kTablaCatalogo = QStringLiteral("registro_catalogo");

// Short causes, placed after a colon inside the longer user messages.
const QString kSinEspacio = QStringLiteral("no hay espacio suficiente en el disco");
const QString kSinEscritura = QStringLiteral("no se puede escribir en la carpeta de datos del programa");
const QString kCatalogoDanado = QStringLiteral("el catálogo de formularios que trae el programa está dañado");
const QString kFallaEscritura = QStringLiteral("no se pudo escribir el registro de datos");

QString carpetaDatos()
{
    // The single folder for the register, its lock file and its backups.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Varno/Brenvik");
}

QString q(const QString &nombre)
{
    // Every table or column name spliced into SQL text here goes through this quoting.
    return SqlIdentifier::quoted(nombre);
}

// The shipped catalogue: whether it reads as a sound main database, its version and the
// fingerprint of its bytes.
struct Catalogo
{
    // existe only says the file is there; sano also needs quick_check to say ok, a formularios
    // table and a readable user_version; version stays 0 unless sano.
    bool existe = false;
    bool sano = false;
    int version = 0;
    QString huella;
};

Catalogo leerCatalogo(const QString &ruta)
{
    Catalogo c;
    QFile archivo(ruta);
    c.existe = archivo.exists();
    // A file that exists but cannot be opened comes back with existe true and sano false.
    if (!c.existe || !archivo.open(QIODevice::ReadOnly))
        return c;
    // The fingerprint covers every byte of the file, so a catalogue changed without a new version
    // number still yields a different huella.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&archivo))
        return c;
    c.huella = QString::fromLatin1(hash.result().toHex());
    archivo.close();
    Connection bd;
    if (!bd.open(ruta, Connection::ReadOnly))
        return c;
    const QueryResult chequeo = bd.select(QStringLiteral("PRAGMA quick_check"));
    const QueryResult formularios =
        bd.select(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='formularios'"));
    const QueryResult version = bd.select(QStringLiteral("PRAGMA user_version"));
    // quick_check returns the single row "ok" when it finds nothing wrong; problems come back as
    // other rows, which fail this test.
    c.sano = chequeo.ok && chequeo.rows.size() == 1 && chequeo.rows.at(0).at(0).toString() == QLatin1String("ok")
             && formularios.ok && !formularios.rows.isEmpty() && formularios.rows.at(0).at(0).toInt() == 1 && version.ok
             && !version.rows.isEmpty();
    if (c.sano)
        c.version = version.rows.at(0).at(0).toInt();
    return c;
}

struct Registro
{
    // sano needs only a readable user_version. A register without registro_catalogo is still sano
    // with an empty huella, which never matches the catalogue's, so it gets upgraded.
    bool sano = false;
    int version = 0;
    QString huella;
};

Registro leerRegistro(const QString &ruta)
{
    Registro r;
    Connection bd;
    if (!bd.open(ruta, Connection::ReadOnly))
        return r;
    const QueryResult version = bd.select(QStringLiteral("PRAGMA user_version"));
    if (!version.ok || version.rows.isEmpty())
        return r;
    r.sano = true;
    r.version = version.rows.at(0).at(0).toInt();
    const QueryResult huella = bd.select(QStringLiteral("SELECT huella FROM %1").arg(q(kTablaCatalogo)));
    if (huella.ok && !huella.rows.isEmpty())
        r.huella = huella.rows.at(0).at(0).toString();
    return r;
}

bool esDelConsultor(const QString &tabla)
{
    // Matched case-insensitively, as SQLite table names are.
    return TablasDelConsultor().contains(tabla, Qt::CaseInsensitive);
}

// Whether the database at `ruta` holds a row the consultant entered.
bool tieneFilasDelConsultor(const QString &ruta)
{
    Connection bd;
    if (!bd.open(ruta, Connection::ReadOnly))
        return false;
    const QueryResult tablas = bd.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    for (const QVariantList &fila : tablas.rows) {
        const QString tabla = fila.at(0).toString();
        // Tables outside the consultant's list, and names SqlIdentifier rejects, are skipped
        // before any SQL is built from them.
        if (!esDelConsultor(tabla) || !SqlIdentifier::isValid(tabla))
            continue;
        // EXISTS stops at the first row, so a large table costs no more than a small one.
        const QueryResult hay = bd.select(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(q(tabla)));
        if (hay.ok && !hay.rows.isEmpty() && hay.rows.at(0).at(0).toInt() == 1)
            return true;
    }
    return false;
}

// The cause of a failed write in the consultant's words.
QString causaDe(const SqlError &error)
{
    // The mask keeps the primary result code, so an extended code such as SQLITE_READONLY_DBMOVED
    // still maps to kSinEscritura.
    switch (error.code & 0xff) {
    case SQLITE_FULL:
        return kSinEspacio;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return kSinEscritura;
    default:
        return kFallaEscritura;
    }
}

QString causaDeCopia(const QString &destino, qint64 tamano)
{
    // Checked in order: read-only volume, then free space, then a writable folder; anything else
    // falls back to the generic cause.
    const QStorageInfo disco(QFileInfo(destino).absolutePath());
    if (disco.isValid() && disco.isReadOnly())
        return kSinEscritura;
    // 64 KiB of margin beyond the file: a 10,000,000-byte file needs at least 10,065,536 bytes
    // free.
    if (disco.isValid() && disco.bytesAvailable() < tamano + 64 * 1024)
        return kSinEspacio;
    if (!QFileInfo(QFileInfo(destino).absolutePath()).isWritable())
        return kSinEscritura;
    return kFallaEscritura;
}

// Copies `origen` to `destino` whole or not at all; `causa` says why not.
bool copiarEntero(const QString &origen, const QString &destino, QString *causa)
{
    // The copy goes to ".parcial" and is renamed only when complete, so destino is never a
    // half-written file.
    const QString temporal = destino + QStringLiteral(".parcial");
    // QFile::copy refuses an existing target, so a leftover from an earlier failure is removed
    // first.
    QFile::remove(temporal);
    // The copy is made owner read/write so the result can be written to, whatever the source
    // allowed.
    if (QFile::copy(origen, temporal) && QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner)) {
        // QFile::rename also refuses an existing target, hence the removal of destino just before
        // it.
        QFile::remove(destino);
        if (QFile::rename(temporal, destino))
            return true;
    }
    QFile::remove(temporal);
    *causa = causaDeCopia(destino, QFileInfo(origen).size());
    return false;
}

QStringList columnas(Connection &bd, const QString &esquema, const QString &tabla)
{
    QStringList nombres;
    const QueryResult filas = bd.select(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {tabla, esquema});
    for (const QVariantList &fila : filas.rows)
        nombres << fila.at(0).toString();
    return nombres;
}

QString sqlDe(Connection &bd, const QString &esquema, const QString &tipo, const QString &nombre)
{
    // The schema is spliced into the text; here it is only ever "main" or "semilla". NOCASE
    // matches the name whatever its case.
    const QueryResult fila = bd.select(
        QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type=? AND name=? COLLATE NOCASE").arg(esquema), {tipo, nombre});
    return fila.ok && !fila.rows.isEmpty() ? fila.rows.at(0).at(0).toString() : QString();
}

bool contieneSinMayusculas(const QStringList &lista, const QString &nombre)
{
    return lista.contains(nombre, Qt::CaseInsensitive);
}

// A consultant's table of the register given the catalogue's definition of it: rebuilt
// from that definition with every row when the register's columns are all in it; else
// (a column the catalogue no longer has) kept whole, the new columns added to it.
bool ajustarTablaDelConsultor(Connection &bd, const QString &tabla, const QString &sql)
{
    const QString actual = sqlDe(bd, QStringLiteral("main"), QStringLiteral("table"), tabla);
    // The comparison is on raw SQL text, so even a whitespace change in the catalogue's definition
    // leads to the work below.
    if (actual == sql)
        return true;
    const QStringList nuevas = columnas(bd, QStringLiteral("semilla"), tabla);
    const QStringList viejas = columnas(bd, QStringLiteral("main"), tabla);
    QStringList comunes;
    bool todasEstan = true;
    // Example: register (id, nom) against catalogue (id, nom, rut) is rebuilt and rows are copied
    // through id and nom; register (id, nom, obs) against catalogue (id, nom, rut) is kept and
    // only rut is added.
    for (const QString &c : viejas) {
        if (contieneSinMayusculas(nuevas, c))
            comunes << q(c);
        else
            todasEstan = false;
    }
    if (!todasEstan) {
        const QueryResult defs = bd.select(
            QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?, 'semilla')"), {tabla});
        for (const QVariantList &d : defs.rows) {
            const QString nombre = d.at(0).toString();
            if (contieneSinMayusculas(viejas, nombre) || !SqlIdentifier::isValid(nombre))
                continue;
            // The type and default come verbatim from the catalogue's table info; any ADD COLUMN
            // that SQLite rejects returns false and the caller rolls everything back.
            QString def = q(nombre) + QLatin1Char(' ') + d.at(1).toString();
            if (!d.at(2).isNull())
                def += QStringLiteral(" DEFAULT ") + d.at(2).toString();
            if (!bd.exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(q(tabla), def)))
                return false;
        }
        return true;
    }
    const QString anterior = tabla + QStringLiteral("__anterior");
    // Renamed first so that the catalogue's CREATE TABLE can create the table under its own name.
    if (!bd.exec(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(q(tabla), q(anterior))))
        return false;
    // An AUTOINCREMENT key keeps counting from where it was, so that no code of a
    // deleted row is handed out again.
    const QueryResult secuencia = bd.select(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name=?"), {anterior});
    if (!bd.exec(sql))
        return false;
    const QString lista = comunes.join(QStringLiteral(", "));
    // %2 appears on both sides, so rows map column by column by name; columns only the catalogue
    // has take their defaults.
    if (!bd.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3").arg(q(tabla), lista, q(anterior)))
        || !bd.exec(QStringLiteral("DROP TABLE main.%1").arg(q(anterior))))
        return false;
    if (secuencia.ok && !secuencia.rows.isEmpty()) {
        const qint64 seq = secuencia.rows.at(0).at(0).toLongLong();
        // max keeps whichever counter is higher; when the new table has no counter row yet,
        // changes() is 0 and the row is inserted instead.
        if (!bd.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq=max(seq, ?) WHERE name=?"), {seq, tabla}))
            return false;
        if (bd.changes() == 0 && !bd.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {tabla, seq}))
            return false;
    }
    return true;
}

// Writes which catalogue the register now holds into its record of it.
bool anotarCatalogo(Connection &bd, const Catalogo &catalogo)
{
    // The record always ends with one row: the table is created if needed, emptied, then refilled.
    return bd.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (version INTEGER, huella TEXT)").arg(q(kTablaCatalogo)))
           && bd.exec(QStringLiteral("DELETE FROM main.%1").arg(q(kTablaCatalogo)))
           && bd.exec(QStringLiteral("INSERT INTO main.%1 (version, huella) VALUES (?, ?)").arg(q(kTablaCatalogo)),
                      {catalogo.version, catalogo.huella});
}

// The steps of an upgrade, inside the caller's transaction, with the catalogue attached
// as "semilla".
bool pasosActualizacion(Connection &bd, const Catalogo &catalogo)
{
    // Tables come before indexes, indexes before views, and views before everything else, each in
    // the catalogue's rowid order, so later objects find what they depend on; null-SQL
    // auto-indexes and sqlite_ internals are left out.
    const QueryResult objetos = bd.select(QStringLiteral(
        "SELECT type, name, sql FROM semilla.sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
        "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid"));
    if (!objetos.ok)
        return false;
    for (const QVariantList &o : objetos.rows) {
        const QString tipo = o.at(0).toString();
        const QString nombre = o.at(1).toString();
        const QString sql = o.at(2).toString();
        // One invalid name stops the whole upgrade, with the error recorded on the connection for
        // the caller.
        if (!SqlIdentifier::isValid(nombre)) {
            bd.setError(QStringLiteral("nombre no válido en el catálogo"), nombre);
            return false;
        }
        if (tipo == QLatin1String("table")) {
            const bool existe = !sqlDe(bd, QStringLiteral("main"), tipo, nombre).isEmpty();
            // Consultant tables are reshaped in place and keep their rows; every other table is
            // dropped and refilled from the catalogue, so rows added to it locally are lost.
            if (existe && esDelConsultor(nombre)) {
                if (!ajustarTablaDelConsultor(bd, nombre, sql))
                    return false;
                continue;
            }
            if (existe && !bd.exec(QStringLiteral("DROP TABLE main.%1").arg(q(nombre))))
                return false;
            // SELECT * is sound here because the table has just been created from the same
            // definition, so the column orders match.
            if (!bd.exec(sql) || !bd.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM semilla.%1").arg(q(nombre))))
                return false;
            continue;
        }
        const QString actual = sqlDe(bd, QStringLiteral("main"), tipo, nombre);
        if (actual == sql)
            continue;
        // Other objects are recreated only when their SQL text differs; the type is upper-cased
        // into the statement, as in DROP INDEX.
        if (!actual.isEmpty() && !bd.exec(QStringLiteral("DROP %1 main.%2").arg(tipo.toUpper(), q(nombre))))
            return false;
        if (!bd.exec(sql))
            return false;
    }
    // The catalogue record and user_version are written last, so they change only if every step
    // before them succeeded.
    return anotarCatalogo(bd, catalogo) && bd.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(catalogo.version));
}

// Brings the register at `ruta` to the catalogue at `rutaCatalogo` in one transaction;
// `causa` says why not.
bool actualizar(const QString &ruta, const QString &rutaCatalogo, const Catalogo &catalogo, QString *causa)
{
    Connection bd;
    if (!bd.open(ruta, Connection::ReadWrite)) {
        *causa = causaDe(bd.lastError());
        return false;
    }
    // ATTACH comes before BEGIN, since SQLite refuses it inside a transaction.
    if (!bd.exec(QStringLiteral("ATTACH DATABASE ? AS semilla"), {rutaCatalogo})) {
        *causa = kCatalogoDanado;
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a competing writer fails before any step
    // rather than in the middle.
    bool ok = bd.exec(QStringLiteral("BEGIN IMMEDIATE")) && pasosActualizacion(bd, catalogo);
    ok = ok && bd.exec(QStringLiteral("COMMIT"));
    if (!ok) {
        const SqlError error = bd.lastError();
        qCWarning(lcRegistro) << "upgrade of the register failed:" << error.message << error.sql;
        *causa = causaDe(error);
        // ROLLBACK undoes every step, which leaves the register as it was, as mensajeSinActualizar
        // tells the user.
        bd.exec(QStringLiteral("ROLLBACK"));
    }
    // Detached on success and failure alike.
    bd.exec(QStringLiteral("DETACH DATABASE semilla"));
    return ok;
}

// A register made by copying the shipped catalogue records which catalogue it holds.
bool marcarCatalogo(const QString &ruta, const Catalogo &catalogo, QString *causa)
{
    Connection bd;
    // Only the record is written; user_version already came with the copied catalogue.
    const bool ok = bd.open(ruta, Connection::ReadWrite) && anotarCatalogo(bd, catalogo);
    if (!ok)
        *causa = causaDe(bd.lastError());
    return ok;
}

QString mensajeSinActualizar(const QString &causa)
{
    return QStringLiteral("No se pudo actualizar el registro de datos (predios, personas, consultores y documentos) "
                          "al catálogo de esta versión del programa: %1.\n\n"
                          "El registro quedó como estaba y el programa trabajará con él.")
        .arg(causa);
}

QString mensajeSinRegistro(const QString &causa)
{
    return QStringLiteral("No se pudo crear el registro de datos del programa en la carpeta %1: %2.\n\n"
                          "El programa no puede iniciarse sin él.")
        .arg(QDir::toNativeSeparators(carpetaDatos()), causa);
}

PreparacionRegistro resultado(PreparacionRegistro::Estado estado, const QString &mensaje = QString())
{
    PreparacionRegistro r;
    r.estado = estado;
    r.mensaje = mensaje;
    return r;
}

} // namespace

QString RutaBDPpal()
{
    // The register lives in the per-user data folder, not beside the program.
    return carpetaDatos() + QStringLiteral("/bd.db");
}

QString RutaCatalogoBDPpal(const QString &dirAplicacion)
{
    // dirAplicacion must end with a separator, since "bbdd/" is appended directly: "C:/App/" gives
    // "C:/App/bbdd/bd.db".
    return dirAplicacion + QStringLiteral("bbdd/bd.db");
}

QString RutaRegistroAnterior(const QString &dirAplicacion)
{
    return dirAplicacion + QStringLiteral("bbdd/bd.anterior.db");
}

const QStringList &TablasDelConsultor()
{
    // The registers' tables, what the request forms write back, the document index and
    // the free "other" entries typed into the forms' lists.
    static const QStringList tablas{
        QStringLiteral("consultor"),    QStringLiteral("predio"),      QStringLiteral("rol"),
        QStringLiteral("rol_contiguo"), QStringLiteral("conservador"), QStringLiteral("ministerio"),
        QStringLiteral("coordenada"),   QStringLiteral("persona"),     QStringLiteral("propietario"),
        QStringLiteral("representante"), QStringLiteral("formPredio"), QStringLiteral("otros"),
    };
    return tablas;
}

PreparacionRegistro PrepararRegistroPpal(const QString &dirAplicacion)
{
    const QString ruta = RutaBDPpal();
    const QString rutaCatalogo = RutaCatalogoBDPpal(dirAplicacion);
    const QString anterior = RutaRegistroAnterior(dirAplicacion);
    const bool habiaRegistro = QFileInfo::exists(ruta);
    // With no register, no catalogue and no earlier file there is nothing to start from; the
    // result carries no message.
    if (!habiaRegistro && !QFileInfo::exists(rutaCatalogo) && !QFileInfo::exists(anterior))
        return resultado(PreparacionRegistro::FaltaCatalogo);

    // A folder that cannot be made is fatal only when no register exists yet; an existing one is
    // still used.
    if (!QDir().mkpath(carpetaDatos()) && !habiaRegistro)
        return resultado(PreparacionRegistro::Imposible, mensajeSinRegistro(kSinEscritura));
    QLockFile bloqueo(carpetaDatos() + QStringLiteral("/bd.db.lock"));
    bloqueo.setStaleLockTime(0); // a holder that died leaves it; age alone never frees it
    // Waits up to kEsperaBloqueoMs, two minutes, for another copy to release the lock.
    const bool bloqueado = bloqueo.tryLock(kEsperaBloqueoMs);
    // Only a lock still held after the wait refuses the start; any other lock error carries on
    // unlocked, and bloqueado then blocks every write below.
    if (!bloqueado && bloqueo.error() == QLockFile::LockFailedError)
        return resultado(PreparacionRegistro::Imposible,
                         QStringLiteral("Otra copia del programa está preparando el registro de datos y no ha terminado.\n\n"
                                        "Espere a que termine y vuelva a abrir el programa."));

    const Catalogo catalogo = leerCatalogo(rutaCatalogo);
    // Checked again under the lock: another copy may have made the register while this one waited.
    if (!QFileInfo::exists(ruta)) {
        // The first start: an earlier layout's register is adopted (and upgraded below);
        // else the register starts as a copy of the catalogue.
        const bool adoptar = QFileInfo::exists(anterior) && tieneFilasDelConsultor(anterior);
        // Adopting needs no catalogue; only a fresh copy needs one that exists and is sound.
        if (!adoptar && !catalogo.existe)
            return resultado(PreparacionRegistro::FaltaCatalogo);
        if (!adoptar && !catalogo.sano)
            return resultado(PreparacionRegistro::Imposible, mensajeSinRegistro(kCatalogoDanado));
        if (!bloqueado)
            return resultado(PreparacionRegistro::Imposible, mensajeSinRegistro(kSinEscritura));
        // The register is built as ".nuevo" and renamed at the end, so bd.db appears only once it
        // is complete and marked.
        const QString nuevo = ruta + QStringLiteral(".nuevo");
        QString causa;
        // An adopted register is not marked; its missing or different fingerprint makes the
        // upgrade further down run on it.
        if (!copiarEntero(adoptar ? anterior : rutaCatalogo, nuevo, &causa)
            || (!adoptar && !marcarCatalogo(nuevo, catalogo, &causa)) || !QFile::rename(nuevo, ruta)) {
            QFile::remove(nuevo);
            // causa is still empty when only the final rename failed, hence the generic cause.
            return resultado(PreparacionRegistro::Imposible, mensajeSinRegistro(causa.isEmpty() ? kFallaEscritura : causa));
        }
        qCInfo(lcRegistro) << (adoptar ? "register adopted from" : "register made from") << (adoptar ? anterior : rutaCatalogo);
    }

    const Registro registro = leerRegistro(ruta);
    if (!registro.sano)
        return resultado(PreparacionRegistro::Imposible,
                         QStringLiteral("El registro de datos del programa (%1) está dañado y no se puede abrir.\n\n"
                                        "Restáurelo desde un respaldo.")
                             .arg(QDir::toNativeSeparators(ruta)));
    // Without a catalogue the register is used as it is.
    if (!catalogo.existe)
        return resultado(PreparacionRegistro::Listo);
    if (!catalogo.sano)
        return resultado(PreparacionRegistro::ListoConAviso, mensajeSinActualizar(kCatalogoDanado));
    // A register newer than the catalogue is refused and left untouched.
    if (registro.version > catalogo.version)
        return resultado(PreparacionRegistro::Imposible,
                         QStringLiteral("El registro de datos fue creado por una versión más reciente del programa, "
                                        "que esta versión no conoce.\n\n"
                                        "Para no arriesgar sus datos el programa no se iniciará: instale la versión "
                                        "más reciente. El registro no se ha modificado."));
    // Both the version and the fingerprint must match to skip the upgrade.
    if (registro.version == catalogo.version && registro.huella == catalogo.huella)
        return resultado(PreparacionRegistro::Listo);
    // Without the lock the register is not upgraded, and the program runs on it with a warning.
    if (!bloqueado)
        return resultado(PreparacionRegistro::ListoConAviso, mensajeSinActualizar(kSinEscritura));

    // A copy beside the register first: it is the consultant's way back whatever happens.
    const QString respaldo = carpetaDatos()
                             + QStringLiteral("/bd.respaldo-%1.db")
                                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString causa;
    // If the backup cannot be made, no upgrade is attempted.
    if (!copiarEntero(ruta, respaldo, &causa))
        return resultado(PreparacionRegistro::ListoConAviso, mensajeSinActualizar(causa));
    if (!actualizar(ruta, rutaCatalogo, catalogo, &causa))
        return resultado(PreparacionRegistro::ListoConAviso, mensajeSinActualizar(causa));
    qCInfo(lcRegistro) << "register upgraded to catalogue" << catalogo.version << "copy kept in" << respaldo;
    // After a successful upgrade, a default result is returned with the backup's path filled in.
    PreparacionRegistro r;
    r.respaldo = respaldo;
    return r;
}
