#pragma once
// One page of a listing: its rows, the number of rows in the whole listing and the page number (from 1).

#include <QtGlobal>
#include <vector>

template <typename Row> struct Page {
    static constexpr qint64 kSize = 20;

    std::vector<Row> rows;
    qint64 total = 0;
    qint64 number = 1;

    qint64 totalPages() const { return total == 0 ? 1 : (total + kSize - 1) / kSize; }
    // False for a page past the end, whose rows need not be read.
    bool hasRows() const { return number <= totalPages() && total > 0; }
    qint64 offset() const { return (number - 1) * kSize; }
};
