#pragma once
// The two readings of an items URL, shared by workshops and inventories: "?upc=U" answers the bare item or 404 (a
// GTIN with a wrong check digit is 400), otherwise "?page=N" answers a page of items, found by "q" when it is given.

#include "store/item_store.h"

#include <functional>
#include <httplib.h>
#include <optional>

class ItemListing final {
public:
    using ByUpc = std::function<std::optional<ItemRecord>(const QString& upc)>;
    using ByPage = std::function<Page<ItemRecord>(const QStringList& search, qint64 page)>;

    static void answer(const httplib::Request& req, httplib::Response& res, const ByUpc& byUpc, const ByPage& byPage);
};
