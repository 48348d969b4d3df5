#pragma once
// Builds a workshop's data through the API for server tests: each call checks its answer and throws when the
// server refused, so a test reads as the story it tells.

#include "server/api_test_client.h"

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <string>

class ShopBuilder final {
public:
    explicit ShopBuilder(const ApiTestClient& client) : m_client(client) {}

    // The workshop id; `extra` adds or replaces fields of {"name", "currency": "EUR", "vat": 21, "seller"} (a null
    // seller makes a workshop without one).
    std::string workshop(const std::string& name = "Taller Norte", const nlohmann::json& extra = {}) const;
    std::string inventory(const std::string& workshopId, const std::string& name = "Almacén") const;
    // Creates items from {"upc", "name", "quantity", "price_sell"} objects; gives the stored items.
    nlohmann::json items(const std::string& inventoryId, const nlohmann::json& items) const;
    // A stored item with that stock and selling price; gives its id.
    std::string item(const std::string& inventoryId, const std::string& upc, qint64 quantity,
                     const nlohmann::json& priceSell = 10) const;
    // Posts a sale of {item id, quantity} lines at the items' prices; gives the answer.
    ApiReply sale(const std::string& workshopId, const nlohmann::json& lines, const std::string& status = "PAID",
                  const nlohmann::json& clientId = nullptr) const;
    std::string saleId(const std::string& workshopId, const nlohmann::json& lines,
                       const std::string& status = "PAID") const;
    nlohmann::json storedItem(const std::string& inventoryId, const std::string& upc) const;

    // A complete seller identity named after the workshop, with a valid DNI of its own.
    static nlohmann::json seller(const std::string& workshopName);
    static nlohmann::json newItem(const std::string& upc, const std::string& name, qint64 quantity,
                                  const nlohmann::json& priceSell, const nlohmann::json& priceBuy = 1);
    static nlohmann::json line(const std::string& itemId, qint64 quantity, const nlohmann::json& price = 10);
    // The sale lines as an array, also when one line was given.
    static nlohmann::json lineArray(const nlohmann::json& lines);

private:
    static nlohmann::json expect(const ApiReply& reply, int status, const std::string& what);

    const ApiTestClient& m_client;
};
