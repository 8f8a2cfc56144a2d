// The property register's rules: modes, create/save/cancel/delete, the name rule, the
// commune's province and region, the checks before posting, and the owners.
#include "tformpredios.h"

#include "abort.h"
#include "connection.h"
#include "datasource.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "dialogservice.h"
#include "field.h"
#include "listapropietarios.h"
#include "query.h"
#include "table.h"
#include "transaction.h"
#include "util_bbdd.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Every table whose rows belong to one property.
const char *const kTablasDelPredio[] = {"rol",        "rol_contiguo", "conservador",  "ministerio",
                                        "coordenada", "propietario",  "representante"};

} // namespace

// Wires the buttons, the list's clicks, the name rule and the owners tab, and hangs the checks and
// delete confirmations on the datasets' hooks. The checks run before each post and can stop it.
void TFormPredios::conectarReglas()
{
    connect(m_btnCrear, &QPushButton::clicked, this, &TFormPredios::Crear);
    connect(m_btnEditar, &QPushButton::clicked, this, &TFormPredios::Editar);
    connect(m_btnBorrar, &QPushButton::clicked, this, &TFormPredios::Borrar);
    connect(m_btnGuardar, &QPushButton::clicked, this, &TFormPredios::Guardar);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TFormPredios::Cancelar);
    connect(m_btnCerrar, &QPushButton::clicked, this, &TFormPredios::reject);
    connect(m_btnSeleccionar, &QPushButton::clicked, this, &TFormPredios::accept);
    connect(m_btnPersonas, &QPushButton::clicked, this, &TFormPredios::EditarPersonas);
    connect(m_dblPredios->view(), &QAbstractItemView::clicked, this, &TFormPredios::clicLista);
    // A double click in selection mode chooses the row. clicLista runs first so that the select
    // button's state matches the row under the cursor before it is tested.
    connect(m_dblPredios->view(), &QAbstractItemView::doubleClicked, this, [this] {
        clicLista();
        if (m_seleccion && m_btnSeleccionar->isEnabled())
            accept();
    });
    connect(m_edtNombre, &QLineEdit::textChanged, this, &TFormPredios::aplicarReglaNombre);
    connect(m_pestanas, &QTabWidget::currentChanged, this, [this] {
        if (m_pestanas->currentWidget() == m_tabPropietarios)
            RefrescarListaPropietarios();
    });
    // Another property shown: its owners, when they are on screen.
    connect(m_dsrcPredios2, &DataSource::dataChanged, this, [this](Field *campo) {
        // Skipped while creating, because Crear loads the owners itself once the placeholder is
        // stored and reopened for editing.
        if (!campo && m_pestanas->currentWidget() == m_tabPropietarios && !Creando)
            RefrescarListaPropietarios();
    });
    // The commune's change handler is attached each time the detail dataset opens. If the dataset
    // has no pred_comuna field, nothing is attached.
    m_adsPredios2->AfterOpen = [this](Dataset *ds) {
        if (Field *comuna = ds->FindField(QStringLiteral("pred_comuna")))
            comuna->OnChange = [this](Field *) { cambioComuna(); };
    };

    // Each check stops a post by aborting. Guardar and Crear run their posts inside catchAbort,
    // which turns the abort into a false result.
    m_adsPredios2->BeforePost = [this](Dataset *) { validarPredio(); };
    m_adtConservador->BeforePost = [this](Dataset *) { validarConservador(); };
    m_adtMinisterio->BeforePost = [this](Dataset *) { validarMinisterio(); };
    m_adtRol->BeforePost = [this](Dataset *) { validarRol(); };
    m_adtRolContiguo->BeforePost = [this](Dataset *) { validarRolContiguo(); };
    m_adtCoordenada->BeforePost = [this](Dataset *) { validarCoordenada(); };
    for (Table *hija : {m_adtRol, m_adtRolContiguo, m_adtConservador, m_adtMinisterio, m_adtCoordenada}) {
        // Declining the confirmation aborts the delete, so the child row stays.
        hija->BeforeDelete = [this](Dataset *) {
            if (!confirmarBorradoFila())
                Abort();
        };
    }
}

