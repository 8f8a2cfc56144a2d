#pragma once
// The New command driven as a consultant drives it: the combination picked in the
// new-document dialog while the dialog shows modally.
#include "tcustommdichild.h"
#include "tformppal.h"
#include "tformppalnuevo.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Runs `accion` once `dialogo` is showing (modally, in its own event loop).
inline void cuandoVisible(QWidget *dialogo, std::function<void()> accion)
{
    auto *espera = new QTimer(dialogo);
    espera->setInterval(5);
    QObject::connect(espera, &QTimer::timeout, dialogo, [dialogo, espera, accion] {
        if (!dialogo->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        accion();
    });
    espera->start();
}

// New, choosing the combination `formId` (0, or one the dialog does not let choose: Cancel).
inline void NuevoDocumento(TformPpal &ppal, TformPpalNuevo &nuevo, int formId)
{
    cuandoVisible(&nuevo, [&nuevo, formId] {
        QListWidget *lista = nuevo.ListView1;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->data(Qt::UserRole).toInt() == formId)
                lista->setCurrentItem(lista->item(i));
        if (formId && nuevo.btnAceptar->isEnabled())
            nuevo.btnAceptar->click();
        else
            nuevo.btnCancelar->click();
    });
    ppal.archNuevoExecute();
}

// The open form of `codigo` in the main window, or null.
inline TCustomMDIChild *FormularioAbierto(const TformPpal &ppal, const QString &codigo)
{
    for (QMdiSubWindow *s : ppal.mdiArea->subWindowList())
        if (auto *f = qobject_cast<TCustomMDIChild *>(s->widget()); f && f->Codigo == codigo)
            return f;
    return nullptr;
}

// Every open form taken as saved and answered, so that closing the main window asks nothing.
inline void OlvidarCambios(TformPpal &ppal)
{
    for (QMdiSubWindow *s : ppal.mdiArea->subWindowList())
        if (auto *f = qobject_cast<TCustomMDIChild *>(s->widget())) {
            f->Modificado = false;
            f->Respondido = true;
        }
}
