/*
 * A maintenance dialog for one table of the register, laid out from a DescripcionRegistro: a list
 * of rows on the left and a form with one data-aware control per field on the right, both bound to
 * the same Query through m_fuente. Abrir opens the connection, then each lookup list, then the
 * table. Crear and Editar put the dataset into append or edit, and habilitarEdicion switches
 * between list and form. Guardar posts, and BeforePost runs validarFila, which stops the save with
 * Abort. Editando and Creando are shared by every button handler and keep only one edit open at a
 * time; in selection mode the dialog returns the chosen row's key.
 */
#include "tregistrotabla.h"

#include "abort.h"
#include "connection.h"
#include "datasource.h"
#include "dbcombobox.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dialogservice.h"
#include "field.h"
#include "gridcolumn.h"
#include "query.h"
#include "transaction.h"
#include "validacion.h"
#include "util_bbdd.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// "Apellido Paterno:" names the field "Apellido Paterno" in messages and list titles.
QString sinDosPuntos(const QString &etiqueta)
{
    // Trimming comes first so that a label such as "RUT: " still loses its colon, giving "RUT".
    QString s = etiqueta.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s.trimmed();
}

// The widest a list column is made for its title.
constexpr int kAnchoMaximoColumna = 130;

// "Apellido Paterno o Razón Social" as two lines, broken at the blank nearest the middle.
QString enDosLineas(const QString &titulo)
{
    // Worked example: "Apellido Paterno o Razón Social" has 31 characters, so the middle is 15.
    // Its blanks are at 8, 16, 18 and 24, and 16 is nearest, giving "Apellido Paterno" and "o
    // Razón Social". On a tie the strict "<" keeps the earlier blank, and a title with no blank is
    // returned unchanged.
    const qsizetype mitad = titulo.size() / 2;
    qsizetype corte = -1;
    for (qsizetype i = 0; i < titulo.size(); ++i)
        if (titulo.at(i) == QLatin1Char(' ') && (corte < 0 || std::abs(i - mitad) < std::abs(corte - mitad)))
            corte = i;
    if (corte < 0)
        return titulo;
    return titulo.left(corte) + QLatin1Char('\n') + titulo.mid(corte + 1);
}

