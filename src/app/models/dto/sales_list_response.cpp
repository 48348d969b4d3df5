/*
 * Reads a sales page through the shared paged-list reader and moves its rows into the response.
 */
#include "models/dto/sales_list_response.h"

#include "models/dto/paginated_response.h"

SalesListResponse SalesListResponse::fromJson(const nlohmann::json& map) {
    auto page = PaginatedResponse<SaleListItem>::fromJson(map, SaleListItem::fromJson);
    return {std::move(page.data), page.pagination};
}
