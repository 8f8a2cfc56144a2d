#pragma once
// Inside the dataset layer: a detail's whole table grouped by its link (setGroupedDetails).
#include "dataset.h"

#include <map>
#include <vector>

struct Dataset::DetailGroups
{
    QString sql;           // the statement the groups were read with
    long long changes = 0; // the connection's total changes when they were read
    bool usable = false;   // false: the rows could not be grouped (read by master instead)
    // Link values (numbers, compared as numbers) -> the rows, in the statement's order.
    std::map<std::vector<double>, std::vector<Row>> rows;
};
