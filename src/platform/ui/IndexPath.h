#pragma once

#include <QHashFunctions>
#include <QMetaType>

#include <compare>

// The place of a row in a sectioned table: section and row.
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return IndexPath{section, row}; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend size_t qHash(const IndexPath& path, size_t seed = 0) { return qHashMulti(seed, path.section, path.row); }
};

Q_DECLARE_METATYPE(IndexPath)
