// The consultant's register in the data folder: made from the shipped catalogue, adopted
// from the earlier layout, upgraded to a new catalogue keeping the consultant's rows, and
// every refusal leaving it as it was.
#include "registroprincipal.h"

#include "connection.h"
#include "registroprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The catalogue built with the program, under the build's binary folder. Only its size is used, to
// size the small disk in the disk-full test.
const QString kCatalogoConstruido = QStringLiteral(BRENVIK_BIN_DIR "/bbdd/bd.db");

// True only if the file opens and the whole script runs. Used to put rows into a register or
// catalogue outside the code under test.
bool ejecutar(const QString &ruta, const QString &sql)
{
    Connection bd;
    return bd.open(ruta) && bd.execScript(sql);
}

// Opens read-only so a check never writes to the file it inspects. It returns marker texts instead
// of failing, so a failed comparison shows whether the file did not open or the query gave no row.
QString valor(const QString &ruta, const QString &sql)
{
    Connection bd;
    if (!bd.open(ruta, Connection::ReadOnly))
        return QStringLiteral("<no abre>");
    const QueryResult r = bd.select(sql);
    return r.ok && !r.rows.isEmpty() ? r.rows.at(0).at(0).toString() : QStringLiteral("<nada>");
}

// The consultant's rows of every kind that a start must keep.
const char *const kFilasDelConsultor =
    "INSERT INTO consultor (cons_id, cons_paterno, cons_nombre) VALUES (7, 'Rojas', 'Ana');"
    "INSERT INTO predio (pred_codigo, pred_nombre, pred_superficie) VALUES (3, 'Fundo Los Ñires', 12.5);"
    "INSERT INTO persona (pers_codigo, pers_rut, pers_paterno) VALUES (4, 11111111, 'Pérez');"
    "INSERT INTO propietario (pers_codigo, pred_codigo) VALUES (4, 3);"
    "INSERT INTO rol (rol_numero, pred_codigo, rol_comuna) VALUES ('12-3', 3, '13120');"
    "INSERT INTO formPredio (pred_codigo, form_id, foco_estado, foco_archivo) VALUES (3, 1, 1, '/d/fundo_001.fpmp');"
    "INSERT INTO otros (otr_codigo, otr_descripcion, otr_tce) VALUES (-1, 'Raulí enano', 'tceEspecie');";

// Joins every kind of consultant row into one string, one '|' section per table, so a single
// comparison checks all seven tables. group_concat of an empty table is NULL, and concatenating
// with NULL gives NULL, so losing any one kind of row spoils the whole value.
QString filasDelConsultor(const QString &ruta)
{
    return valor(ruta, QStringLiteral(
                           "SELECT (SELECT group_concat(cons_paterno) FROM consultor) || '|' ||"
                           " (SELECT group_concat(pred_nombre || ':' || pred_superficie) FROM predio) || '|' ||"
                           " (SELECT group_concat(pers_paterno) FROM persona) || '|' ||"
                           " (SELECT group_concat(pers_codigo || '-' || pred_codigo) FROM propietario) || '|' ||"
                           " (SELECT group_concat(rol_numero) FROM rol) || '|' ||"
                           " (SELECT group_concat(foco_archivo || ':' || foco_estado) FROM formPredio) || '|' ||"
                           " (SELECT group_concat(otr_descripcion) FROM otros)"));
}

// What filasDelConsultor gives for exactly the rows of kFilasDelConsultor, with the surface as
// SQLite renders the real 12.5.
const QString kEsperadas = QStringLiteral("Rojas|Fundo Los Ñires:12.5|Pérez|4-3|12-3|/d/fundo_001.fpmp:1|Raulí enano");

// The LUMO code is the catalogue value the tests vary: 30 in the register made first, 999 in a
// newer catalogue. Reading it tells whether the catalogue's data reached a file.
QString codigoLumo(const QString &ruta)
{
    return valor(ruta, QStringLiteral("SELECT tiso_codigo FROM tiposolicitud WHERE tiso_abreviacion = 'LUMO'"));
}

