#pragma once
// Enter in an editing grid, alike in the form windows and the register windows: the next
// column (one back when `retroceder`, the first wrapping to the last); on the last column
// the row is posted and, when the grid allows appending, a new row starts in its first
// column. A grid whose dataset is not being edited is left as it is. A refused post keeps
// the row in edit where it was.
class DBGrid;

void AvanzarConEnter(DBGrid *grilla, bool retroceder = false);

// Makes Enter in `grilla` follow AvanzarConEnter (the register windows' grids; the form
// windows bind it with their own Shift+Tab state).
void EnterAvanzaEnGrilla(DBGrid *grilla);
