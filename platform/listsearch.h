#pragma once
// Typing in a list (a grid's list cell, a list box, a lookup list box) chooses the first
// entry, in the list's order, whose text begins with what was typed; letters compare as
// the Spanish order reads them, so "coihue" finds "Coihue" and "camion" "Camión". Qt's own
// search starts after the current entry, which recorded the entry after the one the row
// already held. A text no entry begins with leaves no entry chosen, so the field's own
// check speaks instead of a value the consultant never picked.
//
// One search is made per list; it watches the list box and its drop-down and is owned by
// the list box.
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;
class QEvent;

class ListSearch : public QObject
{
public:
    // Watches `combo`; `allowed` (when given) says whether typing may choose now, so a
    // read-only list box ignores it. A choice through typing is announced with the list
    // box's `activated` signal, -1 for no entry.
    static ListSearch *attach(QComboBox *combo, std::function<bool()> allowed = {});

    // Row of the first entry of `model` (in `column`) whose text begins with `typed`;
    // -1 when none does or `typed` is empty.
    static int firstMatch(const QAbstractItemModel *model, int column, const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListSearch(QComboBox *combo, std::function<bool()> allowed);
    // The text typed so far: a pause longer than the platform's typing interval starts a
    // new one.
    QString typed(const QString &text);
    // Whether a name is being typed: a key came within the typing interval.
    bool typing() const;

    QComboBox *m_combo;
    QAbstractItemView *m_list; // the combo's own list, made with it
    std::function<bool()> m_allowed;
    QString m_typed;
    QElapsedTimer m_lastKey;
};
