/*
 * Registers the ILVA window and, once its form is built, declares its rules: sector numbers form a
 * key whose deletion is refused while curtains refer to it, and curtains are tied to their
 * numbered rows of trees. Nuevo maximises the window only after a new document opens.
 */
#include "tformilva.h"

#include "builtform.h"
#include "classregistry.h"
#include "componentesformulario.h"
#include "cortinas.h"

BRENVIK_REGISTER_WINDOW(TFormILVA, "TFormILVA");

TFormILVA::TFormILVA(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("ILVA"))
{
    // When the window could not be built, no rules are declared.
    if (!m_formulario)
        return;
    enlazarReglas();
}

void TFormILVA::Nuevo()
{
    if (!NuevoDescrito())
        return;
    Maximizar();
}

void TFormILVA::enlazarReglas()
{
    // No two sectors share a number. A sector with curtains cannot be deleted; a rename
    // reaches its curtains.
    m_reglas.declararClave({tabla(QStringLiteral("uso")), QStringLiteral("ilva_uso"), QStringLiteral("num_sect"),
                            QStringLiteral("Id"), {{QStringLiteral("ilva_car"), QStringLiteral("num_sect")}},
                            RelacionClave::Borrado::Rechazar, false, {QStringLiteral("adtILVA_car")}, nullptr, {}, true});

    // Cortinas names the curtain and row datasets and tables, the Id_car link, the hil row number,
    // the ilva_car data source and the sup column. DeclararCortinas applies all of these to
    // m_reglas.
    Cortinas cortinas;
    cortinas.cortinas = tabla(QStringLiteral("car"));
    cortinas.tabla = QStringLiteral("ilva_car");
    cortinas.filas = tabla(QStringLiteral("car_det"));
    cortinas.tablaFilas = QStringLiteral("ilva_car_det");
    cortinas.enlace = QStringLiteral("Id_car");
    cortinas.numeroFila = QStringLiteral("hil");
    cortinas.fuente = m_formulario->dataSource(QStringLiteral("ilva_car"));
    cortinas.suma = QStringLiteral("sup");
    DeclararCortinas(m_reglas, cortinas);
}

