// The form's working database and its record in the document file.
#include "tcustommdichild.h"

#include "abort.h"
#include "actualizacionmdb.h"
#include "baserecibida.h"
#include "connection.h"
#include "dataset.h"
#include "dbedit.h"
#include "datasource.h"
#include "dbgrid.h"
#include "dbmemo.h"
#include "registrodocumento.h"
#include "registroprincipal.h"
#include "table.h"
#include "transaction.h"
#include "xml/txml.h"
#include "util_archivo.h"
#include "util_bbdd.h"
#include "util_texto.h"
#include "workingdatabases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <future>
#include <sqlite3.h>
#include <optional>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcDocumento, "brenvik.zedivu.documento", QtWarningMsg)

const QString &imposibleAbrir()
{
    static const QString s = QStringLiteral("Imposible Abrir el Archivo Solicitado");
    return s;
}

bool pendiente(const Dataset *ds)
{
    return ds && (ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert);
}

// Posts a pending edit; false when the post failed or a handler cancelled it.
bool publicar(Dataset *ds, QString &error)
{
    if (!pendiente(ds))
        return true;
    bool ok = false;
    if (!catchAbort([&] { ok = ds->Post(); }))
        return false;
    if (!ok)
        error = MensajeErrorBBDD(QStringLiteral("No se pudo guardar una fila del formulario"), ds->lastError());
    return ok;
}


// Puts the expanded database in place of the working one, so the file is either the old
// database or the new one. The two names are exchanged where the file system can: a
// rename over an existing file makes ext4 start writing the new one to disk, which a
// working copy does not need and which costs as much as expanding it. The old database
// then goes with the temporary name.
bool reemplazarBaseTrabajo(QTemporaryFile &nueva, const QString &archivo, QString &error)
{
    const QByteArray desde = QFile::encodeName(nueva.fileName());
    const QByteArray hacia = QFile::encodeName(archivo);
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, desde.constData(), AT_FDCWD, hacia.constData(), RENAME_EXCHANGE) == 0)
        return true;
