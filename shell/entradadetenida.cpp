/*
 * Blocks input to one window for the lifetime of a guard. The constructor installs an
 * application-wide event filter, and the destructor removes it. eventFilter swallows the listed
 * input events whose target deLaVentana places inside the guarded window. Each guard removes only
 * its own filter, so nested guards end independently.
 */
#include "entradadetenida.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

EntradaDetenida::EntradaDetenida(QWidget *ventana)
    : m_ventana(ventana)
{
    // With no application or no window nothing is installed, and the guard does nothing.
    if (qApp && ventana)
        qApp->installEventFilter(this);
}

EntradaDetenida::~EntradaDetenida()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool EntradaDetenida::deLaVentana(const QObject *objeto) const
{
    // A widget belongs only when its top-level window is the guarded one, so widgets of a separate
    // dialog pass through.
    if (const auto *w = qobject_cast<const QWidget *>(objeto))
        return w->window() == m_ventana;
    // Actions (their shortcuts) belong to the window that holds them.
    for (const QObject *o = objeto; o; o = o->parent())
        if (o == m_ventana)
            return true;
    return false;
}

bool EntradaDetenida::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::DragEnter:
    case QEvent::Drop:
        // m_ventana is a QPointer, so once the window is destroyed it reads null and every event
        // passes again.
        return m_ventana && deLaVentana(objeto);
    default:
        return false;
    }
}
