#include "readwalk.h"

#include "connection.h"
#include "dataset.h"

ReadWalk::ReadWalk(Connection *connection)
{
    if (!connection || !connection->isOpen())
        return;
    for (Dataset *ds : connection->datasets()) {
        ds->DisableControls();
        m_held.append(ds);
    }
    m_transaction.emplace(*connection);
}

ReadWalk::~ReadWalk()
{
    // A row the pass had to post (a pending edit) is kept: the transaction is committed,
    // never rolled back.
    if (m_transaction && m_transaction->isActive())
        m_transaction->commit();
    m_transaction.reset();
    for (const QPointer<Dataset> &ds : std::as_const(m_held))
        if (ds)
            ds->EnableControls();
}
