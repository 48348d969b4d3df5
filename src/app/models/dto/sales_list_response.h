/*
 * Holds one page of sales history rows together with its pagination, read through the generic page
 * reader.
 */
#pragma once
// A page of the sales history.

#include "models/dto/pagination_info.h"
#include "models/dto/sale_list_item.h"

#include <QList>
#include <nlohmann/json.hpp>

struct SalesListResponse {
    // Rows in the order the backend sent them.
    QList<SaleListItem> data;
    PaginationInfo pagination;

    static SalesListResponse fromJson(const nlohmann::json& map);

    friend bool operator==(const SalesListResponse&, const SalesListResponse&) = default;
};
