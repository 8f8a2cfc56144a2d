/*
 * Test form PRUEBA, built by TFormDescrito from the description code "PRUEBA" and registered under
 * its class name. The constructor adjusts the built detail grid; the other overrides give a fixed
 * XML, print nothing and count special exits in a dynamic property.
 */
#include "tformprueba.h"

#include "builtform.h"
#include "classregistry.h"
#include "connection.h"
#include "dataset.h"
#include "dbgrid.h"
#include "field.h"
#include "formcomponents.h"
#include "gridcolumn.h"

BRENVIK_REGISTER_WINDOW(TFormPRUEBA, "TFormPRUEBA");

TFormPRUEBA::TFormPRUEBA(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("PRUEBA"))
{
    if (!m_formulario)
        return;
    // The type column of the detail grid is coded, as lookup columns of real forms are.
    if (auto *grilla = findComponent<DBGrid>(this, QStringLiteral("dbgDetalle"))) {
        if (GridColumn *tipo = grilla->ColumnByFieldName(QStringLiteral("tipo"))) {
            // Keys and display texts are listed in matching order; a missing grid or column is
            // skipped silently.
            tipo->setKeyList({QStringLiteral("1"), QStringLiteral("2")});
            tipo->setPickList({QStringLiteral("Uno"), QStringLiteral("Dos")});
        }
    }
}

void TFormPRUEBA::Nuevo()
{
    NuevoDescrito();
}

void TFormPRUEBA::ComponerImpresion(TImpresion *) {}

QByteArray TFormPRUEBA::ConstruirXML()
{
    return QByteArrayLiteral("<prueba/>");
}

void TFormPRUEBA::InicializarDatasetPpal(const QString &nombreCompleto)
{
    // The description must define obs, since the field is used without a null check.
    DatasetPpal->FieldByName(QStringLiteral("obs"))->setAsString(nombreCompleto);
}

void TFormPRUEBA::DbgEventoOnExitEspecial(QObject *)
{
    // An unset property reads as 0, so the first exit stores 1.
    setProperty("salidasEspeciales", property("salidasEspeciales").toInt() + 1);
}
