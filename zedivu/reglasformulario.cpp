/*
 * Keeps the dataset rules of one form window. It wraps before-post, after-post and delete handlers
 * around the form's own, and renames, creates or deletes the rows that depend on a key through SQL
 * statements written in one transaction on the form's working connection. For a declared key a
 * post runs the uniqueness check, then the described checks, then recordarPost, which stores the
 * post's state and former key in m_posts; antesDePostClave reads that entry to ask for
 * confirmation, and trasPostClave or tomarPost takes it to build the writes. Deletes pass the
 * deleted key from BeforeDelete to AfterDelete through m_borrados. Refreshes go through refrescar,
 * which a living RefrescoDiferido turns into one gathered refresh per dataset.
 */
#include "reglasformulario.h"

#include "abort.h"
#include "clavesarchivo.h"
#include "componentesformulario.h"
#include "connection.h"
#include "datasource.h"
#include "dialogservice.h"
#include "entrada/tformmultiseleccion.h"
#include "field.h"
#include "formcomponents.h"
#include "table.h"
#include "tcustommdichild.h"
#include "transaction.h"
#include "util_bbdd.h"
#include "validacion.h"

#include <QRegularExpression>
#include <utility>

// Splits on commas only, so " 1, ,2 " gives ["1", "2"]: the blank middle entry is dropped and the
// others lose their spaces.
QStringList numeros(const QString &lista)
{
    QStringList r;
    for (const QString &n : lista.split(QLatin1Char(',')))
        if (!n.trimmed().isEmpty())
            r << n.trimmed();
    return r;
}

// Works entry by entry so that only whole values match: "3, 12,3" with anterior "3" and nuevo "30"
// gives "30, 12,30", and the 3 inside 12 is left alone.
QString reemplazarEnLista(const QString &lista, const QString &anterior, const QString &nuevo)
{
    QStringList partes = lista.split(QLatin1Char(','));
    for (QString &p : partes) {
        if (p.trimmed() != anterior)
            continue;
        // The entry trims to `anterior`, so the first occurrence is the value itself, and the
        // blanks before and after it stay where they were.
        const qsizetype inicio = p.indexOf(anterior);
        p.replace(inicio, anterior.size(), nuevo);
    }
    return partes.join(QLatin1Char(','));
}

namespace {

// Some dependant of the relation holds `valor`: the key's own rows only when `propias`
// (a stand's companion row among them), never a one-to-one row of another kind (a
// variable's source), which is the key's row seen elsewhere.
bool filasConClave(Connection *c, const RelacionClave &r, const QString &valor, bool propias)
{
    // Stops at the first dependant that holds the value, so each plain column costs at most one
    // query.
    for (qsizetype i = 0; i < r.dependientes.size(); ++i) {
        const Dependiente &d = r.dependientes.at(i);
        // With `propias` the first dependant of a one-to-one relation is skipped unless it is
        // marked propia; without `propias` every propia dependant is skipped, so a delete is never
        // refused for the key's own rows.
        if ((propias && r.unoAUno && i == 0 && !d.propia) || (d.propia && !propias))
            continue;
        // A plain column is asked directly with a WHERE column = ? bound to the value.
        if (!d.lista) {
            if (Asercion(c, QStringLiteral("FROM %1 WHERE %2 = ?").arg(d.tabla, d.columna), {valor}))
                return true;
            continue;
        }
        // A list column cannot be matched in SQL item by item, so every row is read and its
        // entries are compared after numeros trims them.
        const QueryResult listas = c->select(QStringLiteral("SELECT %1 FROM %2").arg(d.columna, d.tabla));
        for (const QVariantList &fila : listas.rows)
            if (numeros(fila.value(0).toString()).contains(valor))
                return true;
    }
    return false;
}

// The field of column `columna` of table `tabla` among the datasets open on `c`.
const Field *campoDeColumna(Connection *c, const QString &tabla, const QString &columna)
{
    // Takes the first active Table opened on the connection whose table name matches regardless of
    // case and has the column; otherwise null.
    for (Dataset *ds : c->datasets())
        if (auto *t = qobject_cast<Table *>(ds); t && t->Active() && t->TableName().compare(tabla, Qt::CaseInsensitive) == 0)
            if (const Field *f = t->FindField(columna))
                return f;
    return nullptr;
}

} // namespace

