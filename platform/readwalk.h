#pragma once
// For a pass that reads a connection's records by moving the cursors of its datasets (the
// exchange XML): while it lasts, the data-aware controls and grids do not follow the
// cursors (a walk over thousands of rows would lay them out once per row), and the reads
// share one transaction instead of taking the file's lock once per statement. Details still
// follow their masters, each taking its rows from its table read once (setGroupedDetails). At its end the controls show where the cursors stand; a dataset
// left as it was found (same state, record, row count and values) is not shown again.
//
// A control read during the pass (its text written somewhere) is brought up to its record
// first: DataAwareControl::showHeldValue().
#include "dataset.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class Connection;

class ReadWalk
{
public:
    explicit ReadWalk(Connection *connection);
    ~ReadWalk();
    ReadWalk(const ReadWalk &) = delete;
    ReadWalk &operator=(const ReadWalk &) = delete;

private:
    struct Held
    {
        QPointer<Dataset> ds;
        DatasetState state;
        Bookmark bookmark;
        int records;
        QVariantList values;
    };
    static QVariantList currentValues(const Dataset *ds);

    QPointer<Connection> m_connection;
    QList<Held> m_held;
    bool m_began = false; // the pass began the transaction
};
