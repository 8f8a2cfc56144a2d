#include "baserecibida.h"

#include "actualizacionmdb.h"
#include "chileantext.h"
#include "field.h"
#include "spanishcollation.h"
#include "sqlidentifier.h"
#include "vfsbloques.h"

#include <QFile>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int kCabeceraSQLite = 100;
// Work SQLite may do reading a document, in virtual-machine steps per byte of its file,
// plus a fixed allowance: copying real data costs a fraction of it, and a damaged file
// cannot keep the program busy beyond it.
constexpr qint64 kPasosPorByte = 16;
constexpr qint64 kPasosFijos = 20'000'000;
constexpr int kPasosPorLlamada = 1000;
// The longest text a date column may hold.
constexpr int kLargoMaximoFecha = 64;
// The name the document's database is attached under beside the template's copy.
const char kEsquemaDocumento[] = "doc";

bool fallo(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}

class Sentencia
{
public:
    Sentencia(sqlite3 *db, const QString &sql)
    {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &m_st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_st);
            m_st = nullptr;
        }
    }
    ~Sentencia() { sqlite3_finalize(m_st); }
    Sentencia(Sentencia &&otra) noexcept : m_st(std::exchange(otra.m_st, nullptr)) {}
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;

    explicit operator bool() const { return m_st != nullptr; }
    sqlite3_stmt *st() const { return m_st; }
    QString texto(int i) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_st, i));
        return QString::fromUtf8(p, sqlite3_column_bytes(m_st, i));
    }
    void enlazar(int i, const QString &valor)
    {
        const QByteArray b = valor.toUtf8();
        sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void enlazar(int i, const QVariant &valor)
    {
        switch (valor.typeId()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(m_st, i);
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_st, i, valor.toDouble());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(m_st, i, valor.toLongLong());
            break;
        default:
            enlazar(i, valor.toString());
        }
    }
    // Runs a statement that returns no rows.
    bool ejecutar()
    {
        const int rc = sqlite3_step(m_st);
        sqlite3_reset(m_st);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt *m_st = nullptr;
};

QString mensaje(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A database in write-ahead-log mode says so in bytes 18 and 19 of its header; set back
// to the rollback journal, SQLite reads the file alone, as the whole database it is.
// Bytes 56 to 59 name its text encoding: only a database of the template's (UTF-8, or
// none yet) can be attached beside it.
bool leerCabecera(const QString &archivo, bool &utf8, QString *error)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite))
        return fallo(error, QStringLiteral("no se pudo abrir la base recibida: %1").arg(f.errorString()));
    const QByteArray cabecera = f.read(kCabeceraSQLite);
    if (cabecera.size() < kCabeceraSQLite || !cabecera.startsWith(QByteArrayView("SQLite format 3", 16)))
        return fallo(error, QStringLiteral("no es una base de datos"));
    if (cabecera[18] == 2 || cabecera[19] == 2) {
        const char rollback[2] = {cabecera[18] == 2 ? char(1) : cabecera[18], cabecera[19] == 2 ? char(1) : cabecera[19]};
        if (!f.seek(18) || f.write(rollback, 2) != 2)
            return fallo(error, QStringLiteral("no se pudo escribir la base recibida: %1").arg(f.errorString()));
    }
    const quint32 codificacion = qFromBigEndian<quint32>(cabecera.constData() + 56);
    utf8 = codificacion == 0 || (codificacion & 3) == SQLITE_UTF8;
    return true;
}

// The work a connection may do on the document, counted in steps of SQLite's machine.
class Presupuesto
{
public:
    // Once `parar` is set, whatever runs on `db` ends.
    Presupuesto(sqlite3 *db, qint64 bytes, const std::atomic_bool *parar = nullptr)
        : m_db(db)
        , m_pasos((kPasosPorByte * bytes + kPasosFijos) / kPasosPorLlamada)
        , m_parar(parar)
    {
        sqlite3_progress_handler(m_db, kPasosPorLlamada, &Presupuesto::agotado, this);
    }
    ~Presupuesto() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    Presupuesto(const Presupuesto &) = delete;
    Presupuesto &operator=(const Presupuesto &) = delete;

    // Why the last statement on `db` failed.
    QString causa(sqlite3 *db) const
    {
        return m_pasos < 0 ? QStringLiteral("leerla excede el trabajo que su tamaño justifica") : mensaje(db);
    }

private:
    static int agotado(void *yo)
    {
        auto *p = static_cast<Presupuesto *>(yo);
        return --p->m_pasos < 0 || (p->m_parar && p->m_parar->load(std::memory_order_relaxed)) ? 1 : 0;
    }

    sqlite3 *m_db;
    qint64 m_pasos;
    const std::atomic_bool *m_parar;
};

// What every connection that reads a document gets: no view, trigger or function of its
// schema runs, and no value longer than `largoMaximo` bytes is ever read.
bool defender(sqlite3 *db, int largoMaximo, QString *error)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, largoMaximo);
    registerSpanishCollation(db);
    return sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) == SQLITE_OK
           || fallo(error, QStringLiteral("la base de datos está dañada: ") + mensaje(db));
}

class Conexion
{
public:
    ~Conexion() { sqlite3_close_v2(m_db); }
    bool abrir(const QString &archivo, int modo)
    {
        const QByteArray ruta = QFile::encodeName(archivo);
        return sqlite3_open_v2(ruta.constData(), &m_db, modo | SQLITE_OPEN_NOMUTEX, VfsBloques::nombre()) == SQLITE_OK;
    }
    sqlite3 *db() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

struct Columna
{
    QString nombre;
    FieldType tipo = FieldType::Memo;
    int largo = 0;
    bool conTipo = false;
};

// The most bytes a value of the column may take.
qint64 bytesMaximos(const Columna &c)
{
    if (!c.conTipo)
        return BaseRecibida::kLargoMaximoMemo;
    switch (c.tipo) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Boolean:
    case FieldType::Float:
        return 9;
    case FieldType::DateTime:
        return kLargoMaximoFecha;
    case FieldType::Text:
        return 4 * qint64(c.largo);
    case FieldType::Memo:
        break;
    }
    return BaseRecibida::kLargoMaximoMemo;
}