// Auto-default is off so that pressing Enter in a form field does not trigger whichever dialog
// button last had focus.
QPushButton *boton(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Connection, Query and DataSource are all children of the dialog, and every lookup Query made
// later shares m_conexion.
TRegistroTabla::TRegistroTabla(const DescripcionRegistro &descripcion, QWidget *owner)
    : TCustomModalChild(owner)
    , m_descripcion(descripcion)
    , m_conexion(new Connection(this))
    , m_datos(new Query(this))
    , m_fuente(new DataSource(this))
{
    setObjectName(descripcion.nombre);
    setWindowTitle(descripcion.titulo);
    // The table's rows come in descripcion.orden, which is the order the list shows and the order
    // Refresh restores after a save.
    m_datos->setObjectName(QStringLiteral("ads") + descripcion.tabla);
    m_datos->setConnection(m_conexion);
    m_datos->setSQL(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(descripcion.tabla, descripcion.orden));
    // A register may hold hundreds of thousands of rows: the list reads those it shows.
    m_datos->setReadOnDemand(true);
    // Every Post, from Guardar or from the dataset itself, runs validarFila first.
    m_datos->BeforePost = [this](Dataset *) { validarFila(); };
    m_fuente->setDataSet(m_datos);
    construir();
}

TRegistroTabla::~TRegistroTabla()
{
    // Controls observe the datasets: close the data before the widgets go.
    m_conexion->close();
}

void TRegistroTabla::construir()
{
    auto *principal = new QHBoxLayout(this);

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(m_descripcion.tituloLista, this));
    m_lista = new DBGrid(this);
    m_lista->setObjectName(QStringLiteral("dbgLista"));
    m_lista->setReadOnly(true);
    m_lista->setOptions(DBGrid::Indicator);
    m_lista->setAllowedOperations({});
    for (const CampoRegistro &c : m_descripcion.campos) {
        if (!c.enLista)
            continue;
        GridColumn *columna = m_lista->addColumn(c.campo);
        // Narrow enough for the names to show side by side: a longer title goes on two
        // lines, broken at the blank nearest its middle, and fits its column whole.
        QString titulo = sinDosPuntos(c.etiqueta);
        // A title is split when its width plus 16 of padding exceeds 130. The column then gets its
        // widest line plus 16, but never less than 72.
        if (fontMetrics().horizontalAdvance(titulo) + 16 > kAnchoMaximoColumna)
            titulo = enDosLineas(titulo);
        columna->setTitle(titulo);
        int ancho = 0;
        for (const QString &linea : titulo.split(QLatin1Char('\n')))
            ancho = std::max(ancho, fontMetrics().horizontalAdvance(linea) + 16);
        columna->setWidth(std::max(72, ancho));
    }
    m_lista->setDataSource(m_fuente);
    // The last column (the names) takes the room the list has beside its columns.
    m_lista->view()->horizontalHeader()->setStretchLastSection(true);
    m_lista->setMinimumWidth(360);
    // A double-click picks the row only in selection mode and only while Seleccionar is enabled,
    // that is, outside an edit and with a row present.
    connect(m_lista->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (m_seleccion && m_seleccionar->isEnabled())
            accept();
    });
    izquierda->addWidget(m_lista, 1);
    auto *botonesLista = new QHBoxLayout;
    m_crear = boton(QStringLiteral("btnCrear"), QStringLiteral("Crear"), this);
    m_editar = boton(QStringLiteral("btnEditar"), QStringLiteral("Editar"), this);
    m_borrar = boton(QStringLiteral("btnBorrar"), QStringLiteral("Borrar"), this);
    for (QPushButton *b : {m_crear, m_editar, m_borrar})
        botonesLista->addWidget(b);
    izquierda->addLayout(botonesLista);
    auto *botonesCierre = new QHBoxLayout;
    m_cerrar = boton(QStringLiteral("btnCerrar"), QStringLiteral("Cerrar"), this);
    m_seleccionar = boton(QStringLiteral("btnSeleccionar"), QStringLiteral("Seleccionar y Cerrar"), this);
    botonesCierre->addWidget(m_cerrar);
    botonesCierre->addWidget(m_seleccionar);
    izquierda->addLayout(botonesCierre);
    principal->addLayout(izquierda, 1);

    auto *grupo = new QGroupBox(m_descripcion.tituloGrupo, this);
    auto *derecha = new QVBoxLayout(grupo);
    m_aviso = new QLabel(m_descripcion.avisoSinFilas, grupo);
    m_aviso->setObjectName(QStringLiteral("lblAviso"));
    m_aviso->setWordWrap(true);
    m_aviso->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    m_aviso->hide();
    derecha->addWidget(m_aviso);
    auto *formulario = new QFormLayout;
    for (const CampoRegistro &c : m_descripcion.campos) {
        // The check-digit field gets no row of its own; it is added after the RUT control, on the
        // RUT's row.
        if (c.campo.compare(m_descripcion.campoDv, Qt::CaseInsensitive) == 0)
            continue; // beside the RUT
        QWidget *control = crearControl(c, grupo);
        if (c.campo.compare(m_descripcion.campoRut, Qt::CaseInsensitive) == 0) {
            auto *fila = new QHBoxLayout;
            fila->addWidget(control, 1);
            fila->addWidget(new QLabel(QStringLiteral("-"), grupo));
            // If the description names no check-digit field among its fields, the RUT row keeps
            // the "-" label but has no digit control.
            const auto dv = std::find_if(m_descripcion.campos.cbegin(), m_descripcion.campos.cend(),
                                         [this](const CampoRegistro &x) {
                                             return x.campo.compare(m_descripcion.campoDv, Qt::CaseInsensitive) == 0;
                                         });
            if (dv != m_descripcion.campos.cend()) {
                QWidget *digito = crearControl(*dv, grupo);
                digito->setMaximumWidth(36);
                fila->addWidget(digito);
            }
            formulario->addRow(c.etiqueta, fila);
        } else {
            formulario->addRow(c.etiqueta, control);
        }
    }
    derecha->addLayout(formulario);
    derecha->addStretch(1);
    auto *botonesEdicion = new QHBoxLayout;
    botonesEdicion->addStretch(1);
    m_guardar = boton(QStringLiteral("btnGuardar"), QStringLiteral("Guardar"), grupo);
    m_cancelar = boton(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), grupo);
    botonesEdicion->addWidget(m_guardar);
    botonesEdicion->addWidget(m_cancelar);
    derecha->addLayout(botonesEdicion);
    principal->addWidget(grupo, 1);

    connect(m_crear, &QPushButton::clicked, this, &TRegistroTabla::Crear);
    connect(m_editar, &QPushButton::clicked, this, &TRegistroTabla::Editar);
    connect(m_borrar, &QPushButton::clicked, this, &TRegistroTabla::Borrar);
    connect(m_guardar, &QPushButton::clicked, this, &TRegistroTabla::Guardar);
    connect(m_cancelar, &QPushButton::clicked, this, &TRegistroTabla::Cancelar);
    connect(m_cerrar, &QPushButton::clicked, this, &TRegistroTabla::reject);
    connect(m_seleccionar, &QPushButton::clicked, this, &TRegistroTabla::accept);
    resize(900, 460);
    habilitarEdicion(false);
}

