/*
 * Gives each data-aware control the behaviour it shares, on top of a FieldLink. The constructor
 * ties the link's value and state signals to the subclass's loadValue and updateReadOnly, and
 * setDataSource runs the same steps after binding. Each look change (binding error, read-only
 * grey, refused red, replica colours) saves the widget's own tool tip or colour before overriding
 * it, so the reverse call can put it back. A free function gives a plain QLineEdit the same
 * refused look for an over-long text.
 */
#include "dataawarecontrol.h"

#include "dataset.h"
#include "field.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <limits>

namespace {

// Red text and `message` as tool tip when refused; else the accepted colour and tool tip.
void paintRefused(QWidget *w, bool refused, const QString &message, const QColor &acceptedText,
                  const QString &acceptedToolTip)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, refused ? QColor(200, 0, 0) : acceptedText);
    w->setToolTip(refused ? message : acceptedToolTip);
    w->setPalette(pal);
}

} // namespace

void showTooLongLook(QLineEdit *line, int limit, const QString &label)
{
    // The editor's own limit is lifted so that a longer paste is kept whole and only shown as
    // refused.
    line->setMaxLength(std::numeric_limits<int>::max());
    if (limit <= 0)
        return;
    // The colour at connect time is the one the text returns to once it fits again.
    const QColor accepted = line->palette().color(QPalette::Text);
    QObject::connect(line, &QLineEdit::textChanged, line, [line, limit, label, accepted](const QString &text) {
        // Example: limit 10 and a 12-character text give red text and `label` followed by the
        // message for (10, 12) as tool tip; back to 10 restores the colour and clears the tip.
        const bool over = text.size() > limit;
        paintRefused(line, over, over ? label + Field::tooLongMessage(limit, text.size()) : QString(), accepted, QString());
    });
}

DataAwareControl::DataAwareControl(QWidget *self)
    : m_self(self)
    , m_link(new FieldLink(self))
{
    QObject::connect(m_link, &FieldLink::valueChanged, self, [this] { loadValue(); });
    // A state change can alter both whether the field may be written and whether the binding
    // resolves.
    QObject::connect(m_link, &FieldLink::stateChanged, self, [this] {
        updateReadOnly();
        showBindingState();
    });
}

DataAwareControl::~DataAwareControl()
{
    // The widget part is being destroyed: no more calls into it.
    QObject::disconnect(m_link, nullptr, m_self, nullptr);
}

bool DataAwareControl::setDataSource(DataSource *source, const QString &fieldName)
{
    // The control is refreshed before the result is returned, so a failed bind still shows its
    // error and disables the widget.
    const bool ok = m_link->bind(source, fieldName);
    updateReadOnly();
    showBindingState();
    loadValue();
    return ok;
}

void DataAwareControl::showHeldValue()
{
    const DataSource *source = dataSource();
    // Only while controls are held; otherwise valueChanged already keeps the control on the
    // current record.
    if (source && source->DataSet() && source->DataSet()->ControlsDisabled())
        loadValue();
}

void DataAwareControl::setControlReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateReadOnly();
}

QStringList DataAwareControl::bindingErrors() const
{
    return m_link->error().isEmpty() ? QStringList() : QStringList{m_link->error()};
}

void DataAwareControl::showBindingState()
{
    const QStringList errors = bindingErrors();
    if (!errors.isEmpty()) {
        // The normal tip is saved only on the first error, so an error following an error never
        // saves error text as the normal tip.
        if (!m_toolTipIsError)
            m_normalToolTip = m_self->toolTip();
        m_self->setToolTip(errors.join(QLatin1Char('\n')));
        m_toolTipIsError = true;
        m_self->setEnabled(false);
    } else if (m_toolTipIsError) {
        m_self->setToolTip(m_normalToolTip);
        m_toolTipIsError = false;
        m_self->setEnabled(true);
    }
}

void DataAwareControl::showReadOnlyLook(bool readOnly)
{
    // Repeating the same state does nothing, so m_normalBase keeps the true base instead of the
    // grey; a replica keeps its own colours.
    if (m_replica || readOnly == m_greyed)
        return;
    QPalette pal = m_self->palette();
    if (readOnly) {
        m_normalBase = pal.color(QPalette::Active, QPalette::Base);
        pal.setColor(QPalette::Base, QColor(240, 240, 240));
    } else {
        // setColor without a group sets every group, so the saved Active base is restored
        // everywhere.
        pal.setColor(QPalette::Base, m_normalBase);
    }
    m_self->setPalette(pal);
    m_greyed = readOnly;
}

void DataAwareControl::showRefusedLook(bool refused, const QString &message)
{
    // Same state: while refused only the tool tip changes (the message can grow with the text);
    // colours stay.
    if (refused == m_refused) {
        if (refused)
            m_self->setToolTip(message);
        return;
    }
    m_refused = refused;
    if (refused) {
        // Saved only on entering the refused state, so the red is never saved as the accepted
        // colour.
        m_acceptedText = m_self->palette().color(QPalette::Text);
        m_acceptedToolTip = m_self->toolTip();
    }
    paintRefused(m_self, refused, message, m_acceptedText, m_acceptedToolTip);
}

void DataAwareControl::showAsReplica(const QString &hint)
{
    m_replica = true;
    m_self->setToolTip(hint);
    // A binding error that later clears restores the hint, not the tip shown before the replica.
    m_normalToolTip = hint;
    QPalette pal = m_self->palette();
    // All three groups, so the look holds while the window is inactive or the widget is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, replicaText());
        pal.setColor(group, QPalette::WindowText, replicaText());
        pal.setColor(group, QPalette::ButtonText, replicaText());
        pal.setColor(group, QPalette::Base, replicaBackground());
        pal.setColor(group, QPalette::Button, replicaBackground());
    }
    m_self->setPalette(pal);
    m_self->setAutoFillBackground(true);
    // Last, so that showReadOnlyLook, if called from updateReadOnly, finds m_replica already set
    // and keeps the replica colours.
    setControlReadOnly(true);
}

const QColor &DataAwareControl::replicaText()
{
    // A function-local static is built once, on the first call.
    static const QColor c(112, 112, 112);
    return c;
}

const QColor &DataAwareControl::replicaBackground()
{
    static const QColor c(247, 247, 247);
    return c;
}
