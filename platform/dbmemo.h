#pragma once
// Data-aware multi-line text. Enters Edit state at the user's first change (a key, a paste,
// a drop, undo or redo) and writes the text to the field when the user leaves it; Tab moves
// on rather than typing a tab. Its undo history is that of the value it shows: loading the
// field's value starts it afresh, so undo never brings back what the memo showed before.
//
// A field with a size (a text column) takes no more than that many characters: typing stops
// there, and a longer text (a paste, a drop) is kept whole, marked invalid and refused on
// leaving with invalidInput(), never cut.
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
    bool inputInvalid() const { return m_invalid; }
    // Why the pending text was refused, to follow "El campo "label" "; empty when it was not.
    QString refusal() const { return m_invalid ? toolTip() : QString(); }

Q_SIGNALS:
    // The user left the memo with a text the field does not take; `message` says why, to
    // follow "El campo "label" ".
    void invalidInput(const QString &message);

protected:
    void loadValue() override;
    void updateReadOnly() override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void userEdited();
    bool commit(bool report);
    // Marks the text as over the field's limit, or no longer.
    void showFit();

    bool m_pending = false;
    bool m_loading = false;
    // The record is entering Edit from inside the editor's own change: its text must not
    // be touched until that change is over.
    bool m_entering = false;
    bool m_invalid = false;
    bool m_reporting = false;
};
