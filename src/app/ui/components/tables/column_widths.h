#pragma once
// How a table's width is shared among its columns. Each column asks for the width its widest text needs. When all
// fit, the room left over goes to them in proportion to what they asked; when not, the narrow columns keep their
// width and the wide ones share the rest equally, so that short numbers stay whole and long names are the ones cut.
// A table may also name what its columns need before what they want, most needed first (its rows' short texts,
// then its headers' words): no column gets more than an equal share before every column has its first need.

#include <QList>

class ColumnWidths final {
public:
    ColumnWidths() = delete;

    // The widths add up to `available` (at least one pixel per column).
    static QList<int> share(const QList<int>& wanted, int available, const QList<QList<int>>& needs = {});
};
