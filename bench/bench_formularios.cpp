// Each form's document at three sizes, each operation beside its floor from the same run.
//
// One case per combination of the main database's table `formularios`: each plan and
// annex beside its request form, each request form on its own, the plan with its
// execution notice (KeluVorda: both plans filled alike, the plan printed and shown) and
// the three variants of the burned-forest and pest form (Lumo, LumoSrx, LumoPlg).
//
// A document is made as the shell makes one: the main window over a copy of the built
// program folder (plug-ins, templates, seeded main database) creates the forms of the
// combination. Every form of the document is then filled through its description: its
// main row; in a plan or annex every per-stand table of its own (one with a `num` column,
// or in an annex without stands a sector's or area's `num_sect` or `num_area`) with N
// rows (the numbers 1..N), any other table of its own with two rows (a document holds
// each climatic variable once, not once per stand), every detail table K rows per master
// row (Dalu: P plots per stand and T trees per plot); a request form on its own gives
// the N rows to its biggest table alone (`Forma::tabla`: Wiro its properties, its main
// table, whose property tables are details of it; Fenra, Yolva and Trozel the products;
// Bexa the afforestation activities; Duvi, Dorvo and Ferun the owners) and two to each
// other table; the request form beside a plan or annex gets two rows per table. The
// datasets are then read again as after loading. No generated value stops a command:
// every case produces its exchange file and prints.
//
// Operations and floors (counters "floor_ms" and "x_floor"; the floor's parts beside it):
//   Xml    the exchange XML of every form, in the main window's order
//          | a bare SQLite scan of every form's rows + copying the same XML + its MD5
//   File   the exchange-file command of the main window (checks, save, sealed file)
//          | the XML's floor + writing the same exchange file and the same document file
//            (each replaced whole, on disk before its name) + zlib level 9 of the largest
//            working database (the save compresses each form's on a thread of its own)
//   Print  the form's printout to PDF | the scan + zlib of the PDF; the goal is growth
//   Compose  laying out the printout's pages on Legal paper (the part of Print before the
//          PDF) | the scan
//   Pages  every page of the form shown in turn, the slowest one | 50 ms
//   Open   the form's load (Cargar) of the saved document, median of five | inflating its
//          record, median of five; beside it the copy of the record's tables into the
//          template's ("copy_ms", "x_copy") and the process's first load ("first_ms", "x_first")
// Run one form and size per process, e.g. bench_formularios --benchmark_filter='^Coba/.*/1000/';
// BENCH_VUELTAS=N runs each operation N times, for a profiler.
// bench/formularios.sh runs them all and prints the table with the growth per 10x rows.
// Sizes: N = 10 / 100 / 1,000 rows; Dalu 5x4x3 / 20x10x10 / 50x40x30 stands x plots x
// trees; Wiro 2 / 20 / 200 properties.
#include "entornobenchmark.h"
#include "programacopiado.h"
#include "silenciobenchmark.h"

#include "baserecibida.h"
#include "builtform.h"
#include "connection.h"
#include "dataset.h"
#include "formdescription.h"
#include "formulariosdocumento.h"
#include "impresion/tformvistapreliminar.h"
#include "impresion/timpresion.h"
#include "tcustommdichild.h"
#include "tpgpreview.h"
#include "tformdescrito.h"
#include "tformppal.h"
#include "util_bbdd.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Forma
{
    const char *nombre;
    const char *codigo; // the form printed and shown
    int combinacion; // form_id of the combination in the main database
    const char *tabla; // a request form on its own: its biggest table, which gets the N rows
    const char *otro = ""; // a second plan of the combination, filled as the first
};