ReglasFormulario::ReglasFormulario(TCustomMDIChild *form)
    : m_form(form)
{
}

Connection *ReglasFormulario::conexion() const
{
    // The working connection; the unit and category lookups further down use ConexionBDPpal
    // instead.
    return m_form->ConexionBD;
}

// Calls chain: each call captures the handler present at that moment as the middle step, so a
// second call nests the first wrap inside its own.
void ReglasFormulario::antesDePost(Dataset *ds, const Dataset::Event &previo, const Dataset::Event &posterior)
{
    if (!ds)
        return;
    // Copied by value now; a handler assigned to BeforePost later replaces the whole chain rather
    // than joining it.
    const Dataset::Event descritas = ds->BeforePost;
    ds->BeforePost = [previo, descritas, posterior](Dataset *d) {
        if (previo)
            previo(d);
        if (descritas)
            descritas(d);
        if (posterior)
            posterior(d);
    };
}

Dataset::Event ReglasFormulario::recordarPost(const QString &tabla, const QString &campo, const QString &id)
{
    // A page may post every row of a table: the statement's text is made once.
    const QString sql = campo.isEmpty() ? QString() : QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campo, tabla, id);
    return [this, sql, id](Dataset *d) {
        PostEnCurso p;
        p.insercion = d->State() == DatasetState::Insert;
        // An insert has no stored row to read, and an empty `campo` asks for no read, so
        // `anterior` stays null in both cases.
        if (!p.insercion && !sql.isEmpty())
            p.anterior = leerGuardado(sql, d->FieldByName(id)->Value());
        // One entry per dataset, replaced by the next post; trasPostClave and tomarPost remove it.
        m_posts.insert(d, p);
    };
}

void ReglasFormulario::trasPost(Dataset *ds, const Dataset::Event &regla)
{
    if (!ds)
        return;
    // Replaces any earlier AfterPost: the rule runs first and the form's own after-post handling
    // always follows it.
    ds->AfterPost = [this, regla](Dataset *d) {
        regla(d);
        m_form->AdsEventoAfterPost(d);
    };
}

void ReglasFormulario::alBorrar(Dataset *ds, const QString &clave, const Dataset::Event &guarda,
                                const std::function<QList<Sentencia>(const QVariant &)> &dependientes,
                                const QStringList &mostrar, const QString &pregunta)
{
    if (!ds)
        return;
    // `guarda` runs before any question, so a refused delete never asks the user.
    ds->BeforeDelete = [this, clave, guarda, pregunta](Dataset *d) {
        if (guarda)
            guarda(d);
        // Without `pregunta` the form's own before-delete handling decides; with it, an empty
        // dataset or any answer but yes aborts the delete.
        if (pregunta.isEmpty())
            m_form->AdsEventoBeforeDelete(d);
        else if (d->IsEmpty() || m_form->Dialogo(mtConfirmation, pregunta, MB::YESNO) != ID::YES)
            Abort();
        // Read before the row is gone; AfterDelete can no longer read the field.
        m_borrados.insert(d, d->FieldByName(clave)->Value());
    };
    ds->AfterDelete = [this, dependientes, mostrar](Dataset *d) {
        const QVariant valor = m_borrados.take(d);
        // Dependants are written only for a non-null key; the refresh waits for a successful
        // write, and the form's after-post handling runs in every case.
        if (dependientes && !valor.isNull() && escribir(dependientes(valor)))
            refrescar(mostrar);
        m_form->AdsEventoAfterPost(d);
    };
}

// --- key relations

