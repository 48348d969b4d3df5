#include "ui/components/tables/column_widths.h"

#include <algorithm>
#include <numeric>

namespace {

// The widths of `wanted` with every column wider than the cap cut to it, the cap chosen so that they fill `available`.
QList<int> capped(const QList<int>& wanted, int available) {
    QList<int> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    int left = available;
    int cap = 0;
    for (qsizetype index = 0; index < sorted.size(); ++index) {
        const auto remaining = static_cast<int>(sorted.size() - index);
        cap = left / remaining;
        if (sorted.at(index) > cap)
            break;
        left -= sorted.at(index);
    }
    QList<int> widths;
    for (const int width : wanted)
        widths.append(std::min(width, cap));
    return widths;
}

// The widths of `wanted` grown in proportion to fill `available`; `total`, their sum, is positive.
QList<int> grown(const QList<int>& wanted, int available, int total) {
    QList<int> widths;
    for (const int width : wanted)
        widths.append(static_cast<int>(static_cast<qint64>(width) * available / total));
    return widths;
}

// When not all of `wanted` fits: first each column's first need, up to an equal share, so that no column takes the
// room another needs; then the later needs and at last the wants, each time the narrow ones first.
QList<int> byNeed(const QList<int>& wanted, const QList<QList<int>>& needs, int available) {
    const auto count = static_cast<int>(wanted.size());
    const int fair = available / count;
    const QList<int>& first = needs.isEmpty() ? wanted : needs.first();
    QList<int> widths;
    for (int column = 0; column < count; ++column)
        widths.append(std::max(1, std::min({first.value(column), wanted.at(column), fair})));
    QList<QList<int>> targets = needs.mid(1);
    targets.append(wanted);
    for (const QList<int>& target : targets) {
        QList<int> extras;
        for (int column = 0; column < count; ++column)
            extras.append(std::max(0, std::min(target.value(column), wanted.at(column)) - widths.at(column)));
        const QList<int> more = capped(extras, available - std::accumulate(widths.cbegin(), widths.cend(), 0));
        for (int column = 0; column < count; ++column)
            widths[column] += more.at(column);
    }
    return widths;
}

} // namespace

QList<int> ColumnWidths::share(const QList<int>& wanted, int available, const QList<QList<int>>& needs) {
    if (wanted.isEmpty())
        return {};
    const auto count = static_cast<int>(wanted.size());
    available = std::max(available, count);
    QList<int> atLeastOne;
    for (const int width : wanted)
        atLeastOne.append(std::max(width, 1));
    const int total = std::accumulate(atLeastOne.cbegin(), atLeastOne.cend(), 0);
    QList<int> widths = total <= available ? grown(atLeastOne, available, total) : byNeed(atLeastOne, needs, available);
    // What rounding left over goes to the last column, so that the columns meet the table's right edge.
    widths.last() += available - std::accumulate(widths.cbegin(), widths.cend(), 0);
    return widths;
}