const Forma kFormas[] = {
    {"Kelu", "KELU", 1, ""},
    {"Vorda", "VORDA", 2, ""},
    {"Dalu", "DALU", 3, ""},
    {"Tisa", "TISA", 4, ""},
    {"Ertiv", "ERTIV", 5, ""},
    {"Harpe", "HARPE", 6, ""},
    {"Coba", "COBA", 7, ""},
    {"Jorev", "JOREV", 8, ""},
    {"Eska", "ESKA", 9, ""},
    {"Ilva", "ILVA", 10, ""},
    {"Zuri", "ZURI", 11, ""},
    {"Pelto", "PELTO", 12, ""},
    {"Kifo", "KIFO", 13, ""},
    {"Fenra", "FENRA", 14, "fenra_prod_trans"},
    {"Bexa", "BEXA", 15, "bexa_bon"},
    {"Duvi", "DUVI", 16, "duvi_pro"},
    {"Yolva", "YOLVA", 17, "yolva_prod_exist"},
    {"Trozel", "TROZEL", 18, "trozel_ant"},
    {"Wiro", "WIRO", 19, "wiro_pre"},
    {"Dorvo", "DORVO", 20, "dorvo_pro"},
    {"Ferun", "FERUN", 21, "ferun_pro"},
    {"KeluVorda", "KELU", 22, "", "VORDA"},
    {"Lumo", "LUMO", 31, ""},
    {"LumoSrx", "LUMO", 32, ""},
    {"LumoPlg", "LUMO", 33, ""},
};

// The dialogs are answered OK (so no printout is offered) and the last text is kept, to
// say why a command stopped.
class Avisos : public SilencioBenchmark
{
public:
    int show(TMsgDlgType tipo, const QString &titulo, const QString &texto, int botones) override
    {
        ultimo = texto;
        return SilencioBenchmark::show(tipo, titulo, texto, botones);
    }
    QString ultimo;
};

// Rows of a detail table per master row: Dalu's plots per stand and trees per plot, two
// elsewhere.
int filasPorMaestro(const QString &tabla, int plots, int arboles)
{
    if (tabla == QLatin1String("dalu_tab_rod"))
        return plots;
    if (tabla == QLatin1String("dalu_tab_rod_det"))
        return arboles;
    return 2;
}