void ReglasFormulario::declararClave(const RelacionClave &r)
{
    if (!r.ds)
        return;
    // relacion() finds this entry again by its dataset; the first declaration made for a dataset
    // is the one used.
    m_relaciones << r;
    Dataset *ds = r.ds;
    // The key is stored as the file will carry it, before any check reads it.
    const Dataset::Event duplicado = [this, r](Dataset *d) {
        // Skipped while the form is saving, when rows are posted by the program and not by the
        // user.
        if (m_form->Guardando)
            return;
        Field *clave = d->FieldByName(r.clave);
        RecortarClave(clave);
        // The row's own id is passed so that the row does not count as its own duplicate; an empty
        // key is never checked.
        if (r.unica && !clave->AsString().isEmpty() && claveEnOtraFila(r, clave->Value(), d->FieldByName(r.id)->Value()))
            m_form->RechazarDuplicado(clave);
    };
    // recordarPost must read the stored key before the post writes the new one, so it runs as the
    // last before-post step, right before the rename checks.
    antesDePost(ds, duplicado, [this, r](Dataset *d) {
        recordarPost(r.tabla, r.clave, r.id)(d);
        antesDePostClave(d);
    });
    trasPost(ds, [this](Dataset *d) { trasPostClave(d); });
    const bool cascada = r.borrado == RelacionClave::Borrado::Cascada;
    // What goes with a deleted key: what hangs from its rows, then its rows; nothing while
    // another row still carries the key (a form may let a number repeat).
    auto conLaClave = [this, r, cascada, deps = r.dependientes, tambien = r.borrarTambien](const QVariant &valor) {
        QList<Sentencia> s;
        // The deleted row is already gone, so any row found with the key is another one; a null id
        // asks about every row.
        if (claveEnOtraFila(r, valor, QVariant()))
            return s;
        for (const QString &sql : tambien)
            s << Sentencia{sql, {valor}};
        for (const Dependiente &d : deps) {
            // List columns are never deleted from; plain columns go only under Cascada or when
            // they are the key's own rows.
            if (!d.lista && (cascada || d.propia))
                s << Sentencia{QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.tabla, d.columna), {valor}};
        }
        return s;
    };
    Dataset::Event guarda;
    // Under Cascada nothing is refused, so no guard is set; otherwise the delete stops when a
    // dependant that is not propia holds the key.
    if (!cascada) {
        guarda = [this, clave = r.clave](Dataset *d) {
            const QString valor = d->FieldByName(clave)->AsString();
            if (!valor.isEmpty() && claveEnUso(d, valor))
                rechazarBorrado();
        };
    }
    alBorrar(ds, r.clave, guarda, conLaClave, r.refrescar);
}

const RelacionClave *ReglasFormulario::relacion(const Dataset *ds) const
{
    for (const RelacionClave &r : m_relaciones)
        if (r.ds == ds)
            return &r;
    return nullptr;
}

// The key column is the only column compared, with the row identity `id` excluded.
bool ReglasFormulario::claveEnOtraFila(const RelacionClave &r, const QVariant &valor, const QVariant &id) const
{
    return ClaveRepetida(conexion(), r.tabla, {r.clave}, {valor}, r.id, id);
}

bool ReglasFormulario::claveEnUso(const Dataset *ds, const QString &valor) const
{
    const RelacionClave *r = relacion(ds);
    // Passes false so that propia dependants do not count as a use of the key.
    return r && filasConClave(conexion(), *r, valor, false);
}

