// The declarative field checks of the form windows.
#include "tcustommdichild.h"

#include "abort.h"
#include "builtform.h"
#include "controlcampo.h"
#include "dataset.h"
#include "datasource.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dbmemo.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "gridcolumn.h"
#include "mainwindowhooks.h"
#include "util_bbdd.h"
#include "validacion.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

const QChar kComilla = QLatin1Char('"');

// False (reported) when the field cannot be checked: null, or its dataset closed.
bool campoValidable(const Field *campo, int lineaNulo, int lineaCerrado)
{
    if (!campo) {
        FallaProgramacion(QStringLiteral("Se ha pasado un campo para validar que vale nil"), "util_eedd", lineaNulo);
        return false;
    }
    if (!campo->DataSet() || !campo->DataSet()->Active()) {
        const QString ds = campo->DataSet() ? campo->DataSet()->objectName() : QString();
        FallaProgramacion(QStringLiteral("El dataset ") + kComilla + ds + kComilla + QStringLiteral(" correspondiente al campo ")
                              + kComilla + campo->FieldName() + kComilla + QStringLiteral(" está cerrado"),
                          "util_eedd", lineaCerrado);
        return false;
    }
    return true;
}

} // namespace

QWidget *TCustomMDIChild::controlDeCampo(const Field *campo) const
{
    return ControlDeCampo(this, campo);
}

void TCustomMDIChild::mostrarControl(QWidget *control)
{
    if (Paginas) {
        for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
            const int hoja = Paginas->indexOf(w);
            if (hoja >= 0) {
                CambiarHoja(hoja);
                break;
            }
        }
    }
    // Pages of a tab widget inside the page come forward too.
    MostrarPaginasDe(control, this);
    desplazarHasta(control);
    QWidget *marco = window();
    marco->raise();
    raise();
}

void TCustomMDIChild::Validar(Field *campo, TTipoValidaciones tipos)
{
    if (Guardando || !campoValidable(campo, 1911, 1912))
        return;
    QString falla;
    // Only the year checks read the clock (a page posting every row validates each).
    const bool conAno = tipos.contains(tvAnoActualMax) || tipos.contains(tvAnoActualMin) || tipos.contains(tvFechaValida);
    const QString mensaje = ComprobarCampo(campo, tipos, conAno ? QDate::currentDate().year() : 0, ConexionBD, &falla);
    if (!falla.isEmpty()) {
        FallaProgramacion(falla, "util_eedd", 1925);
        return;
    }
    if (mensaje.isEmpty())
        return;
    RechazarCampo(campo, MensajeCampo(campo, mensaje));
}

void TCustomMDIChild::RechazarCampo(Field *campo, const QString &texto)
{
    DialogoError(texto);
    enfocarFalla(campo ? controlDeCampo(campo) : nullptr, campo);
    Abort();
}

void TCustomMDIChild::enfocarFalla(QWidget *control, const Field *campo)
{
    // The form comes forward in the document area first (the tree follows the active form,
    // and another form's page must not stay in front of the refused one), then the page
    // and the control, in a grid on the field's column.
    const auto mostrar = [this, nombre = campo ? campo->FieldName() : QString()](QWidget *c) {
        ActivarEnDocumento(this);
        mostrarControl(c);
        EnfocarControl(c, nombre);
        MainWindowHooks::notifyFormActivated(this);
    };
    if (control && SalidaDeControl::enCurso()) {
        // The keyboard is leaving a control right now, perhaps for another form's window:
        // moving it again from inside that move pulls widgets from under it. The refused
        // control is shown once the move is over (not under a window that holds the program).
        QTimer::singleShot(0, this, [mostrar, destino = QPointer<QWidget>(control)] {
            if (destino && !QApplication::activeModalWidget())
                mostrar(destino);
        });
        return;
    }
    if (control)
        mostrar(control);
    else
        MainWindowHooks::notifyFormActivated(this);
    QApplication::processEvents();
}

void TCustomMDIChild::EdtEventoEntradaRechazada(const QString &mensaje)
{
    // An edit or a memo.
    auto *control = qobject_cast<QWidget *>(sender());
    auto *datos = dynamic_cast<DataAwareControl *>(control);
    const Field *campo = datos ? datos->field() : nullptr;
    if (!campo)
        return;
    DialogoError(MensajeCampo(campo, mensaje));
    // The control may be giving the focus away right now (Tab, a click): it takes it back
    // once that move is over.
    QPointer<QWidget> destino(control);
    {
        const SalidaDeControl salida;
        enfocarFalla(control, campo);
    }
    QTimer::singleShot(0, control, [this, destino, datos] {
        auto *edit = qobject_cast<DBEdit *>(destino.data());
        auto *memo = qobject_cast<DBMemo *>(destino.data());
        if ((edit && edit->pendingInput()) || (memo && memo->pendingInput()))
            enfocarFalla(destino, datos->field());
    });
}