// The stand number, or in an annex without stands (Eska, Ilva, Jorev, Kifo) the sector's
// or area's: the key the form's other tables refer to.
bool esNumeroRodal(const ColumnDescription &c)
{
    for (const char *nombre : {"num", "num_sect", "num_area"})
        if (c.name.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A plausible value of a column for row `i` of its table.
QVariant valor(const ColumnDescription &c, int i)
{
    if (esNumeroRodal(c))
        return c.type == FieldType::Text || c.type == FieldType::Memo ? QVariant(QString::number(i)) : QVariant(i);
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        return 1 + i % 3;
    case FieldType::Float:
        return 1.5 + i % 7;
    case FieldType::Text:
        return QStringLiteral("Texto %1").arg(i).left(std::max(c.size, 1));
    case FieldType::Memo:
        return QStringLiteral("Observación del registro %1 con algunas palabras más").arg(i);
    case FieldType::Boolean:
        return i % 2;
    case FieldType::DateTime:
        return QStringLiteral("2026-06-02 00:00:00");
    case FieldType::AutoInc:
        break;
    }
    return QVariant();
}

QStringList separar(const QString &campos)
{
    QStringList r;
    for (const QString &c : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        r << c.trimmed();
    return r;
}

QList<const ColumnDescription *> columnasDeDatos(const TableDescription &t)
{
    QList<const ColumnDescription *> r;
    for (const ColumnDescription &col : t.columns)
        if (col.kind == ColumnDescription::Kind::Data && col.type != FieldType::AutoInc)
            r << &col;
    return r;
}

bool porRodal(const TableDescription &t)
{
    return std::any_of(t.columns.cbegin(), t.columns.cend(), esNumeroRodal);
}

// Fills a form's working database through its description, in one transaction: N rows in
// `tablaFilas` when given, else in its per-stand tables; the number of rows written.
qint64 llenar(TFormDescrito *form, int filas, int plots, int arboles, const QString &tablaFilas = QString())
{
    const FormDescription &d = form->Formulario()->description();
    Connection *c = form->ConexionBD;
    qint64 escritas = 0;
    c->exec(QStringLiteral("BEGIN"));
    for (const TableDescription &t : d.tables) {
        const QList<const ColumnDescription *> columnas = columnasDeDatos(t);
        if (columnas.isEmpty())
            continue;
        if (t.main) {
            QStringList asignaciones;
            QVariantList valores;
            for (const ColumnDescription *col : columnas) {
                asignaciones << col->name + QStringLiteral("=?");
                valores << valor(*col, 1);
            }
            c->exec(QStringLiteral("UPDATE %1 SET %2").arg(t.name, asignaciones.join(QStringLiteral(", "))), valores);
            // A main table of many rows (Wiro's properties) gets the other N - 1.
            if (t.name == tablaFilas) {
                QStringList nombres, marcas;
                for (const ColumnDescription *col : columnas) {
                    nombres << col->name;
                    marcas << QStringLiteral("?");
                }
                const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.name, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
                for (int i = 2; i <= filas; ++i) {
                    QVariantList fila;
                    for (const ColumnDescription *col : columnas)
                        fila << valor(*col, i);
                    c->exec(sql, fila);
                }
                escritas += filas;
            }
            continue;
        }
        // The master's rows give the link values; a table of its own, the numbers 1..N.
        QList<QVariantList> enlaces;
        QStringList detalle;
        int porFila = 1;
        if (!t.master.isEmpty()) {
            const TableDescription *m = d.tableBySourceName(t.master);
            if (!m)
                continue;
            const QStringList maestro = separar(t.masterFields);
            detalle = separar(t.detailFields);
            for (const QVariantList &r : c->select(QStringLiteral("SELECT %1 FROM %2").arg(maestro.join(QStringLiteral(", ")), m->name)).rows)
                enlaces << r;
            porFila = filasPorMaestro(t.name, plots, arboles);
        } else {
            // A request form on its own gives the rows to its biggest table alone (its
            // registrar entries carry a `num` too).
            const int n = tablaFilas.isEmpty() ? (porRodal(t) ? filas : 2) : t.name == tablaFilas ? filas : 2;
            for (int i = 1; i <= n; ++i)
                enlaces << QVariantList();
        }
        QStringList nombres, marcas;
        for (const ColumnDescription *col : columnas) {
            nombres << col->name;
            marcas << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.name, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        int i = 0;
        for (const QVariantList &enlace : std::as_const(enlaces)) {
            for (int k = 0; k < porFila; ++k) {
                ++i;
                QVariantList valores;
                for (const ColumnDescription *col : columnas) {
                    const qsizetype e = detalle.indexOf(col->name);
                    valores << (e >= 0 ? enlace.value(e) : valor(*col, t.master.isEmpty() ? i : k + 1));
                }
                c->exec(sql, valores);
                ++escritas;
            }
        }
    }
    c->exec(QStringLiteral("COMMIT"));
    for (Dataset *ds : c->datasets()) {
        ds->Close();
        ds->Open();
    }
    return escritas;
}

double msDesde(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One document of a form at one size in its own main window, kept for the benchmarks of
// that size.
struct Documento
{
    QTemporaryDir dir;
    std::unique_ptr<TformPpal> ppal;
    QList<QPointer<TCustomMDIChild>> formas; // in the main window's order
    QPointer<TCustomMDIChild> form;
    qint64 filas = 0; // rows written into the form's own tables
    QString error;

    Documento(const Forma &f, int filasPropias, int plots, int arboles)
    {
        if (!prepararPrograma(dir.path())) {
            error = QStringLiteral("program folder not ready");
            return;
        }
        ppal = std::make_unique<TformPpal>(dir.path());
        ppal->resize(1100, 800);
        ppal->show();
        if (!QTest::qWaitForWindowExposed(ppal.get())) {
            error = QStringLiteral("main window not shown");
            return;
        }
        ppal->Combinacion = f.combinacion;
        ppal->CodigoPpal = QLatin1String(f.codigo);
        ppal->ConsultorDocumento = 1;
        if (!ppal->SubNuevo()) {
            error = QStringLiteral("document not created");
            return;
        }
        formas = formularios(ppal->mdiArea);
        for (TCustomMDIChild *w : std::as_const(formas)) {
            auto *descrito = qobject_cast<TFormDescrito *>(w);
            if (!descrito || !descrito->Formulario()) {
                error = w->Codigo + QStringLiteral(" is no described form");
                return;
            }
            const bool propio = w->Codigo == QLatin1String(f.codigo) || w->Codigo == QLatin1String(f.otro);
            const qint64 n = llenar(descrito, propio ? filasPropias : 2, plots, arboles, propio ? QLatin1String(f.tabla) : QString());
            if (propio)
                filas += n;
            if (w->Codigo == QLatin1String(f.codigo))
                form = w;
            w->Modificado = false;
        }
        if (!form)
            error = QStringLiteral("form not in its document");
    }

    ~Documento()
    {
        if (!ppal)
            return;
        for (TCustomMDIChild *w : std::as_const(formas)) {
            if (w) {
                w->Modificado = false;
                w->Respondido = true;
            }
        }
        ppal->archCerrarExecute();
    }

    // A bare scan of every form's rows, every column read as its bytes.
    double escanear() const
    {
        QElapsedTimer reloj;
        reloj.start();
        qint64 bytes = 0;
        for (TCustomMDIChild *w : formas) {
            for (const TableDescription &t : qobject_cast<TFormDescrito *>(w)->Formulario()->description().tables) {
                sqlite3_stmt *st = nullptr;
                sqlite3_prepare_v2(w->ConexionBD->handle(), QStringLiteral("SELECT * FROM %1").arg(t.name).toUtf8().constData(), -1, &st, nullptr);
                while (st && sqlite3_step(st) == SQLITE_ROW)
                    for (int i = 0; i < sqlite3_column_count(st); ++i)
                        bytes += sqlite3_column_bytes(st, i);
                sqlite3_finalize(st);
            }
        }
        benchmark::DoNotOptimize(bytes);
        return msDesde(reloj);
    }
};

std::unique_ptr<Avisos> g_avisos;
std::unique_ptr<Documento> g_documento;
QString g_clave;

// The size of a case: rows of the form's own tables, and for Dalu plots and trees.
struct Tamano
{
    int filas, plots, arboles;
};

Documento *documento(benchmark::State &state, const Forma &f)
{
    const Tamano t{int(state.range(0)), int(state.range(1)), int(state.range(2))};
    const QString clave = QStringLiteral("%1/%2/%3/%4").arg(QLatin1String(f.nombre)).arg(t.filas).arg(t.plots).arg(t.arboles);
    if (g_clave != clave) {
        g_documento.reset();
        g_documento = std::make_unique<Documento>(f, t.filas, t.plots, t.arboles);
        g_clave = clave;
    }
    if (!g_documento->error.isEmpty()) {
        state.SkipWithError(qPrintable(g_documento->error));
        return nullptr;
    }
    state.counters["rows"] = double(g_documento->filas);
    return g_documento.get();
}

void suelo(benchmark::State &state, double op, double piso)
{
    state.counters["floor_ms"] = piso;
    state.counters["x_floor"] = piso > 0 ? op / piso : 0;
}

// Copying `bytes` as text is made (in pieces) and hashing it.
double textoYHash(const QByteArray &bytes)
{
    QElapsedTimer reloj;
    reloj.start();
    QByteArray copia;
    copia.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); i += 4096)
        copia.append(bytes.mid(i, 4096));
    benchmark::DoNotOptimize(QCryptographicHash::hash(copia, QCryptographicHash::Md5));
    return msDesde(reloj);
}

double comprimir(const QByteArray &bytes, int nivel)
{
    QElapsedTimer reloj;
    reloj.start();
    uLongf n = compressBound(uLong(bytes.size()));
    QByteArray comprimido(qsizetype(n), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(comprimido.data()), &n, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), nivel);
    benchmark::DoNotOptimize(comprimido.data());
    return msDesde(reloj);
}

// Writing `bytes` to `archivo` as the program saves a file: a temporary file, on disk,
// then renamed over the name.
double escribirComoGuardado(const QString &archivo, const QByteArray &bytes)
{
    QElapsedTimer reloj;
    reloj.start();
    QSaveFile f(archivo);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.commit();
    return msDesde(reloj);
}

QByteArray leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_Xml(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    QByteArrayList cuerpos;
    double op = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        // Kept apart, as the command writes them.
        cuerpos.clear();
        for (TCustomMDIChild *w : std::as_const(d->formas))
            cuerpos.append(w->PrepararXML());
        op = msDesde(reloj);
        state.SetIterationTime(op / 1000);
    }
    const QByteArray xml = cuerpos.join();
    const double escaneo = d->escanear();
    const double texto = textoYHash(xml);
    suelo(state, op, escaneo + texto);
    state.counters["scan_ms"] = escaneo;
    state.counters["text_md5_ms"] = texto;
    state.counters["bytes"] = double(xml.size());
}