void ReglasFormulario::antesDePostClave(Dataset *ds)
{
    const RelacionClave *r = relacion(ds);
    const PostEnCurso p = m_posts.value(ds);
    const QString anterior = p.anterior.toString();
    // A key the statements would carry into a narrower column of a dependant is refused
    // whole before the post: written there it would be longer than the column, and the
    // saved document would not open again.
    if (r && !ds->FieldByName(r->clave)->IsNull()) {
        const QString nuevo = ds->FieldByName(r->clave)->AsString();
        for (qsizetype i = 0; i < r->dependientes.size(); ++i) {
            const Dependiente &d = r->dependientes.at(i);
            // On insert only the first dependant of a one-to-one relation receives the key,
            // through the INSERT of trasPostClave; on edit every plain dependant receives it once
            // the stored key differs from the new one.
            const bool recibe = p.insercion ? r->unoAUno && i == 0 : !anterior.isEmpty() && anterior != nuevo;
            if (d.lista || !recibe)
                continue;
            if (const QString rechazo = RechazoPorLargo(campoDeColumna(conexion(), d.tabla, d.columna), nuevo); !rechazo.isEmpty()) {
                m_form->DialogoError(rechazo);
                // The post stops here and trasPostClave will not run, so the remembered state is
                // dropped instead of being left behind.
                m_posts.remove(ds);
                Abort();
            }
        }
    }
    // Asked whenever the rename reaches rows of another table, the stand's own rows
    // included (its companion row alone too); a one-to-one dependant that is not the
    // key's own (a variable's source) follows without asking.
    if (!r || p.insercion || anterior.isEmpty() || anterior == ds->FieldByName(r->clave)->AsString()
        || !filasConClave(conexion(), *r, anterior, true) || claveEnOtraFila(*r, anterior, ds->FieldByName(r->id)->Value()))
        return;
    if (m_form->Dialogo(mtConfirmation,
                        QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro de "
                                       "modificar este registro?"),
                        MB::YESNO)
        != ID::YES) {
        // A "no" aborts the post before anything is written, so the row keeps its stored key.
        m_posts.remove(ds);
        Abort();
    }
}

// Only builds statements; the list columns are read now, before escribir opens its transaction.
QList<ReglasFormulario::Sentencia> ReglasFormulario::renombrar(const RelacionClave &r, const QString &anterior,
                                                               const QString &nuevo) const
{
    QList<Sentencia> s;
    for (const Dependiente &d : r.dependientes) {
        if (!d.lista) {
            // The new value is bound first and the old one second, matching SET ... WHERE; every
            // row holding `anterior` changes in one statement.
            s << Sentencia{QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(d.tabla, d.columna), {nuevo, anterior}};
            continue;
        }
        // The list's rows by their row identity, SQLite's own.
        const QueryResult listas = conexion()->select(QStringLiteral("SELECT rowid, %1 FROM %2").arg(d.columna, d.tabla));
        // Each list row whose entries include the old key gets its own UPDATE with the rewritten
        // list, e.g. "4, 7" becomes "4, 9" when 7 is renamed to 9.
        for (const QVariantList &fila : listas.rows) {
            const QString lista = fila.value(1).toString();
            if (!numeros(lista).contains(anterior))
                continue;
            s << Sentencia{QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(d.tabla, d.columna),
                           {reemplazarEnLista(lista, anterior, nuevo), fila.value(0)}};
        }
    }
    return s;
}

void ReglasFormulario::trasPostClave(Dataset *ds)
{
    const RelacionClave *r = relacion(ds);
    if (!r)
        return;
    // Taken, so each post's state is used once; a post without a before-post entry reads as an
    // edit with no former key.
    const PostEnCurso p = m_posts.take(ds);
    const QString anterior = p.anterior.toString();
    const QVariant valor = ds->FieldByName(r->clave)->Value();
    // A null key gives an empty `nuevo`, which differs from any former key, so clearing a key
    // renames its dependants to empty.
    const QString nuevo = valor.isNull() ? QString() : ds->FieldByName(r->clave)->AsString();
    QList<Sentencia> s;
    // The rows of a number another row still carries stay with that row.
    const bool renombrado = !p.insercion && !anterior.isEmpty() && anterior != nuevo
                            && !claveEnOtraFila(*r, anterior, ds->FieldByName(r->id)->Value());
    if (renombrado)
        s << renombrar(*r, anterior, nuevo);
    if (r->unoAUno && !valor.isNull() && !r->dependientes.isEmpty()) {
        const Dependiente &d = r->dependientes.first();
        // Runs after every post and binds the key twice; the NOT EXISTS makes it write only when
        // the row is missing, so changes() counts 0 when it is already there.
        s << Sentencia{QStringLiteral("INSERT INTO %1 (%2) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)")
                           .arg(d.tabla, d.columna),
                       {valor, valor}};
    }
    // Only rows written or a key changed are news to the dependants: a post that changed
    // neither (every post of RefrescarADT) reads nothing again.
    int escritas = 0;
    // An empty list of statements succeeds with no rows written, so a post that changed nothing
    // refreshes nothing.
    if (escribir(s, &escritas)) {
        if (renombrado || escritas > 0)
            refrescar(r->refrescar);
    } else if (renombrado) {
        // Nothing of the rename was written: the row takes its former key back.
        conexion()->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(r->tabla, r->clave, r->id),
                         {p.anterior, ds->FieldByName(r->id)->Value()});
        // The dataset is refreshed itself so that it shows the key put back.
        refrescar(ds);
    }
    // The relation's own rule runs last, even when the writes failed.
    if (r->trasPost)
        r->trasPost(ds);
}

