#include "services/api/item_lookup.h"

#include "services/clients/api_response.h"

#include <exception>

namespace {

constexpr int kNotFound = 404;

} // namespace

ItemLookup ItemLookup::fromResponse(const ApiResponse& response) {
    if (!response.success)
        return response.statusCode == kNotFound ? notFound() : failed();
    const std::optional<nlohmann::json> map = response.getMap();
    if (!map || map->empty())
        return notFound();
    try {
        return found(InventoryItem::fromJson(*map));
    } catch (const std::exception&) {
        // An item the server sent but that cannot be read is no proof that the code is unknown.
        return failed();
    }
}
