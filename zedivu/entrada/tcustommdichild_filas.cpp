// Dependent rows kept in step with their parent rows, deletions refused while other rows
// use a key, the document's property data and the soil-type check of a resolution.
#include "tcustommdichild.h"

#include "abort.h"
#include "chileantext.h"
#include "clavesarchivo.h"
#include "connection.h"
#include "dataset.h"
#include "dbgrid.h"
#include "dialogservice.h"
#include "filasacuenta.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "gridcolumn.h"
#include "query.h"
#include "registroprincipal.h"
#include "sqlidentifier.h"
#include "table.h"
#include "transaction.h"
#include "util_bbdd.h"
#include "validacion.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

const QChar kComilla = QLatin1Char('"');

QString entreComillas(const QString &s)
{
    return kComilla + s + kComilla;
}

// False (reported) when a dataset is closed or lacks the field `clave`.
bool datasetsListos(Dataset *origen, Dataset *destino, const QString &clave)
{
    // Both datasets are checked for being present and open before any field lookup, so the second
    // loop can use each pointer without its own null test.
    const std::pair<Dataset *, const char *> pares[] = {{origen, "Fuente "}, {destino, "Destino "}};
    for (const auto &[ds, rol] : pares) {
        if (!ds || !ds->Active()) {
            // A null dataset is named in the message as an empty pair of quotes.
            FALLA_PROGRAMACION(QStringLiteral("El ADO DataSet ") + QLatin1String(rol) + entreComillas(ds ? ds->objectName() : QString())
                               + QStringLiteral(" está inactivo"));
            return false;
        }
    }
    for (Dataset *ds : {origen, destino}) {
        if (!ds->FindField(clave)) {
            FALLA_PROGRAMACION(QStringLiteral("El campo ") + entreComillas(clave) + QStringLiteral(" no existe en el dataset ")
                               + entreComillas(ds->objectName()));
            return false;
        }
    }
    return true;
}

// The table a dataset writes to, as SQL text; empty (reported) when it has none.
QString tablaSql(Dataset *ds)
{
    // A Table gives its table name and a Query its editable table; any other dataset leaves the
    // name empty.
    QString tabla;
    if (auto *t = qobject_cast<Table *>(ds))
        tabla = t->TableName();
    else if (auto *q = qobject_cast<Query *>(ds))
        tabla = q->editableTable();
    // The name is spliced into the statement text rather than bound, so it is quoted only after
    // SqlIdentifier::isValid accepts it.
    if (!SqlIdentifier::isValid(tabla)) {
        FALLA_PROGRAMACION(QStringLiteral("El dataset ") + entreComillas(ds->objectName()) + QStringLiteral(" no escribe en una tabla"));
        return {};
    }
    return SqlIdentifier::quoted(tabla);
}

// An empty result tells the caller to stop before building any statement.
QString columnaSql(const QString &campo)
{
    if (!SqlIdentifier::isValid(campo)) {
        FALLA_PROGRAMACION(QStringLiteral("El campo ") + entreComillas(campo) + QStringLiteral(" no es un nombre de columna"));
        return {};
    }
    return SqlIdentifier::quoted(campo);
}

// A key as the statement compares it: as text when `comillas`, else as a number when the
// field's text is one (a numeric key written bare).
QVariant valorClave(const Field *campo, bool comillas)
{
    // Numeric and null fields pass their value unchanged, so `comillas` only affects text fields.
    if (campo->isNumeric() || campo->IsNull())
        return campo->Value();
    const QString texto = campo->AsString();
    if (comillas)
        return texto;
    bool entero = false;
    // For example, a text key " 42 " without `comillas` becomes the number 42, while "A7" stays
    // the text "A7"; with `comillas`, " 42 " is sent as it is.
    const qlonglong n = texto.trimmed().toLongLong(&entero);
    return entero ? QVariant(n) : QVariant(texto);
}

