/*
 * Moves the selection of an editing grid on Enter, posting the row and appending a new one at the
 * last column; EnterAvanzaEnGrilla binds this to the grid's key press.
 */
#include "grillaenter.h"

#include "dataset.h"
#include "dbgrid.h"

void AvanzarConEnter(DBGrid *grilla, bool retroceder)
{
    Dataset *ds = grilla ? grilla->DataSet() : nullptr;
    if (!ds || (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert))
        return;
    const int ultima = grilla->ColumnCount() - 1;
    const int actual = grilla->SelectedIndex();
    if (retroceder) {
        grilla->setSelectedIndex(actual <= 0 ? ultima : actual - 1);
        return;
    }
    if (actual < ultima) {
        grilla->setSelectedIndex(actual + 1);
        return;
    }
    // A failed post returns before any append, so the row stays in edit on the last column.
    if (!ds->Post())
        return;
    if ((grilla->allowedOperations() & DBGrid::AllowAppend) && !grilla->ReadOnly() && ds->Append())
        grilla->setSelectedIndex(0);
}

void EnterAvanzaEnGrilla(DBGrid *grilla)
{
    // Only a carriage return acts, and always forward.
    grilla->OnKeyPress = [](DBGrid *g, QChar &tecla) {
        if (tecla == QLatin1Char('\r'))
            AvanzarConEnter(g);
    };
}
