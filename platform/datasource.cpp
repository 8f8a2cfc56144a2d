/*
 * Ties one dataset to the controls that show it and to its detail datasets. It registers with the
 * dataset, passes state, layout and data changes on as signals and then handlers unless disabled,
 * and keeps details in guarded pointers, telling them when the dataset is replaced.
 */
#include "datasource.h"

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    // Unregisters so the dataset stops calling a destroyed source.
    if (m_dataset)
        m_dataset->removeDataSource(this);
}

void DataSource::setDataSet(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        m_dataset->removeDataSource(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->addDataSource(this);
    // A new dataset changes state and rows, and each detail re-reads its master values.
    sendState();
    sendLayout();
    for (Dataset *detail : details())
        detail->masterChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Re-enabling sends state and layout once; changes made while disabled are not replayed.
    if (m_enabled) {
        sendState();
        sendLayout();
    }
}

DatasetState DataSource::State() const
{
    return m_dataset ? m_dataset->State() : DatasetState::Inactive;
}

void DataSource::sendState()
{
    if (!m_enabled)
        return;
    Q_EMIT stateChanged();
    if (OnStateChange)
        OnStateChange(this);
}

void DataSource::sendLayout()
{
    if (!m_enabled)
        return;
    Q_EMIT layoutChanged();
    if (OnDataChange)
        OnDataChange(this, nullptr);
}

void DataSource::sendData(Field *field)
{
    if (!m_enabled)
        return;
    Q_EMIT dataChanged(field);
    if (OnDataChange)
        OnDataChange(this, field);
}

void DataSource::addDetail(Dataset *detail)
{
    for (const QPointer<Dataset> &d : std::as_const(m_details))
        if (d == detail)
            return;
    m_details.append(detail);
}

void DataSource::removeDetail(Dataset *detail)
{
    // Also drops entries whose dataset was destroyed.
    m_details.removeIf([detail](const QPointer<Dataset> &d) { return d.isNull() || d == detail; });
}

QVarLengthArray<Dataset *, 4> DataSource::details() const
{
    QVarLengthArray<Dataset *, 4> out;
    for (const QPointer<Dataset> &d : m_details)
        if (d)
            out.append(d.data());
    return out;
}