// The field that holds a key in a dependent dataset: a lookup column that shows its own
// key ("num_look" over "num") stands for its key field.
Field *campoDeClave(Dataset *ds, const QString &nombre)
{
    // The lookup is replaced only when it has a single key field (no ';') and looks up the same
    // column it shows; if that key field is not found, the lookup field itself is returned.
    Field *f = ds ? ds->FindField(nombre) : nullptr;
    if (f && f->Kind() == FieldKind::Lookup && !f->KeyFields().contains(QLatin1Char(';'))
        && f->LookupKeyFields().compare(f->LookupResultField(), Qt::CaseInsensitive) == 0) {
        if (Field *clave = ds->FindField(f->KeyFields()))
            return clave;
    }
    return f;
}

// Closing and opening reloads the rows, so changes made by direct SQL become visible; the result
// is that of Open.
bool reabrir(Dataset *ds)
{
    ds->Close();
    return ds->Open();
}

} // namespace

bool TCustomMDIChild::CrearFila(Dataset *origen, Dataset *destino, const QString &clave)
{
    if (!datasetsListos(origen, destino, clave))
        return false;
    if (origen->State() != DatasetState::Insert && origen->Tag() >= origen->RecordCount())
        return false;
    // Guardando stays true until the function returns by any path, including an exception, and
    // then gets back its earlier value.
    QScopedValueRollback<bool> guardando(Guardando, true);
    // Any pending edit in the destination is dropped so that Append starts from browse state.
    destino->Cancel();
    if (!destino->Append())
        return false;
    // The key is copied as text; if the copy or the Post fails, the appended row is cancelled so
    // no half-made row stays in insert state.
    if (!destino->FieldByName(clave)->setAsString(origen->FieldByName(clave)->AsString()) || !destino->Post()) {
        destino->Cancel();
        return false;
    }
    RefrescarADS(destino);
    return true;
}

// Removes, by direct SQL rather than through the dataset, every row of the destination table whose
// key column equals the source's current key.
bool TCustomMDIChild::BorraFila(Dataset *origen, Dataset *destino, bool comillas, const QString &clave)
{
    if (!datasetsListos(origen, destino, clave))
        return false;
    const QString tabla = tablaSql(destino);
    const QString columna = columnaSql(clave);
    // Stops without touching anything when the table or column name is rejected or the destination
    // has no connection.
    if (tabla.isEmpty() || columna.isEmpty() || !destino->connection())
        return false;
    QScopedValueRollback<bool> guardando(Guardando, true);
    destino->Cancel();
    const bool ok = destino->connection()->exec(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + columna
                                                    + QStringLiteral("=?"),
                                                {valorClave(origen->FieldByName(clave), comillas)});
    // The destination is reopened even when the DELETE failed; the result reflects only the
    // statement, not the reopen.
    reabrir(destino);
    return ok;
}

// Rewrites the key column from `valorAnterior` to the source's current value in every matching row
// of the destination table.
bool TCustomMDIChild::ActualizaFila(Dataset *origen, Dataset *destino, bool comillas, const QString &campo,
                                    const QVariant &valorAnterior)
{
    if (!datasetsListos(origen, destino, campo))
        return false;
    const QString tabla = tablaSql(destino);
    const QString columna = columnaSql(campo);
    if (tabla.isEmpty() || columna.isEmpty() || !destino->connection())
        return false;
    QScopedValueRollback<bool> guardando(Guardando, true);
    destino->Cancel();
    // With `comillas`, the old value is compared as text, the same way valorClave sends the new
    // one; for example, 7 becomes "7".
    const QVariant anterior = comillas ? QVariant(valorAnterior.toString()) : valorAnterior;
    const bool ok = destino->connection()->exec(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + columna
                                                    + QStringLiteral("=? WHERE ") + columna + QStringLiteral("=?"),
                                                {valorClave(origen->FieldByName(campo), comillas), anterior});
    reabrir(destino);
    return ok;
}