void BM_File(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    const QString archivo = d->dir.filePath(QStringLiteral("intercambio.xml"));
    const QString documento = d->dir.filePath(QStringLiteral("documento.") + QString::fromLatin1(f.codigo).toLower());
    d->ppal->dlgGuardar = [documento](const QString &, const QString &) { return documento; };
    d->ppal->dlgGuardarXML = [archivo](const QString &, const QString &) { return archivo; };
    double op = 0;
    for (auto _ : state) {
        QFile::remove(archivo);
        g_avisos->ultimo.clear();
        QElapsedTimer reloj;
        reloj.start();
        d->ppal->archGuardarXMLExecute();
        op = msDesde(reloj);
        state.SetIterationTime(op / 1000);
        if (!QFileInfo::exists(archivo)) {
            state.SkipWithError(qPrintable(QStringLiteral("no exchange file: ") + g_avisos->ultimo));
            return;
        }
    }
    const QByteArray bytes = leer(archivo);
    const double escaneo = d->escanear();
    const double texto = textoYHash(bytes);
    // The command writes two files that must survive a failure: the exchange file and,
    // first, the document it seals. Each is written here the same way (a file replaced
    // whole, on disk before its name).
    const double escritura = escribirComoGuardado(d->dir.filePath(QStringLiteral("copia.xml")), bytes);
    const double escrituraDocumento =
        escribirComoGuardado(d->dir.filePath(QStringLiteral("copia.documento")), leer(d->form->ArchivoDocumento));
    double compresion = 0;
    for (TCustomMDIChild *w : std::as_const(d->formas))
        compresion = std::max(compresion, comprimir(leer(w->ConexionBD->fileName()), 9));
    suelo(state, op, escaneo + texto + escritura + escrituraDocumento + compresion);
    state.counters["scan_ms"] = escaneo;
    state.counters["text_md5_ms"] = texto;
    state.counters["write_ms"] = escritura;
    state.counters["write_document_ms"] = escrituraDocumento;
    state.counters["zlib9_db_ms"] = compresion;
    state.counters["bytes"] = double(bytes.size());
}

