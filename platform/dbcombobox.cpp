/*
 * Shows a field as a fixed list of entries. A user's choice writes the entry's key, or its text
 * when no keys are set, and loading selects the entry matching the field's text. Popup, wheel and
 * keys act only while the control is editable.
 */
#include "dbcombobox.h"

#include "listsearch.h"

#include <QKeyEvent>
#include <QWheelEvent>

DBComboBox::DBComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataAwareControl(this)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ListSearch::attach(this, [this] { return editable(); });
    // m_loading stops the index changes made by setItems and loadValue from writing back; a
    // refused write shows the field's entry again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_loading || index >= m_items.size())
            return;
        // -1: typing found no entry, so the field is left empty.
        const QVariant value = index < 0 ? QVariant() : QVariant(m_keys.isEmpty() ? m_items.at(index) : m_keys.at(index));
        if (!fieldLink()->write(value))
            loadValue();
    });
}

void DBComboBox::setItems(const QStringList &items, const QStringList &keys)
{
    m_items = items;
    // Keys are used only when there is one per item.
    m_keys = keys.size() == items.size() ? keys : QStringList();
    m_loading = true;
    clear();
    addItems(items);
    m_loading = false;
    loadValue();
}

void DBComboBox::loadValue()
{
    const Field *f = fieldLink()->active() ? field() : nullptr;
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString();
        // A value that matches no entry, or a null field, shows no selection (index -1).
        index = (m_keys.isEmpty() ? m_items : m_keys).indexOf(value);
    }
    m_loading = true;
    setCurrentIndex(index);
    m_loading = false;
}

void DBComboBox::updateReadOnly()
{
}

void DBComboBox::showPopup()
{
    if (editable())
        QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Backtab still move the focus while read-only.
    if (editable() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        QComboBox::keyPressEvent(event);
    else
        event->accept();
}

// Ignored while read-only so the wheel reaches the parent.
void DBComboBox::wheelEvent(QWheelEvent *event)
{
    if (editable())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