void TCustomMDIChild::CopiarCampo(const QString &clave, Dataset *origen, const QString &campoDestino, Dataset *destino,
                                  const QString &campoOrigen)
{
    // An empty `campoDestino` means the field has the same name in both datasets.
    const QString destinoNombre = campoDestino.isEmpty() ? campoOrigen : campoDestino;
    if (!datasetsListos(origen, destino, clave))
        return;
    Field *fuente = origen->FindField(campoOrigen);
    Field *meta = destino->FindField(destinoNombre);
    if (!fuente || !meta) {
        // The source field is checked first, so the message names whichever of the two fields is
        // missing.
        FALLA_PROGRAMACION(QStringLiteral("El campo ") + entreComillas(fuente ? destinoNombre : campoOrigen)
                           + QStringLiteral(" no existe en el dataset ") + entreComillas((fuente ? destino : origen)->objectName()));
        return;
    }
    QScopedValueRollback<bool> guardando(Guardando, true);
    destino->Cancel();
    // If no destination row carries the source's key, nothing is changed.
    if (!destino->Locate(clave, origen->FieldByName(clave)->Value()))
        return;
    // Edit, set and Post short-circuit; the first failure cancels the edit instead of leaving the
    // row half-changed.
    if (destino->Edit() && meta->setAsString(fuente->AsString()) && destino->Post())
        RefrescarADS(destino);
    else
        destino->Cancel();
}

