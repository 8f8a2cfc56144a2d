#pragma once
// Data-aware single-line edit. Shows the field's display text (decimal comma, dd-mm-yyyy),
// enters Edit state as the user types and writes the text to the field when the user
// leaves the edit or presses Enter. A null field shows empty and stays null unless the user
// changes the text.
//
// Its limit is a text field's size, narrowed by a limit of the edit's own (property
// "maxChars", set where it is built). Typing stops at the limit; a longer text (a paste, a
// drop) is kept whole, marked invalid and refused as below, never cut.
//
// A text the field cannot take ("abc" in a number, 31-02-2026 in a date) is kept on screen,
// marked invalid and reported through invalidInput(); the field keeps its value, the text
// stays pending and the next exit or commit() tries again. The window that owns the edit
// tells the user and gives the edit the focus back.
#include "dataawarecontrol.h"

#include <QLineEdit>

#include <functional>

class DBEdit : public QLineEdit, public DataAwareControl
{
    Q_OBJECT

public:
    explicit DBEdit(QWidget *parent = nullptr);

    // Writes pending typed text to the field now; false when the text was not accepted.
    bool commit();
    // The text differs from the field and has not been written yet.
    bool pendingInput() const { return m_pending; }
    bool inputInvalid() const { return m_invalid; }

    // A check of the value the user typed, before it is written: false refuses it as a
    // text the field cannot take, with `message` (to follow "El campo "label" ").
    std::function<bool(const QVariant &value, QString &message)> OnAccept;

Q_SIGNALS:
    // The typed text does not fit the field; `message` says why, in Spanish, to follow
    // "El campo "label" " ("no es un número válido: "tres"").
    void invalidInput(const QString &message);

protected:
    void loadValue() override;
    void updateReadOnly() override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The field's value as shown, and the conversion of typed text back to a value.
    virtual QString textOfField(const Field *field) const;
    virtual bool valueOfText(const QString &text, QVariant &value, QString &message) const;

private:
    // The most characters the edit's text may have; 0 for no limit.
    int limit() const;
    void userEdited();
    // `report`: the user left the edit (or a command wrote it), so invalidInput() is sent.
    bool commit(bool report);
    void refuse(const QString &message, bool report);
    void setInvalid(bool invalid, const QString &message = QString());

    bool m_pending = false;
    bool m_invalid = false;
    bool m_loading = false;
    // The record is entering Edit from inside the edit's own change (a key, a paste, a
    // drop, undo): the edit is left as that change leaves it.
    bool m_entering = false;
    bool m_reporting = false;
    // The text is marked invalid for being over the limit alone.
    bool m_tooLong = false;
};