bool TFormPredios::confirmarBorradoFila()
{
    // True only when the user answers Yes; any other answer keeps the row.
    return Dialogo(mtConfirmation, QStringLiteral("¿Está seguro de eliminar este registro?"), MB::YESNO) == ID::YES;
}

// --- modes

void TFormPredios::HabilitarControlesEdicion(bool editar)
{
    // Edit mode makes the fields writable and locks the list, create, edit and close. Browse mode
    // does the reverse. The Personas button stays usable in both modes.
    for (DBEdit *e : std::as_const(m_edits))
        e->setControlReadOnly(!editar);
    m_lcbComuna->setControlReadOnly(!editar);
    m_memUbicacion->setControlReadOnly(!editar);
    m_clbPropietarios->setEnabled(editar);
    for (QWidget *pagina : std::as_const(m_pestanasEdicion))
        pagina->setEnabled(editar);
    m_btnPersonas->setEnabled(true);

    m_dblPredios->setEnabled(!editar);
    m_btnCrear->setEnabled(!editar);
    // Editar needs a property shown in the detail (m_adsPredios2), while Borrar only needs rows in
    // the list (m_adsPredios).
    m_btnEditar->setEnabled(!editar && hayPropiedad());
    m_btnCerrar->setEnabled(!editar);
    m_btnBorrar->setEnabled(!editar && !m_adsPredios->IsEmpty());
    // Seleccionar follows the other two buttons: in edit mode Cerrar is off, so Seleccionar is
    // off; in browse mode with an empty list Borrar is off, so Seleccionar is off too.
    m_btnSeleccionar->setEnabled(m_btnBorrar->isEnabled() && m_btnCerrar->isEnabled());
    m_btnCancelar->setEnabled(editar);
    // Guardar is enabled only here, from the current flags, so Editando or Creando must already be
    // set before this method is called.
    aplicarReglaNombre();
}

void TFormPredios::aplicarReglaNombre()
{
    const QString nombre = m_edtNombre->text().trimmed();
    // For example, "  [SIN_NOMBRE] " trims to the placeholder name and keeps Guardar off, and so
    // does a blank name. This also runs on every keystroke in the name field.
    m_btnGuardar->setEnabled((Editando || Creando) && !nombre.isEmpty() && nombre != NOMBRE_PREDIO_VACIO);
}

void TFormPredios::clicLista()
{
    // Recomputes the two buttons that depend on the list having a row, without touching the edit
    // mode.
    const bool seleccion = m_adsPredios->Active() && !m_adsPredios->IsEmpty();
    m_btnBorrar->setEnabled(seleccion && !Editando && !Creando);
    m_btnSeleccionar->setEnabled(m_btnBorrar->isEnabled() && m_btnCerrar->isEnabled());
}

bool TFormPredios::hayPropiedad() const
{
    return m_adsPredios2->Active() && !m_adsPredios2->IsEmpty();
}

QVariant TFormPredios::codigoActual() const
{
    // A closed detail gives a null code. eliminarPredio and GuardarPropietarios then do nothing.
    if (!m_adsPredios2->Active())
        return {};
    return m_adsPredios2->FieldByName(QStringLiteral("pred_codigo"))->Value();
}

void TFormPredios::enlazarConLista(bool enlazar)
{
    // When linked, the detail follows the list's current pred_codigo. Crear unlinks it so the
    // appended row is not tied to the list's row.
    if (enlazar)
        m_adsPredios2->setMasterSource(m_dsrcPredios, QStringLiteral("pred_codigo"), QStringLiteral("pred_codigo"));
    else
        m_adsPredios2->setMasterSource(nullptr, QString(), QString());
}

void TFormPredios::volverAVista()
{
    // The flags are cleared before HabilitarControlesEdicion, because its name rule would
    // otherwise leave Guardar enabled.
    Editando = false;
    Creando = false;
    HabilitarControlesEdicion(false);
    clicLista();
    m_dblPredios->setFocus();
}

// --- commands