// --- writes

bool ReglasFormulario::escribir(const QList<Sentencia> &sentencias, int *filas)
{
    // Zeroed first, so a failure or an empty list reports no rows.
    if (filas)
        *filas = 0;
    if (sentencias.isEmpty())
        return true;
    Connection *c = conexion();
    Transaction tr(*c);
    int cambiadas = 0;
    for (const Sentencia &s : sentencias) {
        // A transaction that did not start is treated like a failed statement: rolled back, told
        // and false.
        if (!tr.isActive() || !c->exec(s.sql, s.params)) {
            // The failing statement's error is kept before rolling back, for the message.
            const SqlError error = c->lastError();
            tr.rollback();
            m_form->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudieron actualizar las tablas relacionadas"), error));
            return false;
        }
        // Summed per statement: a rename touching two rows plus an INSERT that found its row gives
        // 2.
        cambiadas += c->changes();
    }
    // A failed commit returns false without a message and leaves `filas` at 0.
    if (!tr.commit())
        return false;
    if (filas)
        *filas = cambiadas;
    return true;
}

QVariant ReglasFormulario::valorGuardado(const QString &tabla, const QString &campo, const QString &id,
                                         const QVariant &valorId) const
{
    return leerGuardado(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campo, tabla, id), valorId);
}

