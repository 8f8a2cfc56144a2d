/*
 * A read-only combo box that fills its list from a second dataset and writes the key of the chosen
 * entry into its own bound field. setListSource connects the list's data source, so that a state
 * or layout change, or the source's destruction, rebuilds the list through loadList. loadList
 * fills m_listKeys and the items together, row by row, so item i always stands for key
 * m_listKeys[i]. It ends with loadValue, which selects the entry whose key text equals the field's
 * text. m_loading is set around each programmatic change; the activated handler ignores anything
 * that arrives while it is set.
 */
#include "dblookupcombobox.h"

#include "datacontrolslog.h"
#include "datasource.h"
#include "listsearch.h"

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent)
    , DataAwareControl(this)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ListSearch::attach(this);
    // The chosen index picks the key of the same row in m_listKeys. An index past the end of the
    // keys is ignored.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_loading || index >= m_listKeys.size())
            return;
        // -1: typing found no entry, so the field is left empty.
        if (!fieldLink()->write(index < 0 ? QVariant() : m_listKeys.at(index)))
            loadValue();
    });
    updateReadOnly();
}

void DBLookupComboBox::setListSource(DataSource *source, const QString &keyField, const QString &listField)
{
    // The connections to the previous list source are dropped first, so a replaced source no
    // longer rebuilds this box.
    for (const QMetaObject::Connection &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    m_listSource = source;
    m_keyField = keyField;
    m_listField = listField;
    if (source) {
        m_listConnections << connect(source, &DataSource::stateChanged, this, &DBLookupComboBox::loadList);
        m_listConnections << connect(source, &DataSource::layoutChanged, this, &DBLookupComboBox::loadList);
        m_listConnections << connect(source, &QObject::destroyed, this, &DBLookupComboBox::loadList);
    }
    loadList();
}

QStringList DBLookupComboBox::bindingErrors() const
{
    QStringList errors = DataAwareControl::bindingErrors();
    // A missing key or list field is added to the main field's binding errors, so the control
    // reports both kinds of error in one list.
    if (!m_listError.isEmpty())
        errors << m_listError;
    return errors;
}

void DBLookupComboBox::loadList()
{
    // The keys are cleared together with the items, so both lists keep the same length and order.
    m_listKeys.clear();
    m_listError.clear();
    m_loading = true;
    clear();
    Dataset *ds = m_listSource ? m_listSource->DataSet() : nullptr;
    if (ds && ds->Active()) {
        const Field *key = ds->FindField(m_keyField);
        const Field *shown = ds->FindField(m_listField);
        if (!key || !shown) {
            // Only one field is named. The key field is checked first, so when both fields are
            // missing the message names only the key field.
            m_listError = QStringLiteral("Campo \"%1\" no existe en DataSet \"%2\"").arg(key ? m_listField : m_keyField, ds->displayName());
            qCCritical(lcDataControls).noquote() << m_listError << "(lista de" << objectName() << ")";
        } else {
            // Each row appends its key and its display text in the same order; a list of 3 rows
            // gives indexes 0 to 2 in both.
            const int rows = ds->rowCount();
            for (int r = 0; r < rows; ++r) {
                m_listKeys << ds->valueAt(r, key);
                addItem(ds->displayTextAt(r, shown));
            }
        }
    }
    m_loading = false;
    // Rebuilding the list always ends by selecting the field's current value again.
    showBindingState();
    loadValue();
}

void DBLookupComboBox::loadValue()
{
    // Keys are compared through the key field's own text form. A null field, an inactive link, a
    // missing key field or no match leaves index -1, which shows an empty box.
    const Field *f = fieldLink()->active() ? field() : nullptr;
    int index = -1;
    if (f && !f->IsNull()) {
        const QString value = f->AsString();
        const Dataset *ds = m_listSource ? m_listSource->DataSet() : nullptr;
        const Field *key = ds ? ds->FindField(m_keyField) : nullptr;
        for (int i = 0; key && i < m_listKeys.size(); ++i) {
            if (key->textOf(m_listKeys.at(i)) == value) {
                index = i;
                break;
            }
        }
    }
    // setCurrentIndex runs under m_loading, so the activated handler skips this selection.
    m_loading = true;
    setCurrentIndex(index);
    m_loading = false;
}

void DBLookupComboBox::updateReadOnly()
{
    // The enabled state follows editable() only while the binding has no errors; otherwise it is
    // left as it is.
    if (bindingErrors().isEmpty())
        setEnabled(editable());
}
