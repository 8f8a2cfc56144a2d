/*
 * A base for modal register windows. A key filter installed on the whole application re-sends each
 * printable key press as its Mayusculas text and swallows the original. Field, date and RUT checks
 * report failures through Dialogo and cancel the running operation with Abort(). The window cannot
 * be closed while Editando or Creando is set. Static helpers create a register by its registered
 * class name and show it either for editing or for choosing a row.
 */
#include "tcustommodalchild.h"

#include "registroprincipal.h"
#include "teclaprevista.h"
#include "abort.h"
#include "classregistry.h"
#include "controlcampo.h"
#include "connection.h"
#include "dataset.h"
#include "dialogservice.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "util_bbdd.h"
#include "util_texto.h"
#include "validacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QKeyEvent>

namespace {
const QChar kComilla = QLatin1Char('"');
}

TCustomModalChild::TCustomModalChild(QWidget *owner)
    : QDialog(owner)
{
    // Key preview: every key typed in any control of this window passes here first.
    qApp->installEventFilter(this);
}

TCustomModalChild::~TCustomModalChild() = default;

bool TCustomModalChild::eventFilter(QObject *watched, QEvent *event)
{
    // The replacement sent below passes through this same filter. While m_reenviando is set,
    // events pass untouched, so the filter does not handle its own event again.
    QKeyEvent *e = m_reenviando ? nullptr : TeclaPrevista(this, watched, event);
    if (!e)
        return false;
    auto *receptor = static_cast<QWidget *>(watched);
    const QString texto = e->text();
    // Events with no text, or whose first character is not printable (Tab, Enter, Backspace),
    // reach their receiver unchanged.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return false;
    const QString nuevo = Mayusculas(texto);
    // If Mayusculas leaves the text as it is, the original event is delivered and nothing is
    // re-sent.
    if (nuevo == texto)
        return false;
    m_reenviando = true;
    // The replacement keeps the key code and modifiers; only its text changes. Returning true
    // drops the original, so the control receives only the converted character.
    QKeyEvent reemplazo(QEvent::KeyPress, e->key(), e->modifiers(), nuevo);
    QApplication::sendEvent(receptor, &reemplazo);
    m_reenviando = false;
    return true;
}

int TCustomModalChild::Dialogo(int tipo, const QString &texto, int botones)
{
    // Modal over the application: a register embedded in another widget is a fault.
    if (parentWidget() && !parentWidget()->isWindow())
        FALLA_PROGRAMACION(QStringLiteral("Owner de este TCustomModalChild (") + objectName()
                           + QStringLiteral(") no es de TApplication !"));
    return DialogoWin32(TMsgDlgType(tipo), texto, botones);
}

QString TCustomModalChild::MensajeCampo(const QString &etiqueta, const QString &mensaje)
{
    return QStringLiteral("Error en Mantenedor:\n\nEl campo ") + kComilla + etiqueta + kComilla + QLatin1Char(' ')
           + mensaje;
}

QString TCustomModalChild::FallaValidacion(Field *campo, TTipoValidaciones flags)
{
    // The register checks are the form checks without uniqueness, dates and limits.
    TTipoValidaciones propios;
    // Only these flags are kept. For example, flags {tvNoVacio, tvFechaValida} check tvNoVacio
    // alone. The year is always read here, and no connection is passed.
    for (TTipoValidacion t : {tvNoVacio, tvPositivo, tvCeroPositivo, tvAnoActualMax, tvAnoActualMin, tvAnoValido,
                              tvCoordenadaN, tvCoordenadaE}) {
        if (flags.contains(t))
            propios.insert(t);
    }
    const QString mensaje = ComprobarCampo(campo, propios, QDate::currentDate().year(), nullptr);
    if (mensaje.isEmpty())
        return {};
    // A full stop is appended to every register message.
    return MensajeCampo(EtiquetaCampo(campo), mensaje) + QLatin1Char('.');
}

void TCustomModalChild::Validar(Field *campo, TTipoValidaciones flags)
{
    const QString mensaje = FallaValidacion(campo, flags);
    if (mensaje.isEmpty())
        return;
    Dialogo(mtWarning, mensaje, MB::OK);
    // The refused value is shown where it is typed: its tab, its control, its grid column.
    if (QWidget *control = ControlDeCampo(this, campo)) {
        MostrarPaginasDe(control, this);
        EnfocarControl(control, campo->FieldName());
    }
    Abort();
}

