#include "dbmemo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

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
    m_loading = true;
    if (text != toPlainText())
        setPlainText(text);
    else
        document()->clearUndoRedoStacks();
    m_loading = false;
    m_pending = false;
    showFit();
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
    // enters Edit) pulls it from under that change.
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
    showFit();
}

void DBMemo::showFit()
{
    const Field *f = fieldLink()->active() ? field() : nullptr;
    const int limit = f ? f->MaxChars() : 0;
    const qsizetype length = limit > 0 ? toPlainText().size() : 0;
    m_invalid = limit > 0 && length > limit;
    showRefusedLook(m_invalid, m_invalid ? Field::tooLongMessage(limit, length) : QString());
}

bool DBMemo::commit()
{
    return commit(true);
}

bool DBMemo::commit(bool report)
{
    if (!m_pending)
        return true;
    if (!fieldLink()->active() || !fieldLink()->editing()) {
        m_pending = false;
        loadValue();
        return false;
    }
    // A refused write keeps the text on screen, still pending.
    if (m_invalid || !fieldLink()->write(toPlainText())) {
        if (report && m_invalid && !m_reporting) {
            m_reporting = true;
            Q_EMIT invalidInput(refusal());
            m_reporting = false;
        }
        return false;
    }
    m_pending = false;
    loadValue();
    return true;
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    // Another window taking the focus (a message box, a list) is no move of the user's away
    // from the memo: a refused text is only marked then.
    const Qt::FocusReason reason = event->reason();
    commit(reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason);
    QPlainTextEdit::focusOutEvent(event);
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    // Typing stops at the limit, as in a line editor; a longer text only comes whole.
    const Field *f = fieldLink()->active() ? field() : nullptr;
    const int limit = f ? f->MaxChars() : 0;
    const QString typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? QStringLiteral("\n") : event->text();
    if (limit > 0 && !isReadOnly() && !typed.isEmpty() && (typed.at(0).isPrint() || typed == QLatin1String("\n"))
        && !(event->modifiers() & Qt::ControlModifier)) {
        const qsizetype length = toPlainText().size();
        if (length - textCursor().selectedText().size() + typed.size() > std::max<qsizetype>(limit, length)) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}