QVariant ReglasFormulario::leerGuardado(const QString &sql, const QVariant &valorId) const
{
    // A null id returns null without a query; a missing row also gives null.
    if (valorId.isNull())
        return {};
    const QueryResult r = conexion()->select(sql, {valorId});
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

void ReglasFormulario::rechazarBorrado()
{
    // A plain notice with only OK, then an abort that stops the delete.
    m_form->Dialogo(mtCustom, QStringLiteral("Este registro no se puede borrar, por que posee registros asociados"), MB::OK);
    Abort();
}

namespace {

// A counter and not a flag, so nested instances defer until the outermost one ends.
int g_diferidos = 0;                    // RefrescoDiferido alive
// QPointer entries turn null when their dataset is destroyed, and refrescar ignores a null.
QList<QPointer<Dataset>> g_porRefrescar; // what they gathered, in order

} // namespace

RefrescoDiferido::RefrescoDiferido()
{
    ++g_diferidos;
}

RefrescoDiferido::~RefrescoDiferido()
{
    // Only the last instance to end refreshes.
    if (--g_diferidos > 0)
        return;
    // The list is emptied before the loop: the counter is already 0, so any refresh asked for
    // during the loop runs at once instead of being gathered.
    const QList<QPointer<Dataset>> pendientes = std::exchange(g_porRefrescar, {});
    for (const QPointer<Dataset> &ds : pendientes) {
        // A destructor may run while an abort unwinds: a failing refresh stops here.
        try {
            ReglasFormulario::refrescar(ds.data());
        } catch (...) {
        }
    }
}

bool RefrescoDiferido::vigente()
{
    return g_diferidos > 0;
}

void RefrescoDiferido::descartar(const Dataset *ds)
{
    // Every gathered entry pointing at `ds` goes.
    g_porRefrescar.removeIf([ds](const QPointer<Dataset> &p) { return p.data() == ds; });
}

void ReglasFormulario::refrescar(Dataset *ds)
{
    if (!ds)
        return;
    // While deferring, each dataset is kept once, in the order it was first asked for.
    if (g_diferidos > 0) {
        if (!g_porRefrescar.contains(ds))
            g_porRefrescar.append(ds);
        return;
    }
    // A dataset that is closed, or in edit or insert, is not refreshed, so a pending user entry is
    // never lost.
    if (ds->Active() && ds->State() == DatasetState::Browse)
        ds->Refresh();
}

void ReglasFormulario::refrescar(const QStringList &datasets)
{
    // Names are looked up on the form; a name that gives no dataset falls through refrescar's null
    // check.
    for (const QString &nombre : datasets)
        refrescar(findComponent<Dataset>(m_form, nombre));
}

void ReglasFormulario::editar(Dataset *ds)
{
    // A row being inserted stays in insert; Edit is called only from browse.
    if (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert)
        ds->Edit();
}

// --- the rules several plans share

bool ReglasFormulario::elegirLista(Dataset *ds, const QString &campo, const QString &sql)
{
    Field *f = ds ? ds->FindField(campo) : nullptr;
    if (!f)
        return false;
    // The ticks start from the field's current entries, trimmed.
    const QStringList actuales = numeros(f->AsString());
    const std::optional<QStringList> elegidos = MultiSeleccion(conexion(), sql, actuales, {}, m_form);
    // A cancelled window gives no value; both a cancel and an unchanged choice leave the row
    // untouched.
    if (!elegidos || *elegidos == actuales)
        return false;
    // A list longer than the field holds is refused whole: a cut list would lose numbers.
    if (const QString rechazo = RechazoPorLargo(f, elegidos->join(QStringLiteral(", "))); !rechazo.isEmpty()) {
        m_form->DialogoError(rechazo);
        return false;
    }
    return catchAbort([&] {
        editar(ds);
        // An empty choice makes the field null, not an empty string.
        if (elegidos->isEmpty())
            f->Clear();
        else
            f->setAsString(elegidos->join(QStringLiteral(", ")));
    });
}

bool ReglasFormulario::cambioDeDatos(const DataSource *fuente, const Field *campo)
{
    const Dataset *ds = fuente ? fuente->DataSet() : nullptr;
    // Without a dataset there are no rows to compare, so only a changed field counts.
    if (!ds)
        return campo != nullptr;
    const auto anterior = m_revisiones.constFind(fuente);
    // The first call for a data source always counts as a change; later calls compare revisions,
    // e.g. 5 stored and 5 read means only the cursor moved.
    const bool filas = anterior == m_revisiones.cend() || anterior.value() != ds->revision();
    // Stored on every call, also when a field change already decided the result.
    m_revisiones.insert(fuente, ds->revision());
    return campo || filas;
}

void ReglasFormulario::sumaEnPrincipal(const QString &sql, const QString &campo)
{
    Dataset *ppal = m_form->DatasetPpal;
    Connection *c = conexion();
    // Needs the main dataset open and the working connection open; otherwise the record is left
    // alone.
    if (!ppal || !ppal->Active() || !c || !c->isOpen())
        return;
    const QueryResult r = c->select(sql);
    const QVariant suma = r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    Field *f = ppal->FindField(campo);
    // The sum is compared as a double, the type setAsFloat writes, so an equal value never puts
    // the record into edit.
    if (!f || f->Value() == (suma.isNull() ? QVariant() : QVariant(suma.toDouble())))
        return;
    // Wrapped so that an abort raised while entering edit ends here instead of reaching the
    // caller.
    catchAbort([ppal, f, suma] {
        editar(ppal);
        if (suma.isNull())
            f->Clear();
        else
            f->setAsFloat(suma.toDouble());
    });
}

void ReglasFormulario::sumaEnPrincipalSiCambio(const DataSource *fuente, const Field *cambiado, const QString &sql,
                                               const QString &campo)
{
    if (cambioDeDatos(fuente, cambiado))
        sumaEnPrincipal(sql, campo);
}

void ReglasFormulario::partesDeSuperficie(Dataset *ds, const QString &total, const QStringList &partes)
{
    // Added after the described checks, so the form's own checks of these fields run first.
    antesDePost(ds, nullptr, [this, total, partes](Dataset *d) {
        if (m_form->Guardando)
            return;
        Field *campoTotal = d->FieldByName(total);
        m_form->Validar(campoTotal, {tvCeroPositivo});
        // Each field is validated before it is added, so a negative part stops the post before any
        // sum.
        double suma = 0;
        QStringList nombres;
        for (const QString &parte : partes) {
            Field *f = d->FieldByName(parte);
            m_form->Validar(f, {tvCeroPositivo});
            suma += f->AsFloat();
            nombres << QStringLiteral("\"") + EtiquetaCampo(f).trimmed() + QStringLiteral("\"");
        }
        // A hundredth of a square metre is no excess: the parts are typed with decimals.
        if (campoTotal->IsNull() || suma <= campoTotal->AsFloat() + 1e-6)
            return;
        const QString etiquetaTotal = QStringLiteral("\"") + EtiquetaCampo(campoTotal).trimmed() + QStringLiteral("\"");
        // One part is named alone; several are listed and joined with ", ".
        const QString partes = nombres.size() == 1 ? QStringLiteral("La superficie ") + nombres.first()
                                                   : QStringLiteral("La suma de las superficies ") + nombres.join(QStringLiteral(", "));
        m_form->DialogoError(partes + QStringLiteral(" no puede superar a la superficie ") + etiquetaTotal);
        Abort();
    });
}

void ReglasFormulario::unidadDeVariable(Field *var, const QString &campoUnidad)
{
    if (!var || var->IsNull())
        return;
    // Read from the main database, not the working one; an empty answer clears the unit.
    const QString unidad = Consulta(m_form->ConexionBDPpal,
                                    QStringLiteral("SELECT unme_var FROM atributotipo WHERE att_tipo=1 AND att_codigo=?"),
                                    {var->Value()});
    Field *campo = var->DataSet()->FieldByName(campoUnidad);
    if (unidad.isEmpty())
        campo->Clear();
    else
        campo->setAsString(unidad);
}

void ReglasFormulario::memoResolucionJudicial()
{
    auto *memo = findComponent<QWidget>(m_form, QStringLiteral("mem_resJud_desc"));
    const Field *tiene = m_form->DatasetPpal ? m_form->DatasetPpal->FindField(QStringLiteral("resJud_tiene")) : nullptr;
    // Nothing happens when either the memo or the field is missing.
    if (memo && tiene)
        memo->setEnabled(tiene->AsBoolean());
}

ReglasFormulario::Sentencia ReglasFormulario::insercion(const QString &tabla, const QStringList &columnas,
                                                        const QVariantList &valores)
{
    // One placeholder per value, e.g. three values give "?,?,?"; the columns must be as many as
    // the values.
    const QString marcas = QStringList(valores.size(), QStringLiteral("?")).join(QLatin1Char(','));
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(QLatin1Char(',')), marcas), valores};
}

