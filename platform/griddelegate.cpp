/*
 * Paints the grid's cells and makes one editor at a time for them, tracked in m_editor and
 * m_index. Coded and lookup columns get a fixed-list combo whose item data is the value to write,
 * pick-list columns an editable combo, and other columns a line editor with a digit validator for
 * numbers. The first change the user makes goes through userChanged(), which marks the editor
 * modified and asks the grid to enter edit state; commit() hands the text and value to the grid's
 * writeCell only while that mark is set. The event filter routes the editor's keys and focus
 * changes to grid actions, and listKey() handles keys that reach the combo's popup list.
 */
#include "griddelegate.h"

#include "dataawarecontrol.h"
#include "dataset.h"
#include "dbgrid.h"
#include "field.h"
#include "listsearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

// Reserved at the right of the current cell for the "..." button; buttonRect and
// updateEditorGeometry both use it, so the editor never covers the button.
const int buttonWidth = 16;

bool isInside(const QWidget *widget, const QWidget *container)
{
    // Walks up the parents, so the combo's line edit and popup list count as inside the editor.
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

// Values a lookup field can take: the result field of every row of its lookup dataset,
// each once, in the dataset's order.
void fillLookupItems(QComboBox *combo, const Field *field)
{
    const Dataset *ds = field->LookupDataSet();
    const Field *result = ds ? ds->FindField(field->LookupResultField()) : nullptr;
    // With no lookup dataset, a closed one or no result field, the combo stays empty.
    if (!ds || !ds->Active() || !result)
        return;
    QStringList seen;
    for (int row = 0; row < ds->rowCount(); ++row) {
        const QVariant value = ds->valueAt(row, result);
        const QString text = result->displayTextOf(value);
        // Duplicates are judged by the displayed text and the first row wins: rows "A", "B", "A"
        // give two entries.
        if (value.isNull() || seen.contains(text))
            continue;
        seen.append(text);
        combo->addItem(text, value);
    }
}

} // namespace

GridDelegate::GridDelegate(DBGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

QRect GridDelegate::buttonRect(const QRect &cell)
{
    return QRect(cell.right() - buttonWidth + 1, cell.top(), buttonWidth, cell.height());
}

bool GridDelegate::hasButton(const QModelIndex &index) const
{
    const GridColumn *column = m_grid->Columns(index.column());
    return column && column->buttonStyle() == GridColumn::ButtonStyle::Ellipsis;
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    GridColumn *column = m_grid->Columns(index.column());
    Field *field = column ? column->field() : nullptr;
    // Returning null leaves the cell uneditable; the grid's canEditCell decides.
    if (!field || !m_grid->canEditCell(index.row(), index.column()))
        return nullptr;

    QWidget *editor = nullptr;
    if (!column->KeyList().isEmpty() || field->Kind() == FieldKind::Lookup) {
        auto *combo = new QComboBox(parent);
        if (field->Kind() == FieldKind::Lookup) {
            fillLookupItems(combo, field);
        } else {
            // Pairs are taken up to the shorter list, and each item carries its code as data,
            // which commit() writes.
            const qsizetype n = std::min(column->KeyList().size(), column->PickList().size());
            for (qsizetype i = 0; i < n; ++i)
                combo->addItem(column->PickList().at(i), column->KeyList().at(i));
        }
        combo->setMaxVisibleItems(16);
        ListSearch::attach(combo);
        // Only the activated signal marks the editor modified; it fires on a user's choice and not
        // on the setCurrentIndex calls in setEditorData.
        connect(combo, &QComboBox::activated, this, &GridDelegate::userChanged);
        // Keys that reach the popup list are sent through eventFilter to listKey.
        combo->view()->installEventFilter(const_cast<GridDelegate *>(this));
        editor = combo;
    } else if (!column->PickList().isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column->PickList());
        showTooLongLook(combo->lineEdit(), field->MaxChars());
        connect(combo, &QComboBox::activated, this, &GridDelegate::userChanged);
        // textEdited fires only for typing, not for setEditText, so refreshing the editor does not
        // mark it modified.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, &GridDelegate::userChanged);
        combo->lineEdit()->installEventFilter(const_cast<GridDelegate *>(this));
        combo->view()->installEventFilter(const_cast<GridDelegate *>(this));
        editor = combo;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        switch (field->DataType()) {
        case FieldType::Text:
        case FieldType::Memo:
            showTooLongLook(line, field->MaxChars());
            break;
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
            // An empty text is accepted, and for the field it means NULL; the float pattern takes
            // either separator, as in "12,5" or "-3.".
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), line));
            break;
        case FieldType::Float:
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*([.,]\\d*)?")), line));
            break;
        default:
            break;
        }
        // The column keeps only horizontal alignment, so vertical centring is added here.
        line->setAlignment(column->Alignment() | Qt::AlignVCenter);
        connect(line, &QLineEdit::textEdited, this, &GridDelegate::userChanged);
        editor = line;
    }
    // Every new editor starts unmodified, with no pending list key and not yet released.
    m_editor = editor;
    m_index = index;
    m_modified = false;
    m_listClosingKey = 0;
    m_released = false;
    // The pointer is already null once its editor is gone; the flag is cleared only if no other
    // editor has taken its place.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (m_editor == editor || m_editor.isNull())
            m_modified = false;
    });
    return editor;
}

void GridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The view is destroying this editor itself, so close() must not emit closeEditor for it
    // again.
    if (editor == m_editor)
        m_released = true;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The view refreshes editors on every change of the row; the user's text wins.
    if (editor == m_editor && m_modified)
        return;
    const GridColumn *column = m_grid->Columns(index.column());
    const Field *field = column ? column->field() : nullptr;
    if (!field)
        return;
    const Dataset *ds = field->DataSet();
    // The value of the display row of the index, which need not be the current record.
    const QVariant value = ds->valueAt(index.row(), field);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        if (combo->isEditable()) {
            // The item is selected when the text is in the list, but the edit text is set
            // regardless, so values outside the list still show.
            combo->setCurrentIndex(combo->findText(field->textOf(value)));
            combo->setEditText(field->textOf(value));
        } else if (field->Kind() == FieldKind::Lookup) {
            // Lookup items were added by display text, so the match is made on that text; NULL
            // clears the selection.
            combo->setCurrentIndex(value.isNull() ? -1 : combo->findText(field->displayTextOf(value)));
        } else {
            // Items were added in key-list order, so a code's position in the key list is its
            // combo index; an unknown code gives -1.
            combo->setCurrentIndex(value.isNull() ? -1 : int(column->KeyList().indexOf(field->textOf(value))));
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Booleans are edited as their display text ("Sí"/"No"); other types as their AsString
        // text.
        line->setText(field->DataType() == FieldType::Boolean ? field->displayTextOf(value) : field->textOf(value));
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    // The model is not written; the value goes to the grid through commit().
    if (editor == m_editor)
        commit();
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect rect = option.rect;
    if (hasButton(index))
        rect.setRight(rect.right() - buttonWidth);
    editor->setGeometry(rect);
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    const QTableView *view = m_grid->view();
    const bool current = view->currentIndex() == index;
    if (current) {
        opt.state |= QStyle::State_Selected;
        if (!m_grid->contains(QApplication::focusWidget()))
            opt.state &= ~QStyle::State_Active;
    }
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
    if (current && hasButton(index)) {
        QStyleOptionButton button;
        // The original cell rectangle is used, so the button sits at the cell's right edge.
        button.rect = buttonRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        view->style()->drawControl(QStyle::CE_PushButton, &button, painter, view);
    }
}

bool GridDelegate::commit() const
{
    // Nothing to write counts as success, so callers go on with their move.
    if (!m_editor || !m_modified)
        return true;
    const int column = m_index.column();
    const GridColumn *col = m_grid->Columns(column);
    if (!col)
        return true;
    QString text;
    QVariant value;
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        if (combo->isEditable()) {
            text = combo->currentText();
            value = text;
        } else if (combo->currentIndex() >= 0) {
            text = combo->currentText();
            value = combo->currentData();
        }
        // else: typing found no entry, and the cell is left empty for its check to speak.
    } else if (auto *line = qobject_cast<QLineEdit *>(m_editor.data())) {
        text = line->text();
        value = text;
    }
    // When the grid refuses the value, m_modified stays set, so the user's text survives refreshes
    // and the caller can keep the cell.
    if (!m_grid->writeCell(column, text, value))
        return false;
    m_modified = false;
    return true;
}

