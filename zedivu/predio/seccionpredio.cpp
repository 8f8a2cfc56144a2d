// The property section: set-up, handlers, checks, signatory and components. The fill and
// write-back are in seccionpredio_bbdd.cpp, the printed blocks in seccionpredio_impresion.cpp.
#include "seccionpredio.h"

#include "abort.h"
#include "builtform.h"
#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dialogservice.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "formcomponents.h"
#include "table.h"
#include "tcustommdichild.h"
#include "util_bbdd.h"

#include <QPointer>

#include <cmath>

namespace {

// The name of the signatory list dataset, looked up among the form's children by enlazar,
// refrescarFirmantes and actualizarFirmante.
const QString kListaFirmantes = QStringLiteral("adqNom_firma");

// Runs `antes` (a handler already bound) and then `despues`.
Dataset::Event encadenar(Dataset::Event antes, Dataset::Event despues)
{
    // With nothing already bound, the new handler stands alone; otherwise both run, the earlier
    // one first. This keeps the handlers other code set on the same event.
    if (!antes)
        return despues;
    return [antes, despues](Dataset *ds) {
        antes(ds);
        despues(ds);
    };
}

void alCambiar(Field *f, std::function<void(Field *)> manejador)
{
    // A null field, such as an unconfigured one, gets no handler.
    if (!f)
        return;
    auto anterior = f->OnChange;
    // The earlier OnChange runs first, so chaining keeps any handler already on the field.
    f->OnChange = [anterior, manejador](Field *campo) {
        if (anterior)
            anterior(campo);
        manejador(campo);
    };
}

} // namespace

SeccionPredio::SeccionPredio(TCustomMDIChild *formulario, const ConfiguracionPredio &config)
    : QObject(formulario)
    , m_formulario(formulario)
    , m_config(config)
{
}

int SeccionPredio::codigoPredio() const
{
    // Per row, the code comes from the current row's code field, and a null value or a missing
    // field gives 0. Otherwise a principal section reads the form's PredCodigo, and any other
    // section reads its own m_codigo.
    if (porFila()) {
        const Field *f = campo(m_config.campoCodigo);
        return f && !f->IsNull() ? int(f->AsInteger()) : 0;
    }
    return m_config.principal ? m_formulario->PredCodigo : m_codigo;
}

void SeccionPredio::setCodigoPredio(int codigo)
{
    // Both principal and per-row sections store the code on the form. A per-row section
    // nevertheless reads its code back from the row field.
    if (m_config.principal || porFila())
        m_formulario->PredCodigo = codigo;
    else
        m_codigo = codigo;
}

// --- components

Dataset *SeccionPredio::tabla(const QString &parte) const
{
    const QString nombre = m_config.tabla(parte);
    // The cached table is used only while it still exists (the QPointer is non-null) and still
    // carries the name. Otherwise the form's children are scanned and the cache is refreshed.
    // Names match case-insensitively.
    if (const QPointer<Table> t = m_tablas.value(nombre); t && t->TableName().compare(nombre, Qt::CaseInsensitive) == 0)
        return t;
    for (Table *t : m_formulario->findChildren<Table *>()) {
        if (t->TableName().compare(nombre, Qt::CaseInsensitive) == 0) {
            m_tablas.insert(nombre, t);
            return t;
        }
    }
    return nullptr;
}

DBGrid *SeccionPredio::grilla(const QString &parte) const
{
    return findComponent<DBGrid>(m_formulario, m_config.grilla(parte));
}

DBLookupComboBox *SeccionPredio::combo(const QString &nombreCampo) const
{
    if (nombreCampo.isEmpty())
        return nullptr;
    for (DBLookupComboBox *c : m_formulario->findChildren<DBLookupComboBox *>()) {
        // The first combo bound to this field of the main dataset is returned; combos on other
        // datasets are ignored.
        if (c->dataField().compare(nombreCampo, Qt::CaseInsensitive) == 0 && c->dataSource()
            && c->dataSource()->DataSet() == m_formulario->DatasetPpal)
            return c;
    }
    return nullptr;
}