// A tmpfs of `kb` kilobytes mounted at a folder of its own (root only), taken down at the end.
class Montaje
{
public:
    // Mounts only when running as root with a valid temporary folder. Otherwise montado() stays
    // false and the tests that need a mount skip. The size goes to tmpfs in kilobytes.
    explicit Montaje(int kb)
    {
        if (geteuid() != 0 || !m_dir.isValid())
            return;
        m_montado = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                               QStringLiteral("size=%1k").arg(kb), QStringLiteral("tmpfs"), m_dir.path()})
                    == 0;
    }
    // Unmounts only what this object mounted. The QTemporaryDir member removes the folder
    // afterwards, once the destructor body has run.
    ~Montaje()
    {
        if (m_montado)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    bool montado() const { return m_montado; }
    QString path() const { return m_dir.path(); }
    // Remounts the same folder read-only in place, keeping what was already written there. Returns
    // whether mount succeeded.
    bool soloLectura()
    {
        return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()}) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_montado = false;
};

class RegistroPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programa.isValid());
        // The trailing slash matters because app is used as a plain prefix, as in app + "bbdd".
        app = programa.path() + QStringLiteral("/");
        ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("bbdd")));
    }

    // The program directory's catalogue (CatalogoDePrueba).
    void catalogo(int version, int lumo = 999, bool columna = false)
    {
        // version becomes the catalogue's user_version and lumo its LUMO code. columna=true is
        // passed only in the upgrade cases that later read pred_nota.
        ASSERT_TRUE(CatalogoDePrueba(RutaCatalogoBDPpal(app), version, lumo, columna));
    }

    // The register made by a start on the catalogue `version` (LUMO 30), holding the
    // consultant's rows.
    void registroConFilas(int version = 1)
    {
        // The first start on a LUMO 30 catalogue makes the register, then the consultant rows are
        // written into it. Later starts therefore face both catalogue data and consultant data.
        catalogo(version, 30);
        ASSERT_EQ(PrepararRegistroPpal(app).estado, PreparacionRegistro::Listo);
        ASSERT_TRUE(ejecutar(RutaBDPpal(), QString::fromUtf8(kFilasDelConsultor)));
    }

    // The start refused or went on without an upgrade, saying `causa`, and the register
    // holds what it held.
    void comoEstaba(const PreparacionRegistro &r, PreparacionRegistro::Estado estado, const QString &causa)
    {
        // Besides the state and message, all consultant rows must match and LUMO must still be 30,
        // showing nothing of the newer catalogue got in.
        EXPECT_EQ(r.estado, estado);
        EXPECT_TRUE(r.mensaje.contains(causa)) << r.mensaje.toStdString();
        EXPECT_EQ(filasDelConsultor(RutaBDPpal()), kEsperadas);
        EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("30"));
    }
    // The data folder on `disco`; false (the test skipped) where it could not be mounted.
    bool datosEn(const Montaje &disco)
    {
        // Points XDG_DATA_HOME at the mount so the register path falls on that disk. Returns false
        // when nothing was mounted, and the caller then skips.
        if (!disco.montado())
            return false;
        qputenv("XDG_DATA_HOME", QFile::encodeName(disco.path()));
        return true;
    }

    QTemporaryDir programa;
    QString app;
};