void BM_Print(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    const QString pdf = d->dir.filePath(QStringLiteral("banco.pdf"));
    double op = 0;
    for (auto _ : state) {
        TCustomMDIChild::setPapelImpresora(QStringLiteral("Legal"), 0, 0);
        QPrinter impresora;
        impresora.setOutputFileName(pdf);
        QPrintDialog dialogo(&impresora);
        d->form->DialogoImpresion = &dialogo;
        QElapsedTimer reloj;
        reloj.start();
        QString error;
        const bool impreso = d->form->Imprimir(&error);
        op = msDesde(reloj);
        d->form->DialogoImpresion = nullptr;
        state.SetIterationTime(op / 1000);
        if (!impreso) {
            state.SkipWithError(qPrintable(QStringLiteral("not printed: ") + error));
            return;
        }
    }
    const QByteArray bytes = leer(pdf);
    const double escaneo = d->escanear();
    const double compresion = comprimir(bytes, Z_DEFAULT_COMPRESSION);
    suelo(state, op, escaneo + compresion);
    state.counters["scan_ms"] = escaneo;
    state.counters["zlib_pdf_ms"] = compresion;
    state.counters["pdf_bytes"] = double(bytes.size());
}

void BM_Compose(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    double op = 0;
    int paginas = 0;
    for (auto _ : state) {
        // The print command's preview window, on the paper the Print case uses.
        TformVistaPreliminar vista(d->form, nullptr);
        TPgPreview *hojas = vista.gmpHojas;
        hojas->SetPaperSize(TPgPaperSize::Legal);
        vista.Impresion->AnchoUtil = hojas->GetPageWidth().GetAsMm() - MARGEN_IZQ - MARGEN_DER;
        vista.Impresion->AltoUtil = hojas->GetPageHeight().GetAsMm() - MARGEN_SUP - MARGEN_INF - RESERVA_PIE;
        QElapsedTimer reloj;
        reloj.start();
        d->form->ComponerImpresion(vista.Impresion);
        op = msDesde(reloj);
        state.SetIterationTime(op / 1000);
        paginas = hojas->GetNumPages();
    }
    const double escaneo = d->escanear();
    suelo(state, op, escaneo);
    state.counters["scan_ms"] = escaneo;
    state.counters["pages"] = paginas;
}