// --- activity parameter rows by class

ParametrosPorClase::ParametrosPorClase(const QString &id, const QList<Clase> &clases)
    : m_id(id)
    , m_clases(clases)
{
}

const ParametrosPorClase::Clase *ParametrosPorClase::clase(const QVariant &codigo) const
{
    if (codigo.isNull())
        return nullptr;
    for (const Clase &c : m_clases) {
        // Compared as an integer; the first class with that code wins.
        if (c.codigo == codigo.toInt())
            return &c;
    }
    return nullptr;
}

QStringList ParametrosPorClase::tablas() const
{
    QStringList r;
    for (const Clase &c : m_clases)
        r << c.tabla;
    return r;
}

QList<ParametrosPorClase::Sentencia> ParametrosPorClase::borrar(const QVariant &id) const
{
    QList<Sentencia> s;
    // One DELETE per class table, whatever the activity's class, so a row left in another class's
    // table goes too.
    for (const Clase &c : m_clases)
        s << Sentencia{QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.tabla, m_id), {id}};
    return s;
}

void ParametrosPorClase::trasPost(ReglasFormulario &reglas, Dataset *ds, const QString &codigo,
                                  const std::function<QList<Sentencia>(const QVariant &, const QVariant &)> &nuevas) const
{
    const ReglasFormulario::PostEnCurso p = reglas.tomarPost(ds);
    const QVariant id = ds->FieldByName(m_id)->Value();
    const QVariant actual = ds->FieldByName(codigo)->Value();
    // An edit that left the code as it was stored writes nothing.
    if (!p.insercion && p.anterior == actual)
        return;
    QList<Sentencia> s;
    // On insert nothing exists yet to delete; on edit the old rows go first, in the same
    // transaction as the new ones.
    if (!p.insercion)
        s = borrar(id);
    s << nuevas(id, actual);
    if (reglas.escribir(s))
        refrescar(reglas);
}

