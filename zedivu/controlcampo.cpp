#include "controlcampo.h"

#include "dataawarecontrol.h"
#include "dbedit.h"
#include "dbgrid.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "field.h"
#include "gridcolumn.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

int salidasEnCurso = 0;

// A stacked widget hides every page but its current one: such a page is reachable while
// the stack holds it. Any other widget the window hid is not.
bool alcanzable(const QWidget *control, const QWidget *ventana)
{
    for (const QWidget *w = control; w && w != ventana; w = w->parentWidget()) {
        if (auto *pila = qobject_cast<const QStackedWidget *>(w->parentWidget())) {
            if (pila->indexOf(const_cast<QWidget *>(w)) < 0)
                return false;
        } else if (w->isHidden()) {
            return false;
        }
    }
    return true;
}

} // namespace

QWidget *ControlDeCampo(const QWidget *ventana, const Field *campo)
{
    if (!ventana || !campo)
        return nullptr;
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        bool muestra = false;
        if (qobject_cast<DBEdit *>(w) || qobject_cast<DBMemo *>(w) || qobject_cast<DBLookupComboBox *>(w)) {
            // A read-only copy (the sector of the curtain shown above its rows) is no place
            // to correct the value.
            auto *control = dynamic_cast<DataAwareControl *>(w);
            muestra = control && control->field() == campo && control->editable();
        } else if (auto *grilla = qobject_cast<DBGrid *>(w)) {
            muestra = grilla->DataSet() == campo->DataSet();
        }
        // A grid takes the focus through its view (its focus proxy).
        const QWidget *foco = w->focusProxy() ? w->focusProxy() : w;
        if (muestra && w->isEnabled() && foco->focusPolicy() != Qt::NoFocus && alcanzable(w, ventana))
            return w;
    }
    return nullptr;
}

void MostrarPaginasDe(QWidget *control, const QWidget *ventana)
{
    for (QWidget *w = control; w && w != ventana; w = w->parentWidget()) {
        auto *pila = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *pestanas = pila ? qobject_cast<QTabWidget *>(pila->parentWidget()) : nullptr;
        if (pestanas && pestanas->indexOf(w) >= 0)
            pestanas->setCurrentWidget(w);
    }
}

void EnfocarControl(QWidget *control, const QString &campo)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    auto *grilla = qobject_cast<DBGrid *>(control);
    if (!grilla || campo.isEmpty())
        return;
    const GridColumn *columna = grilla->ColumnByFieldName(campo);
    // A code the grid shows through a lookup column (the commune's name for its code).
    for (int i = 0; !columna && i < grilla->ColumnCount(); ++i) {
        const Field *f = grilla->Columns(i)->field();
        if (f && f->Kind() == FieldKind::Lookup
            && f->KeyFields().split(QLatin1Char(';')).contains(campo, Qt::CaseInsensitive))
            columna = grilla->Columns(i);
    }
    if (columna)
        grilla->setSelectedIndex(grilla->indexOf(columna));
}

void ActivarEnDocumento(QWidget *formulario, QWidget *foco)
{
    auto *sub = formulario ? qobject_cast<QMdiSubWindow *>(formulario->parentWidget()) : nullptr;
    if (!sub || !sub->mdiArea())
        return;
    // Activation gives the keyboard to what the window had last: the form's own choice wins.
    const QPointer<QWidget> destino = foco ? foco : formulario->focusWidget();
    if (sub->mdiArea()->activeSubWindow() != sub)
        sub->mdiArea()->setActiveSubWindow(sub);
    // A control that has the keyboard already (a grid's open cell editor) keeps it as it is.
    QWidget *actual = QApplication::focusWidget();
    if (destino && actual != destino && !destino->isAncestorOf(actual))
        destino->setFocus(Qt::OtherFocusReason);
}

SalidaDeControl::SalidaDeControl()
{
    ++salidasEnCurso;
}

SalidaDeControl::~SalidaDeControl()
{
    --salidasEnCurso;
}

bool SalidaDeControl::enCurso()
{
    return salidasEnCurso > 0;
}
