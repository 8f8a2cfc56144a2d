#pragma once
// The consultant's register: the main database (consultants, properties with their rolls,
// registrar entries, certificates, coordinates and owners, persons, the document index,
// the free "other" entries, and the catalogue of forms and lookup lists), kept in the
// user's data folder apart from the program. The program directory's bbdd/bd.db is the
// catalogue shipped with the program, which the program only reads: the register is made
// from it on the first start and brought up to it, keeping every row the consultant
// entered, when a program with another catalogue starts. The shell prepares it at
// start-up; everything else only asks for its path.
#include <QString>
#include <QStringList>

// The register's path: the data folder of the program (organization "Varno", application
// "Brenvik", under XDG_DATA_HOME) + "/bd.db". The one place that names it.
QString RutaBDPpal();

// The catalogue shipped in the program directory `dirAplicacion` (ending in "/").
QString RutaCatalogoBDPpal(const QString &dirAplicacion);

// Where a build of this version puts a main database of the earlier layout (a register
// kept in the program directory) before writing the catalogue in its place, so that the
// first start adopts it: program directory + "bbdd/bd.anterior.db".
QString RutaRegistroAnterior(const QString &dirAplicacion);

// The tables whose rows the consultant enters: an upgrade keeps their rows and replaces
// every other table of the catalogue with the shipped rows.
const QStringList &TablasDelConsultor();

struct PreparacionRegistro
{
    enum Estado {
        Listo,         // the register is ready: made, adopted, upgraded or already current
        ListoConAviso, // the register stays as it was and can be used; `mensaje` says why
        FaltaCatalogo, // neither a register nor a shipped catalogue
        Imposible,     // the program cannot run on the register; `mensaje` says why
    };
    Estado estado = Listo;
    QString mensaje;  // for the consultant, in Spanish; "" when Listo
    QString respaldo; // the copy of the register taken before an upgrade; "" when none
};

// Makes the register ready for the program in `dirAplicacion`, under a lock in the data
// folder so that copies of the program started at once do it only once (the second waits):
// - no register: adopts an earlier layout's register (RutaRegistroAnterior) that holds
//   the consultant's rows, else copies the shipped catalogue;
// - a register of an older or different catalogue: copies it beside itself
//   ("bd.respaldo-<date>.db"), then in one transaction adds the catalogue's new tables,
//   indexes and columns, replaces the catalogue tables with the shipped rows and keeps the
//   consultant's tables; any failure leaves it as it was;
// - a register of a newer catalogue, a damaged catalogue, a folder that cannot be written
//   or a full disk are refused without changing anything.
PreparacionRegistro PrepararRegistroPpal(const QString &dirAplicacion);