void TFormPredios::Crear()
{
    // Only from browse mode, and only with the detail open.
    if (Editando || Creando || !m_adsPredios2->Active())
        return;
    enlazarConLista(false);
    m_adsPredios2->Refresh();
    Creando = true;
    HabilitarControlesEdicion(true);
    // The placeholder is stored now, so that the property's rows have its code at once.
    SinValidar = true;
    bool guardado = false;
    const bool completo = catchAbort([this, &guardado] {
        m_adsPredios2->Append();
        m_adsPredios2->FieldByName(QStringLiteral("pred_nombre"))->setAsString(NOMBRE_PREDIO_VACIO);
        guardado = m_adsPredios2->Post();
    });
    SinValidar = false;
    // On failure, the error is captured before the appended row is dropped. The link and browse
    // mode are then restored, and only after that is the user told.
    if (!completo || !guardado) {
        const SqlError error = m_adsPredios2->lastError();
        m_adsPredios2->Cancel();
        enlazarConLista(true);
        volverAVista();
        Dialogo(mtError, MensajeErrorBBDD(QStringLiteral("No se pudo crear el predio"), error) + QLatin1Char('.'), MB::OK);
        return;
    }
    // The stored placeholder is reopened for editing so the user can rename it. The owners list is
    // loaded for its code so that Guardar can write the owners back.
    m_adsPredios2->Edit();
    HabilitarControlesEdicion(true);
    RefrescarListaPropietarios();
    aplicarReglaNombre();
    m_edtNombre->setFocus();
    m_edtNombre->selectAll();
}

void TFormPredios::Editar()
{
    if (Editando || Creando || !hayPropiedad())
        return;
    // If Edit aborts, the window stays in browse mode.
    if (!catchAbort([this] { m_adsPredios2->Edit(); }))
        return;
    Editando = true;
    HabilitarControlesEdicion(true);
    m_edtNombre->setFocus();
}

bool TFormPredios::Guardar()
{
    if (!m_btnGuardar->isEnabled())
        return false; // not editing, or the name rule holds it back
    // Editors are committed first so that typed text reaches the fields. The first editor that
    // refuses shows its tooltip as the message and takes the focus.
    for (DBEdit *e : std::as_const(m_edits)) {
        if (!e->commit()) {
            Dialogo(mtWarning, QStringLiteral("Error en Mantenedor:\n\n") + e->toolTip(), MB::OK);
            e->setFocus();
            return false;
        }
    }
    m_memUbicacion->commit();
    // Every grid except the property list commits its open cell editor. A refusal stops the save
    // with nothing posted.
    for (DBGrid *grilla : findChildren<DBGrid *>()) {
        if (grilla != m_dblPredios && !grilla->commitEditor())
            return false;
    }
    // A new row nothing was typed into (Enter on a row's last column opens one) is no row.
    for (Table *hija : {m_adtConservador, m_adtMinisterio, m_adtRol, m_adtRolContiguo, m_adtCoordenada}) {
        // For example, pressing Enter on a roll row's last column appends an empty row. Since
        // nothing was typed into it, it is cancelled here instead of failing the empty-field
        // checks.
        if (hija->State() == DatasetState::Insert && !hija->Modified())
            hija->Cancel();
    }
    bool guardado = true;
    SqlError error;
    const bool completo = catchAbort([&] {
        // Posting the property runs validarPredio, which also checks the pending child rows. A bad
        // child row therefore aborts before anything is stored.
        guardado = m_adsPredios2->Post();
        if (!guardado) {
            error = m_adsPredios2->lastError();
            return;
        }
        // Children are posted one by one. The first failure stops the loop and keeps its error for
        // the message below.
        for (Table *hija : {m_adtConservador, m_adtMinisterio, m_adtRol, m_adtRolContiguo, m_adtCoordenada}) {
            if (hija->State() == DatasetState::Edit || hija->State() == DatasetState::Insert) {
                if (!hija->Post()) {
                    guardado = false;
                    error = hija->lastError();
                    return;
                }
            }
        }
    });
    if (!completo)
        return false; // a check refused a row and said why; the rows stay in edit
    if (!guardado) {
        Dialogo(mtError, MensajeErrorBBDD(QStringLiteral("No se pudo guardar el predio"), error) + QLatin1Char('.'), MB::OK);
        return false;
    }
    // The owners are written after the rows. GuardarPropietarios reports its own failures, and its
    // result does not undo the save.
    GuardarPropietarios();
    // The code is read before the refresh, so the list can be repositioned on the saved property.
    // After a creation the detail is linked again, now following that row.
    const QVariant codigo = codigoActual();
    m_adsPredios->Refresh();
    m_adsPredios->Locate(QStringLiteral("pred_codigo"), codigo);
    if (Creando)
        enlazarConLista(true);
    m_adsPredios2->Refresh();
    volverAVista();
    return true;
}