#endif
    if (std::rename(desde.constData(), hacia.constData()) != 0) {
        error = QStringLiteral("No se pudo reemplazar el archivo %1: %2").arg(archivo, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    nueva.setAutoRemove(false);
    return true;
}

// What a save changes in the main database (the forms' property write-back) is one
// outcome with the document file: it goes through one connection, in one transaction
// committed only once the file is in place. A save that fails, or is killed, before that
// leaves the main database as it was, and the forms forget the codes it gave them.
// The forms are told how the save ended (TerminarGuardarPredio) in any case.
class TransaccionPpal
{
public:
    explicit TransaccionPpal(const QList<TCustomMDIChild *> &formularios)
        : m_formularios(formularios)
    {
        for (TCustomMDIChild *f : formularios) {
            Connection *bd = f ? f->ConexionBDPpal : nullptr;
            if (!bd || !bd->isOpen())
                continue;
            if (!m_bd) {
                m_bd = bd;
            } else if (bd != m_bd && mismaBase(bd, m_bd)) {
                // Each form may hold a connection of its own, and a second writer would
                // wait on the first one's transaction.
                m_propias.append({f, bd});
                f->ConexionBDPpal = m_bd;
            }
        }
        if (m_bd)
            m_tr.emplace(*m_bd);
    }
    ~TransaccionPpal()
    {
        if (m_tr && m_tr->isActive())
            m_tr->rollback();
        for (TCustomMDIChild *f : std::as_const(m_formularios)) {
            if (f)
                f->TerminarGuardarPredio(m_confirmada);
        }
        for (const auto &[f, bd] : std::as_const(m_propias)) {
            if (f)
                f->ConexionBDPpal = bd;
        }
    }
    TransaccionPpal(const TransaccionPpal &) = delete;
    TransaccionPpal &operator=(const TransaccionPpal &) = delete;

    // False (with `error`) when it could not begin.
    bool iniciada(QString &error) const
    {
        if (!m_tr || m_tr->isActive())
            return true;
        error = MensajeErrorBBDD(QStringLiteral("No se pudo guardar el documento en la base de datos central"), m_bd->lastError());
        return false;
    }
    // Commits the write-back, with what `registrar` adds to it; on failure it is rolled
    // back at once, so that no lock on the main database outlives the failed save, and
    // `error` says so to the consultant (SQLite's own text goes to the log).
    bool confirmar(const std::function<void(Connection *)> &registrar, QString &error)
    {
        if (m_tr && registrar)
            registrar(m_bd);
        m_confirmada = !m_tr || m_tr->commit();
        if (m_confirmada)
            return true;
        const SqlError causa = m_bd->lastError();
        qCWarning(lcDocumento) << "commit of the main database failed:" << causa.text();
        m_tr->rollback();
        const bool ocupada = (causa.code & 0xff) == SQLITE_BUSY || (causa.code & 0xff) == SQLITE_LOCKED;
        error = ocupada ? QStringLiteral("No se pudo guardar el documento: la base de datos central está siendo usada por "
                                         "otro programa.")
                        : QStringLiteral("No se pudo guardar el documento en la base de datos central.");
        error += QStringLiteral("\n\nEl archivo y la base de datos central quedan como estaban; intente guardar nuevamente");
        return false;
    }

private:
    static bool mismaBase(const Connection *a, const Connection *b)
    {
        return QFileInfo(a->fileName()).canonicalFilePath() == QFileInfo(b->fileName()).canonicalFilePath();
    }

    QList<TCustomMDIChild *> m_formularios;
    Connection *m_bd = nullptr;
    std::optional<Transaction> m_tr;
    bool m_confirmada = false;
    QList<QPair<QPointer<TCustomMDIChild>, Connection *>> m_propias;
};

// Writes the document file and commits the save's main-database write-back as one
// outcome. The new bytes wait in a temporary file beside the document while the main
// database commits; only then does the file take the document's place. A save that fails
// or dies before the commit leaves the old file and the old register; one that dies after
// it leaves a register that knows the property while the file does not yet name it, never
// a file naming a code the register has not kept (which the next property would take).
bool escribirDocumento(const QString &archivo, const QByteArray &bytes, TransaccionPpal &ppal, QString &error,
                       const std::function<void(Connection *)> &registrar = {})
{
    QSaveFile f(archivo);
    const auto noEscrito = [&] {
        qCWarning(lcDocumento) << "cannot write" << archivo << f.errorString();
        error = QStringLiteral("No se pudo escribir el archivo \"%1\"").arg(QFileInfo(archivo).fileName());
        return false;
    };
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return noEscrito();
    if (!ppal.confirmar(registrar, error)) {
        f.cancelWriting();
        return false;
    }
    if (TCustomMDIChild::TrasConfirmarGuardado)
        TCustomMDIChild::TrasConfirmarGuardado(archivo);
    return f.commit() || noEscrito();
}

// While a save posts a form's rows and writes its property back, each post and the
// refresh after it would show every control of the form again, memos laid out anew each
// time: the controls follow once, when the save has read the database.
class ControlesRetenidos
{
public:
    explicit ControlesRetenidos(Connection *conexion)
    {
        if (!conexion)
            return;
        for (Dataset *ds : conexion->datasets()) {
            ds->DisableControls();
            m_datasets.append(ds);
        }
    }
    ~ControlesRetenidos()
    {
        for (const QPointer<Dataset> &ds : std::as_const(m_datasets))
            if (ds)
                ds->EnableControls();
    }
    ControlesRetenidos(const ControlesRetenidos &) = delete;
    ControlesRetenidos &operator=(const ControlesRetenidos &) = delete;

private:
    QList<QPointer<Dataset>> m_datasets;
};

} // namespace

