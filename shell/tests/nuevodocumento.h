#pragma once
// The New command driven as a consultant drives it: the combination picked in the
// new-document dialog while the dialog shows modally.
#include "tformppal.h"
#include "tformppalnuevo.h"

#include <QListWidget>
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
