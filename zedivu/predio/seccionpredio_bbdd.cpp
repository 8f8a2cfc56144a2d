// The property section and the main database: the fill from the property register and
// the write-back on save, each in one transaction.
#include "seccionpredio.h"

#include "abort.h"
#include "connection.h"
#include "dataset.h"
#include "dialogservice.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "table.h"
#include "tcustommdichild.h"
#include "transaction.h"
#include "util_bbdd.h"
#include "validacion.h"

#include <QApplication>
#include <QDate>
#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>

namespace {

// Warnings of this section are logged under this category; by default only warnings and worse are
// shown.
Q_LOGGING_CATEGORY(lcPredio, "brenvik.zedivu.predio", QtWarningMsg)

bool enEdicion(const Dataset *ds)
{
    // Edit and Insert both count as editing: a row being inserted can take values and be posted
    // just like one being edited.
    return ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert;
}

// A working table and the register's rows that replace its rows.
struct Reemplazo
{
    // The dataset shown on the form for this part; after the working table is rewritten by SQL it
    // is refreshed.
    Dataset *ds = nullptr;
    // The name of the working table that the SQL writes to, from the configuration (for example
    // the form's <codigo>_rol).
    QString tabla;
    // Dataset columns in the same order as the register's select list, so a row's value i goes
    // into column i.
    QStringList columnas;
    QList<QVariantList> filas;
};

// Runs the statements of a write-back, keeping the first error.
class Escritor
{
public:
    // Holds references only: the connection and the caller's SqlError must outlive the Escritor.
    // Several Escritors may share one SqlError, and the last failure overwrites it.
    Escritor(Connection &conexion, SqlError &error)
        : m_conexion(conexion)
        , m_error(error)
    {
    }
    bool exec(const QString &sql, const QVariantList &params)
    {
        // On success the stored error is left as it was, so an earlier failure is kept.
        if (m_conexion.exec(sql, params))
            return true;
        m_error = m_conexion.lastError();
        return false;
    }
    bool select(const QString &sql, const QVariantList &params, QueryResult &r)
    {
        // r is always overwritten, so a failed select leaves the caller with the failed result and
        // no stale rows.
        r = m_conexion.select(sql, params);
        if (!r.ok)
            m_error = r.error;
        return r.ok;
    }

private:
    Connection &m_conexion;
    SqlError &m_error;
};

} // namespace

// --- fill