QString TCustomModalChild::FallaFecha(const QString &etiqueta, const QString &texto, QDate *fecha)
{
    QString mensaje;
    const std::optional<QDate> leida = LeerFechaValidacion(texto, QDate::currentDate().year(), mensaje);
    if (!leida) {
        // The register's format message closes with a full stop, the form's does not.
        if (mensaje.startsWith(QLatin1String("posee un formato")))
            mensaje += QLatin1Char('.');
        return MensajeCampo(etiqueta, mensaje);
    }
    // `fecha` may be null when only the message is wanted.
    if (fecha)
        *fecha = *leida;
    return {};
}

bool TCustomModalChild::ValidarFecha(Field *campo, const QString &texto)
{
    QDate fecha;
    const QString mensaje = FallaFecha(EtiquetaCampo(campo), texto, &fecha);
    if (!mensaje.isEmpty()) {
        Dialogo(mtWarning, mensaje, MB::OK);
        return false;
    }
    // The date is stored at the start of that day, at 00:00.
    campo->setAsDateTime(fecha.startOfDay());
    return true;
}

void TCustomModalChild::ValidarRUT(Dataset *ds, const QString &campoRut, const QString &campoDv)
{
    Field *rut = ds->FindField(campoRut);
    Field *dv = ds->FindField(campoDv);
    if (!rut || !dv) {
        FALLA_PROGRAMACION(QStringLiteral("campo ") + kComilla + campoRut + QStringLiteral("\" o \"") + campoDv
                           + QStringLiteral("\" no encontrado"));
        return;
    }
    // The check-digit field is compared trimmed and upper-cased. The RUT text goes to
    // DigitoVerificador exactly as stored.
    if (QString(DigitoVerificador(rut->AsString())) == dv->AsString().trimmed().toUpper())
        return;
    Dialogo(mtWarning, QStringLiteral("Error en Mantenedor:\n\nEl dígito verificador no concuerda con el RUT ingresado."),
            MB::OK);
    Abort();
}

bool TCustomModalChild::AbrirBaseDatos(Connection *conexion)
{
    const QString archivo = RutaBDPpal();
    // The file must already exist: it is checked before a ReadWrite open, which does not create
    // it.
    if (!QFileInfo::exists(archivo)) {
        ArchivoNoEncontrado(QStringLiteral("bd.db"));
        return false;
    }
    if (conexion->open(archivo, Connection::ReadWrite))
        return true;
    Dialogo(mtError, MensajeErrorBBDD(QStringLiteral("No se pudo abrir la base de datos"), conexion->lastError()) + QLatin1Char('.'),
            MB::OK);
    return false;
}

void TCustomModalChild::reject()
{
    // Returning without calling QDialog::reject keeps the window open, so Escape does nothing
    // while a row is in progress.
    if (Editando || Creando)
        return;
    QDialog::reject();
}

void TCustomModalChild::closeEvent(QCloseEvent *event)
{
    if (Editando || Creando) {
        // Ignoring the event keeps the window on screen.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

namespace {

TCustomModalChild *crearRegistro(const QString &clase, const QString &dirAplicacion, QWidget *owner)
{
    // Register windows are modal over the application: a control or a form inside the
    // main window hands its top-level window over.
    QWidget *ventana = ClassRegistry::instance().create(clase, owner ? owner->window() : nullptr);
    auto *registro = qobject_cast<TCustomModalChild *>(ventana);
    // An unregistered class, or one that is not a TCustomModalChild, yields null. Any widget that
    // was created is deleted.
    if (!registro) {
        delete ventana;
        return nullptr;
    }
    registro->DirAplicacion = dirAplicacion;
    return registro;
}

} // namespace

void TCustomModalChild::MostrarRegistro(const QString &clase, const QString &dirAplicacion, QWidget *owner)
{
    if (TCustomModalChild *registro = crearRegistro(clase, dirAplicacion, owner))
        registro->MostrarModal(); // releases itself
}

int TCustomModalChild::SeleccionarEnRegistro(const QString &clase, const QString &dirAplicacion, QWidget *owner)
{
    TCustomModalChild *registro = crearRegistro(clase, dirAplicacion, owner);
    if (!registro)
        return 0;
    const int clave = registro->MostrarModalSeleccion();
    // The key is read before the window is deleted, so callers never see the window.
    delete registro;
    return clave;
}
