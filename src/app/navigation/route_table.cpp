/*
 * Finds rows by linear search on the exact name and checks the pushed arguments' dynamic type
 * against the row's kind before calling its builder.
 */
#include "navigation/route_table.h"

RouteTable::RouteTable(std::function<QWidget*()> buildRoot) : m_buildRoot(std::move(buildRoot)) {}

bool RouteTable::lists(const QString& name) const {
    return find(name) != nullptr;
}

QWidget* RouteTable::build(const QString& name, const ArgsPtr& args) const {
    const Row* row = find(name);
    if (!row)
        return m_buildRoot();
    if (!args)
        return row->presence == Presence::optional ? row->build(args) : nullptr;
    const BaseArgs& given = *args;
    // typeid of a polymorphic BaseArgs reference yields the most derived type, so FormArgs<Client>
    // pushed to a BaseArgs route does not match and is refused.
    return typeid(given) == *row->kind ? row->build(args) : nullptr;
}

const RouteTable::Row* RouteTable::find(const QString& name) const {
    for (const Row& row : m_rows)
        if (row.name == name)
            return &row;
    return nullptr;
}