// Combo controls take fixed items and keys. A Lookup control gets its own Query, collected in
// m_listas so that Abrir opens it before the table. Every control, the check digit included, is
// appended to m_controles in form order, and habilitarEdicion, Guardar and Crear walk that list.
QWidget *TRegistroTabla::crearControl(const CampoRegistro &c, QWidget *padre)
{
    switch (c.control) {
    case CampoRegistro::Control::Combo: {
        auto *combo = new DBComboBox(padre);
        combo->setObjectName(QStringLiteral("cbo_") + c.campo);
        combo->setItems(c.items, c.claves);
        combo->setDataSource(m_fuente, c.campo);
        m_controles << combo;
        return combo;
    }
    case CampoRegistro::Control::Lookup: {
        auto *lista = new Query(this);
        lista->setObjectName(QStringLiteral("adq_") + c.campo);
        lista->setConnection(m_conexion);
        lista->setSQL(c.lista);
        m_listas << lista;
        auto *fuenteLista = new DataSource(this);
        fuenteLista->setDataSet(lista);
        auto *combo = new DBLookupComboBox(padre);
        combo->setObjectName(QStringLiteral("lcb_") + c.campo);
        combo->setListSource(fuenteLista, c.claveLista, c.textoLista);
        combo->setDataSource(m_fuente, c.campo);
        m_controles << combo;
        return combo;
    }
    case CampoRegistro::Control::Edit:
        break;
    }
    auto *edit = new DBEdit(padre);
    edit->setObjectName(QStringLiteral("edt_") + c.campo);
    edit->setDataSource(m_fuente, c.campo);
    m_controles << edit;
    return edit;
}

