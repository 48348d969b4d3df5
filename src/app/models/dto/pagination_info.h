#pragma once
// Where a page stands in a paged list; pages count from 1.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

struct PaginationInfo {
    std::int64_t totalPages = 0;
    std::int64_t currentPage = 0;
    std::optional<std::int64_t> nextPage; // none on the last page
    std::optional<std::int64_t> prevPage; // none on the first page

    static PaginationInfo fromJson(const nlohmann::json& map);

    friend bool operator==(const PaginationInfo&, const PaginationInfo&) = default;
};