void TCustomMDIChild::UpdateHijos(GridColumn *columna, QString &texto, QVariant &valor, bool &handled,
                                  const QList<DBGrid *> &grillas, const QStringList &campos)
{
    Field *campo = columna ? columna->field() : nullptr;
    Dataset *ds = campo ? campo->DataSet() : nullptr;
    // The key is stored as the file writes it, without the blanks around it (also by the
    // grid's own write, when this handler leaves the value to it).
    texto = ClaveRecortada(texto);
    // Only a value that is held as a string is replaced by the trimmed text.
    if (valor.typeId() == QMetaType::QString)
        valor = texto;
    // A new row, or a key typed again unchanged, has nothing to carry.
    if (!campo || campo->IsNull() || ds->State() == DatasetState::Insert || campo->AsString() == texto)
        return;
    const QString tabla = tablaSql(ds);
    const QString columnaClave = columnaSql(campo->FieldName());
    // Grids and fields are paired by index, so both lists must have the same length.
    if (tabla.isEmpty() || columnaClave.isEmpty() || grillas.size() != campos.size()) {
        if (grillas.size() != campos.size())
            FALLA_PROGRAMACION(QStringLiteral("UpdateHijos: cada grilla necesita su campo"));
        return;
    }
    // Another row's key as the file writes it ("1 " and "1", "1a" and "1A" alike); the
    // row's own key, skipped, may differ from the new one in its case alone.
    if (ClaveRepetida(ConexionBD, tabla, {columnaClave}, {texto}, columnaClave, campo->Value()))
        RechazarDuplicado(campo);
    // A dependent table whose key column is narrower refuses the key whole, before anything
    // changes: cutting it there would part the rows from their parent.
    for (int i = 0; i < grillas.size(); ++i) {
        // An inactive or missing grid gives no key field to measure against.
        Dataset *h = grillas.at(i) ? grillas.at(i)->DataSet() : nullptr;
        const Field *clave = h && h->Active() ? campoDeClave(h, campos.at(i)) : nullptr;
        if (const QString rechazo = RechazoPorLargo(clave, texto); !rechazo.isEmpty()) {
            DialogoError(rechazo);
            Abort();
        }
    }
    // Any answer other than Yes aborts before anything has been written.
    if (Dialogo(mtConfirmation,
                QStringLiteral("Esta Modificación cambiará todos los campos relacionados ¿Está seguro de modificar este registro?"),
                MB::YESNO)
        != ID::YES)
        Abort();

    QScopedValueRollback<bool> ocupado(Ocupado, true);
    // The old key is captured before the parent is written, because dependent rows are matched
    // against it.
    const QString anterior = campo->AsString();
    // The row number is saved so reabrirTodo can return to the same parent row after reloading.
    const int registro = ds->RecNo();
    QList<Dataset *> hijos;
    for (DBGrid *g : grillas) {
        if (g && g->DataSet() && g->DataSet()->Active())
            hijos << g->DataSet();
    }
    // The parent and its dependent rows change together or not at all.
    Connection *conexion = ds->connection();
    // A transaction is opened only when the dataset has a connection; without one, the writes are
    // not grouped.
    std::optional<Transaction> transaccion;
    if (conexion)
        transaccion.emplace(*conexion);
    bool ok = true;
    // Reloads the dependent datasets, then the parent, goes back to the saved row and leaves it in
    // Edit; used on both the exception path and the normal path.
    auto reabrirTodo = [&] {
        for (Dataset *h : std::as_const(hijos))
            reabrir(h);
        reabrir(ds);
        ds->setRecNo(registro);
        ds->Edit();
    };
    try {
        // Only a dataset in Browse is put into Edit; one already editing keeps `ok` true.
        if (ds->State() == DatasetState::Browse)
            ok = ds->Edit();
        // The parent's key is posted before any dependent row changes, and the loop below stops at
        // the first failure.
        ok = ok && campo->setAsString(texto) && ds->Post();
        for (int i = 0; ok && i < grillas.size(); ++i) {
            Dataset *h = grillas.at(i) ? grillas.at(i)->DataSet() : nullptr;
            Field *clave = campoDeClave(h, campos.at(i));
            if (!h || !h->Active() || !clave) {
                FALLA_PROGRAMACION(QStringLiteral("El campo ") + entreComillas(campos.at(i)) + QStringLiteral(" no existe en la grilla ")
                                   + entreComillas(grillas.at(i) ? grillas.at(i)->objectName() : QString()));
                // A grid without its field is reported and skipped, and the remaining grids are
                // still updated.
                continue;
            }
            // Only the key changes: the dependent rows' own checks are not asked again.
            QScopedValueRollback<bool> guardando(Guardando, true);
            h->Cancel();
            // Controls are disabled so the grid does not repaint on each edited row; the catch
            // below turns them back on if an exception leaves them off.
            h->DisableControls();
            h->First();
            while (ok && !h->Eof()) {
                // Rows are matched on their whole text: with anterior "12" and texto "15", rows
                // holding "12" become "15" and rows holding "120" are left alone.
                if (clave->AsString() == anterior)
                    ok = h->Edit() && clave->setAsString(texto) && h->Post();
                h->Next();
            }
            h->EnableControls();
        }
    } catch (...) {
        for (Dataset *h : std::as_const(hijos)) {
            if (h->ControlsDisabled())
                h->EnableControls();
        }
        if (transaccion)
            transaccion->rollback();
        reabrirTodo();
        throw;
    }
    // The error is read after a failed commit but before the rollback, so the message reports the
    // failure and not the rollback.
    SqlError error;
    if (ok && transaccion && !transaccion->commit())
        ok = false;
    if (!ok) {
        error = conexion ? conexion->lastError() : SqlError();
        if (transaccion)
            transaccion->rollback();
    }
    reabrirTodo();
    // Marked as handled even on failure, so the grid does not write the value itself.
    handled = true;
    if (!ok) {
        DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo modificar el registro"), error));
        Abort();
    }
}

