/*
 * Starts the program. It sets the application and organization names that QSettings uses, installs
 * Qt's translations and builds the main window. It returns 1 if the window ended start-up or
 * termination was requested. Otherwise it creates the dialogs, hands them to the main window,
 * shows it and runs the event loop.
 */
#include "programa.h"

#include "terminacion.h"
#include "tformppal.h"
#include "tformppalacercade.h"
#include "tformppalforms.h"
#include "tformppalnuevo.h"
#include "traduccionqt.h"

#include <QApplication>

#include <memory>

int EjecutarBrenvik(QApplication &app, const QString &dirAplicacion)
{
    QApplication::setApplicationName(QStringLiteral("Brenvik"));
    QApplication::setOrganizationName(QStringLiteral("Varno"));
    InstalarTraduccionQt();

    // Destroyed in reverse order: the dialogs first, the main window (which unloads the
    // plug-ins) last.
    auto ppal = std::make_unique<TformPpal>(dirAplicacion);
    if (ppal->terminado() || TerminacionSolicitada())
        return 1;
    auto nuevo = std::make_unique<TformPpalNuevo>(ppal->DirAplicacion);
    auto acercaDe = std::make_unique<TformPpalAcercade>();
    auto forms = std::make_unique<TFormPpalForms>();
    // The window only receives raw pointers; the unique_ptrs here keep ownership until the
    // function returns.
    ppal->setDialogos(nuevo.get(), acercaDe.get(), forms.get());

    ppal->show();
    const int codigo = app.exec();
    // A termination requested while the loop ran overrides exec's code with 1.
    return TerminacionSolicitada() ? 1 : codigo;
}
