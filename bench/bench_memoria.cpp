// Resident memory of the program with a Kelu document open (the plan and its request,
// DORVO): the real plug-ins and main database of the build, a document saved, closed and
// opened again as the consultant does. Reported as counters in megabytes: the process
// before the main window, with the document open, and its peak.
// Beside it, documents no real plan comes near (a detail table of a million rows, two
// thousand 60 KB memos) or without their form's tables (another form's database, the main
// table dropped), each opened by the main window and refused: the time to the refusal
// and the peak memory it added ("extra_MB").
#include "silenciobenchmark.h"
#include "memoriaproceso.h"
#include "programacopiado.h"
#include "connection.h"
#include "registrodocumento.h"
#include "tcustommdichild.h"
#include "tformppal.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

void BM_MemoriaDocumentoKelu(benchmark::State &state)
{
    SilencioBenchmark silencio;
    DialogService::setInstance(&silencio);
    QTemporaryDir dir;
    const double inicio = memoria("VmRSS");
    if (!prepararPrograma(dir.path())) {
        state.SkipWithError("program folder not ready");
        return;
    }
    for (auto _ : state) {
        TformPpal ppal(dir.path());
        ppal.show();
        if (!QTest::qWaitForWindowExposed(&ppal)) {
            state.SkipWithError("window not shown");
            break;
        }
        ppal.Combinacion = 1;
        ppal.CodigoPpal = QStringLiteral("KELU");
        if (!ppal.SubNuevo()) {
            state.SkipWithError("document not created");
            break;
        }
        const QList<TCustomMDIChild *> formas = ppal.findChildren<TCustomMDIChild *>();
        const QString archivo = dir.filePath(QStringLiteral("documento.fkel"));
        if (!TCustomMDIChild::GuardarDocumento(archivo, formas)) {
            state.SkipWithError("document not saved");
            break;
        }
        for (TCustomMDIChild *f : formas)
            f->Modificado = false;
        ppal.archCerrarExecute();
        if (!ppal.AbreArchivo(archivo, -1, QString())) {
            state.SkipWithError("document not opened");
            break;
        }
        QTest::qWait(200);
        state.counters["formas"] = double(ppal.findChildren<TCustomMDIChild *>().size());
        state.counters["inicio_MB"] = inicio;
        state.counters["abierto_MB"] = memoria("VmRSS");
        state.counters["pico_MB"] = memoria("VmHWM");
        for (TCustomMDIChild *f : ppal.findChildren<TCustomMDIChild *>())
            f->Modificado = false;
        ppal.archCerrarExecute();
    }
    DialogService::setInstance(nullptr);
}

BENCHMARK(BM_MemoriaDocumentoKelu)->Iterations(1)->Unit(benchmark::kMillisecond);

// `base` changed by `sql` (empty when it could not be).
QByteArray cambiada(const QByteArray &base, const char *sql)
{
    QTemporaryFile f;
    if (!f.open() || f.write(base) != base.size() || !f.flush())
        return QByteArray();
    Connection c;
    if (!c.open(f.fileName(), Connection::ReadWrite) || !c.execScript(QString::fromLatin1(sql)))
        return QByteArray();
    c.close();
    f.seek(0);
    return f.readAll();
}

// The peak of resident memory starts again from what is resident now.
void reiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void BM_DocumentoRechazado(benchmark::State &state, int caso)
{
    SilencioBenchmark silencio;
    DialogService::setInstance(&silencio);
    QTemporaryDir dir;
    if (!prepararPrograma(dir.path())) {
        state.SkipWithError("program folder not ready");
        return;
    }
    TformPpal ppal(dir.path());
    ppal.Combinacion = 1;
    ppal.CodigoPpal = QStringLiteral("KELU");
    const QString guardado = dir.filePath(QStringLiteral("documento.fkel"));
    if (!ppal.SubNuevo() || !TCustomMDIChild::GuardarDocumento(guardado, ppal.findChildren<TCustomMDIChild *>())) {
        state.SkipWithError("document not saved");
        return;
    }
    for (TCustomMDIChild *f : ppal.findChildren<TCustomMDIChild *>())
        f->Modificado = false;
    ppal.archCerrarExecute();
    QFile leido(guardado);
    leido.open(QIODevice::ReadOnly);
    const QByteArray documento = leido.readAll();
    const RegistroDocumento::Lectura kelu = RegistroDocumento::leer(documento, QStringLiteral("KELU"));
    const RegistroDocumento::Lectura dorvo = RegistroDocumento::leer(documento, QStringLiteral("DORVO"));
    QByteArray base;
    switch (caso) {
    case 0:
        base = cambiada(kelu.base, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)"
                                   " INSERT INTO kelu_desc (num) SELECT i FROM n;");
        break;
    case 1:
        base = cambiada(kelu.base, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                                   " INSERT INTO kelu_desc (num, esp) SELECT i, printf('%.61440c', 'x') FROM n;");
        break;
    case 2:
        base = dorvo.base;
        break;
    default:
        base = cambiada(kelu.base, "DROP TABLE kelu;");
    }
    QByteArray registroKelu, registroDorvo;
    if (base.isEmpty() || !RegistroDocumento::escribir(QStringLiteral("2.5"), QStringLiteral("KELU"), base, registroKelu)
        || !RegistroDocumento::escribir(QStringLiteral("2.5"), QStringLiteral("DORVO"), dorvo.base, registroDorvo)) {
        state.SkipWithError("document not made");
        return;
    }
    const QString archivo = dir.filePath(QStringLiteral("recibido.fkel"));
    QFile f(archivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(registroKelu + registroDorvo);
    f.close();
    double extra = 0;
    for (auto _ : state) {
        reiniciarPico();
        const double antes = memoria("VmRSS");
        QElapsedTimer reloj;
        reloj.start();
        const bool abierto = ppal.AbreArchivo(archivo, -1, QString());
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        extra = memoria("VmHWM") - antes;
        if (abierto) {
            state.SkipWithError("opened");
            break;
        }
    }
    state.counters["extra_MB"] = extra;
    state.counters["record_MB"] = double(registroKelu.size()) / (1024 * 1024);
    DialogService::setInstance(nullptr);
}

BENCHMARK_CAPTURE(BM_DocumentoRechazado, MillonDeFilas, 0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentoRechazado, DosMilMemos60KB, 1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentoRechazado, BaseDeOtroFormulario, 2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentoRechazado, SinTablaPrincipal, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
