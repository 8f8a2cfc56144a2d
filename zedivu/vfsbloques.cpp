#include "vfsbloques.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// What is read ahead of a page, and the most writes gathered before they go out: the
// largest page, a multiple of every other, and what SQLite's own layer moves in one call
// at most (it takes the lower 17 bits of a length).
constexpr sqlite3_int64 kLectura = 64 * 1024;
constexpr int kEscritura = 64 * 1024;
// The file control that writes out what is gathered.
constexpr int kVaciar = 0x42524e01;

struct Archivo
{
    sqlite3_file base; // first: SQLite sees this struct as its file
    sqlite3_file *real = nullptr;
    bool lectura = false;   // main database: read ahead
    bool escritura = false; // writable main database: writes gathered
    sqlite3_int64 tamano = 0; // as opened, then as written and truncated here
    std::vector<char> leido;
    sqlite3_int64 desdeLeido = -1;
    std::vector<char> escrito;
    sqlite3_int64 desdeEscrito = 0;
    int fallo = SQLITE_OK; // a write of gathered pages that failed outside a write
};

// The real file's storage follows the struct, aligned as SQLite aligns its own.
constexpr int kCabecera = int((sizeof(Archivo) + 7) / 8 * 8);

sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_metodos;

Archivo *archivo(sqlite3_file *f)
{
    return reinterpret_cast<Archivo *>(f);
}

int vaciar(Archivo *a)
{
    if (!a->escrito.empty()) {
        const int rc = a->real->pMethods->xWrite(a->real, a->escrito.data(), int(a->escrito.size()), a->desdeEscrito);
        a->escrito.clear();
        if (rc != SQLITE_OK && a->fallo == SQLITE_OK)
            a->fallo = rc;
    }
    return a->fallo;
}

int cerrar(sqlite3_file *f)
{
    Archivo *a = archivo(f);
    const int rc = vaciar(a);
    const int rcReal = a->real->pMethods ? a->real->pMethods->xClose(a->real) : SQLITE_OK;
    a->~Archivo();
    return rc != SQLITE_OK ? rc : rcReal;
}

bool solapa(sqlite3_int64 desde, sqlite3_int64 n, sqlite3_int64 otroDesde, sqlite3_int64 otroN)
{
    return n > 0 && otroN > 0 && desde < otroDesde + otroN && otroDesde < desde + n;
}

// What is gathered is in the file before the file is read where it lies.
int vaciarSiSolapa(Archivo *a, sqlite3_int64 desde, sqlite3_int64 n)
{
    return solapa(desde, n, a->desdeEscrito, sqlite3_int64(a->escrito.size())) ? vaciar(a) : SQLITE_OK;
}

int leer(sqlite3_file *f, void *destino, int n, sqlite3_int64 desde)
{
    Archivo *a = archivo(f);
    if (const int rc = vaciarSiSolapa(a, desde, n); rc != SQLITE_OK)
        return rc;
    if (!a->lectura || desde < 0 || desde + n > a->tamano || n > kLectura)
        return a->real->pMethods->xRead(a->real, destino, n, desde);
    if (a->desdeLeido < 0 || desde < a->desdeLeido || desde + n > a->desdeLeido + sqlite3_int64(a->leido.size())) {
        const sqlite3_int64 bloque = desde / kLectura * kLectura;
        const sqlite3_int64 largo = std::min(kLectura, a->tamano - bloque);
        if (desde + n > bloque + largo)
            return a->real->pMethods->xRead(a->real, destino, n, desde);
        if (const int rc = vaciarSiSolapa(a, bloque, largo); rc != SQLITE_OK)
            return rc;
        a->leido.resize(std::size_t(largo));
        a->desdeLeido = -1;
        if (const int rc = a->real->pMethods->xRead(a->real, a->leido.data(), int(largo), bloque); rc != SQLITE_OK)
            return a->real->pMethods->xRead(a->real, destino, n, desde);
        a->desdeLeido = bloque;
    }
    std::memcpy(destino, a->leido.data() + (desde - a->desdeLeido), std::size_t(n));
    return SQLITE_OK;
}

int escribir(sqlite3_file *f, const void *origen, int n, sqlite3_int64 desde)
{
    Archivo *a = archivo(f);
    if (a->desdeLeido >= 0 && solapa(desde, n, a->desdeLeido, sqlite3_int64(a->leido.size())))
        a->desdeLeido = -1;
    a->tamano = std::max(a->tamano, desde + n);
    if (!a->escritura)
        return a->real->pMethods->xWrite(a->real, origen, n, desde);
    const bool sigue = !a->escrito.empty() && desde == a->desdeEscrito + sqlite3_int64(a->escrito.size())
                       && a->escrito.size() + std::size_t(n) <= std::size_t(kEscritura);
    if (!sigue) {
        if (const int rc = vaciar(a); rc != SQLITE_OK)
            return rc;
        if (n >= kEscritura)
            return a->real->pMethods->xWrite(a->real, origen, n, desde);
        a->desdeEscrito = desde;
    }
    const auto *bytes = static_cast<const char *>(origen);
    a->escrito.insert(a->escrito.end(), bytes, bytes + n);
    return SQLITE_OK;
}

