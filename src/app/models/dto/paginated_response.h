#pragma once
// One page of a paged list: the elements in the order received and where the page stands.

#include "models/dto/json_fields.h"
#include "models/dto/pagination_info.h"

#include <QList>
#include <nlohmann/json.hpp>

template <typename T> struct PaginatedResponse {
    QList<T> data;
    PaginationInfo pagination;

    // `readElement` is the element type's own reader; every element must be an object.
    template <typename Reader> static PaginatedResponse fromJson(const nlohmann::json& map, Reader&& readElement) {
        JsonFields::requireObject(map, "page");
        const auto& elements = JsonFields::requiredArray(map, "data");
        PaginatedResponse page;
        page.data.reserve(static_cast<qsizetype>(elements.size()));
        for (const auto& element : elements)
            page.data.append(readElement(JsonFields::requireObject(element, "data element")));
        page.pagination = PaginationInfo::fromJson(JsonFields::requiredObjectAt(map, "pagination"));
        return page;
    }

    friend bool operator==(const PaginatedResponse&, const PaginatedResponse&) = default;
};
