#include "server/shop_builder.h"

#include "store/tax_id.h"

#include <QHash>
#include <stdexcept>

nlohmann::json ShopBuilder::expect(const ApiReply& reply, int status, const std::string& what) {
    if (reply.status != status) {
        throw std::runtime_error(what + " answered " + std::to_string(reply.status) + ": " + reply.raw);
    }
    return reply.body;
}

nlohmann::json ShopBuilder::seller(const std::string& name) {
    // A DNI of its own per name, so that workshops of different names are different sellers.
    const auto number = static_cast<qint64>(qHash(QString::fromStdString(name)) % 100'000'000);
    const auto taxId = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')) + TaxId::dniLetter(number);
    return {{"legal_name", name + " SL"}, {"tax_id", taxId.toStdString()},
            {"street", "Calle Mayor 1"},  {"postal_code", "28013"},
            {"town", "Madrid"},           {"province", "Madrid"},
            {"phone", nullptr},           {"email", nullptr}};
}

std::string ShopBuilder::workshop(const std::string& name, const nlohmann::json& extra) const {
    nlohmann::json body = {{"name", name}, {"currency", "EUR"}, {"vat", 21}, {"seller", seller(name)}};
    if (extra.is_object()) {
        body.update(extra);
    }
    return expect(m_client.post("/api/v1/workshops", body), 201, "creating a workshop")["id"].get<std::string>();
}

std::string ShopBuilder::inventory(const std::string& workshopId, const std::string& name) const {
    const auto reply = m_client.post("/api/v1/inventories", {{"name", name}, {"workshop_id", workshopId}});
    return expect(reply, 201, "creating an inventory")["id"].get<std::string>();
}

nlohmann::json ShopBuilder::items(const std::string& inventoryId, const nlohmann::json& items) const {
    return expect(m_client.post("/api/v1/inventories/" + inventoryId + "/items", items), 201, "creating items");
}

std::string ShopBuilder::item(const std::string& inventoryId, const std::string& upc, qint64 quantity,
                              const nlohmann::json& priceSell) const {
    const auto created = items(inventoryId, nlohmann::json::array({newItem(upc, "Item " + upc, quantity, priceSell)}));
    return created.at(0)["id"].get<std::string>();
}

nlohmann::json ShopBuilder::lineArray(const nlohmann::json& lines) {
    // {line} braces a single JSON object into itself, not into an array of one.
    return lines.is_array() ? lines : nlohmann::json::array({lines});
}

ApiReply ShopBuilder::sale(const std::string& workshopId, const nlohmann::json& lines, const std::string& status,
                           const nlohmann::json& clientId) const {
    const nlohmann::json body = {
        {"client_id", clientId}, {"workshop_id", workshopId},
        {"status", status},      {"payment_method", status == "PENDING" ? nlohmann::json(nullptr) : "CASH"},
        {"notes", nullptr},      {"sale_items", lineArray(lines)}};
    return m_client.post("/api/v1/sales", body);
}

std::string ShopBuilder::saleId(const std::string& workshopId, const nlohmann::json& lines,
                                const std::string& status) const {
    return expect(sale(workshopId, lines, status), 201, "creating a sale")["id"].get<std::string>();
}

nlohmann::json ShopBuilder::storedItem(const std::string& inventoryId, const std::string& upc) const {
    return expect(m_client.get("/api/v1/inventories/" + inventoryId + "/items?upc=" + upc), 200, "looking up " + upc);
}

nlohmann::json ShopBuilder::newItem(const std::string& upc, const std::string& name, qint64 quantity,
                                    const nlohmann::json& priceSell, const nlohmann::json& priceBuy) {
    return {{"inventory_id", ""},   {"name", name},          {"upc", upc},
            {"quantity", quantity}, {"price_buy", priceBuy}, {"price_sell", priceSell}};
}

nlohmann::json ShopBuilder::line(const std::string& itemId, qint64 quantity, const nlohmann::json& price) {
    return {{"item_id", itemId}, {"price", price}, {"discount", 0.0}, {"quantity", quantity}};
}