void BM_Pages(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    TCustomMDIChild *form = d->form;
    if (QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        d->ppal->mdiArea->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    double peor = 0;
    int peorPagina = -1;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < form->Paginas->count(); ++i) {
            QElapsedTimer reloj;
            reloj.start();
            form->CambiarHoja(i);
            QCoreApplication::processEvents();
            if (const double ms = msDesde(reloj); ms > peor) {
                peor = ms;
                peorPagina = i;
            }
        }
        form->CambiarHoja(0);
        QCoreApplication::processEvents();
        state.SetIterationTime(msDesde(total) / 1000);
    }
    if (!form->isVisible())
        state.SkipWithError("form window not on screen");
    state.counters["slowest_page_ms"] = peor;
    state.counters["slowest_page"] = peorPagina;
    state.counters["pages"] = form->Paginas->count();
    suelo(state, peor, 50);
}

// The compressed stream of `codigo`'s record in a document's bytes (empty when absent).
QByteArray flujoRegistro(const QByteArray &documento, const QString &codigo)
{
    for (qsizetype i = 0; i + 16 <= documento.size();) {
        const qsizetype cabecera = documento.at(i) == 'v' ? 12 : 6;
        const QByteArray campo = documento.mid(i + cabecera - 6, 6).trimmed();
        const qint32 n = qFromLittleEndian<qint32>(documento.constData() + i + cabecera);
        if (n < 0 || i + cabecera + 4 + n > documento.size())
            break;
        if (campo == codigo.toLatin1())
            return documento.mid(i + cabecera + 4, n);
        i += cabecera + 4 + n;
    }
    return QByteArray();
}