TEST_F(RegistroPrincipal, TheFirstStartMakesTheRegisterFromTheCatalogueAndLeavesTheCatalogueAlone)
{
    catalogo(1);
    // The catalogue's bytes before the start, kept to show the start writes nothing into it.
    const QByteArray antes = [&] {
        QFile f(RutaCatalogoBDPpal(app));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    EXPECT_EQ(r.estado, PreparacionRegistro::Listo) << r.mensaje.toStdString();
    // The register lives under the data home, not in the program folder where the catalogue is.
    EXPECT_TRUE(RutaBDPpal().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Varno/Brenvik/")));
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
    // The register's user_version equals the catalogue's version 1.
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
    QFile f(RutaCatalogoBDPpal(app));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    // A first start has nothing of the consultant's to keep, so it takes no backup.
    EXPECT_TRUE(RespaldosRegistro().isEmpty());
    // A second start finds it current and copies nothing.
    EXPECT_EQ(PrepararRegistroPpal(app).estado, PreparacionRegistro::Listo);
    EXPECT_TRUE(RespaldosRegistro().isEmpty());
}

TEST_F(RegistroPrincipal, ANewCatalogueIsTakenKeepingEveryRowTheConsultantEntered)
{
    registroConFilas();
    // Version 2 with the extra column: the register must gain pred_nota with the catalogue's 'sin
    // nota', get LUMO 999 and keep every consultant row.
    catalogo(2, 999, true);
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    ASSERT_EQ(r.estado, PreparacionRegistro::Listo) << r.mensaje.toStdString();
    EXPECT_EQ(filasDelConsultor(RutaBDPpal()), kEsperadas);
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("SELECT pred_nota FROM predio")), QStringLiteral("sin nota"));
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("PRAGMA user_version")), QStringLiteral("2"));
    // The Spanish-ordered index of the properties is there again.
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'predio_nombre'")),
              QStringLiteral("1"));
    // The copy taken before holds the register as it was.
    ASSERT_EQ(RespaldosRegistro().size(), 1);
    // RespaldosRegistro lists file names, so the backup path returned by the start is compared by
    // its file name.
    EXPECT_EQ(QFileInfo(r.respaldo).fileName(), RespaldosRegistro().first());
    EXPECT_EQ(filasDelConsultor(r.respaldo), kEsperadas);
    // LUMO 30 in the backup shows it was copied before the new catalogue was applied.
    EXPECT_EQ(codigoLumo(r.respaldo), QStringLiteral("30"));
    // A new property still gets a code never handed out before.
    ASSERT_TRUE(ejecutar(RutaBDPpal(), QStringLiteral("DELETE FROM predio; INSERT INTO predio (pred_nombre) VALUES ('Otro');")));
    // With every property deleted, the new row gets 4, one past the 3 used before, and not 1. So
    // the highest code ever handed out survived the upgrade.
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("SELECT pred_codigo FROM predio")), QStringLiteral("4"));
}

// A catalogue changed without a new version number would have left the register's stale.
TEST_F(RegistroPrincipal, ACatalogueChangedUnderTheSameVersionStillReachesTheRegister)
{
    registroConFilas();
    // Still version 1, but LUMO changes from 30 to 999; the start must notice the changed content
    // even though the number stayed the same.
    catalogo(1, 999);
    EXPECT_EQ(PrepararRegistroPpal(app).estado, PreparacionRegistro::Listo);
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
    EXPECT_EQ(filasDelConsultor(RutaBDPpal()), kEsperadas);
}

// The register of an earlier version lived in the program directory and had no version.
TEST_F(RegistroPrincipal, TheFirstStartAdoptsTheRegisterOfTheEarlierLayout)
{
    // A version 0 catalogue holding consultant rows is moved to the earlier layout's path in the
    // program folder. A version 1 catalogue is then put where the catalogue belongs.
    catalogo(0, 30);
    ASSERT_TRUE(ejecutar(RutaCatalogoBDPpal(app), QString::fromUtf8(kFilasDelConsultor)));
    ASSERT_TRUE(QFile::rename(RutaCatalogoBDPpal(app), RutaRegistroAnterior(app)));
    catalogo(1);
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    ASSERT_EQ(r.estado, PreparacionRegistro::Listo) << r.mensaje.toStdString();
    EXPECT_EQ(filasDelConsultor(RutaBDPpal()), kEsperadas);
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
    // The earlier file stays where it was.
    EXPECT_EQ(filasDelConsultor(RutaRegistroAnterior(app)), kEsperadas);
}

