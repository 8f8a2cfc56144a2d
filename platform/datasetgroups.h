#pragma once
// Inside the dataset layer: a detail's whole table grouped by its link (setGroupedDetails).
#include "dataset.h"

#include <functional>
#include <unordered_map>
#include <vector>

struct Dataset::DetailGroups
{
    struct Hash
    {
        std::size_t operator()(const std::vector<double> &key) const
        {
            std::size_t h = key.size();
            for (double d : key)
                h = h * 1000003u ^ std::hash<double>()(d);
            return h;
        }
    };
    using Groups = std::unordered_map<std::vector<double>, std::vector<Row>, Hash>;

    QString sql;           // the statement the groups were read with
    long long changes = 0; // the connection's total changes when they were read
    bool usable = false;   // false: the rows could not be grouped (read by master instead)
    // Link values (numbers, compared as numbers) -> the rows, in the statement's order.
    Groups rows;
};