bool TCustomMDIChild::EstablecerBBDD()
{
    Ocupado = true;
    Guardando = true;
    ArchivoDocumento.clear();
    QString error;
    const QString carpeta = GetMisDocumentos() + QStringLiteral("Formularios/temporal");
    ArchivoMDB = WorkingDatabases::create(DirAplicacion + QStringLiteral("bbdd/") + Codigo + QStringLiteral(".db"), carpeta,
                                          &error);
    if (ArchivoMDB.isEmpty()) {
        Guardando = false;
        Ocupado = false;
        DialogoError(error);
        return false;
    }
    vincularEventosDatasets();
    vincularComponentes();
    if (ConexionBDPpal) {
        if (!setArchivoADO(ConexionBDPpal, RutaBDPpal()))
            error = MensajeErrorBBDD(QStringLiteral("No se pudo abrir la base de datos central"), ConexionBDPpal->lastError());
    } else {
        for (const QPointer<TCustomMDIChild> &h : std::as_const(Hermanos)) {
            if (h && h->ConexionBDPpal) {
                ConexionBDPpal = h->ConexionBDPpal;
                break;
            }
        }
    }
    delete XML;
    XML = new TXML(ConexionBDPpal);
    if (ConexionBD && !setArchivoADO(ConexionBD, ArchivoMDB) && error.isEmpty())
        error = MensajeErrorBBDD(QStringLiteral("No se pudo abrir la base de datos del formulario"), ConexionBD->lastError());
    // Grids get their editing options once their datasets are open.
    vincularGrillas();
    Modificado = false;
    Ocupado = false;
    ActualizarTitulo();
    Guardando = false;
    if (DatasetPpal && DatasetPpal->Active())
        catchAbort([this] { DatasetPpal->Edit(); });
    if (!error.isEmpty()) {
        DialogoError(error);
        return false;
    }
    return true;
}

void TCustomMDIChild::vincularEventosDatasets()
{
    if (!ConexionBD)
        return;
    for (Dataset *ds : ConexionBD->datasets()) {
        if (!ds->AfterPost)
            ds->AfterPost = [this](Dataset *d) { AdsEventoAfterPost(d); };
        if (!ds->AfterDelete)
            ds->AfterDelete = [this](Dataset *d) { AdsEventoAfterPost(d); };
        if (!ds->BeforeDelete)
            ds->BeforeDelete = [this](Dataset *d) { AdsEventoBeforeDelete(d); };
    }
}

void TCustomMDIChild::vincularComponentes()
{
    for (DataSource *fuente : findChildren<DataSource *>()) {
        if (!fuente->OnDataChange)
            fuente->OnDataChange = [this](DataSource *s, Field *f) { DSrcEventoOnDataChange(s, f); };
    }
    for (DBEdit *edit : findChildren<DBEdit *>())
        connect(edit, &DBEdit::invalidInput, this, &TCustomMDIChild::EdtEventoEntradaRechazada, Qt::UniqueConnection);
    for (DBMemo *memo : findChildren<DBMemo *>())
        connect(memo, &DBMemo::invalidInput, this, &TCustomMDIChild::EdtEventoEntradaRechazada, Qt::UniqueConnection);
}

void TCustomMDIChild::vincularGrillas()
{
    for (DBGrid *grilla : findChildren<DBGrid *>()) {
        grilla->OnExit = [this](DBGrid *g) { DbgEventoOnExit(g); };
        // A value a cell refuses is told like a field's refusal, not in a passing tooltip.
        if (!grilla->OnError)
            grilla->OnError = [this](DBGrid *, const QString &mensaje) {
                DialogoError(mensaje.endsWith(QLatin1Char('.')) ? mensaje.chopped(1) : mensaje);
            };
        if (!grilla->objectName().isEmpty())
            grilla->OnKeyPress = [this](DBGrid *g, QChar &tecla) { DbgEventoOnKeyPress(g, tecla); };
        if (grilla->DataSet() && grilla->DataSet()->Active())
            grilla->setOptions(DBGrid::Editing | DBGrid::AlwaysShowEditor | DBGrid::Indicator | DBGrid::CancelOnExit);
    }
}