// An earlier layout's file without the consultant's rows is only an old catalogue.
TEST_F(RegistroPrincipal, AnEarlierFileWithoutTheConsultantsRowsIsNotAdopted)
{
    catalogo(0, 30);
    // The same earlier-layout file, but without consultant rows: the register comes from the
    // catalogue alone and no backup is taken.
    ASSERT_TRUE(QFile::rename(RutaCatalogoBDPpal(app), RutaRegistroAnterior(app)));
    catalogo(1);
    EXPECT_EQ(PrepararRegistroPpal(app).estado, PreparacionRegistro::Listo);
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
    EXPECT_TRUE(RespaldosRegistro().isEmpty());
}

TEST_F(RegistroPrincipal, ARegisterOfANewerCatalogueIsRefusedUntouched)
{
    // The register comes from version 3 and the catalogue is then version 2. The refusal must
    // leave user_version at 3.
    registroConFilas(3);
    catalogo(2);
    comoEstaba(PrepararRegistroPpal(app), PreparacionRegistro::Imposible, QStringLiteral("versión más reciente"));
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("PRAGMA user_version")), QStringLiteral("3"));
}

TEST_F(RegistroPrincipal, ADamagedCatalogueLeavesTheRegisterAsItWasAndTheProgramRunsOnIt)
{
    registroConFilas();
    QFile danado(RutaCatalogoBDPpal(app));
    ASSERT_TRUE(danado.open(QIODevice::ReadWrite));
    // Overwrites 8 KiB starting at offset 4096 with one repeated byte. The first 4096 bytes stay
    // as written and the file keeps its size.
    danado.seek(4096);
    danado.write(QByteArray(8192, '\xa5'));
    danado.close();
    // ListoConAviso: the program goes on with the register it already has, with a warning.
    comoEstaba(PrepararRegistroPpal(app), PreparacionRegistro::ListoConAviso, QStringLiteral("está dañado"));
}

TEST_F(RegistroPrincipal, ADamagedCatalogueMakesNoRegisterOnTheFirstStart)
{
    QFile danado(RutaCatalogoBDPpal(app));
    ASSERT_TRUE(danado.open(QIODevice::WriteOnly));
    // Plain text instead of a database, with no register yet. The start is impossible and must not
    // leave a register file behind.
    danado.write("esto no es una base de datos");
    danado.close();
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    EXPECT_EQ(r.estado, PreparacionRegistro::Imposible);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("está dañado"))) << r.mensaje.toStdString();
    EXPECT_FALSE(QFileInfo::exists(RutaBDPpal()));
}

TEST_F(RegistroPrincipal, NoCatalogueAndNoRegisterIsTheMissingFile)
{
    // Neither a catalogue nor a register exists: the state is FaltaCatalogo, not Imposible.
    EXPECT_EQ(PrepararRegistroPpal(app).estado, PreparacionRegistro::FaltaCatalogo);
}

TEST_F(RegistroPrincipal, AReadOnlyDataFolderIsRefusedOnTheFirstStart)
{
    Montaje disco(1024);
    if (!datosEn(disco))
        GTEST_SKIP() << "a read-only folder needs a mount of its own (root)";
    // The 1024 KB disk is made read-only before anything is written, so the first start cannot
    // create the register.
    ASSERT_TRUE(disco.soloLectura());
    catalogo(1);
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    EXPECT_EQ(r.estado, PreparacionRegistro::Imposible);
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("no se puede escribir"))) << r.mensaje.toStdString();
}

TEST_F(RegistroPrincipal, AReadOnlyDataFolderKeepsTheRegisterAsItWas)
{
    // 4096 KB leaves room for the register that registroConFilas makes before the folder turns
    // read-only.
    Montaje disco(4096);
    if (!datosEn(disco))
        GTEST_SKIP() << "a read-only folder needs a mount of its own (root)";
    registroConFilas();
    ASSERT_TRUE(disco.soloLectura());
    catalogo(2, 999, true);
    comoEstaba(PrepararRegistroPpal(app), PreparacionRegistro::ListoConAviso, QStringLiteral("no se puede escribir"));
}