void GridDelegate::close()
{
    if (!m_editor)
        return;
    // The tracked editor is cleared before closeEditor is emitted, so calls to commit or close
    // during that signal find no editor.
    QWidget *editor = m_editor;
    m_modified = false;
    m_editor = nullptr;
    if (!m_released)
        Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridDelegate::userChanged() const
{
    // Only the first change of each editor acts.
    if (m_modified || !m_editor)
        return;
    // Set first: entering Edit refreshes the row, which must not reset the user's text.
    m_modified = true;
    if (!m_grid->startEdit()) {
        m_modified = false;
        // The editor is closed on a later turn of the event loop rather than inside the editor's
        // own signal that called here.
        QTimer::singleShot(0, const_cast<GridDelegate *>(this), &GridDelegate::close);
    }
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    QWidget *editor = m_editor;
    // Events of widgets outside the current editor get the base class's handling.
    if (!editor || !isInside(qobject_cast<QWidget *>(object), editor))
        return QStyledItemDelegate::eventFilter(object, event);
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (combo && object == combo->view())
        return listKey(combo, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key resent below passes through this filter again and must reach the widget
        // unchanged.
        if (m_forwarding)
            return false;
        // (The list view is made on first use, which sends events here: not before a key.)
        const bool popupOpen = combo && combo->view()->isVisible();
        switch (key->key()) {
        case Qt::Key_Escape:
            // With the popup open, Escape and Enter belong to the list.
            if (popupOpen)
                return false;
            m_grid->cancelRow();
            return true;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            if (popupOpen)
                return false;
            m_grid->enterPressed();
            return true;
        case Qt::Key_Delete:
            // Ctrl+Delete deletes the row from its cell's editor too: form grids always
            // show one, which would otherwise take the key as a word deletion.
            if (!(key->modifiers() & Qt::ControlModifier))
                return false;
            m_grid->deleteRow();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // A refused value swallows Tab and keeps the cell; otherwise the base class handles
            // Tab as it does for any editor.
            if (!m_grid->commitEditor())
                return true;
            return QStyledItemDelegate::eventFilter(object, event);
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Rows move with these keys also from a list editor; Alt+Down opens the list.
            if (combo && !popupOpen && !(key->modifiers() & Qt::AltModifier)) {
                // Sent to the table view, which moves the current row.
                QApplication::sendEvent(m_grid->view(), event);
                return true;
            }
            return false;
        default:
            break;
        }
        QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // The grid may replace the typed text, or return false to drop the key.
        if (!m_grid->filterTyped(text))
            return true;
        // Typing stops at the column's size, as in any line editor; a longer text only comes
        // whole (a paste), to be refused.
        if (auto *line = qobject_cast<QLineEdit *>(object); line && !(key->modifiers() & Qt::ControlModifier)) {
            const GridColumn *column = m_grid->Columns(m_index.column());
            const int limit = column && column->field() ? column->field()->MaxChars() : 0;
            const qsizetype length = line->text().size();
            // With a limit of 10 and 10 characters present, typing one more gives 11 > 10 and is
            // dropped; with 3 of them selected it gives 8 and passes. A text already over the
            // limit cannot grow but can shrink.
            if (limit > 0 && length - line->selectedText().size() + text.size() > std::max<qsizetype>(limit, length))
                return true;
        }
        // A list that drops down by itself opens at the first typed character, on the
        // entry that character found.
        const GridColumn *column = m_grid->Columns(m_index.column());
        const bool dropDown = combo && !popupOpen && column && column->AutoDropDown();
        // The text is unchanged and no drop-down is wanted, so the original key goes through as
        // is.
        if (text == key->text() && !dropDown)
            return false;
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), ushort(key->count()));
        m_forwarding = true;
        QApplication::sendEvent(object, &replaced);
        m_forwarding = false;
        // Delivering the key may have closed or replaced the editor, so the popup opens only while
        // the same editor is current.
        if (dropDown && m_editor == editor)
            combo->showPopup();
        return true;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only releases on the editor widget itself reach the grid, not those on its children.
        if (object == editor)
            m_grid->keyReleased(key->key(), key->modifiers());
        return false;
    }
    case QEvent::FocusOut: {
        // Only leaving the grid writes the editor here; moves inside the grid write it
        // when the current cell changes, and a list popup or another window keep it open.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (object != editor || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        QWidget *now = QApplication::focusWidget();
        if (!now || m_grid->contains(now))
            return false;
        // A refused value keeps the editor open.
        if (m_grid->commitEditor())
            const_cast<GridDelegate *>(this)->close();
        return false;
    }
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

bool GridDelegate::listKey(QComboBox *combo, QEvent *event)
{
    // ShortcutOverride is watched too, because the open list may take Enter or Escape at that
    // stage and close.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QAbstractItemView *list = combo->view();
    if (list->isVisible()) {
        // A key the list takes before it is pressed (Enter, Escape) may close it; its press
        // then comes to the closed list.
        m_listClosingKey = event->type() == QEvent::ShortcutOverride ? key->key() : 0;
        if (event->type() != QEvent::KeyPress || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        // Tab takes the highlighted entry and leaves the cell, as it does once the list is closed.
        const QModelIndex highlighted = list->currentIndex();
        combo->hidePopup();
        // The entry is written only when the highlight differs from the current entry, and then it
        // is marked as a user change.
        if (highlighted.isValid() && highlighted.row() != combo->currentIndex()) {
            combo->setCurrentIndex(highlighted.row());
            userChanged();
        }
        // A fresh Tab sent to the combo takes the Tab path of eventFilter, which commits and
        // leaves the cell.
        QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(combo, &tab);
        return true;
    }
    // The key whose override closed the list is swallowed once, so it does not act on the cell a
    // second time.
    if (event->type() == QEvent::KeyPress && key->key() == m_listClosingKey) {
        m_listClosingKey = 0;
        return true;
    }
    // Keys typed right after the list closed can still come to it (the window system gave
    // them to the list while it held the keyboard): they belong to the cell.
    if (event->type() == QEvent::KeyPress) {
        // Replayed on the combo itself, where eventFilter treats it as a key typed into the cell.
        QKeyEvent late(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
        QApplication::sendEvent(combo, &late);
    }
    return true;
}