bool TCustomMDIChild::prepararBase(const QString &archivo, QByteArray &base)
{
    const ControlesRetenidos retenidos(ConexionBD);
    QString error;
    if (Codigo.compare(QLatin1String("MARPO"), Qt::CaseInsensitive) == 0 && ConexionBDPpal
        && !ConexionBDPpal->exec(QStringLiteral("DELETE FROM formPredio WHERE foco_archivo = ?"), {archivo})) {
        DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo actualizar el índice de documentos"), ConexionBDPpal->lastError()));
        return false;
    }
    const bool guardando = Guardando;
    Guardando = true;
    const bool ppal = publicar(DatasetPpal, error);
    Guardando = guardando;
    if (!ppal) {
        if (!error.isEmpty())
            DialogoError(error);
        return false;
    }
    if (!catchAbort([this] { GuardarPredio(); }))
        return false;
    if (!ConexionBD) {
        DialogoError(QStringLiteral("El formulario no tiene base de datos de trabajo"));
        return false;
    }
    for (Dataset *ds : ConexionBD->datasets()) {
        // A grid row appended and never typed into is no row of the document.
        if (ds != DatasetPpal && ds->State() == DatasetState::Insert && !ds->Modified())
            catchAbort([ds] { ds->Cancel(); });
        if (!publicar(ds, error)) {
            if (!error.isEmpty())
                DialogoError(error);
            return false;
        }
    }
    ArchivoDocumento = archivo;
    // With every row posted and no transaction open the file holds the whole database:
    // it is read as it stands, and the forms stay where the consultant has them (reopening
    // would read every table and show every control again). A transaction left open by
    // some fault is ended by closing the connection first.
    const bool reabrir = ConexionBD->inTransaction();
    const Bookmark actual = DatasetPpal && DatasetPpal->Active() ? DatasetPpal->GetBookmark() : Bookmark();
    if (reabrir)
        ConexionBD->close();
    QFile f(ArchivoMDB);
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok)
        base = f.readAll();
    else
        error = MensajeErrorBBDD(QStringLiteral("No se pudo leer la base de datos del formulario"),
                                 SqlError{QString(), QString(), ArchivoMDB + QLatin1Char(' ') + f.errorString(), SQLITE_IOERR});
    f.close();
    if (reabrir && !setArchivoADO(ConexionBD, ArchivoMDB) && ok) {
        ok = false;
        error = MensajeErrorBBDD(QStringLiteral("No se pudo abrir la base de datos del formulario"), ConexionBD->lastError());
    }
    if (!actual.isNull() && DatasetPpal && DatasetPpal->Active() && DatasetPpal->RecordCount() > 1
        && DatasetPpal->BookmarkValid(actual))
        DatasetPpal->GotoBookmark(actual);
    if (!ok)
        DialogoError(error);
    return ok;
}

bool TCustomMDIChild::prepararRegistro(const QString &archivo, QByteArray &registro)
{
    QByteArray base;
    if (!prepararBase(archivo, base))
        return false;
    QString error;
    if (!RegistroDocumento::escribir(GetProgramVersion(QString()), Codigo, base, registro, &error)) {
        DialogoError(error);
        return false;
    }
    return true;
}

bool TCustomMDIChild::Guardar(const QString &archivo)
{
    TransaccionPpal ppal({this});
    QString error;
    if (!ppal.iniciada(error)) {
        DialogoError(error);
        return false;
    }
    QByteArray registro;
    if (!prepararRegistro(archivo, registro))
        return false;
    QByteArray documento;
    QFile actual(archivo);
    if (actual.exists()) {
        if (!actual.open(QIODevice::ReadOnly)) {
            qCWarning(lcDocumento) << "cannot read" << archivo << actual.errorString();
            DialogoError(QStringLiteral("No se pudo leer el archivo \"%1\"").arg(QFileInfo(archivo).fileName()));
            return false;
        }
        documento = actual.readAll();
        actual.close();
    }
    if (!escribirDocumento(archivo, documento + registro, ppal, error)) {
        DialogoError(error);
        return false;
    }
    return true;
}