bool SeccionPredio::llenar()
{
    // DatasetPpal is the form's main record, ConexionBDPpal the main database (the register) and
    // ConexionBD the database that holds the working tables.
    Dataset *ppal = m_formulario->DatasetPpal;
    Connection *bd = m_formulario->ConexionBDPpal;
    Connection *trabajo = m_formulario->ConexionBD;
    // Per row the register's choice is the form's; the row takes it once filled.
    const int codigo = porFila() ? m_formulario->PredCodigo : codigoPredio();
    // An unknown code or a form without datasets fills nothing and returns false without a
    // message.
    if (codigo < 1 || !ppal || !bd || !trabajo)
        return false;
    const bool guardando = m_formulario->Guardando;
    // Guardando is set while the fill posts the main record, because the main record's check is
    // skipped while the form is Guardando; the guard below puts the old value back on every
    // return.
    m_formulario->Guardando = true;
    const auto restaurar = qScopeGuard([&] { m_formulario->Guardando = guardando; });
    if (!enEdicion(ppal))
        ppal->Edit();
    // Edit() may leave the dataset browsing, so the state is checked again rather than assumed.
    if (!enEdicion(ppal)) {
        FALLA_PROGRAMACION(QStringLiteral("adsPpal no esta editable"));
        return false;
    }
    // A row being inserted gets its key, which its property rows will carry.
    if (porFila() && (!campo(m_config.campoFila) || campo(m_config.campoFila)->IsNull())) {
        // Posting gives the new row its key; Edit() reopens it for the fill. Whatever the post
        // does, the test below decides whether the row got its key.
        catchAbort([ppal] {
            ppal->Post();
            ppal->Edit();
        });
        if (!campo(m_config.campoFila) || campo(m_config.campoFila)->IsNull() || !enEdicion(ppal)) {
            FALLA_PROGRAMACION(QStringLiteral("adsPpal no esta editable"));
            return false;
        }
    }
    // For a single property the filter and its parameters are empty, so each DELETE below empties
    // the whole working table; per row only rows whose id_pre is the current key go.
    const QString filtro = filtroFila();
    const QVariantList fila = parametrosFila();

    // Everything is read before anything changes, so that a failure changes nothing.
    const QueryResult predio = bd->select(
        QStringLiteral("SELECT pred_codigo, pred_nombre, pred_comuna, pred_superficie, pred_superficie_sii, "
                       "pred_superficie_et, pred_ubicacion FROM predio WHERE pred_codigo = ?"),
        {codigo});
    // The property row is read first. An empty result is reported like a failed read, with the
    // code in the message.
    SqlError error = predio.ok ? SqlError() : predio.error;
    if (predio.ok && predio.rows.isEmpty())
        error.message = QStringLiteral("el predio %1 no existe en la base de datos central").arg(codigo);

    QList<Reemplazo> reemplazos;
    // Reads one part's rows from the register. It does nothing once an error is set, so the first
    // failure is the one reported. A failed select still adds the part, but with its error set
    // nothing is written.
    auto leer = [&](const QString &parte, const QStringList &columnas, const QString &sql) {
        if (error.isValid())
            return;
        Reemplazo r{tabla(parte), m_config.tabla(parte), columnas, {}};
        if (!r.ds) {
            error.message = QStringLiteral("falta la tabla %1").arg(r.tabla);
            return;
        }
        const QueryResult q = bd->select(sql, {codigo});
        if (!q.ok)
            error = q.error;
        r.filas = q.rows;
        reemplazos << r;
    };
    // The order matches sqlPersona's select list: nom, pat, mat, rut, dv, dom, com, ciu, then fono
    // and sexo when asked. With conFono true and conSexo false there are 9 columns and 9 selected
    // values.
    auto columnasPersona = [](bool conFono, bool conSexo) {
        QStringList c = {QStringLiteral("nom"), QStringLiteral("pat"), QStringLiteral("mat"), QStringLiteral("rut"),
                         QStringLiteral("dv"), QStringLiteral("dom"), QStringLiteral("com"), QStringLiteral("ciu")};
        if (conFono)
            c << QStringLiteral("fono");
        if (conSexo)
            c << QStringLiteral("sexo");
        return c;
    };
    // %1 and %2 are empty when the telephone or sex is not asked for, so the select list stays
    // aligned with columnasPersona. ORDER BY p.rowid keeps the order in which the register stored
    // the link rows.
    auto sqlPersona = [](const QString &enlace, bool conFono, bool conSexo) {
        return QStringLiteral("SELECT r.pers_nombre, r.pers_paterno, r.pers_materno, r.pers_rut, r.pers_dv, "
                              "r.pers_direccion, r.pers_comuna, r.pers_ciudad%1%2 FROM %3 p, persona r "
                              "WHERE r.pers_codigo = p.pers_codigo AND p.pred_codigo = ? ORDER BY p.rowid")
            .arg(conFono ? QStringLiteral(", r.pers_telefono") : QString(),
                 conSexo ? QStringLiteral(", r.pers_sexo") : QString(), enlace);
    };
    if (m_config.coordenadas)
        leer(QStringLiteral("coo"), {QStringLiteral("pun"), QStringLiteral("n"), QStringLiteral("e")},
             QStringLiteral("SELECT coor_punto_referencia, coor_norte, coor_este FROM coordenada WHERE pred_codigo = ? "
                            "ORDER BY coor_orden"));
    leer(QStringLiteral("rol"), {QStringLiteral("rol"), QStringLiteral("com")},
         QStringLiteral("SELECT rol_numero, rol_comuna FROM rol WHERE pred_codigo = ? ORDER BY rowid"));
    if (m_config.rolesContiguos)
        leer(QStringLiteral("rol_con"), {QStringLiteral("rol")},
             QStringLiteral("SELECT rol_numero FROM rol_contiguo WHERE pred_codigo = ? ORDER BY rowid"));
    // The owners keep their sex: a picked property must not lose what the register knows.
    leer(QStringLiteral("pro"), columnasPersona(true, m_config.sexoPropietarios),
         sqlPersona(QStringLiteral("propietario"), true, m_config.sexoPropietarios));
    if (m_config.llenarRepresentantes)
        leer(QStringLiteral("rep"), columnasPersona(m_config.telefonoRepresentantes, m_config.sexoRepresentantes),
             sqlPersona(QStringLiteral("representante"), m_config.telefonoRepresentantes, m_config.sexoRepresentantes));
    leer(QStringLiteral("con"),
         {QStringLiteral("foj"), QStringLiteral("num"), QStringLiteral("ano"), QStringLiteral("con")},
         QStringLiteral("SELECT cons_fojas, cons_numero, cons_agno, cons_conservador FROM conservador "
                        "WHERE pred_codigo = ? ORDER BY cons_codigo"));
    leer(QStringLiteral("cer"), {QStringLiteral("cer"), QStringLiteral("fec")},
         QStringLiteral("SELECT mini_certbn, mini_fecha FROM ministerio WHERE pred_codigo = ? ORDER BY mini_codigo"));

    // A register's text longer than the form's column is refused whole, before anything
    // changes: the property is not taken, and the first such field is told.
    if (!error.isValid()) {
        // Only the name, commune and location are checked among the main fields; the first field
        // that does not fit fills `rechazo` and later ones are not checked.
        const QVariantList &leido = predio.rows.first();
        QString rechazo;
        for (const auto &[nombre, valor] : {std::pair{m_config.campoNombre, leido.value(1)}, std::pair{m_config.campoComuna, leido.value(2)},
                                            std::pair{m_config.campoUbicacion, leido.value(6)}})
            if (rechazo.isEmpty())
                rechazo = RechazoPorLargo(campo(nombre), valor);
        // Every row of every part is checked column by column, and the loop stops at the first
        // rejection.
        for (const Reemplazo &r : std::as_const(reemplazos))
            for (const QVariantList &valores : r.filas)
                for (qsizetype i = 0; rechazo.isEmpty() && i < r.columnas.size(); ++i)
                    rechazo = RechazoPorLargo(r.ds->FindField(r.columnas.at(i)), valores.value(i));
        if (!rechazo.isEmpty()) {
            m_formulario->DialogoError(rechazo);
            // Nothing has changed yet in either database or on the form when the fill is aborted
            // here.
            Abort();
        }
    }

    if (!error.isValid()) {
        // A pending edit is cancelled so that no half-typed row is posted over the rows being
        // replaced.
        for (const Reemplazo &r : std::as_const(reemplazos)) {
            if (enEdicion(r.ds))
                r.ds->Cancel();
        }
        Transaction tr(*trabajo);
        // `ok` turns false at the first failed statement. The && skips every later DELETE, INSERT
        // and the commit, so a failure leaves the transaction uncommitted.
        bool ok = tr.isActive();
        for (const Reemplazo &r : std::as_const(reemplazos)) {
            ok = ok && trabajo->exec(QStringLiteral("DELETE FROM ") + r.tabla + filtro, fila);
            QStringList columnas = r.columnas;
            // Per row each inserted row carries the current row's key: the key column is appended
            // here and its value by `valores + fila`. For "rol" that gives INSERT INTO <tabla>
            // (rol, com, id_pre) VALUES (?, ?, ?).
            if (porFila())
                columnas << m_config.campoFila;
            QStringList marcas;
            for (int i = 0; i < columnas.size(); ++i)
                marcas << QStringLiteral("?");
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(r.tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
            for (const QVariantList &valores : r.filas)
                ok = ok && trabajo->exec(insert, valores + fila);
        }
        ok = ok && tr.commit();
        // The working connection's last error also covers a transaction that could not be started.
        if (!ok)
            error = trabajo->lastError();
    }
    if (error.isValid()) {
        qCWarning(lcPredio) << "fill of" << m_config.codigo << codigo << "failed:" << error.text();
        m_formulario->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo leer el predio de la base de datos central"), error));
        return false;
    }

    // Reached only after the read and the write succeeded, so the property row exists.
    const QVariantList &leido = predio.rows.first();
    // A field the form does not have, or an empty field name in the configuration, is simply
    // skipped.
    auto poner = [this](const QString &nombre, const QVariant &valor) {
        if (Field *f = campo(nombre))
            f->setValue(valor);
    };
    poner(m_config.campoCodigo, leido.value(0));
    // For a property per row this also sets the form's PredCodigo, as setCodigoPredio does for
    // that case.
    setCodigoPredio(leido.value(0).toInt());
    poner(m_config.campoNombre, leido.value(1));
    poner(m_config.campoComuna, leido.value(2)); // fills province and region
    poner(m_config.campoSuperficie, leido.value(3));
    poner(m_config.campoSuperficieSii, leido.value(4));
    poner(m_config.campoSuperficieTitulo, leido.value(5));
    poner(m_config.campoUbicacion, leido.value(6));
    if (m_config.fechaAlLlenar)
        poner(m_config.campoFecha, QDate::currentDate().startOfDay());
    // The main record is posted (its checks skipped while Guardando) and reopened for editing, so
    // the filled values reach the working table.
    catchAbort([ppal] {
        ppal->Post();
        ppal->Edit();
    });
    // The name now goes with the code for this row; esPropio compares against it at the next save.
    m_nombres.insert(claveFila(), leido.value(1).toString());
    for (const Reemplazo &r : std::as_const(reemplazos)) {
        // The working tables were rewritten by SQL, so each dataset is reloaded and put on its
        // first row before the form reacts as after a post.
        r.ds->Refresh();
        r.ds->First();
        m_formulario->AdsEventoAfterPost(r.ds);
    }
    // The signatory list depends on the owners and representatives just replaced.
    refrescarFirmantes();
    return true;
}

void SeccionPredio::elegirDelRegistro()
{
    // Anything but Yes leaves the section as it was.
    if (m_formulario->Dialogo(mtWarning,
                              QStringLiteral("La inclusión de datos de un predio puede involucrar el reemplazo de\nparte de "
                                             "la información ingresada.\n\n¿Está seguro que desea continuar?"),
                              MB::YESNO)
        != ID::YES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // No choice (or no register) keeps the property the section has.
    const int elegido = m_formulario->ElegirPredioRegistro();
    if (elegido < 1)
        return;
    // If the fill fails or aborts, the previous code is put back so the section does not point at
    // a property it does not show.
    const int anterior = codigoPredio();
    setCodigoPredio(elegido);
    bool llenado = false;
    // An Abort raised by the fill (a text too long for the form) is caught here, so the code can
    // be restored.
    catchAbort([&] { llenado = llenar(); });
    if (!llenado)
        setCodigoPredio(anterior);
}

// --- write-back

QList<int> SeccionPredio::prediosDeNombre(const QString &nombre) const
{
    // The whole register is read. With Qt::CaseInsensitive, "Los Álamos" and "los álamos " match
    // after trimming.
    QList<int> codigos;
    const QueryResult r = m_formulario->ConexionBDPpal->select(
        QStringLiteral("SELECT pred_codigo, pred_nombre FROM predio ORDER BY pred_codigo"));
    for (const QVariantList &fila : r.rows) {
        // Compared here rather than in SQL, whose case rules stop at ASCII (Ñ, Á).
        if (fila.value(1).toString().trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0)
            codigos << fila.value(0).toInt();
    }
    return codigos;
}

bool SeccionPredio::esPropio(int codigo) const
{
    // Asks the register for the name currently stored under this code.
    const QueryResult r = m_formulario->ConexionBDPpal->select(QStringLiteral("SELECT pred_nombre FROM predio WHERE pred_codigo = ?"),
                                                               {codigo});
    // A register that cannot be read fails the write-back itself, with its message.
    if (!r.ok)
        return true;
    // The code is gone from the register: the property is no longer there.
    if (r.rows.isEmpty())
        return false;
    // Without a known name for the row any code the register holds counts as this property's.
    // Otherwise the names must match, trimmed and case ignored: "Fundo Sur" and "fundo sur "
    // match; after the register renamed the code "El Roble" they do not.
    const auto conocido = m_nombres.constFind(claveFila());
    return conocido == m_nombres.cend()
           || conocido->trimmed().compare(r.rows.first().value(0).toString().trimmed(), Qt::CaseInsensitive) == 0;
}

void SeccionPredio::recordarNombres()
{
    // Names from an earlier document do not carry over.
    m_nombres.clear();
    if (!porFila()) {
        const Field *codigo = campo(m_config.campoCodigo);
        const Field *nombre = campo(m_config.campoNombre);
        // For a single property the name is kept under key 0, and only when the form holds a
        // positive code.
        if (codigo && nombre && !codigo->IsNull() && codigo->AsInteger() > 0)
            m_nombres.insert(0, nombre->AsString());
        return;
    }
    const auto *principal = qobject_cast<Table *>(m_formulario->DatasetPpal);
    Connection *trabajo = m_formulario->ConexionBD;
    if (!principal || !trabajo)
        return;
    // Reads every row of the main working table, not only the current one, so each row's name is
    // known by its key.
    const QueryResult r = trabajo->select(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                              .arg(m_config.campoFila, m_config.campoCodigo, m_config.campoNombre,
                                                   principal->TableName()));
    for (const QVariantList &fila : r.rows) {
        // Rows without a positive code have no register property, so no name is kept for them.
        if (!fila.value(1).isNull() && fila.value(1).toLongLong() > 0)
            m_nombres.insert(fila.value(0).toLongLong(), fila.value(2).toString());
    }
}

qint64 SeccionPredio::claveFila() const
{
    // Without a property per row, or when the row has no key yet, the key is 0.
    const Field *f = porFila() ? campo(m_config.campoFila) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

bool SeccionPredio::publicarTablas()
{
    // Every possible part name is tried; parts the form does not have give no dataset and are
    // skipped.
    for (const char *parte : {"rol", "con", "cer", "pro", "rep", "coo", "rol_con"}) {
        Dataset *ds = tabla(QLatin1String(parte));
        // The first row that fails to post stops the loop with its message; the rest are not
        // posted.
        if (ds && enEdicion(ds) && !ds->Post()) {
            m_formulario->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo guardar una fila del predio"), ds->lastError()));
            return false;
        }
    }
    return true;
}

void SeccionPredio::guardar()
{
    Connection *bd = m_formulario->ConexionBDPpal;
    Dataset *ppal = m_formulario->DatasetPpal;
    // A form without its datasets or connections writes nothing and does not stop the save.
    if (!bd || !ppal || !m_formulario->ConexionBD)
        return;
    // A row being typed belongs to what is written (its checks may stop the save).
    if (!publicarTablas())
        Abort();
    Field *nombre = campo(m_config.campoNombre);
    // An empty or blank name warns and returns without Abort, so the rest of the form is still
    // saved, without the property.
    if (!nombre || nombre->AsString().trimmed().isEmpty()) {
        m_formulario->Dialogo(mtWarning, m_config.avisoNombreVacio, MB::OK);
        return;
    }
    const int propio = codigoPredio();
    // A code the register no longer gives this property names none: the property is
    // registered as a new one (with the same-name question), and the other property the
    // code may now belong to is never written over.
    const int codigo = propio >= 1 && !esPropio(propio) ? -1 : propio;
    // Cleared before writing, so terminarGuardado only undoes what this save did.
    m_anterior.reset();
    int reemplazado = -1;
    if (codigo < 1) {
        // Only a property without a valid code is offered for replacing by name; an existing code
        // is updated in place.
        QList<int> iguales = prediosDeNombre(nombre->AsString());
        // What another section of this form has just written is that section's property:
        // replacing it would merge two properties of the document into one.
        for (const SeccionPredio *otra : m_formulario->findChildren<SeccionPredio *>()) {
            if (otra != this && otra->m_escrito > 0)
                iguales.removeAll(otra->m_escrito);
        }
        if (!iguales.isEmpty()) {
            const int r = m_formulario->Dialogo(
                mtConfirmation,
                QStringLiteral("Ya existe un predio con el mismo nombre en la base de datos.\n¿Desea sobreescribir la "
                               "información existente con la de este predio?\n\nNOTA: Responder \"No\" significará la "
                               "creación de un predio\nnuevo con el mismo nombre."),
                MB::YESNOCANCEL);
            // Cancel, or closing the question, writes nothing and does not abort the save.
            if (r != ID::YES && r != ID::NO)
                return;
            // Yes replaces the lowest code of that name, since prediosDeNombre returns codes
            // lowest first. No keeps reemplazado at -1, so a new property of the same name is
            // inserted.
            if (r == ID::YES)
                reemplazado = iguales.first();
        }
    }
    int nuevo = codigo;
    SqlError error;
    // escribirPersonas counts the rows it skips; the counter restarts for each save.
    m_sinRut = 0;
    if (!escribir(codigo, reemplazado, nuevo, error)) {
        qCWarning(lcPredio) << "write-back of" << m_config.codigo << codigo << "failed:" << error.text();
        m_formulario->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo guardar el predio en la base de datos central"), error));
        // Abort stops the form's save; the register's transaction was never committed.
        Abort();
    }
    // Said once however many rows it concerns: the document keeps them all the same.
    if (m_sinRut > 0)
        m_formulario->Dialogo(mtWarning,
                              QStringLiteral("Los propietarios o representantes sin R.U.T. no se almacenarán en la base de datos "
                                             "central.\n\nPese a ello, igualmente se guardarán en el archivo especificado."),
                              MB::OK);
    // Kept until terminarGuardado, so a later section of the same save will not offer this
    // property for replacing.
    m_escrito = nuevo;
    const Field *campoCodigo = campo(m_config.campoCodigo);
    const QVariant valorCampo = campoCodigo ? campoCodigo->Value() : QVariant();
    const qint64 clave = claveFila();
    // Records what the form had before: the code, the raw field value and the name known for the
    // row, so a rolled-back save can put them back.
    m_anterior = Anterior{propio, valorCampo,
                          m_nombres.contains(clave) ? std::optional<QString>(m_nombres.value(clave)) : std::nullopt, false, clave};
    m_nombres.insert(clave, nombre->AsString());
    // The document keeps the code the register holds its property under, also when the
    // code it was read with has gone.
    const bool campoAlDia = !campoCodigo || (!valorCampo.isNull() && valorCampo.toLongLong() == nuevo);
    if (nuevo == propio && campoAlDia) {
        // Per row the form names the property the save wrote, whichever row it was.
        if (porFila() && m_formulario->PredCodigo != nuevo)
            ponerCodigo(nuevo, nuevo);
        return;
    }
    // Marks that the form took another code, which terminarGuardado reverts if the save is rolled
    // back.
    m_anterior->cambiado = true;
    ponerCodigo(nuevo, nuevo);
}

void SeccionPredio::borrarFila()
{
    // The key of the row being deleted; without it, or without a property per row, nothing is
    // done.
    const Field *clave = campo(m_config.campoFila);
    auto *principal = qobject_cast<Table *>(m_formulario->DatasetPpal);
    Connection *trabajo = m_formulario->ConexionBD;
    if (!porFila() || !clave || clave->IsNull() || !principal || !trabajo)
        return;
    const QVariant fila = clave->Value();
    for (const QString &parte : partes()) {
        // Pending edits in the part tables are dropped before their rows are deleted underneath
        // them.
        if (Dataset *ds = tabla(parte); ds && enEdicion(ds))
            ds->Cancel();
    }
    Transaction tr(*trabajo);
    bool ok = tr.isActive();
    // Child rows go first, then the main row; each statement runs only while the earlier ones
    // succeeded.
    for (const QString &parte : partes())
        ok = ok && trabajo->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_config.tabla(parte), m_config.campoFila), {fila});
    ok = ok && trabajo->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(principal->TableName(), m_config.campoFila), {fila});
    ok = ok && tr.commit();
    if (!ok) {
        // An uncommitted transaction leaves the working tables as they were; the user is told and
        // the delete aborted.
        const SqlError error = trabajo->lastError();
        qCWarning(lcPredio) << "delete of property row" << fila << "failed:" << error.text();
        m_formulario->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo eliminar el predio"), error));
        Abort();
    }
}