void TFormPredios::Cancelar()
{
    if (!Editando && !Creando)
        return;
    // Open cell editors are discarded, then the child rows and the property row are cancelled, so
    // no typed value is posted later.
    for (DBGrid *grilla : findChildren<DBGrid *>())
        grilla->discardEditor();
    for (Table *hija : {m_adtConservador, m_adtMinisterio, m_adtRol, m_adtRolContiguo, m_adtCoordenada})
        hija->Cancel();
    m_adsPredios2->Cancel();
    if (Creando) {
        // The placeholder and whatever was already stored for it go, all or nothing.
        SqlError error;
        // After Cancel the placeholder holds its stored values again, so codigoActual still gives
        // its code.
        if (!eliminarPredio(codigoActual(), &error))
            Dialogo(mtError, MensajeErrorBBDD(QStringLiteral("No se pudo eliminar el predio en creación"), error) + QLatin1Char('.'),
                    MB::OK);
        enlazarConLista(true);
        m_adsPredios->Refresh();
        // Every detail dataset is refreshed so that none of them still shows rows of the deleted
        // placeholder.
        for (Dataset *ds : std::initializer_list<Dataset *>{m_adsPredios2, m_adtRol, m_adtRolContiguo, m_adtConservador,
                                                             m_adtMinisterio, m_adtCoordenada})
            ds->Refresh();
    }
    volverAVista();
    // The property shown may have changed, so the owners list is reloaded when it is on screen.
    if (m_pestanas->currentWidget() == m_tabPropietarios)
        RefrescarListaPropietarios();
}

void TFormPredios::Borrar()
{
    if (Editando || Creando)
        return;
    // Drops any unposted change before the count and the delete.
    m_adsPredios2->Cancel();
    // A property that documents of the index name stays: deleting it would drop them out
    // of "Abrir Formulario", which lists documents by property.
    const int documentos = hayPropiedad() ? Consulta(m_conexion, QStringLiteral("SELECT count(*) FROM formPredio WHERE pred_codigo=?"),
                                                     {codigoActual()})
                                                .toInt()
                                          : 0;
    if (documentos > 0) {
        Dialogo(mtWarning,
                QStringLiteral("Este predio tiene %1 en el índice de formularios (Abrir Formulario).\n\n"
                               "No se puede eliminar mientras haya documentos asociados a él.")
                    .arg(documentos == 1 ? QStringLiteral("1 documento guardado")
                                         : QStringLiteral("%1 documentos guardados").arg(documentos)),
                MB::OK);
    } else if (hayPropiedad()
        && Dialogo(mtConfirmation, QStringLiteral("¿ Está seguro de eliminar la información relativa a este predio ?"),
                   MB::YESNO)
               == ID::YES) {
        SqlError error;
        if (!eliminarPredio(codigoActual(), &error))
            Dialogo(mtError, MensajeErrorBBDD(QStringLiteral("No se pudo eliminar el predio"), error) + QLatin1Char('.'), MB::OK);
        // The datasets are refreshed after the attempt whether or not the delete succeeded.
        m_adsPredios->Refresh();
        for (Dataset *ds : std::initializer_list<Dataset *>{m_adsPredios2, m_adtRol, m_adtRolContiguo, m_adtConservador,
                                                             m_adtMinisterio, m_adtCoordenada})
            ds->Refresh();
    }
    volverAVista();
    if (m_pestanas->currentWidget() == m_tabPropietarios)
        RefrescarListaPropietarios();
}