// Whatever asks about the file as a whole, or lets another connection see it, first
// writes what is gathered.
int truncar(sqlite3_file *f, sqlite3_int64 tamano)
{
    Archivo *a = archivo(f);
    if (const int rc = vaciar(a); rc != SQLITE_OK)
        return rc;
    a->desdeLeido = -1;
    const int rc = a->real->pMethods->xTruncate(a->real, tamano);
    if (rc == SQLITE_OK)
        a->tamano = tamano;
    else
        a->lectura = false;
    return rc;
}

int sincronizar(sqlite3_file *f, int flags)
{
    Archivo *a = archivo(f);
    if (const int rc = vaciar(a); rc != SQLITE_OK)
        return rc;
    return a->real->pMethods->xSync(a->real, flags);
}

int tamano(sqlite3_file *f, sqlite3_int64 *bytes)
{
    Archivo *a = archivo(f);
    if (const int rc = vaciar(a); rc != SQLITE_OK)
        return rc;
    return a->real->pMethods->xFileSize(a->real, bytes);
}

int bloquear(sqlite3_file *f, int nivel)
{
    return archivo(f)->real->pMethods->xLock(archivo(f)->real, nivel);
}

int desbloquear(sqlite3_file *f, int nivel)
{
    Archivo *a = archivo(f);
    vaciar(a);
    return a->real->pMethods->xUnlock(a->real, nivel);
}

int reservado(sqlite3_file *f, int *res)
{
    return archivo(f)->real->pMethods->xCheckReservedLock(archivo(f)->real, res);
}

// A size hint comes before each page SQLite writes out of a full cache: it does not stop
// the gathering.
int control(sqlite3_file *f, int op, void *arg)
{
    Archivo *a = archivo(f);
    if (op == kVaciar)
        return vaciar(a);
    if (op != SQLITE_FCNTL_SIZE_HINT) {
        if (const int rc = vaciar(a); rc != SQLITE_OK)
            return rc;
    }
    return a->real->pMethods->xFileControl(a->real, op, arg);
}

int sector(sqlite3_file *f)
{
    return archivo(f)->real->pMethods->xSectorSize(archivo(f)->real);
}

int caracteristicas(sqlite3_file *f)
{
    return archivo(f)->real->pMethods->xDeviceCharacteristics(archivo(f)->real);
}

// Shared memory (a write-ahead log's) is the real file's, when it has any.
bool conMemoria(sqlite3_file *f)
{
    return archivo(f)->real->pMethods->iVersion >= 2;
}

int shmMap(sqlite3_file *f, int region, int tamano, int extender, void volatile **p)
{
    return conMemoria(f) ? archivo(f)->real->pMethods->xShmMap(archivo(f)->real, region, tamano, extender, p)
                         : SQLITE_IOERR_SHMMAP;
}

int shmLock(sqlite3_file *f, int desde, int n, int flags)
{
    return conMemoria(f) ? archivo(f)->real->pMethods->xShmLock(archivo(f)->real, desde, n, flags) : SQLITE_IOERR_SHMLOCK;
}

void shmBarrier(sqlite3_file *f)
{
    if (conMemoria(f))
        archivo(f)->real->pMethods->xShmBarrier(archivo(f)->real);
}

int shmUnmap(sqlite3_file *f, int borrar)
{
    return conMemoria(f) ? archivo(f)->real->pMethods->xShmUnmap(archivo(f)->real, borrar) : SQLITE_OK;
}

// Pages are never mapped: every read goes through the gathered writes.
int fetch(sqlite3_file *, sqlite3_int64, int, void **p)
{
    *p = nullptr;
    return SQLITE_OK;
}

int unfetch(sqlite3_file *, sqlite3_int64, void *)
{
    return SQLITE_OK;
}

int abrir(sqlite3_vfs *, sqlite3_filename nombre, sqlite3_file *f, int flags, int *salida)
{
    auto *a = new (f) Archivo;
    a->base.pMethods = nullptr;
    a->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(f) + kCabecera);
    const int rc = g_real->xOpen(g_real, nombre, a->real, flags, salida);
    if (rc != SQLITE_OK) {
        if (a->real->pMethods)
            a->real->pMethods->xClose(a->real);
        a->~Archivo();
        return rc;
    }
    const int abierto = salida ? *salida : flags;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        a->escritura = (abierto & SQLITE_OPEN_READONLY) == 0;
        a->lectura = a->real->pMethods->xFileSize(a->real, &a->tamano) == SQLITE_OK;
    }
    a->base.pMethods = &g_metodos;
    return SQLITE_OK;
}

const char *registrar()
{
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real)
        return nullptr;
    g_vfs = *g_real;
    g_vfs.pNext = nullptr;
    g_vfs.zName = "brenvik_bloques";
    g_vfs.szOsFile = kCabecera + g_real->szOsFile;
    g_vfs.xOpen = &abrir;
    g_metodos = sqlite3_io_methods{3,         &cerrar,      &leer,    &escribir,        &truncar,  &sincronizar,
                                   &tamano,   &bloquear,    &desbloquear, &reservado, &control,   &sector,
                                   &caracteristicas, &shmMap, &shmLock, &shmBarrier,  &shmUnmap, &fetch,
                                   &unfetch};
    return sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK ? g_vfs.zName : nullptr;
}

} // namespace

const char *VfsBloques::nombre()
{
    static const char *const nombre = registrar();
    return nombre;
}

int VfsBloques::vaciar(sqlite3 *db, const char *esquema)
{
    return sqlite3_file_control(db, esquema, kVaciar, nullptr);
}
