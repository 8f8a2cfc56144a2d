#include "formcomponents.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>

namespace componentesrecordados {

namespace {

using Recordados = QHash<QString, QPointer<QObject>>;

// Only in the program's main thread, where the forms live. Never freed: objects are
// still destroyed while the program ends. A root's entry goes with the root.
Recordados *mapaDe(const QObject *root, bool crear)
{
    static auto *raices = new QHash<const QObject *, Recordados>;
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    const auto it = raices->find(root);
    if (it != raices->end())
        return &*it;
    if (!crear)
        return nullptr;
    QObject::connect(root, &QObject::destroyed, [root] { raices->remove(root); });
    return &(*raices)[root];
}

} // namespace

QObject *recordado(const QObject *root, const QString &name)
{
    const Recordados *mapa = mapaDe(root, false);
    if (!mapa)
        return nullptr;
    QObject *o = mapa->value(name);
    if (!o || o->objectName() != name)
        return nullptr;
    for (const QObject *p = o->parent(); p; p = p->parent())
        if (p == root)
            return o;
    return nullptr;
}

void recordar(const QObject *root, const QString &name, QObject *found)
{
    if (Recordados *mapa = mapaDe(root, true))
        mapa->insert(name, found);
}

} // namespace componentesrecordados