void SeccionPredio::terminarGuardado(bool guardado)
{
    // Cleared whether the save succeeded or not: the save that wrote this code is over.
    m_escrito = 0;
    if (!m_anterior)
        return;
    const Anterior anterior = *m_anterior;
    m_anterior.reset();
    // A successful save keeps the new code and name.
    if (guardado)
        return;
    // A rolled-back save puts back the name the row had before, or forgets it if there was none.
    if (anterior.nombre)
        m_nombres.insert(anterior.clave, *anterior.nombre);
    else
        m_nombres.remove(anterior.clave);
    // Only a save that gave the form another code changes it back, to the old code and field
    // value.
    if (anterior.cambiado)
        ponerCodigo(anterior.codigo, anterior.campo);
}

void SeccionPredio::ponerCodigo(int codigo, const QVariant &valorCampo)
{
    Dataset *ppal = m_formulario->DatasetPpal;
    const bool guardando = m_formulario->Guardando;
    // Guardando is set while posting so the main record's check is skipped; it is put back just
    // after.
    m_formulario->Guardando = true;
    catchAbort([&] {
        if (!enEdicion(ppal))
            ppal->Edit();
        if (Field *f = campo(m_config.campoCodigo))
            f->setValue(valorCampo);
        // Posted and left so: the save goes on to post every dataset of the form.
        ppal->Post();
    });
    m_formulario->Guardando = guardando;
    setCodigoPredio(codigo);
    // Only the document's property is passed on to the sibling forms; a sibling already gone is
    // skipped.
    if (m_config.principal) {
        for (const QPointer<TCustomMDIChild> &h : std::as_const(m_formulario->Hermanos)) {
            if (h)
                h->PredCodigo = codigo;
        }
    }
}

