#pragma once
// Data-aware multi-line text. Enters Edit state at the user's first change (a key, a paste,
// a drop, undo or redo) and writes the text to the field when the user leaves it; Tab moves
// on rather than typing a tab. A field with a size (a text column) holds no more than that
// many characters.
#include "dataawarecontrol.h"

#include <QPlainTextEdit>

class DBMemo : public QPlainTextEdit, public DataAwareControl
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget *parent = nullptr);

    // Writes pending typed text to the field now; false when refused.
    bool commit();
    bool pendingInput() const { return m_pending; }

protected:
    void loadValue() override;
    void updateReadOnly() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void userEdited();
    // Cuts the text to a text column's size; run once the editor's own change is over.
    void fitToField();

    bool m_pending = false;
    bool m_loading = false;
    // The record is entering Edit from inside the editor's own change: its text must not
    // be touched until that change is over.
    bool m_entering = false;
};