// Whether `texto` is a valid date as the program stores dates ("2026-06-02" or
// "2026-06-02 00:00:00"), read straight from its bytes as ChileanText::fromStorage would
// read it; nullopt for any other shape, left to fromStorage.
std::optional<bool> fechaAlmacenada(const char *texto, int bytes)
{
    const auto cifras = [texto](int desde, int n, int &valor) {
        valor = 0;
        for (int i = desde; i < desde + n; ++i) {
            if (texto[i] < '0' || texto[i] > '9')
                return false;
            valor = valor * 10 + (texto[i] - '0');
        }
        return true;
    };
    int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
    if ((bytes != 10 && bytes != 19) || texto[4] != '-' || texto[7] != '-' || !cifras(0, 4, a) || !cifras(5, 2, m)
        || !cifras(8, 2, d))
        return std::nullopt;
    if (bytes == 19 && (texto[10] != ' ' || texto[13] != ':' || texto[16] != ':' || !cifras(11, 2, h) || !cifras(14, 2, mi)
                        || !cifras(17, 2, se)))
        return std::nullopt;
    return QDate::isValid(a, m, d) && QTime::isValid(h, mi, se);
}

// The value fits the template's column.
bool cabe(sqlite3_value *v, const Columna &c)
{
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL)
        return true;
    if (!c.conTipo)
        return t != SQLITE_BLOB;
    switch (c.tipo) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        return t == SQLITE_INTEGER;
    case FieldType::Float:
        return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    case FieldType::DateTime: {
        if (t != SQLITE_TEXT || sqlite3_value_bytes(v) > kLargoMaximoFecha)
            return false;
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        if (const std::optional<bool> valida = fechaAlmacenada(p, sqlite3_value_bytes(v)))
            return *valida;
        const QString texto = QString::fromUtf8(p);
        return texto.isEmpty() || ChileanText::fromStorage(texto).has_value();
    }
    case FieldType::Text: {
        if (t != SQLITE_TEXT)
            return false;
        const int bytes = sqlite3_value_bytes(v);
        if (bytes <= c.largo)
            return true;
        // A character takes at most 4 bytes and counts at most 2 in a QString.
        return bytes <= 4 * c.largo
               && QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), bytes).size() <= c.largo;
    }
    case FieldType::Memo:
        return t == SQLITE_TEXT && sqlite3_value_bytes(v) <= BaseRecibida::kLargoMaximoMemo;
    }
    return false;
}

// The same check in SQL, over the values of a row at once: brenvik_caben(columns, first,
// v1, v2, ...) gives 0 when every value fits its column, else the 1-based position of the
// first that does not; `columns` is the table's list of columns, passed as a pointer, and
// v1 is the value of its column `first`.
const char kColumnas[] = "brenvik_columnas";
// SQLite takes at most 127 arguments to a function; longer rows are checked in parts.
constexpr int kColumnasPorLlamada = 100;

void caben(sqlite3_context *contexto, int n, sqlite3_value **valores)
{
    const auto *columnas = static_cast<const QList<Columna> *>(sqlite3_value_pointer(valores[0], kColumnas));
    const int primera = sqlite3_value_int(valores[1]);
    if (!columnas || primera < 0 || primera + n - 2 > columnas->size()) {
        sqlite3_result_error(contexto, "brenvik_caben: columnas desconocidas", -1);
        return;
    }
    for (int i = 2; i < n; ++i) {
        if (!cabe(valores[i], columnas->at(primera + i - 2))) {
            sqlite3_result_int(contexto, primera + i - 1);
            return;
        }
    }
    sqlite3_result_int(contexto, 0);
}

// brenvik_fila(count) counts the rows a scan reads into `count` (a Conteo passed as a
// pointer) and gives 0, or ends the scan with an error once they are more than it allows.
const char kConteo[] = "brenvik_conteo";

struct Conteo
{
    qint64 maximo = 0;
    qint64 filas = 0;
    bool excedido() const { return filas > maximo; }
};

void fila(sqlite3_context *contexto, int, sqlite3_value **valores)
{
    auto *conteo = static_cast<Conteo *>(sqlite3_value_pointer(valores[0], kConteo));
    if (!conteo || ++conteo->filas > conteo->maximo) {
        sqlite3_result_error(contexto, "brenvik_fila: demasiadas filas", -1);
        return;
    }
    sqlite3_result_int(contexto, 0);
}

bool registrarFunciones(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "brenvik_caben", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, &caben, nullptr,
                                      nullptr, nullptr)
               == SQLITE_OK
           && sqlite3_create_function_v2(db, "brenvik_fila", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, &fila, nullptr,
                                         nullptr, nullptr)
                  == SQLITE_OK;
}

// The SQL whose value is 0 when every one of `valores` (quoted columns of the document, or
// its rowid) fits its column of the list bound to ?1, else the position of the first that
// does not; the position of each part's first column is bound from ?2 on (`primeras`).
QString cabenSql(const QStringList &valores, QList<int> &primeras)
{
    QStringList partes;
    for (qsizetype i = 0; i < valores.size(); i += kColumnasPorLlamada) {
        primeras << int(i);
        partes << QStringLiteral("nullif(brenvik_caben(?1, ?%1, %2), 0)")
                      .arg(primeras.size() + 1)
                      .arg(valores.mid(i, kColumnasPorLlamada).join(QStringLiteral(", ")));
    }
    partes << QStringLiteral("0");
    return QStringLiteral("coalesce(%1)").arg(partes.join(QStringLiteral(", ")));
}

