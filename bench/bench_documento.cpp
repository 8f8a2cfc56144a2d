// The document cycle of three form windows whose working databases hold about 5 MB of
// rows together (2.5, 1.5 and 1 MB; their templates empty, as every form's is): Save
// (GuardarDocumento) and Load (Cargar on each form), beside zlib's compress2 (level 9) of
// all three and of the largest alone, and uncompress, on the same database bytes, in one
// run; the ratios are printed after the table.
#include "entornobenchmark.h"
#include "silenciobenchmark.h"
#include "connection.h"
#include "tcustommdichild.h"
#include "util_bbdd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

class FormaBanco : public TCustomMDIChild
{
public:
    void Nuevo() override
    {
        ConexionBD = &conexion;
        HojaActual = 0;
    }
    void ComponerImpresion(TImpresion *) override {}
    QByteArray ConstruirXML() override { return QByteArray(); }
    Connection conexion;
};

// A form's template: its table, empty.
void crearPlantilla(const QString &path)
{
    Connection c;
    c.open(path, Connection::ReadWriteCreate);
    c.execScript(QStringLiteral("CREATE TABLE datos (id INTEGER PRIMARY KEY AUTOINCREMENT, num VARCHAR(10), sup DOUBLE,"
                                " especie INTEGER, obs TEXT);"));
}

// Rows like a form's, typed into its working database: numbers, codes and a few words of
// free text.
void llenarBase(const QString &path, qint64 bytes)
{
    Connection c;
    c.open(path, Connection::ReadWrite);
    static const char *const palabras[] = {"rodal", "pino", "eucalipto", "plantación", "raleo", "poda", "cosecha",
                                           "quebrada", "camino", "cerco", "suelo", "erosión", "nativo", "franja"};
    // The fixed seed makes every run write the same rows, so the three databases have the same
    // contents and sizes each time.
    std::mt19937 azar(7);
    c.begin();
    // The loop stops only when the file has reached the target and i is a multiple of 1000, that
    // is, just after a batch was committed. For DORVO the target is 2560 × 1024 = 2,621,440 bytes.
    // The loop also runs past i = 0, because the file is still below that size.
    for (int i = 0; QFile(path).size() < bytes || i % 1000 != 0; ++i) {
        QString obs;
        for (int p = 0; p < 8; ++p)
            obs += QLatin1String(palabras[azar() % 14]) + QLatin1Char(' ');
        c.exec(QStringLiteral("INSERT INTO datos (num, sup, especie, obs) VALUES (?, ?, ?, ?)"),
               {QString::number(i), double(azar() % 100000) / 100.0, int(azar() % 300), obs});
        // Rows are committed in batches of 1000, at i = 999, 1999 and so on, and the next
        // transaction opens at once.
        if (i % 1000 == 999) {
            c.commit();
            c.begin();
        }
    }
    // Because the loop ends at a batch boundary, the transaction begun after the last batch holds
    // no rows; this closes it.
    c.commit();
}

// Holds three forms whose working databases are filled, their raw bytes in bases (index-aligned
// with formas) for the zlib cases, and archivo, the document path shared by save and load.
struct Documento
{
    QTemporaryDir dir;
    QList<TCustomMDIChild *> formas;
    QList<QByteArray> bases;
    QString archivo;
    // It is installed as the dialog service in the constructor and removed in the destructor body,
    // which runs before this member is destroyed.
    std::unique_ptr<SilencioBenchmark> silencio = std::make_unique<SilencioBenchmark>();

    Documento()
    {
        DialogService::setInstance(silencio.get());
        const QString app = dir.path() + QStringLiteral("/");
        QDir().mkpath(app + QStringLiteral("bbdd"));
        // The sizes are in KiB: 2560 + 1536 + 1024 = 5120 KiB in all.
        const std::pair<const char *, qint64> tamanos[] = {{"DORVO", 2560}, {"KELU", 1536}, {"VORDA", 1024}};
        for (const auto &[codigo, kib] : tamanos) {
            crearPlantilla(app + QStringLiteral("bbdd/%1.db").arg(QLatin1String(codigo)));
            auto *f = new FormaBanco;
            f->DirAplicacion = app;
            f->Codigo = QLatin1String(codigo);
            f->Nuevo();
            f->EstablecerBBDD();
            // The form's connection is closed so that llenarBase can fill the same file through a
            // connection of its own. setArchivoADO then points the form's connection at the filled
            // file.
            f->ConexionBD->close();
            llenarBase(f->ArchivoMDB, kib * 1024);
            setArchivoADO(f->ConexionBD, f->ArchivoMDB);
            formas << f;
            // The bytes are read after filling, so the zlib cases work on exactly what the forms
            // hold.
            QFile base(f->ArchivoMDB);
            base.open(QIODevice::ReadOnly);
            bases << base.readAll();
        }
        archivo = app + QStringLiteral("documento.fkelu");
    }
    ~Documento()
    {
        // The forms belong to Documento; each one's conexion is a member, so it goes with its
        // form.
        qDeleteAll(formas);
        DialogService::setInstance(nullptr);
    }
    // Gives the sum of the three database sizes, about 5 MiB. Every case reports its throughput
    // over these raw bytes.
    qint64 bytes() const
    {
        qint64 n = 0;
        for (const QByteArray &b : bases)
            n += b.size();
        return n;
    }
};

// Made after the QApplication and gone before it: form windows need one.
Documento *g_documento = nullptr;