Field *SeccionPredio::campo(const QString &nombre) const
{
    // An empty name or a form without a main dataset gives null, and callers then skip the field.
    if (nombre.isEmpty() || !m_formulario->DatasetPpal)
        return nullptr;
    return m_formulario->DatasetPpal->FindField(nombre);
}

// --- set-up

void SeccionPredio::enlazar(const BuiltForm &)
{
    Dataset *ppal = m_formulario->DatasetPpal;
    if (!ppal) {
        // Without a main dataset nothing is bound. A missing part table is reported, while the
        // other tables still get their checks.
        FALLA_PROGRAMACION(QStringLiteral("SeccionPredio: el formulario no tiene dataset principal"));
        return;
    }
    for (const QString &parte : partes()) {
        if (!tabla(parte))
            FALLA_PROGRAMACION(QStringLiteral("SeccionPredio: falta la tabla ") + m_config.tabla(parte));
        else
            enlazarValidacion(parte);
    }

    // Fields exist once their dataset is open; they survive a reopen.
    ppal->AfterOpen = encadenar(ppal->AfterOpen, [this](Dataset *) {
        // The field handlers are bound before the name is announced, so the field handlers exist
        // before any field changes. The AfterOpen handlers run in the order they are chained here.
        enlazarCampos();
        // A loaded document names its property as a typed one does.
        anunciarNombre();
        // A document just read (not one reopened by a save) says which name goes with
        // the codes it holds.
        if (!m_formulario->Guardando)
            recordarNombres();
    });
    enlazarPersonas(QStringLiteral("pro"));
    enlazarPersonas(QStringLiteral("rep"));

    if (!m_config.campoFirmante.isEmpty()) {
        // The signatory is refreshed when the main table opens and when the list opens, because
        // the name lookup needs an active list; whichever opens last fills in the name.
        ppal->AfterOpen = encadenar(ppal->AfterOpen, [this](Dataset *) { actualizarFirmante(); });
        if (auto *lista = m_formulario->findChild<Dataset *>(kListaFirmantes))
            lista->AfterOpen = encadenar(lista->AfterOpen, [this](Dataset *) { actualizarFirmante(); });
    }
    if (m_config.principal)
        ppal->BeforePost = encadenar(ppal->BeforePost, [this](Dataset *) { validarPrincipal(); });
    if (porFila()) {
        ppal->BeforeDelete = encadenar(ppal->BeforeDelete, [this](Dataset *) { borrarFila(); });
        // Another row is another property: its name for the siblings, its signatory.
        ppal->AfterScroll = encadenar(ppal->AfterScroll, [this](Dataset *) {
            anunciarNombre();
            actualizarFirmante();
        });
    }
}

QStringList SeccionPredio::partes() const
{
    // The five base parts are always required; coordinates and adjoining rolls only when the
    // configuration asks for them.
    QStringList p = {QStringLiteral("rol"), QStringLiteral("con"), QStringLiteral("cer"), QStringLiteral("pro"),
                     QStringLiteral("rep")};
    if (m_config.coordenadas)
        p << QStringLiteral("coo");
    if (m_config.rolesContiguos)
        p << QStringLiteral("rol_con");
    return p;
}

QString SeccionPredio::filtroFila() const
{
    // With campoFila "id" this yields " WHERE id = ?", matched by the single value from
    // parametrosFila; otherwise it is empty.
    return porFila() ? QStringLiteral(" WHERE %1 = ?").arg(m_config.campoFila) : QString();
}

QVariantList SeccionPredio::parametrosFila() const
{
    const Field *f = porFila() ? campo(m_config.campoFila) : nullptr;
    // An empty list comes out when the section is not per row or the row field is missing.
    return f ? QVariantList{f->Value()} : QVariantList{};
}

