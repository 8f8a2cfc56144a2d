#include "dbedit.h"

#include <algorithm>
#include <limits>

#include <QFocusEvent>
#include <QKeyEvent>

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
    , DataAwareControl(this)
{
    // The line editor's own limit cuts what is pasted or set without a word: the field's
    // limit is kept here instead.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &DBEdit::userEdited);
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
    updateReadOnly();
}

QString DBEdit::textOfField(const Field *field) const
{
    return field->DisplayText();
}

bool DBEdit::valueOfText(const QString &text, QVariant &value, QString &message) const
{
    const Field *f = field();
    QVariant stored;
    if (!f->toStored(text, stored)) {
        message = f->isNumeric() ? QStringLiteral("no es un número válido: \"%1\"").arg(text)
                                 : QStringLiteral("no admite el valor \"%1\"").arg(text);
        return false;
    }
    value = text;
    return true;
}

void DBEdit::loadValue()
{
    if (m_entering)
        return;
    const Field *f = fieldLink()->active() ? field() : nullptr;
    m_loading = true;
    if (!m_pending || !f || !fieldLink()->editing()) {
        setText(f ? textOfField(f) : QString());
        m_pending = false;
        setInvalid(false);
        setCursorPosition(0);
    }
    setAlignment(f && f->isNumeric() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_loading = false;
}

int DBEdit::limit() const
{
    const Field *f = fieldLink()->active() ? field() : nullptr;
    int n = f ? f->MaxChars() : 0;
    if (const int propio = property("maxChars").toInt(); propio > 0)
        n = n > 0 ? std::min(n, propio) : propio;
    return n;
}

void DBEdit::updateReadOnly()
{
    setReadOnly(!editable());
    showReadOnlyLook(isReadOnly() && fieldLink()->active());
}

void DBEdit::userEdited()
{
    if (m_loading)
        return;
    // Entering Edit state reloads the control: keep what the user typed.
    const QString typed = text();
    const int cursor = cursorPosition();
    m_pending = true;
    m_entering = true;
    const bool editing = fieldLink()->edit();
    m_entering = false;
    if (!editing) {
        m_pending = false;
        loadValue();
        return;
    }
    if (text() != typed) {
        m_loading = true;
        setText(typed);
        setCursorPosition(cursor);
        m_loading = false;
    }
    // Over the limit the text shows as refused at once; the refusal is told on leaving.
    const int n = limit();
    if (n > 0 && text().size() > n) {
        setInvalid(true, Field::tooLongMessage(n, text().size()));
        m_tooLong = true;
    } else if (m_tooLong) {
        setInvalid(false);
    }
}

bool DBEdit::commit()
{
    return commit(true);
}

bool DBEdit::commit(bool report)
{
    if (!m_pending || m_loading)
        return true;
    if (!fieldLink()->active() || !fieldLink()->editing()) {
        m_pending = false;
        loadValue();
        return false;
    }
    QVariant value;
    QString message;
    if (const int n = limit(); n > 0 && text().size() > n) {
        refuse(Field::tooLongMessage(n, text().size()), report);
        m_tooLong = true;
        return false;
    }
    if (!valueOfText(text(), value, message) || (OnAccept && !OnAccept(value, message)) || !fieldLink()->write(value)) {
        if (message.isEmpty())
            message = QStringLiteral("no admite el valor \"%1\"").arg(text());
        refuse(message, report);
        return false;
    }
    m_pending = false;
    setInvalid(false);
    loadValue();
    return true;
}

void DBEdit::refuse(const QString &message, bool report)
{
    setInvalid(true, message);
    // A refusal is told once at a time: the warning's own window takes the focus from here.
    if (!report || m_reporting)
        return;
    m_reporting = true;
    Q_EMIT invalidInput(message);
    m_reporting = false;
}

void DBEdit::setInvalid(bool invalid, const QString &message)
{
    m_tooLong = false;
    m_invalid = invalid;
    showRefusedLook(invalid, message);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // Another window taking the focus (a message box, a list) is no move of the user's away
    // from the edit: a refused text is only marked then.
    const Qt::FocusReason reason = event->reason();
    commit(reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(event);
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape drops the typed text and shows the field again.
    if (event->key() == Qt::Key_Escape && m_pending) {
        m_pending = false;
        loadValue();
        event->accept();
        return;
    }
    // Typing stops at the limit, as in any line editor; a longer text only comes whole.
    const int n = limit();
    const QString typed = event->text();
    if (n > 0 && !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)
        && text().size() - selectedText().size() + typed.size() > std::max<qsizetype>(n, text().size())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