bool SeccionPredio::escribir(int codigo, int reemplazado, int &nuevo, SqlError &error)
{
    Connection &bd = *m_formulario->ConexionBDPpal;
    // Every early return below leaves `tr` uncommitted, so a failed write-back changes nothing in
    // the register.
    Transaction tr(bd);
    if (!tr.isActive()) {
        error = bd.lastError();
        return false;
    }
    Escritor w(bd, error);
    static const QStringList hijas = {QStringLiteral("coordenada"), QStringLiteral("rol"), QStringLiteral("rol_contiguo"),
                                      QStringLiteral("conservador"), QStringLiteral("ministerio"),
                                      QStringLiteral("propietario")};
    // The replaced property goes with everything that hangs from it; no other property of
    // that name is touched.
    if (reemplazado > 0) {
        // The replaced property's child rows, its representatives and finally its own row are
        // deleted.
        for (const QString &t : hijas + QStringList{QStringLiteral("representante"), QStringLiteral("predio")}) {
            if (!w.exec(QStringLiteral("DELETE FROM %1 WHERE pred_codigo = ?").arg(t), {reemplazado}))
                return false;
        }
    }

    QStringList columnas;
    QVariantList valores;
    // Only fields the form has become columns, so columns and values stay the same length and
    // order.
    auto columna = [&](const QString &nombreCampo, const char *col) {
        if (Field *f = campo(nombreCampo)) {
            columnas << QLatin1String(col);
            valores << f->Value();
        }
    };
    columna(m_config.campoNombre, "pred_nombre");
    columna(m_config.campoSuperficie, "pred_superficie");
    columna(m_config.campoSuperficieSii, "pred_superficie_sii");
    columna(m_config.campoSuperficieTitulo, "pred_superficie_et");
    columna(m_config.campoUbicacion, "pred_ubicacion");
    columna(m_config.campoComuna, "pred_comuna");
    columna(m_config.campoProvincia, "pred_provincia");
    columna(m_config.campoRegion, "pred_region");

    bool existe = codigo >= 1;
    if (existe) {
        // Coordinates and adjoining rolls are only deleted when configured, since only then are
        // they written again below.
        for (const QString &t : hijas) {
            if ((t == QLatin1String("coordenada") && !m_config.coordenadas)
                || (t == QLatin1String("rol_contiguo") && !m_config.rolesContiguos))
                continue;
            if (!w.exec(QStringLiteral("DELETE FROM %1 WHERE pred_codigo = ?").arg(t), {codigo}))
                return false;
        }
        // Joining with " = ?, " and ending in " = ?" gives, for pred_nombre and pred_comuna,
        // "pred_nombre = ?, pred_comuna = ?"; the code is the last parameter.
        if (!w.exec(QStringLiteral("UPDATE predio SET %1 = ? WHERE pred_codigo = ?").arg(columnas.join(QStringLiteral(" = ?, "))),
                    valores + QVariantList{codigo}))
            return false;
        // A property removed from the register meanwhile is written anew rather than
        // leaving its rows without a property.
        existe = bd.changes() > 0;
    }
    nuevo = codigo;
    if (!existe) {
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        if (!w.exec(QStringLiteral("INSERT INTO predio (%1) VALUES (%2)")
                        .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    valores))
            return false;
        // The new code is the rowid the register gave the inserted row.
        nuevo = int(bd.lastInsertRowId());
        // Documents that pointed at the replaced property now point at this one, whichever
        // section replaced it: the old code no longer exists.
        if (reemplazado > 0
            && !w.exec(QStringLiteral("UPDATE formPredio SET pred_codigo = ? WHERE pred_codigo = ?"), {nuevo, reemplazado}))
            return false;
    }

    Connection &trabajo = *m_formulario->ConexionBD;
    // Copies one working table into a register table with the new code as its first value. `desde`
    // selects the working columns in the order of `hacia`'s column list, and rows keep their order
    // by rowid.
    auto copiar = [&](const QString &parte, const QString &desde, const QString &hacia) {
        const QueryResult r = trabajo.select(
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid").arg(desde, m_config.tabla(parte), filtroFila()),
            parametrosFila());
        if (!r.ok) {
            error = r.error;
            return false;
        }
        // One mark for the code plus one per selected column: "rol, com" gives three marks.
        QStringList marcas = {QStringLiteral("?")};
        for (int i = 0; i < r.columns.size(); ++i)
            marcas << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(hacia, marcas.join(QStringLiteral(", ")));
        for (const QVariantList &fila : r.rows) {
            if (!w.exec(sql, QVariantList{nuevo} + fila))
                return false;
        }
        return true;
    };
    if (m_config.coordenadas
        && !copiar(QStringLiteral("coo"), QStringLiteral("pun, n, e"),
                   QStringLiteral("coordenada (pred_codigo, coor_punto_referencia, coor_norte, coor_este)")))
        return false;
    if (!copiar(QStringLiteral("rol"), QStringLiteral("rol, com"), QStringLiteral("rol (pred_codigo, rol_numero, rol_comuna)")))
        return false;
    if (m_config.rolesContiguos
        && !copiar(QStringLiteral("rol_con"), QStringLiteral("rol"), QStringLiteral("rol_contiguo (pred_codigo, rol_numero)")))
        return false;
    if (!copiar(QStringLiteral("con"), QStringLiteral("foj, num, ano, con"),
                QStringLiteral("conservador (pred_codigo, cons_fojas, cons_numero, cons_agno, cons_conservador)")))
        return false;
    if (!copiar(QStringLiteral("cer"), QStringLiteral("cer, fec"), QStringLiteral("ministerio (pred_codigo, mini_certbn, mini_fecha)")))
        return false;
    // Owners are always written; representatives only when the configuration asks for it.
    if (!escribirPersonas(nuevo, QStringLiteral("pro"), true, error))
        return false;
    if (m_config.escribirRepresentantes && !escribirPersonas(nuevo, QStringLiteral("rep"), false, error))
        return false;
    if (!tr.commit()) {
        error = bd.lastError();
        return false;
    }
    return true;
}

