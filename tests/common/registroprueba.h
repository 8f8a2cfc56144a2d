#pragma once
// The register of the running test (RutaBDPpal, in the test's own data folder) and the
// catalogues a program directory ships.

// A copy of a main database, by default the one the build seeds, as the register, in place
// of any before it.
#include "connection.h"
#include "registroprincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

inline bool CopiarRegistro(const QString &origen = QStringLiteral(BRENVIK_BIN_DIR "/bbdd/bd.db"))
{
    const QString ruta = RutaBDPpal();
    QFile::remove(ruta);
    return QDir().mkpath(QFileInfo(ruta).path()) && QFile::copy(origen, ruta)
           && QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

// The register's path, its folder made, for a test that builds a register of its own.
inline QString RutaRegistroNueva()
{
    QDir().mkpath(QFileInfo(RutaBDPpal()).path());
    return RutaBDPpal();
}

// At `ruta`, a catalogue as a program of another version ships it: the built one with
// LUMO's agency type code `lumo`, the version `version` and, with `columna`, the new
// column pred_nota (default 'sin nota') in the properties.
inline bool CatalogoDePrueba(const QString &ruta, int version, int lumo, bool columna = false)
{
    QFile::remove(ruta);
    if (!QDir().mkpath(QFileInfo(ruta).path()) || !QFile::copy(QStringLiteral(BRENVIK_BIN_DIR "/bbdd/bd.db"), ruta)
        || !QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    QString sql = QStringLiteral("UPDATE tiposolicitud SET tiso_codigo = %1 WHERE tiso_abreviacion = 'LUMO';"
                                 "PRAGMA user_version = %2;")
                      .arg(lumo)
                      .arg(version);
    if (columna)
        sql += QStringLiteral("ALTER TABLE predio ADD COLUMN pred_nota VARCHAR(40) DEFAULT 'sin nota';");
    Connection bd;
    return bd.open(ruta) && bd.execScript(sql);
}

// The copies of the register taken before its upgrades, by name.
inline QStringList RespaldosRegistro()
{
    return QDir(QFileInfo(RutaBDPpal()).path()).entryList({QStringLiteral("bd.respaldo-*.db")}, QDir::Files, QDir::Name);
}