bool TFormPredios::eliminarPredio(const QVariant &codigo, SqlError *error)
{
    // A null code means there is nothing to delete, which counts as success.
    if (codigo.isNull())
        return true;
    Transaction transaccion(*m_conexion);
    bool ok = transaccion.isActive();
    // The child tables are emptied before the property row, all in one transaction. The && chain
    // runs no further statement once one fails.
    for (const char *tabla : kTablasDelPredio)
        ok = ok
             && m_conexion->exec(QStringLiteral("DELETE FROM %1 WHERE pred_codigo=?").arg(QLatin1String(tabla)), {codigo});
    ok = ok && m_conexion->exec(QStringLiteral("DELETE FROM predio WHERE pred_codigo=?"), {codigo});
    ok = ok && transaccion.commit();
    // The error is filled in only on failure, and only when a pointer was passed.
    if (!ok && error)
        *error = m_conexion->lastError();
    return ok;
}

void TFormPredios::EditarPersonas()
{
    // After the persons register closes, the check list rereads the persons so that new or renamed
    // people appear in it.
    MostrarRegistro(QStringLiteral("TFormPersonas"), DirAplicacion, this);
    m_propietarios->releerPersonas();
    if (m_pestanas->currentWidget() == m_tabPropietarios)
        RefrescarListaPropietarios();
}

// --- commune, province and region

std::pair<QString, QString> TFormPredios::ProvinciaYRegion(Connection *conexion, const QString &comuna)
{
    // The province is the locality of type 'P' that groups the commune with this name.
    const QString provincia =
        Consulta(conexion,
                 QStringLiteral("SELECT l1.loca_codigo FROM localidad l1, localidad l2 WHERE l2.loca_descripcion=?"
                                " AND l1.loca_tipo='P' AND l2.loca_codigo_agrupa=l1.loca_codigo"),
                 {comuna});
    // With no province, both texts are empty. A province whose region is not found still gives an
    // empty region.
    if (provincia.isEmpty())
        return {};
    // The region is the locality of type 'R' that groups that province.
    const QString region =
        Consulta(conexion,
                 QStringLiteral("SELECT l1.loca_codigo FROM localidad l1, localidad l2 WHERE l2.loca_codigo=?"
                                " AND l1.loca_tipo='R' AND l2.loca_codigo_agrupa=l1.loca_codigo"),
                 {provincia});
    return {provincia, region};
}

void TFormPredios::cambioComuna()
{
    // Only an editable row takes the derived codes, so a change in browse mode writes nothing.
    if (m_adsPredios2->State() != DatasetState::Edit && m_adsPredios2->State() != DatasetState::Insert)
        return;
    // The commune field holds a locality code. Its description is looked up because
    // ProvinciaYRegion searches by name.
    const QString nombre = m_adqLocalidad
                               ->Lookup(QStringLiteral("loca_codigo"),
                                        {m_adsPredios2->FieldByName(QStringLiteral("pred_comuna"))->Value()},
                                        QStringLiteral("loca_descripcion"))
                               .toString();
    const auto [provincia, region] = ProvinciaYRegion(m_conexion, nombre);
    // An unknown commune clears both fields, since ProvinciaYRegion then returns empty texts.
    m_adsPredios2->FieldByName(QStringLiteral("pred_provincia"))->setAsString(provincia);
    m_adsPredios2->FieldByName(QStringLiteral("pred_region"))->setAsString(region);
}

// --- checks before posting

void TFormPredios::validarPredio()
{
    // Any failing Validar stops the post; Guardar's catchAbort ends it.
    if (SinValidar)
        return;
    const auto campo = [this](const char *nombre) { return m_adsPredios2->FieldByName(QLatin1String(nombre)); };
    Validar(campo("pred_nombre"), {tvNoVacio});
    // The area must be filled in and above zero. The area in pred_superficie_et may be zero, but
    // not negative.
    Validar(campo("pred_superficie"), {tvNoVacio, tvPositivo});
    Validar(campo("pred_superficie_et"), {tvCeroPositivo});
    Validar(campo("pred_comuna"), {tvNoVacio});
    // A pending row of a child table is checked before the property is saved.
    const auto pendiente = [](Dataset *ds) {
        return ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert;
    };
    if (pendiente(m_adtConservador))
        validarConservador();
    if (pendiente(m_adtMinisterio))
        validarMinisterio();
    if (pendiente(m_adtRol))
        validarRol();
    if (pendiente(m_adtRolContiguo))
        validarRolContiguo();
    if (pendiente(m_adtCoordenada))
        validarCoordenada();
}