bool TCustomMDIChild::GuardarDocumento(const QString &archivo, const QList<TCustomMDIChild *> &formularios,
                                       const std::function<void(Connection *)> &registrar)
{
    TransaccionPpal ppal(formularios);
    QString error;
    if (!ppal.iniciada(error)) {
        if (!formularios.isEmpty() && formularios.first())
            formularios.first()->DialogoError(error);
        return false;
    }
    QList<QByteArray> bases(formularios.size());
    for (qsizetype i = 0; i < formularios.size(); ++i) {
        if (!formularios[i] || !formularios[i]->prepararBase(archivo, bases[i]))
            return false;
    }
    // Compression at zlib's level 9 is most of a save and each record stands alone: the
    // largest record compresses on this thread and every other one on a thread of its own,
    // joined in the forms' order, so the bytes are those one thread would write and the
    // save takes about its largest form. (A thread's first compression also pays for the
    // thread and for memory new to it: a document of one form starts none.)
    struct Compresion
    {
        bool ok = false;
        QByteArray registro;
        QString error;
    };
    const QString version = GetProgramVersion(QString());
    const auto comprimir = [&version](const QByteArray &base, const QString &codigo) {
        Compresion c;
        c.ok = RegistroDocumento::escribir(version, codigo, base, c.registro, &c.error);
        return c;
    };
    const qsizetype mayor = std::max_element(bases.cbegin(), bases.cend(),
                                             [](const QByteArray &a, const QByteArray &b) { return a.size() < b.size(); })
                            - bases.cbegin();
    std::vector<std::future<Compresion>> tareas(std::size_t(bases.size()));
    for (qsizetype i = 0; i < bases.size(); ++i) {
        if (i != mayor)
            tareas[std::size_t(i)] = std::async(std::launch::async, comprimir, std::cref(bases.at(i)), formularios[i]->Codigo);
    }
    std::vector<Compresion> registros(std::size_t(bases.size()));
    if (!bases.isEmpty())
        registros[std::size_t(mayor)] = comprimir(bases.at(mayor), formularios[mayor]->Codigo);
    for (qsizetype i = 0; i < bases.size(); ++i) {
        if (i != mayor)
            registros[std::size_t(i)] = tareas[std::size_t(i)].get();
    }
    QByteArray documento;
    for (size_t i = 0; i < registros.size(); ++i) {
        if (!registros[i].ok) {
            formularios[qsizetype(i)]->DialogoError(registros[i].error);
            return false;
        }
        documento += registros[i].registro;
    }
    if (!escribirDocumento(archivo, documento, ppal, error, registrar)) {
        if (!formularios.isEmpty())
            formularios.first()->DialogoError(error);
        return false;
    }
    return true;
}