void TCustomMDIChild::TieneHijos(const QList<DBGrid *> &grillas, const QStringList &campos, Dataset *ds, const QVariant &valor)
{
    // Compared as the grids show their values (numbers with a decimal comma).
    const bool numero = valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float;
    const QString buscado = numero ? ChileanText::fromDouble(valor.toDouble()) : valor.toString();
    // The last grid of the list is not searched: forms pass the grid whose rows go with
    // the deleted row at the end.
    for (int i = 0; i + 1 < grillas.size() && i < campos.size(); ++i) {
        Dataset *d = grillas.at(i) ? grillas.at(i)->DataSet() : nullptr;
        Field *clave = campoDeClave(d, campos.at(i));
        if (!d || !d->Active() || !clave)
            continue;
        // Every row is read through valueAt without moving the dataset's cursor, and the first
        // match aborts the deletion.
        for (int fila = 0; fila < d->rowCount(); ++fila) {
            if (clave->textOf(d->valueAt(fila, clave)) == buscado) {
                DialogoWin32(mtCustom, QStringLiteral("Este registro no se puede borrar, por que posee registros asociados"), MB::OK);
                Abort();
            }
        }
    }
    // Reached only when no grid holds the value.
    AdsEventoBeforeDelete(ds);
}

QString TCustomMDIChild::ConsultaPredio(const QString &select)
{
    return ConsultaPredio(PredCodigo, select, QString());
}

QString TCustomMDIChild::ConsultaPredio(const QString &select, const QString &condicion)
{
    return ConsultaPredio(PredCodigo, select, condicion);
}

QString TCustomMDIChild::ConsultaPredio(int predCodigo, const QString &select)
{
    return ConsultaPredio(predCodigo, select, QString());
}

namespace {

// The select text must supply the FROM clause with the alias p; for example, "x FROM predio p"
// becomes "SELECT x FROM predio p WHERE p.pred_codigo=?", and a condition is added after AND. Only
// the property code is bound.
QString sqlPredio(const QString &select, const QString &condicion)
{
    QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(" WHERE p.pred_codigo=?");
    if (!condicion.isEmpty())
        sql += QStringLiteral(" AND ") + condicion;
    return sql;
}

} // namespace

QString TCustomMDIChild::ConsultaPredio(int predCodigo, const QString &select, const QString &condicion)
{
    return Consulta(ConexionBDPpal, sqlPredio(select, condicion), {predCodigo});
}

void TCustomMDIChild::ConsultaPredio(DBGrid *grilla, const QString &select, const QString &condicion)
{
    ConsultaPredio(PredCodigo, grilla, select, condicion);
}

void TCustomMDIChild::ConsultaPredio(int predCodigo, DBGrid *grilla, const QString &select, const QString &condicion)
{
    Dataset *ds = grilla ? grilla->DataSet() : nullptr;
    if (!ds || !ds->Active()) {
        FALLA_PROGRAMACION(QStringLiteral("La grilla ") + entreComillas(grilla ? grilla->objectName() : QString())
                           + QStringLiteral(" no muestra un dataset abierto"));
        return;
    }
    // The query runs before the grid's rows are deleted.
    const QList<QStringList> filas = Consulta3(ConexionBDPpal, sqlPredio(select, condicion), {predCodigo});
    // The register's rows replace the grid's as they are: no delete question, no checks.
    QScopedValueRollback<bool> guardando(Guardando, true);
    // The BeforeDelete handler is switched off for this scope and restored afterward, so the
    // deletions below raise no question or dependent-row check.
    QScopedValueRollback<Dataset::Event> antesDeBorrar(ds->BeforeDelete, nullptr);
    ds->Cancel();
    // Deletes from the first row until the dataset is empty; a failed Delete stops here, leaving
    // the remaining rows.
    while (!ds->IsEmpty()) {
        ds->First();
        if (!ds->Delete())
            return;
    }
    for (const QStringList &fila : filas) {
        if (!ds->Append())
            return;
        // Query columns map to grid columns by position; extra columns on either side are ignored.
        for (int c = 0; c < fila.size() && c < grilla->ColumnCount(); ++c) {
            Field *f = grilla->Columns(c)->field();
            // A lookup column is written through its key field, found by the KeyFields name.
            if (f && f->Kind() == FieldKind::Lookup)
                f = ds->FindField(f->KeyFields());
            if (f)
                f->setAsString(fila.at(c));
        }
        // A failed Post cancels that row and stops, and the rows added before it stay.
        if (!ds->Post()) {
            ds->Cancel();
            return;
        }
    }
}