void SeccionPredio::enlazarCampos()
{
    // AfterOpen runs on every open, and without this guard each reopen would stack another copy of
    // every handler.
    if (m_camposEnlazados)
        return;
    m_camposEnlazados = true;
    alCambiar(campo(m_config.campoNombre), [this](Field *f) { alCambiarNombre(f); });
    alCambiar(campo(m_config.campoComuna), [this](Field *f) { alCambiarComuna(f); });
    for (const QString &s : {m_config.campoSuperficie, m_config.campoSuperficieTitulo, m_config.campoSuperficieSii})
        alCambiar(campo(s), [this](Field *f) { alCambiarSuperficie(f); });
    alCambiar(campo(m_config.campoFirmante), [this](Field *) { actualizarFirmante(); });
}

void SeccionPredio::enlazarValidacion(const QString &parte)
{
    Dataset *ds = tabla(parte);
    // The part is captured by value, so each table's BeforePost runs its own rule set.
    ds->BeforePost = encadenar(ds->BeforePost, [this, parte](Dataset *d) { validarTabla(d, parte); });
}

void SeccionPredio::enlazarPersonas(const QString &parte)
{
    Dataset *ds = tabla(parte);
    if (!ds)
        return;
    // The usufruct confirmation applies only to the owners' table, and only when the configuration
    // asks for it.
    const bool usufructo = parte == QLatin1String("pro") && m_config.preguntarUsufructo;
    ds->AfterOpen = encadenar(ds->AfterOpen, [this, usufructo, enlazado = false](Dataset *d) mutable {
        // The mutable flag binds the rut and usufruct handlers on the first open only; later opens
        // would otherwise wrap them again and run them twice.
        if (!enlazado) {
            alCambiar(d->FindField(QStringLiteral("rut")), [this, d](Field *f) { alCambiarRut(d, f); });
            if (usufructo)
                alCambiar(d->FindField(QStringLiteral("usuf")), [this](Field *f) { alCambiarUsufructo(f); });
        }
        enlazado = true;
    });
    auto despues = [this](Dataset *d) {
        m_formulario->AdsEventoAfterPost(d);
        refrescarFirmantes();
    };
    // These are assigned, not chained, so they replace any AfterPost or AfterDelete the table had.
    // A save or delete also refreshes the signatory list.
    ds->AfterPost = despues;
    ds->AfterDelete = despues;
}

// --- handlers

void SeccionPredio::alCambiarUsufructo(Field *f)
{
    // No question is asked while saving, for a null value, or when the mark is being removed.
    // Answering no sets false, and the OnChange this fires returns at the first check.
    if (m_formulario->Guardando || f->IsNull() || !f->AsBoolean())
        return;
    if (m_formulario->Dialogo(mtConfirmation,
                              QStringLiteral("¿ Está seguro que desea marcar este propietario como Usufructuario ? "), MB::YESNO)
        != ID::YES)
        f->setAsBoolean(false);
}

void SeccionPredio::anunciarNombre()
{
    if (Field *nombre = campo(m_config.campoNombre))
        alCambiarNombre(nombre);
}

void SeccionPredio::alCambiarNombre(Field *f)
{
    // Only the principal section publishes the name, to its form and to every sibling still alive.
    if (!m_config.principal)
        return;
    m_formulario->PredNombre = f->AsString();
    for (const QPointer<TCustomMDIChild> &h : std::as_const(m_formulario->Hermanos)) {
        if (h)
            h->PredNombre = m_formulario->PredNombre;
    }
}