struct TablaDestino
{
    QString nombre;
    QList<Columna> columnas;
    QString clave; // the INTEGER PRIMARY KEY column (the rowid), if any
    QString sql;   // its CREATE TABLE statement
};

bool leerDestino(sqlite3 *db, QList<TablaDestino> &tablas, QString *error)
{
    Sentencia lista(db, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    Sentencia info(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1, 'main') ORDER BY cid"));
    if (!lista || !info)
        return fallo(error, QStringLiteral("no se pudo leer la plantilla: ") + mensaje(db));
    while (sqlite3_step(lista.st()) == SQLITE_ROW)
        tablas.append({lista.texto(0), {}, {}, lista.texto(1)});
    for (TablaDestino &t : tablas) {
        sqlite3_reset(info.st());
        info.enlazar(1, t.nombre);
        QStringList claves;
        QString tipoClave;
        while (sqlite3_step(info.st()) == SQLITE_ROW) {
            Columna c;
            c.nombre = info.texto(0);
            const QString declarado = info.texto(1);
            c.conTipo = Field::typeFromDeclared(declarado, c.tipo, c.largo);
            if (sqlite3_column_int(info.st(), 2) > 0) {
                claves << c.nombre;
                tipoClave = declarado;
            }
            t.columnas << c;
        }
        if (claves.size() == 1 && tipoClave.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
            t.clave = claves.first();
    }
    return true;
}

bool ejecutar(sqlite3 *db, const char *sql, QString *error)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK
           || fallo(error, QStringLiteral("no se pudo escribir la base de trabajo: ") + mensaje(db));
}

// Where the document's tables are read: the template's copy's own connection, with the
// document attached beside it, so that SQLite copies a table in one statement; or, for a
// document in another text encoding, a connection of its own, copied row by row.
struct Fuente
{
    sqlite3 *db = nullptr;
    QString esquema; // the document's schema name on `db`
    const Presupuesto *presupuesto = nullptr;
    bool adjunta = false;
    QString archivo;
    qint64 bytes = 0; // the file's size
    std::atomic_bool *parar = nullptr; // set, the copy and its check end

    QString causa() const { return presupuesto->causa(db); }
    QString tabla(const QString &nombre) const { return esquema + QLatin1Char('.') + SqlIdentifier::quoted(nombre); }
};

class Copia
{
public:
    Copia(sqlite3 *destino, const Fuente &fuente, const BaseRecibida::Formulario &formulario)
        : m_destino(destino), m_fuente(fuente), m_formulario(formulario)
    {
    }
    ~Copia() { sqlite3_limit(m_destino, SQLITE_LIMIT_LENGTH, BaseRecibida::kLargoMaximoMemo); }

    BaseRecibida::Resultado copiar(const QList<TablaDestino> &tablas, QString *error)
    {
        QList<Plan> planes;
        for (const TablaDestino &t : tablas) {
            Plan p;
            if (!planear(t, p, error))
                return BaseRecibida::Resultado::Danada;
            if (p.tabla)
                planes << p;
        }
        if (m_fuente.adjunta) {
            // The tables SQLite copies as they are stored are counted, and their values
            // checked, on a thread of their own meanwhile: the copy counts only once they
            // all fit, and whichever side fails first stops the other.
            QList<const Plan *> iguales;
            for (const Plan &p : std::as_const(planes)) {
                if (p.igual)
                    iguales << &p;
            }
            std::future<QString> revision;
            if (!iguales.isEmpty())
                revision = std::async(std::launch::async, &Copia::revisar, m_fuente.archivo, m_fuente.bytes, iguales,
                                      m_formulario.tablasUnaFila, m_fuente.parar);
            QList<QPair<QString, QString>> indices;
            bool ok = textoAcotado(planes, error) && quitarIndices(indices, error);
            for (qsizetype i = 0; ok && i < planes.size(); ++i)
                ok = copiarTabla(planes[i], error);
            ok = ok && rehacerIndices(indices, error);
            if (!ok)
                m_fuente.parar->store(true);
            // The check's refusal is the cause of a copy it stopped.
            if (const QString mal = revision.valid() ? revision.get() : QString(); !mal.isEmpty())
                ok = fallo(error, mal);
            if (!ok)
                return BaseRecibida::Resultado::Danada;
        } else {
            for (const Plan &p : std::as_const(planes)) {
                if (!copiarFilas(p, error))
                    return BaseRecibida::Resultado::Danada;
            }
        }
        if (!secuencias(tablas, error))
            return BaseRecibida::Resultado::Danada;
        return completarVersion(tablas, error);
    }

private:
    // How one table of the document reaches the template's: the source's values (its
    // rowid first) that go into which columns, each checked against its column.
    struct Plan
    {
        const TablaDestino *tabla = nullptr;
        QStringList leidas;
        QStringList escritas;
        QList<Columna> tipos;
        qint64 filas = 0;
        bool igual = false; // the source's table is declared as the template's
    };

    bool requerida(const TablaDestino &t) const
    {
        const QString principal =
            m_formulario.tablaPrincipal.isEmpty() ? m_formulario.codigo.toLower() : m_formulario.tablaPrincipal;
        return t.nombre.compare(principal, Qt::CaseInsensitive) == 0 || !BaseRecibida::versionAnterior(m_formulario.version);
    }

    // `sentencia`, prepared on the source on its first use and ready to run again after.
    Sentencia &preparada(std::optional<Sentencia> &sentencia, const QString &sql)
    {
        if (!sentencia)
            sentencia.emplace(m_fuente.db, sql);
        else
            sqlite3_reset(sentencia->st());
        return *sentencia;
    }

    // The source holds `tabla` as a plain table (true, `existe` set, `sql` its statement)
    // or not at all.
    bool tablaOrigen(const QString &tabla, bool &existe, QString *error, QString *sql = nullptr)
    {
        Sentencia &s = preparada(m_esquemaOrigen, QStringLiteral("SELECT type, sql FROM %1.sqlite_master WHERE name = ?1 "
                                                                 "COLLATE NOCASE")
                                                      .arg(m_fuente.esquema));
        if (!s)
            return fallo(error, QStringLiteral("la base de datos está dañada: ") + m_fuente.causa());
        s.enlazar(1, tabla);
        existe = false;
        int rc;
        while ((rc = sqlite3_step(s.st())) == SQLITE_ROW) {
            const QString creacion = s.texto(1);
            if (existe || s.texto(0) != QLatin1String("table")
                || creacion.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
                return fallo(error, QStringLiteral("la tabla %1 no es una tabla de datos").arg(tabla));
            existe = true;
            if (sql)
                *sql = creacion;
        }
        return rc == SQLITE_DONE || fallo(error, QStringLiteral("la base de datos está dañada: ") + m_fuente.causa());
    }

    // The source's columns of `tabla` by lower-case name; a computed one is refused.
    bool columnasOrigen(const QString &tabla, QHash<QString, QString> &columnas, QString *error)
    {
        Sentencia &s = preparada(m_columnasOrigen, QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?1, ?2)"));
        if (!s)
            return fallo(error, QStringLiteral("la base de datos está dañada: ") + m_fuente.causa());
        s.enlazar(1, tabla);
        s.enlazar(2, m_fuente.esquema);
        int rc;
        while ((rc = sqlite3_step(s.st())) == SQLITE_ROW) {
            if (sqlite3_column_int(s.st(), 1) != 0)
                return fallo(error, QStringLiteral("la columna %1.%2 no es de datos").arg(tabla, s.texto(0)));
            columnas.insert(s.texto(0).toLower(), s.texto(0));
        }
        return rc == SQLITE_DONE || fallo(error, QStringLiteral("la base de datos está dañada: ") + m_fuente.causa());
    }

    // What of the template's table `t` the source holds, within the bounds of its rows;
    // `p.tabla` stays null when the source lacks a table it may lack.
    bool planear(const TablaDestino &t, Plan &p, QString *error)
    {
        bool existe = false;
        QString sql;
        if (!tablaOrigen(t.nombre, existe, error, &sql))
            return false;
        if (!existe) {
            // An older document: the template's table stays as it is.
            return !requerida(t)
                   || fallo(error, QStringLiteral("falta la tabla %1, que un registro de la versión %2 tiene")
                                       .arg(t.nombre, m_formulario.version));
        }
        QHash<QString, QString> origen;
        if (!columnasOrigen(t.nombre, origen, error))
            return false;
        p.igual = sql == t.sql;

        // The source's rowid keeps the rows' order and identity; it goes into the key
        // column when the source has none of that name.
        if (t.clave.isEmpty() || !origen.contains(t.clave.toLower())) {
            p.leidas << QStringLiteral("rowid");
            p.escritas << (t.clave.isEmpty() ? QStringLiteral("rowid") : SqlIdentifier::quoted(t.clave));
            p.tipos << Columna{QStringLiteral("rowid"), FieldType::Integer, 0, true};
        }
        QSet<QString> faltan;
        for (const Columna &c : t.columnas) {
            const auto nombre = origen.constFind(c.nombre.toLower());
            if (nombre == origen.constEnd()) {
                faltan.insert(c.nombre.toLower());
                continue;
            }
            p.leidas << SqlIdentifier::quoted(*nombre);
            p.escritas << SqlIdentifier::quoted(c.nombre);
            p.tipos << c;
        }
        m_faltan.insert(t.nombre.toLower(), faltan);

        p.tabla = &t;
        // A table SQLite copies as it is stored is counted by the check beside the copy.
        if (m_fuente.adjunta && p.igual)
            return true;
        // Counting reads no row: a table too big is refused before anything reads it.
        QString mal;
        if (!contar(m_fuente.db, m_fuente.tabla(t.nombre), t.nombre, m_formulario.tablasUnaFila, p.filas, mal))
            return fallo(error, mal.isEmpty() ? QStringLiteral("no se puede leer la tabla %1: %2").arg(t.nombre, m_fuente.causa()) : mal);
        return true;
    }

    // The most rows the table `nombre` may hold.
    static qint64 filasMaximas(const QString &nombre, const QStringList &tablasUnaFila)
    {
        return tablasUnaFila.contains(nombre, Qt::CaseInsensitive) ? 1 : BaseRecibida::kFilasMaximasTabla;
    }

    // Why `nombre` holds more rows than it may (`filas` of them, or 0 when the reading
    // stopped at the first one too many).
    static QString demasiadas(const QString &nombre, qint64 filas, const QStringList &tablasUnaFila)
    {
        if (filasMaximas(nombre, tablasUnaFila) == 1)
            return QStringLiteral("la tabla %1 tiene más de una fila").arg(nombre);
        if (filas == 0)
            return QStringLiteral("la tabla %1 tiene más de %2 filas").arg(nombre).arg(BaseRecibida::kFilasMaximasTabla);
        return QStringLiteral("la tabla %1 tiene %2 filas, más de %3").arg(nombre).arg(filas).arg(BaseRecibida::kFilasMaximasTabla);
    }

    // The rows of `tabla` (`nombre` on `db`) into `filas`; false, with `mal` saying why
    // when it is more than a one-row table or any real plan may hold, or empty when it
    // could not be read.
    static bool contar(sqlite3 *db, const QString &tabla, const QString &nombre, const QStringList &tablasUnaFila,
                       qint64 &filas, QString &mal)
    {
        Sentencia cuenta(db, QStringLiteral("SELECT count(*) FROM %1").arg(tabla));
        if (!cuenta || sqlite3_step(cuenta.st()) != SQLITE_ROW)
            return false;
        filas = sqlite3_column_int64(cuenta.st(), 0);
        if (filas > filasMaximas(nombre, tablasUnaFila))
            mal = demasiadas(nombre, filas, tablasUnaFila);
        return mal.isEmpty();
    }

    // Every text of the file is in its pages: only a file larger than the bound may hold
    // more text, and only then is it summed.
    bool textoAcotado(const QList<Plan> &planes, QString *error)
    {
        if (m_fuente.bytes <= BaseRecibida::kTextoMaximo)
            return true;
        qint64 total = 0;
        for (const Plan &p : planes) {
            QStringList sumas;
            for (const QString &valor : p.leidas)
                sumas << QStringLiteral("total(CASE WHEN typeof(%1) = 'text' THEN length(CAST(%1 AS BLOB)) END)").arg(valor);
            Sentencia s(m_fuente.db, QStringLiteral("SELECT %1 FROM %2")
                                          .arg(sumas.join(QStringLiteral(" + ")), m_fuente.tabla(p.tabla->nombre)));
            if (!s || sqlite3_step(s.st()) != SQLITE_ROW)
                return fallo(error, QStringLiteral("no se puede leer la tabla %1: %2").arg(p.tabla->nombre, m_fuente.causa()));
            total += qint64(sqlite3_column_double(s.st(), 0));
            if (total > BaseRecibida::kTextoMaximo)
                return fallo(error, QStringLiteral("sus textos suman más de %1 bytes").arg(BaseRecibida::kTextoMaximo));
        }
        return true;
    }

    // The template's indexes are built again from the copied rows once they are all in,
    // which is cheaper than keeping them up to date row by row, and lets SQLite copy a
    // table declared as the template's as it is stored (the document's indexes are never
    // read). `indices` gets each index's name and statement.
    bool quitarIndices(QList<QPair<QString, QString>> &indices, QString *error)
    {
        Sentencia s(m_destino, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        if (!s)
            return fallo(error, QStringLiteral("no se pudo leer la plantilla: ") + mensaje(m_destino));
        while (sqlite3_step(s.st()) == SQLITE_ROW)
            indices.append({s.texto(0), s.texto(1)});
        for (const auto &[nombre, sql] : std::as_const(indices)) {
            Sentencia quitar(m_destino, QStringLiteral("DROP INDEX main.%1").arg(SqlIdentifier::quoted(nombre)));
            if (!quitar || !quitar.ejecutar())
                return fallo(error, QStringLiteral("no se pudo escribir la base de trabajo: ") + mensaje(m_destino));
        }
        return true;
    }

    bool rehacerIndices(const QList<QPair<QString, QString>> &indices, QString *error)
    {
        for (const auto &[nombre, sql] : indices) {
            Sentencia crear(m_destino, sql);
            if (!crear || !crear.ejecutar())
                return fallo(error, QStringLiteral("no se pudo indexar la tabla del índice %1: %2").arg(nombre, m_fuente.causa()));
        }
        return true;
    }

    static Sentencia comprobacion(sqlite3 *db, const QString &sql, const Plan &p, const QList<int> &primeras)
    {
        Sentencia s(db, sql);
        if (s) {
            sqlite3_bind_pointer(s.st(), 1, const_cast<QList<Columna> *>(&p.tipos), kColumnas, nullptr);
            for (qsizetype i = 0; i < primeras.size(); ++i)
                sqlite3_bind_int(s.st(), int(i) + 2, primeras[i]);
        }
        return s;
    }

    // Looks on `db` for the first value of `p`'s table (`tabla` there) that does not fit its
    // column: SQLITE_ROW with `mal` saying which, SQLITE_DONE when every one fits, else the
    // error that stopped the reading. Given `conteo`, the reading counts its rows there and
    // stops at the first one more than it allows.
    static int primerQueNoCabe(sqlite3 *db, const QString &tabla, const Plan &p, QString &mal, Conteo *conteo = nullptr)
    {
        QList<int> primeras;
        const QString caben = cabenSql(p.leidas, primeras);
        // The count is a term of the sum so that it is read on every row.
        const QString contada =
            conteo ? QStringLiteral("brenvik_fila(?%1) + %2").arg(primeras.size() + 2).arg(caben) : caben;
        Sentencia s = comprobacion(
            db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 <> 0 ORDER BY rowid LIMIT 1").arg(caben, tabla, contada), p,
            primeras);
        if (s && conteo)
            sqlite3_bind_pointer(s.st(), int(primeras.size()) + 2, conteo, kConteo, nullptr);
        const int rc = s ? sqlite3_step(s.st()) : SQLITE_ERROR;
        if (rc == SQLITE_ROW)
            mal = QStringLiteral("un valor de la fila %1 no corresponde a la columna %2.%3")
                      .arg(sqlite3_column_int64(s.st(), 0))
                      .arg(p.tabla->nombre, p.tipos.value(sqlite3_column_int(s.st(), 1) - 1).nombre);
        return rc;
    }

    // The whole table in one statement. A table declared as the template's is copied as
    // it is stored, once a first pass has found every value fitting its column; any other
    // takes, by name, only the rows whose every value fits. A table that does not give
    // all its rows is damaged.
    bool copiarTabla(const Plan &p, QString *error)
    {
        QList<int> primeras;
        const QString caben = cabenSql(p.leidas, primeras);
        const QString tabla = SqlIdentifier::quoted(p.tabla->nombre);
        const QString fuente = m_fuente.tabla(p.tabla->nombre);
        auto cual = [&] {
            // Which value did not fit, for the log.
            QString mal;
            if (primerQueNoCabe(m_destino, fuente, p, mal) == SQLITE_ROW)
                return fallo(error, mal);
            return fallo(error, QStringLiteral("la tabla %1 no se pudo leer entera: %2").arg(p.tabla->nombre, m_fuente.causa()));
        };
        Sentencia vaciar(m_destino, QStringLiteral("DELETE FROM main.%1").arg(tabla));
        Sentencia copia = p.igual ? Sentencia(m_destino, QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2").arg(tabla, fuente))
                                  : comprobacion(m_destino, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 WHERE %5 = 0 "
                                                                "ORDER BY rowid")
                                                     .arg(tabla, p.escritas.join(QStringLiteral(", ")),
                                                          p.leidas.join(QStringLiteral(", ")), fuente, caben),
                                                 p, primeras);
        if (!vaciar || !copia)
            return fallo(error, QStringLiteral("no se puede copiar la tabla %1: %2").arg(p.tabla->nombre, m_fuente.causa()));
        // A row the copy writes holds every value it reads, each within its column's bound
        // once checked.
        sqlite3_limit(m_destino, SQLITE_LIMIT_LENGTH, int(std::min<qint64>(largoFila(p), std::numeric_limits<int>::max())));
        const bool copiada = vaciar.ejecutar() && copia.ejecutar();
        sqlite3_limit(m_destino, SQLITE_LIMIT_LENGTH, BaseRecibida::kLargoMaximoMemo);
        if (!copiada)
            return fallo(error, QStringLiteral("no se pudo copiar la tabla %1: %2").arg(p.tabla->nombre, m_fuente.causa()));
        // A table copied as stored gives all its rows; the check counts them.
        return p.igual || sqlite3_changes64(m_destino) == p.filas || cual();
    }

    // The first value of `planes` (tables of the file `archivo`, of `bytes` bytes) that
    // does not fit its column, or the first table holding more rows than it may, read on a
    // connection of its own: empty when they all fit, else why not, and `parar` set to end
    // the copy. Once the copy sets `parar` the reading ends and says nothing.
    static QString revisar(const QString &archivo, qint64 bytes, const QList<const Plan *> &planes,
                           const QStringList &tablasUnaFila, std::atomic_bool *parar)
    {
        const QString mal = revisarValores(archivo, bytes, planes, tablasUnaFila, parar);
        // Stopped by the copy, its failure is the copy's to tell.
        return mal.isEmpty() || parar->exchange(true) ? QString() : mal;
    }

    static QString revisarValores(const QString &archivo, qint64 bytes, const QList<const Plan *> &planes,
                                  const QStringList &tablasUnaFila, const std::atomic_bool *parar)
    {
        Conexion conexion;
        if (!conexion.abrir(archivo, SQLITE_OPEN_READONLY))
            return QStringLiteral("la base de datos está dañada: ") + mensaje(conexion.db());
        QString error;
        if (!defender(conexion.db(), BaseRecibida::kLargoMaximoMemo, &error) || !registrarFunciones(conexion.db()))
            return error.isEmpty() ? QStringLiteral("no se pudo revisar la base de datos") : error;
        const Presupuesto presupuesto(conexion.db(), bytes, parar);
        const auto ilegible = [&](const Plan *p) {
            return QStringLiteral("no se puede leer la tabla %1: %2").arg(p->tabla->nombre, presupuesto.causa(conexion.db()));
        };
        // One pass over each table counts its rows as it checks their values: a table too
        // big ends at its first row too many, and no table is read twice.
        for (const Plan *p : planes) {
            QString mal;
            Conteo conteo;
            conteo.maximo = filasMaximas(p->tabla->nombre, tablasUnaFila);
            const int rc = primerQueNoCabe(conexion.db(), QStringLiteral("main.") + SqlIdentifier::quoted(p->tabla->nombre), *p,
                                           mal, &conteo);
            if (rc == SQLITE_ROW)
                return mal;
            if (conteo.excedido())
                return demasiadas(p->tabla->nombre, 0, tablasUnaFila);
            if (rc != SQLITE_DONE)
                return ilegible(p);
        }
        return QString();
    }

    // The most bytes a row of the copy may take (with its record header), and at least
    // the longest value the document may hold.
    static qint64 largoFila(const Plan &p)
    {
        qint64 fila = 9;
        for (const Columna &c : p.tipos)
            fila += 9 + bytesMaximos(c);
        return std::max<qint64>(fila, BaseRecibida::kLargoMaximoMemo);
    }

    // Row by row, each value checked as it is read.
    bool copiarFilas(const Plan &p, QString *error)
    {
        const QString tabla = SqlIdentifier::quoted(p.tabla->nombre);
        Sentencia lectura(m_fuente.db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                           .arg(p.leidas.join(QStringLiteral(", ")), m_fuente.tabla(p.tabla->nombre)));
        if (!lectura)
            return fallo(error, QStringLiteral("no se puede leer la tabla %1: %2").arg(p.tabla->nombre, m_fuente.causa()));
        QStringList marcas;
        for (qsizetype i = 0; i < p.escritas.size(); ++i)
            marcas << QStringLiteral("?");
        Sentencia vaciar(m_destino, QStringLiteral("DELETE FROM main.%1").arg(tabla));
        Sentencia escritura(m_destino, QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                           .arg(tabla, p.escritas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        if (!vaciar || !escritura || !vaciar.ejecutar())
            return fallo(error, QStringLiteral("no se pudo escribir la tabla %1: %2").arg(p.tabla->nombre, mensaje(m_destino)));
        int rc;
        while ((rc = sqlite3_step(lectura.st())) == SQLITE_ROW) {
            for (qsizetype i = 0; i < p.tipos.size(); ++i) {
                sqlite3_value *valor = sqlite3_column_value(lectura.st(), int(i));
                if (!cabe(valor, p.tipos[i]))
                    return fallo(error, QStringLiteral("un valor de %1 bytes no corresponde a la columna %2.%3")
                                            .arg(sqlite3_value_bytes(valor))
                                            .arg(p.tabla->nombre, p.tipos[i].nombre));
                if (sqlite3_value_type(valor) == SQLITE_TEXT)
                    m_texto += sqlite3_value_bytes(valor);
                sqlite3_bind_value(escritura.st(), int(i) + 1, valor);
            }
            if (m_texto > BaseRecibida::kTextoMaximo)
                return fallo(error, QStringLiteral("sus textos suman más de %1 bytes").arg(BaseRecibida::kTextoMaximo));
            if (!escritura.ejecutar())
                return fallo(error, QStringLiteral("una fila de la tabla %1 no se pudo copiar: %2")
                                        .arg(p.tabla->nombre, mensaje(m_destino)));
        }
        if (rc != SQLITE_DONE)
            return fallo(error, QStringLiteral("no se puede leer la tabla %1: %2").arg(p.tabla->nombre, m_fuente.causa()));
        return true;
    }

    // The last key each table gave out, so that a deleted row's key is not given again.
    bool secuencias(const QList<TablaDestino> &tablas, QString *error)
    {
        bool existe = false;
        if (!tablaOrigen(QStringLiteral("sqlite_sequence"), existe, error))
            return false;
        if (!existe
            || sqlite3_table_column_metadata(m_destino, "main", "sqlite_sequence", nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr)
                   != SQLITE_OK)
            return true;
        QHash<QString, QString> nombres;
        for (const TablaDestino &t : tablas) {
            if (!m_faltan.contains(t.nombre.toLower()))
                continue;
            nombres.insert(t.nombre.toLower(), t.nombre);
        }
        Sentencia lectura(m_fuente.db, QStringLiteral("SELECT name, seq FROM %1.sqlite_sequence").arg(m_fuente.esquema));
        Sentencia subir(m_destino, QStringLiteral("UPDATE main.sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"));
        Sentencia agregar(m_destino, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT ?1, ?2 "
                                                    "WHERE NOT EXISTS (SELECT 1 FROM main.sqlite_sequence WHERE name = ?1)"));
        if (!lectura)
            return fallo(error, QStringLiteral("no se puede leer sqlite_sequence: %1").arg(m_fuente.causa()));
        if (!subir || !agregar)
            return fallo(error, QStringLiteral("no se pudo escribir sqlite_sequence: %1").arg(mensaje(m_destino)));
        QList<QPair<QString, qint64>> leidas;
        int rc;
        while ((rc = sqlite3_step(lectura.st())) == SQLITE_ROW) {
            const auto nombre = nombres.constFind(lectura.texto(0).toLower());
            if (nombre == nombres.constEnd() || sqlite3_column_type(lectura.st(), 1) != SQLITE_INTEGER)
                continue;
            const sqlite3_int64 seq = sqlite3_column_int64(lectura.st(), 1);
            if (seq < 0 || seq > std::numeric_limits<qint32>::max())
                continue;
            leidas.append({*nombre, seq});
        }
        if (rc != SQLITE_DONE)
            return fallo(error, QStringLiteral("no se puede leer sqlite_sequence: %1").arg(m_fuente.causa()));
        for (const auto &[nombre, seq] : std::as_const(leidas)) {
            for (Sentencia *s : {&subir, &agregar}) {
                s->enlazar(1, nombre);
                sqlite3_bind_int64(s->st(), 2, seq);
                if (!s->ejecutar())
                    return fallo(error, QStringLiteral("no se pudo escribir sqlite_sequence: %1").arg(mensaje(m_destino)));
            }
        }
        return true;
    }

    // What the schema upgrade of the record's version gives a table or column the
    // document lacks; columns and tables it has keep their data. As the upgrade itself, it
    // fails when a table it adds columns to is missing.
    BaseRecibida::Resultado completarVersion(const QList<TablaDestino> &tablas, QString *error)
    {
        QSet<QString> enDestino;
        for (const TablaDestino &t : tablas)
            enDestino.insert(t.nombre.toLower());
        const QList<ActualizacionMDB::Paso> pasos = ActualizacionMDB::pasos(m_formulario.codigo, m_formulario.version);
        for (const ActualizacionMDB::Paso &p : pasos) {
            const QString tabla = p.tabla.toLower();
            if (!enDestino.contains(tabla))
                continue;
            const bool enOrigen = m_faltan.contains(tabla);
            bool ok = true;
            if (p.tipo == ActualizacionMDB::Paso::AgregarColumna) {
                if (!enOrigen) {
                    fallo(error, QStringLiteral("falta la tabla %1, que la versión %2 actualiza").arg(p.tabla, m_formulario.version));
                    return BaseRecibida::Resultado::SinActualizar;
                }
                if (p.inicial.isValid() && m_faltan.value(tabla).contains(p.columna.toLower())) {
                    Sentencia s(m_destino, QStringLiteral("UPDATE main.%1 SET %2 = ?1")
                                               .arg(SqlIdentifier::quoted(p.tabla), SqlIdentifier::quoted(p.columna)));
                    if (s)
                        s.enlazar(1, p.inicial);
                    ok = s && s.ejecutar();
                }
            } else if (p.tipo == ActualizacionMDB::Paso::CrearTabla && !enOrigen) {
                Sentencia s(m_destino, QStringLiteral("DELETE FROM main.%1").arg(SqlIdentifier::quoted(p.tabla)));
                ok = s && s.ejecutar()
                     && (p.copia.isEmpty()
                         || sqlite3_exec(m_destino, p.copia.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
            }
            if (!ok) {
                fallo(error, QStringLiteral("no se pudo actualizar la versión: ") + mensaje(m_destino));
                return BaseRecibida::Resultado::SinActualizar;
            }
        }
        return BaseRecibida::Resultado::Copiada;
    }

    sqlite3 *m_destino;
    const Fuente &m_fuente;
    const BaseRecibida::Formulario &m_formulario;
    // The statements that read the source's schema, table after table.
    std::optional<Sentencia> m_esquemaOrigen;
    std::optional<Sentencia> m_columnasOrigen;
    // By lower-case name of each table the source holds: the template's columns it lacks.
    QHash<QString, QSet<QString>> m_faltan;
    qint64 m_texto = 0; // text bytes copied row by row so far
};

} // namespace

bool BaseRecibida::versionAnterior(const QString &version)
{
    static const QRegularExpression forma(QStringLiteral("^v(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = forma.match(version.trimmed());
    if (!m.hasMatch())
        return false;
    const int mayor = m.captured(1).toInt();
    return mayor < BRENVIK_VERSION_MAJOR || (mayor == BRENVIK_VERSION_MAJOR && m.captured(2).toInt() < BRENVIK_VERSION_MINOR);
}

BaseRecibida::Resultado BaseRecibida::copiar(const QString &origen, const QString &destino, const Formulario &formulario,
                                             QString *error)
{
    bool utf8 = true;
    if (!leerCabecera(origen, utf8, error))
        return Resultado::Danada;
    const qint64 bytes = QFileInfo(origen).size();

    // The template's copy, written as a scratch file: should anything fail, it is thrown away.
    Conexion base;
    if (!base.abrir(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI)) {
        fallo(error, QStringLiteral("no se pudo abrir la base de trabajo: ") + mensaje(base.db()));
        return Resultado::Danada;
    }
    sqlite3 *db = base.db();
    // No journal: a copy that fails is thrown away whole, never rolled back.
    if (!ejecutar(db, "PRAGMA journal_mode = OFF", error) || !ejecutar(db, "PRAGMA synchronous = OFF", error))
        return Resultado::Danada;
    if (!defender(db, kLargoMaximoMemo, error) || !registrarFunciones(db))
        return Resultado::Danada;

    std::atomic_bool parar = false;
    Fuente fuente;
    fuente.archivo = origen;
    fuente.bytes = bytes;
    fuente.parar = &parar;
    Conexion propia;
    std::unique_ptr<Presupuesto> presupuesto;
    if (utf8) {
        presupuesto = std::make_unique<Presupuesto>(db, bytes, &parar);
        // Set before the attach, whose failure asks it why.
        fuente.presupuesto = presupuesto.get();
        fuente.db = db;
        fuente.esquema = QLatin1String(kEsquemaDocumento);
        fuente.adjunta = true;
        const QByteArray uri =
            "file:" + QFile::encodeName(QFileInfo(origen).absoluteFilePath()).toPercentEncoding("/") + "?mode=ro";
        Sentencia adjuntar(db, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(fuente.esquema));
        if (adjuntar)
            sqlite3_bind_text(adjuntar.st(), 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        if (!adjuntar || !adjuntar.ejecutar()) {
            fallo(error, QStringLiteral("la base de datos está dañada: ") + fuente.causa());
            return Resultado::Danada;
        }
        // Both files are walked in order, the copy's pages written out as the cache fills:
        // small caches keep an open's memory small, and memory new to the program is
        // slow to come by (a first open of a big plan took twice as long with 16 MB each).
        if (!ejecutar(db, "PRAGMA doc.cache_size = -2048", error) || !ejecutar(db, "PRAGMA main.cache_size = -2048", error)
            || !ejecutar(db, "PRAGMA temp_store = MEMORY", error))
            return Resultado::Danada;
    } else {
        if (!propia.abrir(origen, SQLITE_OPEN_READONLY)) {
            fallo(error, QStringLiteral("la base de datos está dañada: ") + mensaje(propia.db()));
            return Resultado::Danada;
        }
        if (!defender(propia.db(), kLargoMaximoMemo, error))
            return Resultado::Danada;
        presupuesto = std::make_unique<Presupuesto>(propia.db(), bytes);
        fuente.db = propia.db();
        fuente.esquema = QStringLiteral("main");
    }
    fuente.presupuesto = presupuesto.get();

    // One transaction from the template's reading on: its statements take no lock each.
    QList<TablaDestino> tablas;
    if (!ejecutar(db, "BEGIN", error) || !leerDestino(db, tablas, error))
        return Resultado::Danada;
    Copia copia(db, fuente, formulario);
    const Resultado r = copia.copiar(tablas, error);
    if (r != Resultado::Copiada) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    }
    if (!ejecutar(db, "COMMIT", error))
        return Resultado::Danada;
    // The copy's last pages may still be gathered for writing.
    if (const int rc = VfsBloques::vaciar(db); rc != SQLITE_OK) {
        fallo(error, QStringLiteral("no se pudo escribir la base de trabajo: ") + QString::fromUtf8(sqlite3_errstr(rc)));
        return Resultado::Danada;
    }
    return Resultado::Copiada;
}