void TCustomMDIChild::ValidarTipoSuelo(DBGrid *grilla, GridColumn *columna, const QString &codigoSuelo, const QString &resolucion)
{
    // A resolution of "0" checks the tipo_suelo_zuri column, and any other value checks
    // tipo_suelo_nirka.
    const QString lista = resolucion == QLatin1String("0") ? QStringLiteral("tipo_suelo_zuri") : QStringLiteral("tipo_suelo_nirka");
    const QString cuenta = Consulta(RutaBDPpal(),
                                    QStringLiteral("SELECT count(*) FROM tipo where tipo_codigo=? and titi_codigo=8 and ") + lista
                                        + QStringLiteral("<>0"),
                                    {codigoSuelo.trimmed()});
    // Any count other than "0" accepts the code.
    if (cuenta != QLatin1String("0"))
        return;
    DialogoError(QStringLiteral("La Categoría de Suelo no corresponde al tipo de resolución seleccionada"));
    // Focus goes to the grid, and to the column when one is given, before Abort ends the
    // operation.
    if (grilla) {
        grilla->setFocus();
        if (columna)
            grilla->setSelectedIndex(grilla->indexOf(columna));
    }
    Abort();
}

// Makes the number of rows linked to `valor` equal `cantidad`: it keeps the lowest rowids, deletes
// the rest and appends numbered rows, all in one transaction.
bool FilasACuenta(Connection *conexion, const QString &tabla, const QString &enlace, const QVariant &valor,
                  const QString &numero, int cantidad, const QVariantMap &iniciales)
{
    // Every name is spliced into the statement text, so all of them, including the keys of
    // `iniciales`, must pass the check.
    QStringList nombres = {tabla, enlace, numero};
    nombres << iniciales.keys();
    for (const QString &n : nombres)
        if (!SqlIdentifier::isValid(n))
            return false;
    if (!conexion || !conexion->isOpen())
        return false;
    // A negative count is treated as 0, which deletes every linked row.
    cantidad = std::max(cantidad, 0);
    Transaction tr(*conexion);
    if (!tr.isActive())
        return false;
    const QString filas = QStringLiteral("FROM %1 WHERE %2 = ?").arg(tabla, enlace);
    // `%1` appears twice, so `valor` is bound twice, once outside and once in the subquery, before
    // `cantidad` for LIMIT; with five rows and `cantidad` 3, the two highest rowids go.
    bool ok = conexion->exec(QStringLiteral("DELETE %1 AND rowid NOT IN (SELECT rowid %1 ORDER BY rowid LIMIT ?)").arg(filas),
                             {valor, valor, cantidad});
    const int existentes = Consulta(conexion, QStringLiteral("SELECT COUNT(*) ") + filas, {valor}).toInt();
    QStringList columnas = {enlace, numero};
    QStringList marcas = {QStringLiteral("?"), QStringLiteral("?")};
    for (auto it = iniciales.cbegin(); it != iniciales.cend(); ++it) {
        columnas << it.key();
        marcas << QStringLiteral("?");
    }
    const QString insercion = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    // Numbering continues from the row count, not from the highest existing number; with two rows
    // and `cantidad` 4, the rows numbered 3 and 4 are inserted.
    for (int n = existentes + 1; ok && n <= cantidad; ++n) {
        QVariantList params = {valor, n};
        // QVariantMap gives keys() and values() in the same key order, so the values line up with
        // the columns added above.
        params << iniciales.values();
        ok = conexion->exec(insercion, params);
    }
    // Any failed statement rolls back the deletions as well as the insertions.
    if (!ok) {
        tr.rollback();
        return false;
    }
    return tr.commit();
}