void ParametrosPorClase::refrescar(ReglasFormulario &reglas) const
{
    QStringList datasets;
    for (const Clase &c : m_clases)
        datasets << c.dataset;
    // Every class's dataset is refreshed, since a code change can move the row from one table to
    // another.
    reglas.refrescar(datasets);
}

void ReglasFormulario::declararVariablesClimaticas(const QString &grillaFuentes)
{
    const QString codigo = componentes::codigoDe(m_form);
    const QString prefijo = codigo.toLower();
    // e.g. code "ABC" gives prefix "abc", tables "abc_var_cli" and "abc_fte_inf", and grid
    // "dbgABC_fte_inf".
    const QString grilla = grillaFuentes.isEmpty() ? QStringLiteral("dbg") + codigo + QStringLiteral("_fte_inf") : grillaFuentes;
    // Fields in declaration order: the variables' dataset, table abc_var_cli, key "var", identity
    // "id", one dependant (the sources' "var"), Cascada, one-to-one, refresh of the sources'
    // dataset, the after-post rule, and no extra deletes; uniqueness stays off.
    declararClave({componentes::tabla(m_form, QStringLiteral("var_cli")), prefijo + QStringLiteral("_var_cli"),
                   QStringLiteral("var"), QStringLiteral("id"), {{prefijo + QStringLiteral("_fte_inf"), QStringLiteral("var")}},
                   RelacionClave::Borrado::Cascada, true, {QStringLiteral("adt") + codigo + QStringLiteral("_fte_inf")},
                   [this, grilla](Dataset *) {
                       // A free "other" variable typed in the first grid must be offered in the second.
                       m_form->ComboExterno(componentes::grilla(m_form, grilla), QStringLiteral("var"), tceVariablesClimaticas);
                   },
                   {}});
}

void ReglasFormulario::categoriaConservacion(Field *esp, const QString &tablaBd, const QString &prefijo)
{
    Field *cat = esp ? esp->DataSet()->FindField(QStringLiteral("cat")) : nullptr;
    if (!cat)
        return;
    if (esp->IsNull()) {
        cat->Clear();
        return;
    }
    const QString where = QStringLiteral(" FROM %1 WHERE %2_codigo = ?").arg(tablaBd, prefijo);
    const QString protegida =
        Consulta(m_form->ConexionBDPpal, QStringLiteral("SELECT %1_conservacion").arg(prefijo) + where, {esp->Value()});
    const QString categoria = Consulta(m_form->ConexionBDPpal, QStringLiteral("SELECT tipo_codigo") + where, {esp->Value()});
    // Only the answer "1" counts as protected; e.g. type code "3" gives category "03", and any
    // other answer clears it.
    if (protegida == QLatin1String("1"))
        cat->setAsString(QStringLiteral("0") + categoria);
    else
        cat->Clear();
}
