#pragma once
// A program directory for tests: a temporary folder with a copy of the built main
// database as bbdd/bd.db (the catalogue) and as the test's register, which a test may
// change freely.
#include "registroprueba.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class ProgramaPrueba
{
public:
    ProgramaPrueba()
    {
        QDir(dir.path()).mkpath(QStringLiteral("bbdd"));
        listo = dir.isValid() && QFile::copy(QStringLiteral(BRENVIK_BIN_DIR "/bbdd/bd.db"), dir.path() + QStringLiteral("/bbdd/bd.db"))
                && CopiarRegistro();
    }
    // With the trailing "/", as DirAplicacion.
    QString dirAplicacion() const { return dir.path() + QLatin1Char('/'); }
    // The register.
    QString baseDatos() const { return RutaBDPpal(); }

    QTemporaryDir dir;
    bool listo = false;
};
