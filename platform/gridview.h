#pragma once
// The table view inside a DBGrid: grid keys (Escape, Enter, Down on the last row, Insert,
// Delete), the edit button click and the editor that stays open with AlwaysShowEditor.
// Typing (or Down) into an empty grid appends its first row in the column clicked, or in
// the first editable column.
// Internal to DBGrid.
#include <QTableView>

class DBGrid;

class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(DBGrid *grid);

    // Recomputes header sizes and scroll ranges (after titles or columns changed).
    void relayout() { updateGeometries(); }
    void keyboardSearch(const QString &) override {}
    // With AlwaysShowEditor, opens the current cell's editor once events are processed.
    void openEditorIfAlwaysShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Before the first row of an empty grid is appended: makes current the column clicked
    // under the titles, else the first column that can be edited.
    void chooseFirstRowColumn();
    // A key came to the view itself: an editor open on the current cell takes the focus
    // (and a typed character; true when the key was dealt with), any other editor goes and
    // the view leaves an editing state it has no editor for.
    bool settleEditor(QKeyEvent *event);

    DBGrid *m_grid;
    bool m_editorQueued = false;
    int m_clickedColumn = -1; // the column clicked in the empty grid, -1 when none

};