void TRegistroTabla::aplicarEtiquetas()
{
    for (const CampoRegistro &c : m_descripcion.campos) {
        // Fields missing from the query's result are skipped. The check digit gets a fixed label,
        // while every other field gets its form label without the colon.
        if (Field *f = m_datos->FindField(c.campo))
            f->setDisplayLabel(c.campo.compare(m_descripcion.campoDv, Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("Dígito Verificador")
                                   : sinDosPuntos(c.etiqueta));
    }
}

// Safe to call again: the connection, the lists and the table are opened only if they are not yet
// open. Each failure is reported to the user before returning false.
bool TRegistroTabla::Abrir()
{
    if (!m_conexion->isOpen() && !AbrirBaseDatos(m_conexion))
        return false;
    // The lists first, so that the lookup combos show the row's texts at once.
    for (Query *lista : m_listas) {
        if (!lista->Active() && !lista->Open()) {
            informarError(MensajeErrorBBDD(QStringLiteral("No se pudo leer una lista del registro"), lista->lastError()) + QLatin1Char('.'));
            return false;
        }
    }
    if (!m_datos->Active() && !m_datos->Open()) {
        informarError(MensajeErrorBBDD(QStringLiteral("No se pudo leer el registro"), m_datos->lastError()) + QLatin1Char('.'));
        return false;
    }
    // Labels are set after Open, because the fields exist only once the dataset is active.
    aplicarEtiquetas();
    Editando = false;
    Creando = false;
    m_datos->First();
    habilitarEdicion(false);
    m_lista->setFocus();
    return true;
}

// When Abrir fails the dialog schedules its own deletion. On success WA_DeleteOnClose makes the
// dialog delete itself once exec ends.
void TRegistroTabla::MostrarModal()
{
    m_seleccionar->hide();
    if (!Abrir()) {
        deleteLater();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    exec();
}

// An empty table starts a new row at once, which is the one case in which habilitarEdicion shows
// the avisoSinFilas warning. Returns 0 when opening fails or the dialog is closed without
// choosing.
int TRegistroTabla::MostrarModalSeleccion()
{
    m_seleccion = true;
    if (!Abrir())
        return 0;
    if (m_datos->IsEmpty())
        Crear();
    const int resultado = exec();
    return resultado == QDialog::Accepted ? ClaveActual() : 0;
}

int TRegistroTabla::ClaveActual() const
{
    // A row still being inserted has no stored key yet, so it counts as no selection.
    if (!m_datos->Active() || m_datos->IsEmpty() || m_datos->State() == DatasetState::Insert)
        return 0;
    return int(m_datos->FieldByName(m_descripcion.clave)->AsInteger());
}

void TRegistroTabla::Crear()
{
    if (!m_datos->Active() || Editando || Creando)
        return;
    // If Append is aborted, the flags stay false and the form stays read-only.
    if (!catchAbort([this] { m_datos->Append(); }))
        return;
    Creando = true;
    habilitarEdicion(true);
    if (!m_controles.isEmpty())
        dynamic_cast<QWidget *>(m_controles.first())->setFocus();
}

void TRegistroTabla::Editar()
{
    if (!m_datos->Active() || m_datos->IsEmpty() || Editando || Creando)
        return;
    if (!catchAbort([this] { m_datos->Edit(); }))
        return;
    Editando = true;
    habilitarEdicion(true);
}

bool TRegistroTabla::Guardar()
{
    if (!Editando && !Creando)
        return false;
    // Typed text is written into each DBEdit's field before Post. A rejected value stops the save,
    // with the edit's tooltip as the message and focus on that edit.
    for (DataAwareControl *c : std::as_const(m_controles)) {
        auto *edit = dynamic_cast<DBEdit *>(c);
        if (edit && !edit->commit()) {
            Dialogo(mtWarning, QStringLiteral("Error en Mantenedor:\n\n") + edit->toolTip(), MB::OK);
            edit->setFocus();
            return false;
        }
    }
    bool guardado = false;
    // An Abort raised by validarFila during Post makes catchAbort return false. The dataset stays
    // in edit with the form open, so the user can correct the value.
    if (!catchAbort([this, &guardado] { guardado = m_datos->Post(); }))
        return false;
    if (!guardado) {
        informarError(MensajeErrorBBDD(QStringLiteral("No se pudo guardar el registro"), m_datos->lastError()) + QLatin1Char('.'));
        return false;
    }
    Editando = false;
    Creando = false;
    m_datos->Refresh(); // the list in its order, on the saved row
    habilitarEdicion(false);
    m_lista->setFocus();
    return true;
}

void TRegistroTabla::Cancelar()
{
    // Discards the appended or edited row whichever state the dataset is in, and returns to
    // browsing.
    m_datos->Cancel();
    Editando = false;
    Creando = false;
    habilitarEdicion(false);
    m_lista->setFocus();
}

void TRegistroTabla::Borrar()
{
    if (Editando || Creando || !m_datos->Active() || m_datos->IsEmpty())
        return;
    if (Dialogo(mtConfirmation, QStringLiteral("¿Está seguro de eliminar este registro?"), MB::YESNO) != ID::YES)
        return;
    // The key is read before any delete, because the child tables are matched on a column of the
    // same name as the parent's key.
    const QVariant clave = m_datos->FieldByName(m_descripcion.clave)->Value();
    SqlError error;
    {
        // The row and the rows that point to it go together or not at all.
        Transaction transaccion(*m_conexion);
        bool ok = transaccion.isActive();
        for (const QString &tabla : std::as_const(m_descripcion.tablasHijas)) {
            // After the first failure the "&&" skips the remaining deletes. Child rows go before
            // the parent row, and the transaction is committed only after the row itself is
            // deleted.
            ok = ok
                 && m_conexion->exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(tabla, m_descripcion.clave),
                                     {clave});
        }
        // The error is taken inside the block, while the transaction is still in scope.
        if (!ok)
            error = m_conexion->lastError();
        else if (!m_datos->Delete())
            error = m_datos->lastError();
        else if (!transaccion.commit())
            error = m_conexion->lastError();
    }
    if (error.isValid()) {
        // After a failure the list is read again, so that it shows what the database still holds.
        m_datos->Refresh();
        informarError(MensajeErrorBBDD(QStringLiteral("No se pudo eliminar el registro"), error) + QLatin1Char('.'));
    }
    habilitarEdicion(false);
    m_lista->setFocus();
}

void TRegistroTabla::habilitarEdicion(bool editar)
{
    // Editar, Borrar and Seleccionar need a current row, while Crear does not.
    const bool hayFila = m_datos->Active() && !m_datos->IsEmpty();
    m_lista->setEnabled(!editar);
    m_crear->setEnabled(!editar);
    m_editar->setEnabled(!editar && hayFila);
    m_borrar->setEnabled(!editar && hayFila);
    m_cerrar->setEnabled(!editar);
    m_seleccionar->setEnabled(!editar && hayFila);
    m_guardar->setEnabled(editar);
    m_cancelar->setEnabled(editar);
    for (DataAwareControl *c : std::as_const(m_controles))
        c->setControlReadOnly(!editar);
    // The warning shows only while creating, in selection mode, on an empty table, and when the
    // description gives a warning text.
    m_aviso->setVisible(editar && Creando && !hayFila && m_seleccion && !m_descripcion.avisoSinFilas.isEmpty());
}

void TRegistroTabla::validarFila()
{
    // Per-field rules run first, then the export check, for each field in description order.
    for (const CampoRegistro &c : std::as_const(m_descripcion.campos)) {
        if (!c.validaciones.isEmpty())
            Validar(m_datos->FieldByName(c.campo), c.validaciones);
        if (c.exportable)
            validarExportable(m_datos->FieldByName(c.campo), c.separadores);
    }
    // The RUT checks run only when the description names a RUT field and the row's RUT is filled
    // in.
    if (m_descripcion.campoRut.isEmpty())
        return;
    Field *rut = m_datos->FieldByName(m_descripcion.campoRut);
    if (rut->IsNull())
        return;
    ValidarRUT(m_datos, m_descripcion.campoRut, m_descripcion.campoDv);
    // Forms find persons by their RUT: two rows with one RUT would make that ambiguous.
    QString error;
    // The current year is passed to ComprobarCampo along with the uniqueness rule. A non-empty
    // error means the check itself could not run, while a non-empty mensaje means the RUT is
    // already taken; either way the post stops.
    const QString mensaje = ComprobarCampo(rut, {tvUnico}, QDate::currentDate().year(), m_conexion, &error);
    if (!error.isEmpty()) {
        informarError(error);
        Abort();
    }
    if (!mensaje.isEmpty()) {
        Dialogo(mtWarning, MensajeCampo(EtiquetaCampo(rut), mensaje) + QLatin1Char('.'), MB::OK);
        Abort();
    }
}

// The exchange file would write a character outside ISO-8859-1 as "?" and read a separator
// as the end of the field: what is stored would not be what the agency receives.
void TRegistroTabla::validarExportable(Field *campo, const QString &separadores)
{
    // Working in UCS-4 makes a character outside the BMP count as one code point and be shown
    // whole.
    const QList<uint> caracteres = campo->AsString().toUcs4();
    for (const uint c : caracteres) {
        // A value above 0xFF is outside ISO-8859-1. For example, "€" is U+20AC and is reported as
        // "U+20AC", since the hex is padded to four digits and upper-cased. Separators are looked
        // up only for values up to 0xFF, so the narrowing to char16_t loses nothing.
        const bool fuera = c > 0xFF;
        if (!fuera && !separadores.contains(QChar(char16_t(c))))
            continue;
        const char32_t punto = c;
        const QString caracter = QString::fromUcs4(&punto, 1);
        const QString mensaje =
            fuera ? QStringLiteral("contiene el carácter \"%1\" (U+%2), que el archivo de intercambio para Okran no "
                                   "puede llevar.")
                        .arg(caracter, QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper())
                  : QStringLiteral("no puede contener el carácter \"%1\", que el archivo de intercambio para Okran "
                                   "usa como separador.")
                        .arg(caracter);
        // The first offending character is the one reported, and Abort stops the post.
        Dialogo(mtWarning, MensajeCampo(EtiquetaCampo(campo), mensaje), MB::OK);
        Abort();
    }
}

void TRegistroTabla::informarError(const QString &texto)
{
    Dialogo(mtError, texto, MB::OK);
}