void BM_Open(benchmark::State &state, const Forma &f)
{
    Documento *d = documento(state, f);
    if (!d)
        return;
    const QString archivo = d->dir.filePath(QStringLiteral("abierto.") + QString::fromLatin1(f.codigo).toLower());
    QList<TCustomMDIChild *> formas;
    for (TCustomMDIChild *w : std::as_const(d->formas))
        formas << w;
    if (!TCustomMDIChild::GuardarDocumento(archivo, formas)) {
        state.SkipWithError(qPrintable(QStringLiteral("not saved: ") + g_avisos->ultimo));
        return;
    }
    const qint64 tamano = QFileInfo(d->form->ArchivoMDB).size();
    // The median of five loads, as the floor is; the first, which also pays for the memory
    // and code new to the process, is kept beside it. Each load starts, as the main window's
    // open does, from the empty working database of a new document.
    const QByteArray vacia = leer(d->form->DirAplicacion + QStringLiteral("bbdd/") + d->form->Codigo + QStringLiteral(".db"));
    double op = 0;
    double primera = 0;
    for (auto _ : state) {
        std::vector<double> cargas;
        for (int vez = 0; vez < 5; ++vez) {
            d->form->ConexionBD->close();
            escribirComoGuardado(d->form->ArchivoMDB, vacia);
            if (!setArchivoADO(d->form->ConexionBD, d->form->ArchivoMDB)) {
                state.SkipWithError("empty working database not opened");
                return;
            }
            g_avisos->ultimo.clear();
            QElapsedTimer reloj;
            reloj.start();
            const bool cargado = d->form->Cargar(archivo);
            cargas.push_back(msDesde(reloj));
            if (!cargado) {
                state.SkipWithError(qPrintable(QStringLiteral("not loaded: ") + g_avisos->ultimo));
                return;
            }
        }
        if (primera == 0)
            primera = cargas.front();
        std::sort(cargas.begin(), cargas.end());
        op = cargas[2];
        state.SetIterationTime(op / 1000);
    }
    // The floor is the median of five inflations, so that one slow one does not set it.
    const QByteArray flujo = flujoRegistro(leer(archivo), d->form->Codigo);
    QByteArray base(qsizetype(tamano), Qt::Uninitialized);
    std::vector<double> veces;
    for (int vez = 0; vez < 5; ++vez) {
        QElapsedTimer reloj;
        reloj.start();
        uLongf n = uLongf(tamano);
        const int rc = uncompress(reinterpret_cast<Bytef *>(base.data()), &n,
                                  reinterpret_cast<const Bytef *>(flujo.constData()), uLong(flujo.size()));
        veces.push_back(msDesde(reloj));
        if (rc != Z_OK || qint64(n) != tamano) {
            state.SkipWithError("record not inflated");
            return;
        }
    }
    std::sort(veces.begin(), veces.end());
    const double inflado = veces[2];
    // The copy of the record's tables into the template's (its part of the load), as the
    // median of five.
    const QString expandida = d->dir.filePath(QStringLiteral("expandida.db"));
    const QString copia = d->dir.filePath(QStringLiteral("copia.db"));
    const QByteArray plantilla = leer(d->form->DirAplicacion + QStringLiteral("bbdd/") + d->form->Codigo + QStringLiteral(".db"));
    const BaseRecibida::Formulario formulario = d->form->FormularioRecibido(QStringLiteral("v2.5"));
    veces.clear();
    for (int vez = 0; vez < 5; ++vez) {
        QFile::remove(expandida);
        QFile::remove(copia);
        escribirComoGuardado(expandida, base);
        escribirComoGuardado(copia, plantilla);
        QString error;
        QElapsedTimer reloj;
        reloj.start();
        const BaseRecibida::Resultado r = BaseRecibida::copiar(expandida, copia, formulario, &error);
        veces.push_back(msDesde(reloj));
        if (r != BaseRecibida::Resultado::Copiada) {
            state.SkipWithError(qPrintable(QStringLiteral("not copied: ") + error));
            return;
        }
    }
    std::sort(veces.begin(), veces.end());
    state.counters["copy_ms"] = veces[2];
    state.counters["x_copy"] = inflado > 0 ? veces[2] / inflado : 0;
    suelo(state, op, inflado);
    state.counters["inflate_ms"] = inflado;
    state.counters["first_ms"] = primera;
    state.counters["x_first"] = inflado > 0 ? primera / inflado : 0;
    state.counters["db_bytes"] = double(tamano);
    state.counters["record_bytes"] = double(flujo.size());
}

void registrar()
{
    for (const Forma &f : kFormas) {
        const bool dalu = QLatin1String(f.codigo) == QLatin1String("DALU");
        const bool wiro = QLatin1String(f.codigo) == QLatin1String("WIRO");
        const QList<std::vector<int64_t>> tamanos = dalu ? QList<std::vector<int64_t>>{{5, 4, 3}, {20, 10, 10}, {50, 40, 30}}
                                                   : wiro ? QList<std::vector<int64_t>>{{2, 1, 1}, {20, 1, 1}, {200, 1, 1}}
                                                          : QList<std::vector<int64_t>>{{10, 1, 1}, {100, 1, 1}, {1000, 1, 1}};
        // The exchange file last: it saves the document.
        for (const auto &[op, fn] : {std::pair{"Xml", &BM_Xml}, std::pair{"Print", &BM_Print},
                                     std::pair{"Compose", &BM_Compose}, std::pair{"Pages", &BM_Pages},
                                     std::pair{"Open", &BM_Open}, std::pair{"File", &BM_File}}) {
            auto *b = benchmark::RegisterBenchmark((std::string(f.nombre) + "/" + op).c_str(), fn, f);
            for (const std::vector<int64_t> &t : tamanos)
                b->Args(t);
            b->Iterations(std::max(1, qEnvironmentVariableIntValue("BENCH_VUELTAS")))->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    EntornoBenchmark entorno;
    QApplication app(argc, argv);
    g_avisos = std::make_unique<Avisos>();
    DialogService::setInstance(g_avisos.get());
    benchmark::Initialize(&argc, argv);
    registrar();
    benchmark::RunSpecifiedBenchmarks();
    g_documento.reset();
    DialogService::setInstance(nullptr);
    benchmark::Shutdown();
    return 0;
}
