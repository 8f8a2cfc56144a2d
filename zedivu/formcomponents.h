#pragma once
// Looks a form's component up by the name its description gives it (objectName):
// datasets ("adtKELU_desc"), data sources ("dsrcPpal"), pages ("TabSheet3"), the page
// control ("PageControl1") and every control. Null when there is none of that name and
// class; names are exact (case matters), as the description writes them.
//
// Rules, printouts and exports look the same few names up once per record they visit,
// and a search goes through every object of the form: the object found is remembered for
// its root and checked on reuse (alive, same name, still under the root).
#include <QObject>
#include <QString>

namespace componentesrecordados {
// The object remembered for `root` under `name`, when it still answers to it; else null.
QObject *recordado(const QObject *root, const QString &name);
void recordar(const QObject *root, const QString &name, QObject *found);
} // namespace componentesrecordados

template <class T>
T *findComponent(const QObject *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        if (T *self = qobject_cast<T *>(const_cast<QObject *>(root)))
            return self;
    if (T *conocido = qobject_cast<T *>(componentesrecordados::recordado(root, name)))
        return conocido;
    T *hallado = root->findChild<T *>(name);
    if (hallado)
        componentesrecordados::recordar(root, name, hallado);
    return hallado;
}
