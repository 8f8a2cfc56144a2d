/*
 * Takes a snapshot of each dataset of an open connection (state, bookmark, record count, data
 * field values), holds back its controls and groups its details, and opens a transaction unless
 * one is already open. The destructor commits the transaction it began (rolling back if the commit
 * fails), then releases the controls, quietly for any dataset whose snapshot still matches.
 */
#include "readwalk.h"

#include "connection.h"
#include "field.h"

ReadWalk::ReadWalk(Connection *connection)
    : m_connection(connection)
{
    // With no open connection nothing is held and no transaction is begun, so the destructor does
    // nothing.
    if (!connection || !connection->isOpen())
        return;
    for (Dataset *ds : connection->datasets()) {
        const bool active = ds->Active();
        m_held.append({ds, ds->State(), active ? ds->GetBookmark() : Bookmark(), active ? ds->RecordCount() : 0,
                       currentValues(ds)});
        ds->DisableControls();
        ds->setGroupedDetails(true);
    }
    // Inside a caller's transaction the reads already share it.
    if (!connection->inTransaction())
        m_began = connection->exec(QStringLiteral("BEGIN"));
}

ReadWalk::~ReadWalk()
{
    // A row the pass had to post (a pending edit) is kept: the transaction is committed.
    // Should that fail, it is undone rather than left open.
    if (m_began && m_connection && m_connection->inTransaction() && !m_connection->exec(QStringLiteral("COMMIT")))
        m_connection->exec(QStringLiteral("ROLLBACK"));
    for (const Held &h : std::as_const(m_held)) {
        Dataset *ds = h.ds;
        // A dataset deleted during the pass is skipped.
        if (!ds)
            continue;
        ds->setGroupedDetails(false);
        const bool active = ds->Active();
        // Inactive datasets compare by state alone; active ones also need the same row count,
        // bookmark and data values.
        const bool unchanged = ds->State() == h.state && active == (h.state != DatasetState::Inactive)
                               && (!active
                                   || (ds->RecordCount() == h.records && ds->GetBookmark().valid == h.bookmark.valid
                                       && ds->GetBookmark().key == h.bookmark.key && currentValues(ds) == h.values));
        if (unchanged)
            ds->EnableControlsUnchanged();
        else
            ds->EnableControls();
    }
}

QVariantList ReadWalk::currentValues(const Dataset *ds)
{
    QVariantList values;
    // An inactive or empty dataset gives an empty list, so two such snapshots compare equal.
    if (!ds->Active() || ds->IsEmpty())
        return values;
    for (const Field *f : ds->fieldList())
        if (f->Kind() == FieldKind::Data)
            values.append(f->Value());
    return values;
}