bool SeccionPredio::escribirPersonas(int codigo, const QString &parte, bool propietarios, SqlError &error)
{
    Connection &bd = *m_formulario->ConexionBDPpal;
    Escritor w(bd, error);
    // An owner's sex is written only when the owners carry a sex and the configuration writes it;
    // a representative's whenever the representatives carry one.
    const bool conSexo = propietarios ? m_config.sexoPropietarios && m_config.escribirSexoPropietarios
                                      : m_config.sexoRepresentantes;
    QueryResult r;
    // Reads the working table but reports into the same SqlError as the writes.
    Escritor lector(*m_formulario->ConexionBD, error);
    // Columns 0 to 9 are pat, mat, nom, rut, dv, dom, ciu, com, then the telephone and the sex, or
    // NULL when not used, so the indexes below are fixed.
    if (!lector.select(QStringLiteral("SELECT pat, mat, nom, rut, dv, dom, ciu, com, %1, %2 FROM %3%4 ORDER BY rowid")
                           .arg(propietarios ? QStringLiteral("fono") : QStringLiteral("NULL"),
                                conSexo ? QStringLiteral("sexo") : QStringLiteral("NULL"), m_config.tabla(parte), filtroFila()),
                       parametrosFila(), r))
        return false;
    const QString marca = propietarios ? QStringLiteral("pers_es_propietario") : QStringLiteral("pers_es_representante");
    for (const QVariantList &f : std::as_const(r.rows)) {
        const QVariant rut = f.value(3);
        // A person is known by the R.U.T.; a row without one cannot be matched to a person.
        if (rut.isNull() || rut.toLongLong() <= 0) {
            ++m_sinRut;
            continue;
        }
        QueryResult existe;
        // A person with this R.U.T. already in the register is updated; the lowest code among
        // several is the one used.
        if (!w.select(QStringLiteral("SELECT pers_codigo FROM persona WHERE pers_rut = ? ORDER BY pers_codigo LIMIT 1"),
                      {rut}, existe))
            return false;
        QStringList columnas = {QStringLiteral("pers_paterno"), QStringLiteral("pers_materno"), QStringLiteral("pers_nombre"),
                                QStringLiteral("pers_dv"), QStringLiteral("pers_direccion"), QStringLiteral("pers_ciudad"),
                                QStringLiteral("pers_comuna")};
        QVariantList valores = {f.value(0), f.value(1), f.value(2), f.value(4), f.value(5), f.value(6), f.value(7)};
        int persona = 0;
        if (!existe.rows.isEmpty()) {
            // Only owners bring a telephone, so an update leaves a representative's stored
            // telephone as it was.
            if (propietarios) {
                columnas << QStringLiteral("pers_telefono");
                valores << f.value(8);
            }
            if (conSexo) {
                columnas << QStringLiteral("pers_sexo");
                valores << f.value(9);
            }
            columnas << marca;
            valores << 1;
            if (!w.exec(QStringLiteral("UPDATE persona SET %1 = ? WHERE pers_rut = ?").arg(columnas.join(QStringLiteral(" = ?, "))),
                        valores + QVariantList{rut}))
                return false;
            persona = existe.rows.first().value(0).toInt();
        } else {
            // A new representative gets an empty telephone.
            columnas << QStringLiteral("pers_rut") << QStringLiteral("pers_telefono");
            valores << rut << (propietarios ? f.value(8) : QVariant(QString()));
            if (conSexo) {
                columnas << QStringLiteral("pers_sexo");
                valores << f.value(9);
            }
            columnas << marca;
            valores << 1;
            QStringList marcas;
            for (int i = 0; i < columnas.size(); ++i)
                marcas << QStringLiteral("?");
            if (!w.exec(QStringLiteral("INSERT INTO persona (%1) VALUES (%2)")
                            .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                        valores))
                return false;
            // The new person's code is the rowid of the inserted row.
            persona = int(bd.lastInsertRowId());
        }
        // Only owners are linked to the property here, one link row per owner row written.
        if (propietarios
            && !w.exec(QStringLiteral("INSERT INTO propietario (pred_codigo, pers_codigo) VALUES (?, ?)"), {codigo, persona}))
            return false;
    }
    return true;
}