void TFormPredios::validarConservador()
{
    if (SinValidar)
        return;
    for (const char *nombre : {"cons_fojas", "cons_numero", "cons_conservador"})
        Validar(m_adtConservador->FieldByName(QLatin1String(nombre)), {tvNoVacio});
    // The year must be present and a valid year.
    Validar(m_adtConservador->FieldByName(QStringLiteral("cons_agno")), {tvNoVacio, tvAnoValido});
}

void TFormPredios::validarMinisterio()
{
    if (SinValidar)
        return;
    // The date was checked as it was typed (ValidarFecha).
    Validar(m_adtMinisterio->FieldByName(QStringLiteral("mini_certbn")), {tvNoVacio});
}

void TFormPredios::validarRol()
{
    if (SinValidar)
        return;
    Validar(m_adtRol->FieldByName(QStringLiteral("rol_numero")), {tvNoVacio});
    Validar(m_adtRol->FieldByName(QStringLiteral("rol_comuna")), {tvNoVacio});
}

void TFormPredios::validarRolContiguo()
{
    if (SinValidar)
        return;
    Field *numero = m_adtRolContiguo->FieldByName(QStringLiteral("rol_numero"));
    Validar(numero, {tvNoVacio});
    // Unique among the adjoining rolls of every property, the row itself not counted.
    const qint64 fila =
        m_adtRolContiguo->State() == DatasetState::Insert ? -1 : m_adtRolContiguo->GetBookmark().key;
    if (Asercion(m_conexion, QStringLiteral("FROM rol_contiguo WHERE rol_numero=? AND rowid<>?"),
                 {numero->AsString().trimmed(), fila})) {
        Dialogo(mtWarning,
                QStringLiteral("El numero de rol ingresado ya aparece como rol contiguo.\n"
                               "Sólo se permiten valores únicos para este campo"),
                MB::OK);
        Abort();
    }
}

void TFormPredios::validarCoordenada()
{
    if (SinValidar)
        return;
    for (const char *nombre : {"coor_punto_referencia", "coor_norte", "coor_este"})
        Validar(m_adtCoordenada->FieldByName(QLatin1String(nombre)), {tvNoVacio});
}

// --- owners

void TFormPredios::RefrescarListaPropietarios()
{
    // Cleared first, so that a failed load leaves no code for GuardarPropietarios to match.
    m_predioPropietarios.clear();
    if (!m_conexion->isOpen()) {
        // With the connection closed, the list is emptied and nothing is read.
        m_propietarios->vaciar();
        return;
    }
    m_predioPropietarios = codigoActual();
    if (!m_propietarios->cargar(m_predioPropietarios))
        m_predioPropietarios.clear(); // nothing read: nothing to write back either
}

bool TFormPredios::GuardarPropietarios()
{
    const QVariant codigo = codigoActual();
    // A mismatch means the list shows another property's owners. In that case nothing is written
    // and no message is shown.
    if (codigo.isNull() || codigo != m_predioPropietarios)
        return false;
    Transaction transaccion(*m_conexion);
    // The owners are replaced: all rows for the property are deleted, then one row is inserted for
    // each ticked person, in one transaction. With nothing ticked, the property ends up with no
    // owners.
    bool ok = transaccion.isActive()
              && m_conexion->exec(QStringLiteral("DELETE FROM propietario WHERE pred_codigo=?"), {codigo});
    // The loop stops at the first failed insert. The transaction is then not committed, and the
    // user is told.
    for (qint64 persona : m_propietarios->marcados()) {
        if (!ok)
            break;
        ok = m_conexion->exec(QStringLiteral("INSERT INTO propietario (pers_codigo, pred_codigo) VALUES (?, ?)"),
                              {persona, codigo});
    }
    ok = ok && transaccion.commit();
    if (!ok)
        Dialogo(mtError,
                MensajeErrorBBDD(QStringLiteral("No se pudieron guardar los propietarios"), m_conexion->lastError()) + QLatin1Char('.'),
                MB::OK);
    return ok;
}