bool TCustomMDIChild::Cargar(const QString &archivo)
{
    // The record is expanded into a file beside the working database, and its data are
    // copied from there into a fresh copy of the form's template; only a sound one takes
    // the working database's place, so a damaged document loses nothing, and neither the
    // database nor any of its values has to be held in memory whole. Whatever went wrong,
    // the consultant is told the document cannot be opened; the log says why.
    auto rechazar = [this, &archivo](const QString &causa) {
        qCWarning(lcDocumento) << "cannot open" << Codigo << "of" << archivo << causa;
        DialogoError(imposibleAbrir());
        return false;
    };
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return rechazar(f.errorString());
    if (ArchivoMDB.isEmpty())
        return rechazar(QStringLiteral("the form has no working database"));
    QTemporaryFile expandida(ArchivoMDB + QStringLiteral(".XXXXXX"));
    if (!expandida.open())
        return rechazar(expandida.errorString());
    RegistroDocumento::Lectura lectura = RegistroDocumento::leer(f, Codigo, expandida);
    f.close();
    if (!expandida.flush() || expandida.error() != QFileDevice::NoError)
        return rechazar(expandida.errorString());
    expandida.close();
    if (lectura.resultado != RegistroDocumento::Lectura::Encontrado)
        return rechazar(lectura.error);

    QTemporaryFile nueva(ArchivoMDB + QStringLiteral(".XXXXXX"));
    QFile plantilla(DirAplicacion + QStringLiteral("bbdd/") + Codigo + QStringLiteral(".db"));
    if (!plantilla.open(QIODevice::ReadOnly) || !nueva.open())
        return rechazar(plantilla.errorString() + QLatin1Char(' ') + nueva.errorString());
    if (nueva.write(plantilla.readAll()) != plantilla.size() || !nueva.flush())
        return rechazar(nueva.errorString());
    nueva.close();
    QString error;
    switch (BaseRecibida::copiar(expandida.fileName(), nueva.fileName(), FormularioRecibido(lectura.version), &error)) {
    case BaseRecibida::Resultado::Copiada:
        break;
    case BaseRecibida::Resultado::Danada:
        return rechazar(error);
    case BaseRecibida::Resultado::SinActualizar:
        qCWarning(lcDocumento) << "cannot upgrade" << Codigo << "of" << archivo << error;
        DialogoError(QStringLiteral("No se pudo actualizar la version para el formulario indicado."));
        return false;
    }
    expandida.remove();

    if (pendiente(DatasetPpal))
        DatasetPpal->Cancel();
    if (ConexionBD)
        ConexionBD->close();
    if (!reemplazarBaseTrabajo(nueva, ArchivoMDB, error)) {
        if (ConexionBD)
            setArchivoADO(ConexionBD, ArchivoMDB);
        return rechazar(error);
    }
    ArchivoDocumento = archivo;
    const bool actualizado =
        ActualizaMDB(ArchivoMDB, Codigo, lectura.version, QStringLiteral("v") + GetProgramVersion(QString()));
    if (!actualizado)
        DialogoError(QStringLiteral("No se pudo actualizar la version para el formulario indicado."));
    else if (QString faltante; !CompletarBaseTrabajo(ArchivoMDB, &faltante))
        qCWarning(lcDocumento) << faltante;
    if (ConexionBD && !setArchivoADO(ConexionBD, ArchivoMDB)) {
        if (actualizado)
            return rechazar(ConexionBD->lastError().text());
        return false;
    }
    return actualizado;
}

// The tables that hold one row (a document with more is damaged) are the main dataset's,
// unless the form names them in its property "tablasDeUnaFila" (a form whose main dataset
// holds a row per property).
BaseRecibida::Formulario TCustomMDIChild::FormularioRecibido(const QString &version) const
{
    const auto *principal = qobject_cast<const Table *>(DatasetPpal);
    const QVariant propias = property("tablasDeUnaFila");
    return {Codigo.toUpper(), version,
            propias.isValid() ? propias.toStringList() : principal ? QStringList{principal->TableName()} : QStringList(),
            principal ? principal->TableName() : QString()};
}

bool TCustomMDIChild::CompletarBaseTrabajo(const QString &, QString *)
{
    return true;
}

bool TCustomMDIChild::ActualizaMDB(const QString &mdb, const QString &codigo, const QString &versionArchivo,
                                   const QString &versionPrograma)
{
    Q_UNUSED(versionPrograma);
    QString error;
    if (ActualizacionMDB::actualizar(mdb, codigo.toUpper(), versionArchivo, &error))
        return true;
    qCWarning(lcDocumento) << "cannot upgrade" << mdb << "from" << versionArchivo << error;
    return false;
}