bool TCustomMDIChild::TerminarEdiciones()
{
    for (DBEdit *edit : findChildren<DBEdit *>()) {
        if (edit->pendingInput() && !edit->commit())
            return false;
    }
    for (DBMemo *memo : findChildren<DBMemo *>()) {
        if (memo->pendingInput() && !memo->commit()) {
            // A text over the field's limit is told like an edit's refusal (the warning,
            // then the memo); any other refusal was told where it happened.
            if (!memo->inputInvalid())
                enfocarFalla(memo, memo->field());
            return false;
        }
    }
    // An open cell editor is written as leaving the grid would write it; it stays open.
    for (DBGrid *grilla : findChildren<DBGrid *>()) {
        if (grilla->isEditing() && !grilla->commitEditor()) {
            const GridColumn *columna = grilla->SelectedColumn();
            enfocarFalla(grilla, columna ? columna->field() : nullptr);
            return false;
        }
    }
    return true;
}

bool TCustomMDIChild::TerminarEdicionesDocumento()
{
    QList<QPointer<TCustomMDIChild>> orden = {this};
    orden += Hermanos;
    for (const QPointer<TCustomMDIChild> &f : std::as_const(orden))
        if (f && !f->TerminarEdiciones())
            return false;
    return true;
}

void TCustomMDIChild::RechazarDuplicado(Field *campo)
{
    RechazarCampo(campo, QStringLiteral("Este campo no acepta valores duplicados"));
}

void TCustomMDIChild::Validar(Field *campo, TTipoValidaciones tipos, long double limite)
{
    if (Guardando || !campoValidable(campo, 2004, 2005))
        return;
    const QString mensaje = ComprobarLimite(campo, tipos, double(limite));
    if (mensaje.isEmpty())
        return;
    DialogoError(MensajeCampo(campo, mensaje));
    Abort();
}

void TCustomMDIChild::ValidarRUT(Dataset *, Field *campoRut, Field *campoDv)
{
    if (!campoRut || !campoDv) {
        FALLA_PROGRAMACION(QStringLiteral("Se ha pasado un campo para validar que vale nil"));
        return;
    }
    const QChar dv = DigitoVerificador(campoRut->AsString().trimmed());
    if (QString(dv) == campoDv->AsString().trimmed())
        return;
    DialogoError(QStringLiteral("El dígito verificador no concuerda con el RUT ingresado"));
    Abort();
}

void TCustomMDIChild::ValidarTablaNoVacia(DBGrid *grilla, const QString &nombre)
{
    if (Guardando || !grilla)
        return;
    Dataset *ds = grilla->DataSet();
    if (ds && ds->RecordCount() > 0)
        return;
    DialogoError(QStringLiteral("No se ha introducido ninguna fila en la tabla ") + kComilla + nombre + kComilla
                 + QStringLiteral(".\nEsta tabla no puede quedar vacía"));
    enfocarFalla(grilla, nullptr);
    Abort();
}

void TCustomMDIChild::InstalarValidaciones(const BuiltForm &formulario)
{
    for (const ValidationDescription &v : formulario.description().validations) {
        DataSource *fuente = formulario.dataSource(v.table);
        Dataset *ds = fuente ? fuente->DataSet() : nullptr;
        if (!ds) {
            FALLA_PROGRAMACION(QStringLiteral("validate: tabla ") + kComilla + v.table + kComilla + QStringLiteral(" no encontrada"));
            continue;
        }
        struct Comprobacion
        {
            QString campo;
            TTipoValidaciones tipos;
            std::optional<double> limite;
        };
        QList<Comprobacion> lista;
        for (const ValidationDescription::Entry &e : v.entries) {
            Comprobacion c{e.field, {}, e.limit};
            for (const QString &nombre : e.flags) {
                TTipoValidacion t;
                if (TipoValidacionPorNombre(nombre, t))
                    c.tipos.insert(t);
            }
            lista << c;
        }
        // A value that may not be negative is refused already in a plain edit, where it
        // would otherwise be kept until the row is posted (a main record's only at Save,
        // whose post runs no checks).
        for (const Comprobacion &c : std::as_const(lista)) {
            if (!c.tipos.contains(tvPositivo) && !c.tipos.contains(tvCeroPositivo))
                continue;
            for (DBEdit *edit : findChildren<DBEdit *>()) {
                if (edit->dataSource() != fuente || edit->dataField().compare(c.campo, Qt::CaseInsensitive) != 0)
                    continue;
                edit->OnAccept = [](const QVariant &valor, QString &mensaje) {
                    if (valor.isNull() || valor.toDouble() >= 0)
                        return true;
                    mensaje = QStringLiteral("no puede contener valores negativos");
                    return false;
                };
            }
        }
        ds->BeforePost = [this, lista](Dataset *d) {
            for (const Comprobacion &c : lista) {
                Field *campo = d->FindField(c.campo);
                Validar(campo, c.tipos);
                if (c.limite)
                    Validar(campo, c.tipos, *c.limite);
            }
        };
    }
}
