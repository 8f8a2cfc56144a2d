#pragma once
// A copy of the built program's folder (catalogue, templates, plug-ins, images, help)
// with a register made from the catalogue holding a consultant, chosen in its settings,
// so that start-up asks nothing: the folder the benchmarks that drive the main window run
// in. The register goes into the process's data folder (EntornoBenchmark's). Needs
// BRENVIK_BIN_DIR.
#include "connection.h"
#include "registroprincipal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

inline bool prepararPrograma(const QString &destino)
{
    const QDir origen(QStringLiteral(BRENVIK_BIN_DIR));
    QDirIterator it(origen.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        if (archivo.endsWith(QLatin1String("/brenvik")))
            continue;
        const QString copia = destino + QLatin1Char('/') + origen.relativeFilePath(archivo);
        QDir().mkpath(QFileInfo(copia).path());
        if (!QFile::copy(archivo, copia))
            return false;
    }
    const QString registro = RutaBDPpal();
    QFile::remove(registro);
    if (!QDir().mkpath(QFileInfo(registro).path()) || !QFile::copy(destino + QStringLiteral("/bbdd/bd.db"), registro))
        return false;
    Connection bd;
    if (!bd.open(registro)
        || !bd.execScript(QStringLiteral("INSERT INTO consultor (cons_id, cons_paterno, cons_materno, cons_nombre)"
                                         " VALUES (1, 'Rojas', 'Soto', 'Ana');")))
        return false;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, destino + QStringLiteral("/ajustes"));
    QSettings(QStringLiteral("Varno"), QStringLiteral("Brenvik")).setValue(QStringLiteral("Consultor_Id"), 1);
    return true;
}