Documento &documento()
{
    // This assumes main has set g_documento before any benchmark runs; there is no check.
    return *g_documento;
}

void BM_GuardarDocumento(benchmark::State &state)
{
    Documento &d = documento();
    for (auto _ : state) {
        // Each iteration writes all three forms into the same file, replacing the previous save.
        if (!TCustomMDIChild::GuardarDocumento(d.archivo, d.formas))
            state.SkipWithError("save failed");
    }
    // Bytes are counted over the databases, not over the file written, so the MB/s compares
    // directly with the zlib cases.
    state.SetBytesProcessed(state.iterations() * d.bytes());
}

void BM_CargarDocumento(benchmark::State &state)
{
    Documento &d = documento();
    // The document is saved once, untimed, so the loads have a file even when this case runs alone
    // under a filter.
    TCustomMDIChild::GuardarDocumento(d.archivo, d.formas);
    for (auto _ : state) {
        for (TCustomMDIChild *f : d.formas) {
            // All three forms load from one file, so each iteration does three loads.
            if (!f->Cargar(d.archivo))
                state.SkipWithError("load failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * d.bytes());
}

void comprimir(const QByteArray &b)
{
    // compressBound is the worst-case output size, so a single compress2 call always fits. The
    // allocation falls inside each timed iteration.
    uLongf n = compressBound(uLong(b.size()));
    QByteArray out(qsizetype(n), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(b.constData()), uLong(b.size()),
              Z_BEST_COMPRESSION);
    benchmark::DoNotOptimize(out.data());
}

void BM_Compress2(benchmark::State &state)
{
    Documento &d = documento();
    for (auto _ : state) {
        for (const QByteArray &b : d.bases)
            comprimir(b);
    }
    state.SetBytesProcessed(state.iterations() * d.bytes());
}

// What a save on every core can come down to.
void BM_Compress2Mayor(benchmark::State &state)
{
    Documento &d = documento();
    // This picks the largest database by size, the DORVO one filled to 2560 KiB.
    const QByteArray &mayor = *std::max_element(d.bases.cbegin(), d.bases.cend(),
                                                [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); });
    for (auto _ : state)
        comprimir(mayor);
    state.SetBytesProcessed(state.iterations() * mayor.size());
}

void BM_Uncompress(benchmark::State &state)
{
    Documento &d = documento();
    QList<QByteArray> comprimidas;
    for (const QByteArray &b : d.bases) {
        uLongf n = compressBound(uLong(b.size()));
        QByteArray out(qsizetype(n), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(b.constData()), uLong(b.size()),
                  Z_BEST_COMPRESSION);
        // The output is cut to the real compressed length, so uncompress later receives exactly
        // the stream.
        out.truncate(qsizetype(n));
        comprimidas << out;
    }
    for (auto _ : state) {
        for (int i = 0; i < comprimidas.size(); ++i) {
            // The original size is known from bases[i], so the output buffer is exact.
            uLongf n = uLongf(d.bases[i].size());
            QByteArray out(qsizetype(n), Qt::Uninitialized);
            uncompress(reinterpret_cast<Bytef *>(out.data()), &n,
                       reinterpret_cast<const Bytef *>(comprimidas[i].constData()), uLong(comprimidas[i].size()));
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * d.bytes());
}

// Save alone is timed by wall clock; the others use Google Benchmark's default CPU time.
BENCHMARK(BM_GuardarDocumento)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Compress2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compress2Mayor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargarDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);

// The usual table, then each measure over its zlib reference (medians when repeated).
class Cocientes : public benchmark::ConsoleReporter
{
public:
    // For each function this keeps one time. A median aggregate wins once it is seen; until then,
    // the plain iteration run's time is kept.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (mediana || (r.run_type == Run::RT_Iteration && !m_medianas.count(r.run_name.function_name)))
                m_tiempos[r.run_name.function_name] = r.GetAdjustedRealTime();
            if (mediana)
                m_medianas[r.run_name.function_name] = true;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Load is set over uncompress, and save over compressing the largest database and all
        // three. For example, a save of 120 ms against 60 ms prints "BM_GuardarDocumento /
        // BM_Compress2 = 2.00x".
        cociente("BM_CargarDocumento", "BM_Uncompress");
        cociente("BM_GuardarDocumento", "BM_Compress2Mayor");
        cociente("BM_GuardarDocumento", "BM_Compress2");
    }

private:
    void cociente(const std::string &medida, const std::string &referencia)
    {
        // A ratio appears only when both times exist and the reference is above zero, so a skipped
        // or filtered-out case drops it.
        if (m_tiempos.count(medida) && m_tiempos.count(referencia) && m_tiempos[referencia] > 0)
            std::printf("%s / %s = %.2fx\n", medida.c_str(), referencia.c_str(), m_tiempos[medida] / m_tiempos[referencia]);
    }
    // The kept time per function name.
    std::map<std::string, double> m_tiempos;
    // Names whose median has been seen; later iteration runs no longer overwrite their time.
    std::map<std::string, bool> m_medianas;
};

} // namespace

int main(int argc, char **argv)
{
    EntornoBenchmark entorno;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Documento is created after QApplication because the forms need one.
    g_documento = new Documento;
    Cocientes informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    // Documento is deleted while QApplication still exists.
    delete g_documento;
    benchmark::Shutdown();
    return 0;
}
