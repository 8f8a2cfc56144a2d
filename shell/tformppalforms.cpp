/*
 * Builds the dialog that lists the document index by property and lets the user choose, edit and
 * copy a document. Four datasets share one connection. The selected property in adsPredios filters
 * the formPredio rows, the selected formPredio row filters adsFormulario to its form's row, and
 * adtFormularios supplies the grid's form abbreviation. Every data, state or layout change of the
 * three data sources runs actualizarControles, which refreshes the labels and enables the buttons
 * for the current row. showEvent reopens the database only when its signature differs from the
 * last one read, and Abrir closes the dialog with Tag set to 1 so the caller can read
 * DocumentoElegido.
 */
#include "tformppalforms.h"

#include "abort.h"
#include "connection.h"
#include "datasource.h"
#include "dbcombobox.h"
#include "dbdateedit.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dialogservice.h"
#include "field.h"
#include "gridcolumn.h"
#include "nombredocumento.h"
#include "ordenlistas.h"
#include "query.h"
#include "registroprincipal.h"
#include "shelllog.h"
#include "table.h"
#include "util_archivo.h"
#include "util_bbdd.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates the button without a parent; it is reparented when the layout holding it is installed on
// the dialog.
QPushButton *boton(const QString &texto, const char *nombre)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

// Gives an empty string when the dataset is closed or lacks the field, so callers can refresh
// labels before the connection is open.
QString texto(const Dataset *ds, const char *campo)
{
    const Field *f = ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// Gives 0 for a closed dataset or a missing field, so actualizarControles treats "no row" like
// state 0.
int entero(const Dataset *ds, const char *campo)
{
    const Field *f = ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? int(f->AsInteger()) : 0;
}

} // namespace

// Entry i labels foco_estado value i: the grid column and the combo box both pair this list with
// the keys 0 to 4 by position, so the order must not change.
QStringList TFormPpalForms::Estados()
{
    return {QStringLiteral("En proceso de Creación"), QStringLiteral("Arch. de Intercambio Generado"),
            QStringLiteral("Entregado a Okran"), QStringLiteral("Aprobado por Okran"), QStringLiteral("Rechazado por Okran")};
}