TEST_F(RegistroPrincipal, ADiskThatFillsDuringTheUpgradeLeavesTheRegisterAsItWas)
{
    const qint64 tamano = QFileInfo(kCatalogoConstruido).size();
    // Three times the built catalogue's size in KB plus 256. For example, a 2,097,152-byte
    // catalogue gives 3 × 2048 + 256 = 6400 KB.
    Montaje disco(int(3 * tamano / 1024) + 256);
    if (!datosEn(disco))
        GTEST_SKIP() << "a small disk needs a mount of its own (root)";
    registroConFilas();
    // Room for the copy taken before the upgrade, and little more.
    const qint64 libre = QStorageInfo(disco.path()).bytesAvailable();
    QFile relleno(disco.path() + QStringLiteral("/relleno"));
    ASSERT_TRUE(relleno.open(QIODevice::WriteOnly));
    // Leaves free only the register's size plus 48 KiB. For example, with 1,000,000 bytes free and
    // a 300,000-byte register, the filler takes 1,000,000 − 300,000 − 49,152 = 650,848 bytes.
    relleno.write(QByteArray(libre - QFileInfo(RutaBDPpal()).size() - 48 * 1024, 'x'));
    relleno.close();
    catalogo(2, 999, true);
    comoEstaba(PrepararRegistroPpal(app), PreparacionRegistro::ListoConAviso, QStringLiteral("no hay espacio suficiente"));
    // user_version still 1 and integrity_check "ok": the interrupted upgrade left the register
    // whole at its old version.
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
    EXPECT_EQ(valor(RutaBDPpal(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// Two copies of the program started at once: the child processes of the next test.
TEST(RegistroPrincipalHijo, Prepara)
{
    // Runs only when started by the parent test with this variable set. In a normal run it skips.
    const QString app = qEnvironmentVariable("BRENVIK_HIJO_APP");
    if (app.isEmpty())
        GTEST_SKIP() << "run by RegistroPrincipal.TwoProgramsStartedAtOnceUpgradeOnce";
    // The data home comes from the parent, so both children and the parent use the same register.
    qputenv("XDG_DATA_HOME", qgetenv("BRENVIK_HIJO_DATOS"));
    const PreparacionRegistro r = PrepararRegistroPpal(app);
    // Prints the state as a number and whether a backup path came back. The parent parses this
    // line.
    std::printf("estado=%d respaldo=%s\n", int(r.estado), r.respaldo.isEmpty() ? "no" : "si");
}

TEST_F(RegistroPrincipal, TwoProgramsStartedAtOnceUpgradeOnce)
{
    registroConFilas();
    catalogo(2, 999, true);
    QList<QProcess *> hijos;
    // Both children are started before either is waited on, each running only the Prepara test of
    // this same executable with the parent's program folder and data home.
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRENVIK_HIJO_APP"), app);
        env.insert(QStringLiteral("BRENVIK_HIJO_DATOS"), qEnvironmentVariable("XDG_DATA_HOME"));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RegistroPrincipalHijo.Prepara")});
        hijos << p;
    }
    QStringList salidas;
    for (QProcess *p : hijos) {
        // Waits up to 60 seconds per child.
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString salida = QString::fromUtf8(p->readAllStandardOutput());
        const qsizetype i = salida.indexOf(QStringLiteral("estado="));
        // Cuts from "estado=" to the next newline out of gtest's output.
        salidas << salida.mid(i, salida.indexOf(QLatin1Char('\n'), i) - i);
        delete p;
    }
    // Sorted so the order in which the children finish does not matter. Both report state 0, and
    // exactly one took a backup: one upgraded and the other found the register current.
    salidas.sort();
    EXPECT_EQ(salidas, (QStringList{QStringLiteral("estado=0 respaldo=no"), QStringLiteral("estado=0 respaldo=si")}));
    EXPECT_EQ(filasDelConsultor(RutaBDPpal()), kEsperadas);
    EXPECT_EQ(codigoLumo(RutaBDPpal()), QStringLiteral("999"));
}

} // namespace