QVariant SeccionPredio::localidadSuperior(const QVariant &codigo, const QString &tipo) const
{
    // A null or empty code, or no connection, gives null. Otherwise the query returns the locality
    // of the given type that groups the code, taking the first row or null.
    if (codigo.isNull() || codigo.toString().isEmpty() || !m_formulario->ConexionBDPpal)
        return QVariant();
    const QueryResult r = m_formulario->ConexionBDPpal->select(
        QStringLiteral("SELECT l1.loca_codigo FROM localidad l1, localidad l2 WHERE l2.loca_codigo = ? "
                       "AND l1.loca_tipo = ? AND l2.loca_codigo_agrupa = l1.loca_codigo"),
        {codigo.toString(), tipo});
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

void SeccionPredio::alCambiarComuna(Field *f)
{
    Dataset *ppal = m_formulario->DatasetPpal;
    // Only while the user edits or inserts, so opening or scrolling records does not rewrite
    // province and region.
    if (ppal->State() != DatasetState::Edit && ppal->State() != DatasetState::Insert)
        return;
    // The province is the commune's grouping locality of type P, and the region is the province's
    // grouping locality of type R. A null province gives a null region.
    const QVariant provincia = localidadSuperior(f->Value(), QStringLiteral("P"));
    if (Field *prv = campo(m_config.campoProvincia))
        prv->setValue(provincia);
    if (Field *reg = campo(m_config.campoRegion))
        reg->setValue(localidadSuperior(provincia, QStringLiteral("R")));
}

void SeccionPredio::alCambiarSuperficie(Field *f)
{
    // A negative surface is made positive, for example −12.5 becomes 12.5. Setting it fires
    // OnChange again, but the value is then non-negative and nothing more happens.
    if (!f->IsNull() && f->AsFloat() < 0)
        f->setAsFloat(std::fabs(f->AsFloat()));
}

void SeccionPredio::alCambiarRut(Dataset *ds, Field *f)
{
    const FieldType tipo = f->DataType();
    // Person data is filled in only when rut is an integer-typed field.
    if (tipo == FieldType::Integer || tipo == FieldType::SmallInt)
        m_formulario->LlenarInfoPersona(ds, f->FieldName());
}

void SeccionPredio::refrescarFirmantes()
{
    if (auto *lista = m_formulario->findChild<Dataset *>(kListaFirmantes); lista && lista->Active())
        lista->Refresh();
    actualizarFirmante();
}

// --- signatory

void SeccionPredio::actualizarFirmante()
{
    Field *fir = campo(m_config.campoFirmante);
    if (!fir)
        return;
    // A null or non-positive signatory clears all three values. Firma then omits RUT and writes an
    // empty DV.
    if (fir->IsNull() || fir->AsInteger() <= 0) {
        m_formulario->FirmanteNombre.clear();
        m_formulario->FirmanteRut = 0;
        m_formulario->FirmanteDv = QChar();
        return;
    }
    const qint64 rut = fir->AsInteger();
    QString nombre;
    // The name stays empty when the list is missing or closed.
    if (auto *lista = m_formulario->findChild<Dataset *>(kListaFirmantes); lista && lista->Active())
        nombre = lista->Lookup(QStringLiteral("rut"), {rut}, QStringLiteral("nom_completo")).toString();
    m_formulario->FirmanteNombre = nombre.trimmed();
    m_formulario->FirmanteRut = int(rut);
    // The check digit is computed from the RUT's decimal text.
    m_formulario->FirmanteDv = DigitoVerificador(QString::number(rut));
}

bool SeccionPredio::personaNatural(qint64 rut) const
{
    // A missing connection, no matching person, or an empty type all count as natural. Otherwise
    // the person with the lowest pers_codigo decides, and type "1" means natural.
    if (!m_formulario->ConexionBDPpal)
        return true;
    const QueryResult r = m_formulario->ConexionBDPpal->select(
        QStringLiteral("SELECT tipr_codigo FROM persona WHERE pers_rut = ? ORDER BY pers_codigo"), {rut});
    if (r.rows.isEmpty())
        return true;
    const QString tipo = r.rows.first().value(0).toString().trimmed();
    return tipo.isEmpty() || tipo == QLatin1String("1");
}

// --- checks

void SeccionPredio::validarPersona(Dataset *ds, bool conDomicilio)
{
    m_formulario->Validar(ds->FindField(QStringLiteral("pat")), {tvNoVacio});
    m_formulario->Validar(ds->FindField(QStringLiteral("rut")), {tvNoVacio, tvUnico, tvPositivo});
    m_formulario->Validar(ds->FindField(QStringLiteral("dv")), {tvNoVacio});
    // After each field is checked alone, the RUT and check digit are checked as a pair.
    m_formulario->ValidarRUT(ds, ds->FindField(QStringLiteral("rut")), ds->FindField(QStringLiteral("dv")));
    if (!conDomicilio)
        return;
    // The address fields are checked only when asked for; validarTabla always asks.
    for (const char *c : {"dom", "ciu", "com"})
        m_formulario->Validar(ds->FindField(QLatin1String(c)), {tvNoVacio});
}

void SeccionPredio::validarTabla(Dataset *ds, const QString &parte)
{
    auto validar = [this, ds](const char *nombre, TTipoValidaciones tipos) {
        m_formulario->Validar(ds->FindField(QLatin1String(nombre)), tipos);
    };
    if (parte == QLatin1String("rol")) {
        validar("rol", {tvNoVacio});
        validar("com", {tvNoVacio});
    } else if (parte == QLatin1String("con")) {
        validar("foj", {tvNoVacio});
        validar("num", {tvNoVacio});
        validar("ano", {tvNoVacio, tvAnoValido});
        validar("con", {tvNoVacio});
    } else if (parte == QLatin1String("cer")) {
        validar("cer", {tvNoVacio});
        validar("fec", {tvNoVacio, tvFechaValida});
    } else if (parte == QLatin1String("pro") || parte == QLatin1String("rep")) {
        validarPersona(ds, true);
    } else if (parte == QLatin1String("rol_con")) {
        validar("rol", {tvNoVacio});
    } else if (parte == QLatin1String("coo")) {
        validar("pun", {tvNoVacio});
        // UTM coordinates are required and range-checked. Otherwise N and E may be empty, and need
        // only be zero or positive.
        if (m_config.coordenadasUTM) {
            validar("n", {tvNoVacio, tvCoordenadaN});
            validar("e", {tvNoVacio, tvCoordenadaE});
        } else {
            validar("n", {tvCeroPositivo});
            validar("e", {tvCeroPositivo});
        }
    }
}

void SeccionPredio::validarPrincipal()
{
    // The whole check is skipped while saving.
    if (m_formulario->Guardando)
        return;
    auto validar = [this](const QString &nombre, TTipoValidaciones tipos) {
        // Fields left unconfigured are not checked.
        if (Field *f = campo(nombre))
            m_formulario->Validar(f, tipos);
    };
    auto noVacia = [this](const QString &parte, const QString &titulo) {
        m_formulario->ValidarTablaNoVacia(grilla(parte), titulo);
    };
    validar(m_config.campoNombre, {tvNoVacio});
    validar(m_config.campoComuna, {tvNoVacio});
    for (const QString &s : {m_config.campoSuperficie, m_config.campoSuperficieTitulo, m_config.campoSuperficieSii})
        validar(s, {tvNoVacio, tvPositivo});
    if (m_config.coordenadas)
        noVacia(QStringLiteral("coo"), QStringLiteral("Coordenadas UTM"));
    validar(m_config.campoUbicacion, {tvNoVacio});
    noVacia(QStringLiteral("rol"), QStringLiteral("Roles de Avalúo"));
    if (m_config.rolesContiguos)
        noVacia(QStringLiteral("rol_con"), QStringLiteral("Roles de Avalúo contiguos al Predio"));
    Dataset *con = tabla(QStringLiteral("con"));
    Dataset *cer = tabla(QStringLiteral("cer"));
    // At least one inscription or certificate is required, and a missing table counts as empty.
    // The form is shown, raised and switched to page 1 before Abort() is called.
    if ((!con || con->IsEmpty()) && (!cer || cer->IsEmpty())) {
        m_formulario->DialogoError(
            QStringLiteral("Al menos debe existir un elemento en la tabla de \"Inscripción en el Conservador de Bienes "
                           "Raíces\", o bien en \"Certificados del Ministerio de Bienes Nacionales\""));
        m_formulario->show();
        m_formulario->raise();
        m_formulario->CambiarHoja(1);
        Abort();
    }
    noVacia(QStringLiteral("pro"), QStringLiteral("Nombre de los Propietarios"));
    validar(m_config.campoCiudad, {tvNoVacio});
    validar(m_config.campoFecha, {tvNoVacio, tvFechaValida});
    // The signatory must be given and positive, matching actualizarFirmante, which treats zero or
    // less as none.
    validar(m_config.campoFirmante, {tvNoVacio, tvPositivo});
}
