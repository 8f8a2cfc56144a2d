/*
 * Builds the list of children that a node records: each Add appends one line in call order, and
 * the column overload stores tsmNinguno with the column.
 */
#include "tlistaelementosxml.h"

#include "dataset.h"

// Repite is fixed here from whether a dataset was given, so it stays true even after the QPointer
// goes null.
TListaElementosXML::TListaElementosXML(Dataset *ds, int nodo)
    : m_dataset(ds)
    , m_nodo(nodo)
    , m_repite(ds != nullptr)
{
}

void TListaElementosXML::Add(const QString &tag, const QString &campo, TTipoElementoXML tipo, TTipoSeleccionMultiple tsm,
                             int nombre)
{
    m_lineas.emplace_back(tag, campo, tipo, tsm, std::nullopt, nombre);
}

void TListaElementosXML::Add(const QString &tag, const QString &campo, TTipoElementoXML tipo, const TColumnaXML &columna,
                             int nombre)
{
    m_lineas.emplace_back(tag, campo, tipo, tsmNinguno, columna, nombre);
}