TFormPpalForms::TFormPpalForms(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPpalForms"));
    setWindowTitle(QStringLiteral("Formularios"));
    resize(980, 435);

    // --- data
    ADOConexionBD = new Connection(this);
    adsPredios = new Query(this);
    adsPredios->setObjectName(QStringLiteral("adsPredios"));
    // Properties are listed in the order kOrdenPredios gives, and rows are read on demand.
    adsPredios->setSQL(QStringLiteral("SELECT * FROM predio ORDER BY ") + QLatin1String(kOrdenPredios));
    adsPredios->setReadOnDemand(true);
    adtFormularios = new Query(this);
    adtFormularios->setObjectName(QStringLiteral("adtFormularios"));
    adtFormularios->setSQL(QStringLiteral("SELECT form_id, form_sigla FROM formularios"));
    // Holds the formPredio rows; through its master link below it shows only the rows of the
    // property selected in dblPredios.
    adtFormPredio = new Table(this);
    adtFormPredio->setObjectName(QStringLiteral("adtFormPredio"));
    adtFormPredio->setTableName(QStringLiteral("formPredio"));
    adsFormulario = new Query(this);
    adsFormulario->setObjectName(QStringLiteral("adsFormulario"));
    adsFormulario->setSQL(QStringLiteral("SELECT * FROM formularios"));
    // All four datasets read through ADOConexionBD, which is opened only in showEvent, so nothing
    // can be read before the first show.
    for (Dataset *ds : std::initializer_list<Dataset *>{adsPredios, adtFormularios, adtFormPredio, adsFormulario})
        ds->setConnection(ADOConexionBD);

    dsrcPredios = new DataSource(this);
    dsrcPredios->setDataSet(adsPredios);
    dsrcFormPredio = new DataSource(this);
    dsrcFormPredio->setDataSet(adtFormPredio);
    dsrcFormulario = new DataSource(this);
    dsrcFormulario->setDataSet(adsFormulario);
    // Master-detail chain: moving in the properties grid re-filters formPredio by pred_codigo, and
    // moving among its rows re-filters adsFormulario by form_id, so lblFormulario and the export
    // extension follow the selected document.
    adtFormPredio->setMasterSource(dsrcPredios, QStringLiteral("pred_codigo"), QStringLiteral("pred_codigo"));
    adsFormulario->setMasterSource(dsrcFormPredio, QStringLiteral("form_id"), QStringLiteral("form_id"));
    // form_abrev looks up the row's form_id in adtFormularios and shows its form_sigla.
    adtFormPredio->addLookupField(QStringLiteral("form_abrev"), QStringLiteral("form_id"), adtFormularios,
                                  QStringLiteral("form_id"), QStringLiteral("form_sigla"));
    // The grid shows the date of the last save as the date field beside it does, dd-mm-yyyy.
    Field *fecha = adtFormPredio->addCalculatedField(QStringLiteral("foco_fecha_txt"), FieldType::Text, 10);
    // Two documents of one kind and property differ by their file: its name is shown.
    Field *nombre = adtFormPredio->addCalculatedField(QStringLiteral("foco_nombre"), FieldType::Text, 255);
    // Runs for each row whose calculated fields are computed: an invalid date gives an empty text,
    // and only the last path component of foco_archivo is kept, e.g. "/datos/doc1.xml" shows
    // "doc1.xml".
    adtFormPredio->OnCalcFields = [fecha, nombre](Dataset *ds) {
        const QDateTime valor = ds->FieldByName(QStringLiteral("foco_fecha"))->AsDateTime();
        fecha->setAsString(valor.isValid() ? valor.toString(QStringLiteral("dd-MM-yyyy")) : QString());
        nombre->setAsString(QFileInfo(ds->FieldByName(QStringLiteral("foco_archivo"))->AsString()).fileName());
    };
    // Asks before each delete of a formPredio row; any answer other than yes calls Abort to stop
    // the deletion.
    adtFormPredio->BeforeDelete = [](Dataset *) {
        if (DialogoWin32(mtConfirmation, QStringLiteral("¿Está seguro de eliminar este registro?"), MB::YESNO) != ID::YES)
            Abort();
    };

    // --- left: the properties
    dblPredios = new DBGrid;
    dblPredios->setObjectName(QStringLiteral("dblPredios"));
    dblPredios->setDataSource(dsrcPredios);
    dblPredios->addColumn(QStringLiteral("pred_nombre"))->setTitle(QStringLiteral("Predio"));
    // No grid options are set, so properties can only be browsed.
    dblPredios->setOptions({});
    dblPredios->setReadOnly(true);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Nombre de Predios existentes:")));
    izquierda->addWidget(dblPredios, 1);

    // --- right: the documents of the property
    auto *grupo = new QGroupBox(QStringLiteral(" Información del Predio "));
    lblNombrePredio = new QLabel;
    lblNombrePredio->setObjectName(QStringLiteral("lblNombrePredio"));
    lblFormulario = new QLabel;
    lblFormulario->setObjectName(QStringLiteral("lblFormulario"));
    lblFormulario->setWordWrap(true);

    DBGridEh1 = new DBGrid;
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(dsrcFormPredio);
    DBGridEh1->addColumn(QStringLiteral("form_abrev"))->setTitle(QStringLiteral("Tipo de \nFormulario"));
    DBGridEh1->addColumn(QStringLiteral("foco_fecha_txt"))->setTitle(QStringLiteral("Fecha de\nModificación"));
    GridColumn *estado = DBGridEh1->addColumn(QStringLiteral("foco_estado"));
    estado->setTitle(QStringLiteral("Estado Actual"));
    // The stored values 0 to 4 are shown as the Estados labels by position, e.g. a stored 2 shows
    // the third label.
    estado->setKeyList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    estado->setPickList(Estados());
    estado->setWidth(190);
    // The file name tells two documents of one kind apart by the number at its end: the
    // column takes the width left free and shows the whole name as its tooltip.
    GridColumn *archivo = DBGridEh1->addColumn(QStringLiteral("foco_nombre"));
    archivo->setTitle(QStringLiteral("Archivo"));
    archivo->setTextAsToolTip(true);
    DBGridEh1->view()->horizontalHeader()->setStretchLastSection(true);
    // Makes the four columns read-only, so deleting a row is the only edit left in the grid; the
    // date, state and resolution are edited in the controls below it.
    for (int i = 0; i < DBGridEh1->ColumnCount(); ++i)
        DBGridEh1->Columns(i)->setReadOnly(true);
    // Rows can be deleted, nothing else is edited in the grid.
    DBGridEh1->setOptions(DBGrid::Editing | DBGrid::Indicator);
    DBGridEh1->setAllowedOperations(DBGrid::AllowDelete);

    edtFecha = new DBDateEdit;
    edtFecha->setObjectName(QStringLiteral("edtFecha"));
    edtFecha->setDataSource(dsrcFormPredio, QStringLiteral("foco_fecha"));
    dbBoxFP_estado = new DBComboBox;
    dbBoxFP_estado->setObjectName(QStringLiteral("dbBoxFP_estado"));
    // Uses the same labels and keys as the grid column, so choosing a label writes its key, 0 to
    // 4, into foco_estado.
    dbBoxFP_estado->setItems(Estados(), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                         QStringLiteral("4")});
    dbBoxFP_estado->setDataSource(dsrcFormPredio, QStringLiteral("foco_estado"));
    // Lets eventFilter catch presses on the combo box while it is read-only and explain why.
    dbBoxFP_estado->installEventFilter(this);
    edtNroResol = new DBEdit;
    edtNroResol->setObjectName(QStringLiteral("edtNroResol"));
    edtNroResol->setDataSource(dsrcFormPredio, QStringLiteral("foco_nroResol"));

    auto *datos = new QGridLayout(grupo);
    datos->addWidget(new QLabel(QStringLiteral("Nombre Predio:")), 0, 0);
    datos->addWidget(lblNombrePredio, 0, 1, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Formulario de:")), 1, 0);
    datos->addWidget(lblFormulario, 1, 1, 1, 3);
    datos->addWidget(DBGridEh1, 2, 0, 1, 4);
    datos->addWidget(new QLabel(QStringLiteral("Fecha de Modificación:")), 3, 0);
    datos->addWidget(edtFecha, 3, 1);
    datos->addWidget(new QLabel(QStringLiteral("Estado:")), 4, 0);
    datos->addWidget(dbBoxFP_estado, 4, 1, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Nro. Resolución:")), 5, 0);
    datos->addWidget(edtNroResol, 5, 1);
    datos->setRowStretch(2, 1);
    datos->setColumnStretch(3, 1);

    btnAbrir = boton(QStringLiteral("   Abrir"), "btnAbrir");
    btnGuardar = boton(QStringLiteral("Guardar"), "btnGuardar");
    btnCancelar = boton(QStringLiteral("Cancelar"), "btnCancelar");
    btnExpForm = boton(QStringLiteral("     Exportar Formulario"), "btnExpForm");
    btnCopyXML = boton(QStringLiteral("Copiar Arch. Intercambio"), "btnCopyXML");
    btnCerrar = boton(QStringLiteral("      Cerrar"), "btnCerrar");
    btnAbrir->setDefault(true);
    auto *edicion = new QHBoxLayout;
    edicion->addStretch();
    edicion->addWidget(btnGuardar);
    edicion->addWidget(btnCancelar);
    // Guardar and Cancelar share the resolution row, in columns 2 and 3.
    datos->addLayout(edicion, 5, 2, 1, 2);

    auto *botones = new QHBoxLayout;
    botones->addWidget(btnAbrir);
    botones->addWidget(btnExpForm);
    botones->addWidget(btnCopyXML);
    botones->addStretch();
    botones->addWidget(btnCerrar);

    auto *cuerpo = new QHBoxLayout;
    // The documents' grid gets the room the file names need.
    cuerpo->addLayout(izquierda, 2);
    // Spare width is split 2 to 6, so the properties list gets about a quarter and the group about
    // three quarters.
    cuerpo->addWidget(grupo, 6);
    auto *columna = new QVBoxLayout(this);
    columna->addLayout(cuerpo, 1);
    columna->addLayout(botones);

    connect(btnAbrir, &QPushButton::clicked, this, &TFormPpalForms::btnAbrirClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TFormPpalForms::btnGuardarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFormPpalForms::btnCancelarClick);
    connect(btnExpForm, &QPushButton::clicked, this, &TFormPpalForms::btnExpFormClick);
    connect(btnCopyXML, &QPushButton::clicked, this, &TFormPpalForms::btnCopyXMLClick);
    // Cerrar rejects without touching Tag, so Tag keeps the value the caller cleared it to.
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a document row acts like Abrir.
    connect(DBGridEh1->view(), &QTableView::doubleClicked, this, &TFormPpalForms::btnAbrirClick);

    // Any change in any of the three sources refreshes labels and buttons; when adtFormPredio
    // enters Edit or Insert state, Guardar and Cancelar become enabled.
    for (DataSource *fuente : {dsrcPredios, dsrcFormPredio, dsrcFormulario}) {
        connect(fuente, &DataSource::dataChanged, this, &TFormPpalForms::actualizarControles);
        connect(fuente, &DataSource::stateChanged, this, &TFormPpalForms::actualizarControles);
        connect(fuente, &DataSource::layoutChanged, this, &TFormPpalForms::actualizarControles);
    }
    // Before the connection is open there is no row, so the labels are blank and Abrir, Exportar
    // and Copiar start disabled.
    actualizarControles();
}

void TFormPpalForms::showEvent(QShowEvent *e)
{
    // Centres the dialog on its screen at every show.
    if (const QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    // Read again when the data changed since the last show, so that the documents saved
    // meanwhile are listed; unchanged data is not read again.
    const QString archivo = RutaBDPpal();
    // Reopens when the connection is closed, points at another file, has no signature from a
    // successful read, or has a signature that differs; on the first show the connection is
    // closed, so the database is always read.
    if (!ADOConexionBD->isOpen() || ADOConexionBD->fileName() != archivo || m_firmaLeida.isEmpty()
        || firmaDatos() != m_firmaLeida) {
        // Cleared first so that a failed open leaves no signature and the next show tries again.
        m_firmaLeida.clear();
        if (setArchivoADO(ADOConexionBD, archivo))
            m_firmaLeida = firmaDatos();
        else
            qCWarning(lcShell).noquote() << ADOConexionBD->lastError().text();
    }
    actualizarControles();
    QDialog::showEvent(e);
}

QString TFormPpalForms::firmaDatos() const
{
    const QueryResult version = ADOConexionBD->select(QStringLiteral("PRAGMA data_version"));
    if (!version.ok || version.rows.isEmpty())
        return {};
    const QFileInfo archivo(ADOConexionBD->fileName());
    return QStringLiteral("%1|%2|%3")
        .arg(version.rows.first().value(0).toLongLong())
        .arg(archivo.size())
        .arg(archivo.lastModified().toMSecsSinceEpoch());
}

void TFormPpalForms::actualizarControles()
{
    lblNombrePredio->setText(texto(adsPredios, "pred_nombre"));
    // Blank when the selected property has no documents.
    lblFormulario->setText(adtFormPredio->Active() && !adtFormPredio->IsEmpty() ? texto(adsFormulario, "form_descripcion")
                                                                                  : QString());
    const bool hayFila = adtFormPredio->Active() && !adtFormPredio->IsEmpty();
    const bool editando = adtFormPredio->State() == DatasetState::Edit || adtFormPredio->State() == DatasetState::Insert;
    btnGuardar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    const int estado = entero(adtFormPredio, "foco_estado");
    // Copying the exchange file needs state 1 or higher, the states from "exchange file generated"
    // on in the Estados order.
    btnCopyXML->setEnabled(hayFila && estado >= 1);
    btnAbrir->setEnabled(hayFila);
    btnExpForm->setEnabled(hayFila);
    // Only a document whose exchange file exists can change its state.
    dbBoxFP_estado->setControlReadOnly(!hayFila || estado == 0);
}

bool TFormPpalForms::eventFilter(QObject *watched, QEvent *e)
{
    // Acts only while a document row exists and is in state 0; with no row the combo box stays
    // read-only with no message. Returning true consumes the press, so the list does not open.
    if (watched == dbBoxFP_estado && e->type() == QEvent::MouseButtonPress && dbBoxFP_estado->controlReadOnly()
        && adtFormPredio->Active() && !adtFormPredio->IsEmpty()) {
        DialogoWin32(mtCustom,
                     QStringLiteral("El estado sólo puede ser cambiado después de Generar el archivo de Intercabio para Okran."),
                     MB::OK);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TFormPpalForms::btnGuardarClick()
{
    // Post failures show the database error followed by a full stop; an Abort raised inside is
    // caught by catchAbort.
    catchAbort([this] {
        if (!adtFormPredio->Post())
            DialogoWin32(mtError,
                         MensajeErrorBBDD(QStringLiteral("No se pudo guardar el documento en el índice"), adtFormPredio->lastError())
                             + QLatin1Char('.'),
                         MB::OK);
    });
    // Refreshes whether or not the post succeeded, so the buttons match the state the dataset ends
    // in.
    actualizarControles();
}

void TFormPpalForms::btnCancelarClick()
{
    catchAbort([this] { adtFormPredio->Cancel(); });
    actualizarControles();
}

void TFormPpalForms::btnAbrirClick()
{
    // With no document row, neither the button nor a double click closes the dialog.
    if (!adtFormPredio->Active() || adtFormPredio->IsEmpty())
        return;
    // Tag is set before accept so the caller can check it once exec returns.
    Tag = 1;
    accept();
}

TFormPpalForms::Documento TFormPpalForms::DocumentoElegido() const
{
    // Reads the current formPredio row; with the dataset closed, the strings are empty and the
    // numbers are 0.
    Documento d;
    d.archivo = texto(adtFormPredio, "foco_archivo");
    d.predCodigo = entero(adtFormPredio, "pred_codigo");
    d.hash = texto(adtFormPredio, "foco_hashXml");
    d.consultorId = entero(adtFormPredio, "foco_consultorId");
    d.estado = entero(adtFormPredio, "foco_estado");
    return d;
}

void TFormPpalForms::btnExpFormClick()
{
    // The extension is "f" plus the lowercased form_extension, e.g. "ABC" gives "fabc" and the
    // filter "Formulario <descripción> (*.fabc)".
    const QString extension = QStringLiteral("f") + texto(adsFormulario, "form_extension").toLower();
    copiarA(texto(adtFormPredio, "foco_archivo"),
            QStringLiteral("Formulario %1 (*.%2)").arg(texto(adsFormulario, "form_descripcion"), extension), extension);
}

void TFormPpalForms::btnCopyXMLClick()
{
    // foco_XML holds the exchange file's path; when it is empty, copiarA does nothing.
    copiarA(texto(adtFormPredio, "foco_XML"), QStringLiteral("Archivo XML (*.xml);;Todos los Archivos (*)"), QStringLiteral("xml"));
}

void TFormPpalForms::copiarA(const QString &origen, const QString &filtro, const QString &extension)
{
    if (origen.isEmpty())
        return;
    // Uses dlgGuardar when set, otherwise the standard save dialog; the answer passes through
    // ConExtension before the checks below.
    const QString destino = ConExtension(dlgGuardar ? dlgGuardar(origen, filtro) : PedirArchivoGuardar(this, origen, filtro, extension),
                                         extension);
    if (destino.isEmpty())
        return;
    // Only identical strings are caught here; other spellings of the same path are left to
    // CopiarArchivo.
    if (destino == origen)
        return;
    // The copy replaces the target atomically and does nothing when the target is the
    // original under another spelling of its path.
    QString error;
    // The copy's error text is shown as it is.
    if (!CopiarArchivo(origen, destino, &error))
        DialogoWin32(mtError, error, MB::OK);
}
