#include "listsearch.h"

#include "spanishcollation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

bool isModifierOrDeadKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

} // namespace

ListSearch *ListSearch::attach(QComboBox *combo, std::function<bool()> allowed)
{
    return new ListSearch(combo, std::move(allowed));
}

ListSearch::ListSearch(QComboBox *combo, std::function<bool()> allowed)
    : QObject(combo)
    , m_combo(combo)
    , m_list(combo->view())
    , m_allowed(std::move(allowed))
{
    combo->installEventFilter(this);
    m_list->installEventFilter(this);
}

int ListSearch::firstMatch(const QAbstractItemModel *model, int column, const QString &typed)
{
    if (!model || typed.isEmpty())
        return -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString text = model->index(row, column).data(Qt::DisplayRole).toString();
        if (text.size() >= typed.size() && compareSpanishLetters(QStringView(text).first(typed.size()), typed) == 0)
            return row;
    }
    return -1;
}

bool ListSearch::typing() const
{
    return !m_typed.isEmpty() && m_lastKey.isValid() && m_lastKey.elapsed() <= QApplication::keyboardInputInterval();
}

QString ListSearch::typed(const QString &text)
{
    if (!typing())
        m_typed.clear();
    m_lastKey.start();
    m_typed += text;
    return m_typed;
}

bool ListSearch::eventFilter(QObject *watched, QEvent *event)
{
    // A list dropped down by a text that found nothing highlights nothing, where the view
    // would take its first entry for Enter to record.
    if (event->type() == QEvent::FocusIn && watched == m_list && m_combo->currentIndex() < 0 && typing())
        m_list->setCurrentIndex(QModelIndex());
    if (event->type() != QEvent::KeyPress || m_combo->isEditable())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Shift for a capital, or a dead key for an accent, is part of the name being typed.
    if (isModifierOrDeadKey(key->key()))
        return false;
    // Enter over nothing highlighted closes the list with nothing chosen.
    if (watched == m_list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !m_list->currentIndex().isValid()
        && m_list->isVisible()) {
        m_combo->hidePopup();
        return true;
    }
    const QString text = key->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A space opens a closed list, unless it goes on a name being typed ("Coihue de").
    if (!printable || (text == QStringLiteral(" ") && m_typed.isEmpty())) {
        m_typed.clear();
        return false;
    }
    if (m_allowed && !m_allowed())
        return false;

    const int row = firstMatch(m_combo->model(), m_combo->modelColumn(), typed(text));
    if (watched == m_list) {
        // In an open list the entry is highlighted; Enter or Tab takes it.
        if (row < 0) {
            m_list->setCurrentIndex(QModelIndex());
            m_list->clearSelection();
        } else {
            const QModelIndex index = m_combo->model()->index(row, m_combo->modelColumn(), m_combo->rootModelIndex());
            m_list->setCurrentIndex(index);
            m_list->scrollTo(index);
        }
        return true;
    }
    if (watched == m_combo) {
        if (row != m_combo->currentIndex()) {
            m_combo->setCurrentIndex(row);
            Q_EMIT m_combo->activated(row);
        }
        return true;
    }
    return false;
}
