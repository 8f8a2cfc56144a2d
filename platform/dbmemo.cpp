#include "dbmemo.h"

#include <QTextCursor>
#include <QTimer>

#include <algorithm>

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , DataAwareControl(this)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::userEdited);
    updateReadOnly();
}

void DBMemo::loadValue()
{
    const Field *f = fieldLink()->active() ? field() : nullptr;
    if (m_entering || (m_pending && f && fieldLink()->editing()))
        return;
    const QString text = f ? f->AsString() : QString();
    // The same text again (a refresh, controls released after a pass over the records)
    // keeps the cursor where the consultant left it and skips laying the text out again.
    if (text != toPlainText()) {
        m_loading = true;
        setPlainText(text);
        m_loading = false;
    }
    m_pending = false;
}

void DBMemo::updateReadOnly()
{
    setReadOnly(!editable());
    showReadOnlyLook(isReadOnly() && fieldLink()->active());
}

void DBMemo::userEdited()
{
    if (m_loading)
        return;
    // Called from inside the editor's own change: a key, or a paste, a drop, undo or redo,
    // which Qt is still carrying out. Replacing the document now (a reload when the record
    // enters Edit, a cut to the field's size) pulls it from under that change.
    m_pending = true;
    if (!fieldLink()->editing()) {
        m_entering = true;
        const bool editing = fieldLink()->edit();
        m_entering = false;
        if (!editing) {
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                loadValue();
            });
            return;
        }
    }
    const Field *f = field();
    if (f && f->DataType() == FieldType::Text && f->Size() > 0 && toPlainText().size() > f->Size())
        QTimer::singleShot(0, this, &DBMemo::fitToField);
}

void DBMemo::fitToField()
{
    const Field *f = fieldLink()->active() ? field() : nullptr;
    if (!m_pending || !f || f->DataType() != FieldType::Text || f->Size() <= 0 || toPlainText().size() <= f->Size())
        return;
    const int cursor = textCursor().position();
    m_loading = true;
    setPlainText(toPlainText().left(f->Size()));
    QTextCursor c = textCursor();
    c.setPosition(std::min(cursor, f->Size()));
    setTextCursor(c);
    m_loading = false;
}

bool DBMemo::commit()
{
    if (!m_pending)
        return true;
    m_pending = false;
    if (!fieldLink()->active() || !fieldLink()->editing()) {
        loadValue();
        return false;
    }
    // A refused write keeps the text on screen, still pending.
    if (!fieldLink()->write(toPlainText())) {
        m_pending = true;
        return false;
    }
    loadValue();
    return true;
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    commit();
    QPlainTextEdit::focusOutEvent(event);
}
