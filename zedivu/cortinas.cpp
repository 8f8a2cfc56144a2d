/*
 * Declares a form's curtain rules on its ReglasFormulario. Before a curtain is posted, its sector
 * and number are trimmed and checked for a repeat, and a quantity that drops below the rows the
 * curtain has must be confirmed. After the post, its rows table is made to hold that quantity, and
 * deleting a curtain deletes its rows. A change in the curtain source sums a column into the main
 * table. The form's Guardando flag is shared by all of these: ajustarFilas raises it while it
 * writes, and the other handlers do nothing while it is up.
 */
#include "cortinas.h"

#include "abort.h"
#include "clavesarchivo.h"
#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dialogservice.h"
#include "field.h"
#include "filasacuenta.h"
#include "reglasformulario.h"
#include "tcustommdichild.h"
#include "util_bbdd.h"

#include <QScopedValueRollback>

namespace {

bool cambiado(ReglasFormulario &reglas, const Cortinas &c, Dataset *d, const QString &campo)
{
    // Stored and current values are compared as text, so a null and an empty value count as
    // unchanged.
    const QVariant guardado = reglas.valorGuardado(c.tabla, campo, c.id, d->FieldByName(c.id)->Value());
    return guardado.toString() != d->FieldByName(campo)->Value().toString();
}

// Another curtain of the same sector and number refuses the post; an edit that keeps both
// is not asked about.
void unica(ReglasFormulario &reglas, const Cortinas &c, Dataset *d)
{
    TCustomMDIChild *form = reglas.form();
    if (d->State() != DatasetState::Insert && !cambiado(reglas, c, d, c.sector) && !cambiado(reglas, c, d, c.numero))
        return;
    // Sector and number as the file writes them: "1 " repeats "1", "1a" repeats "1A".
    if (!ClaveRepetida(form->ConexionBD, c.tabla, {c.sector, c.numero},
                       {d->FieldByName(c.sector)->Value(), d->FieldByName(c.numero)->Value()}, c.id,
                       d->FieldByName(c.id)->Value()))
        return;
    form->DialogoError(QStringLiteral("El sector y Nº de cortina no puede repetirse"));
    Abort();
}

int filasDe(const TCustomMDIChild *form, const Cortinas &c, const QVariant &id)
{
    // A curtain that has no id yet has no rows, and no query is run.
    if (id.isNull())
        return 0;
    return Consulta(form->ConexionBD, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(c.tablaFilas, c.enlace), {id})
        .toInt();
}

void confirmarMenos(ReglasFormulario &reglas, const Cortinas &c, Dataset *d)
{
    TCustomMDIChild *form = reglas.form();
    const Field *cantidad = d->FieldByName(c.cantidad);
    if (c.preguntaMenos.isEmpty() || d->State() == DatasetState::Insert || cantidad->IsNull())
        return;
    // Example: a quantity lowered to 3 on a curtain with 5 rows asks preguntaMenos, and any answer
    // but yes aborts the post.
    if (cantidad->AsInteger() < filasDe(form, c, d->FieldByName(c.id)->Value())
        && form->Dialogo(mtConfirmation, c.preguntaMenos, MB::YESNO) != ID::YES)
        Abort();
}

void ajustarFilas(ReglasFormulario &reglas, const Cortinas &c, Dataset *d)
{
    TCustomMDIChild *form = reglas.form();
    // The rows written here are the program's, not typed: no check runs on them.
    QScopedValueRollback<bool> guardando(form->Guardando, true);
    const Field *cantidad = d->FieldByName(c.cantidad);
    const QVariant id = d->FieldByName(c.id)->Value();
    if (cantidad->IsNull() || id.isNull())
        return;
    // A pending edit in the rows dataset is dropped before FilasACuenta rewrites the rows beneath
    // it.
    if (c.filas && c.filas->State() != DatasetState::Browse)
        c.filas->Cancel();
    if (!FilasACuenta(form->ConexionBD, c.tablaFilas, c.enlace, id, c.numeroFila, cantidad->AsInteger()))
        form->DialogoError(QStringLiteral("No se pudieron actualizar las hileras de la cortina"));
    // The refresh runs even after a failure, so the rows shown are the ones the table holds.
    ReglasFormulario::refrescar(c.filas);
}

} // namespace

void DeclararCortinas(ReglasFormulario &reglas, const Cortinas &c)
{
    if (!c.cortinas)
        return;
    ReglasFormulario *r = &reglas;
    // The handlers capture the rules by pointer, so this ReglasFormulario must live as long as the
    // curtain datasets can fire them.
    ReglasFormulario::antesDePost(c.cortinas, nullptr, [r, c](Dataset *d) {
        if (r->form()->Guardando)
            return;
        RecortarClave(d->FieldByName(c.sector));
        RecortarClave(d->FieldByName(c.numero));
        unica(*r, c, d);
        confirmarMenos(*r, c, d);
    });
    reglas.trasPost(c.cortinas, [r, c](Dataset *d) { ajustarFilas(*r, c, d); });
    const QString borrarFilas = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.tablaFilas, c.enlace);
    reglas.alBorrar(
        c.cortinas, c.id, nullptr,
        [borrarFilas](const QVariant &id) { return QList<ReglasFormulario::Sentencia>{{borrarFilas, {id}}}; },
        {c.filas ? c.filas->objectName() : QString()}, c.preguntaBorrado);
    // A load or a save leaves the total as stored.
    if (c.fuente && !c.suma.isEmpty()) {
        const QString suma = QStringLiteral("SELECT 0+SUM(%1) FROM %2").arg(c.suma, c.tabla);
        // This replaces any handler the source had. The form's own data-change reaction still runs
        // first, and then the sum of the curtains' column is written to the main table's sup_afe.
        c.fuente->OnDataChange = [r, suma](DataSource *s, Field *f) {
            if (r->form()->Guardando)
                return;
            r->form()->DSrcEventoOnDataChange(s, f);
            r->sumaEnPrincipal(suma, QStringLiteral("sup_afe"));
        };
    }
}
