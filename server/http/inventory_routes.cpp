#include "http/inventory_routes.h"

#include "auth/clock.h"
#include "http/endpoints.h"
#include "http/item_listing.h"
#include "http/json_fields.h"
#include "http/json_reply.h"
#include "http/query_params.h"
#include "http/record_json.h"
#include "http/route_context.h"
#include "store/applied_operations.h"
#include "store/database.h"
#include "store/domain_error.h"
#include "store/gs1_code.h"
#include "store/inventory_store.h"
#include "store/item_store.h"
#include "store/sale_store.h"
#include "store/stock_ledger.h"
#include "store/workshop_store.h"

namespace {

constexpr qint64 kMaxQuantity = StockLedger::kMaxQuantity;
// A count of a whole workshop's shelves fits; a request one user sends cannot keep the writer for long.
constexpr std::size_t kMaxLines = 10'000;

std::string at(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

const nlohmann::json& bounded(const nlohmann::json& array, const std::string& path) {
    if (array.size() > kMaxLines) {
        throw DomainError::invalid("'" + path + "' must hold at most " + std::to_string(kMaxLines) + " entries");
    }
    return array;
}

// A GTIN whose check digit is wrong was misread or mistyped: refused before it becomes an item or a count.
QString checkedCode(const JsonFields& fields, const std::string& key) {
    const auto code = fields.code(key);
    if (const auto problem = Gs1Code::problem(code, "Field '" + fields.pathOf(key) + "'")) {
        throw DomainError::invalid(*problem);
    }
    return code;
}

NewItem readNewItem(const JsonFields& fields, const QString& inventoryId) {
    const auto target = fields.optionalText("inventory_id");
    if (target && !target->isEmpty() && *target != inventoryId) {
        throw DomainError::invalid("Field '" + fields.pathOf("inventory_id") + "' names another inventory");
    }
    NewItem item;
    item.upc = checkedCode(fields, "upc");
    item.name = fields.name("name");
    item.quantity = fields.integer("quantity", 0, kMaxQuantity);
    item.priceBuy = fields.money("price_buy");
    item.priceSell = fields.money("price_sell");
    return item;
}

std::vector<NewItem> readNewItems(const nlohmann::json& body, const QString& inventoryId) {
    const auto& array = bounded(JsonFields::asArray(body, "body"), "items");
    std::vector<NewItem> items;
    for (std::size_t i = 0; i < array.size(); ++i) {
        items.push_back(readNewItem(JsonFields(array[i], "items" + at(i)), inventoryId));
    }
    return items;
}

// A booking by code: a new item booked with 0 units is still made, as when items are added.
std::vector<NewItem> readBooking(const nlohmann::json& body, const QString& inventoryId) {
    const JsonFields fields(body, "body");
    const auto& lines = bounded(fields.array("items"), "items");
    std::vector<NewItem> items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        items.push_back(readNewItem(fields.element(lines, i, "items"), inventoryId));
    }
    return items;
}

std::vector<QuantityDelta> readPurchase(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    if (fields.text("operation_type") != QStringLiteral("PURCHASE")) {
        throw DomainError::invalid("Field 'operation_type' must be PURCHASE");
    }
    const auto& updates = bounded(fields.array("updates"), "updates");
    std::vector<QuantityDelta> deltas;
    for (std::size_t i = 0; i < updates.size(); ++i) {
        const auto update = fields.element(updates, i, "updates");
        deltas.push_back({update.text("itemId"), update.integer("quantityDelta", -kMaxQuantity, kMaxQuantity)});
    }
    return deltas;
}

std::vector<CountedItem> readReview(const nlohmann::json& body) {
    const JsonFields fields(body, "body");
    const auto& items = bounded(fields.array("items"), "items");
    std::vector<CountedItem> counts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto item = fields.element(items, i, "items");
        counts.push_back({checkedCode(item, "upc"), item.integer("quantity", 0, kMaxQuantity),
                          item.optionalInteger("expected", -kMaxQuantity, kMaxQuantity)});
    }
    return counts;
}

std::vector<QString> idsOf(const std::vector<ItemRecord>& items) {
    std::vector<QString> ids;
    for (const auto& item : items) {
        ids.push_back(item.id);
    }
    return ids;
}

// Applies a stock change to the inventory once: under an Idempotency-Key the change is remembered for ever with the
// items it answered, so that a repeat after the key's record of answers was purged answers those items as they are
// now and changes nothing.
template <typename Change>
std::vector<ItemRecord> changeStockOnce(QSqlDatabase& c, const httplib::Request& req, const AuthUser& user,
                                        const QString& inventoryId, qint64 nowMs, const Change& change) {
    const auto inventory = InventoryStore(c).requireOwned(inventoryId, user.id);
    const auto operation = Endpoints::operationKey(req);
    if (operation) {
        if (const auto earlier = AppliedOperations(c).earlier(user.id, *operation)) {
            return ItemStore(c).withIds(inventory.id, earlier->itemIds);
        }
        // A sale kept under this key was another request: refused (422).
        SaleStore(c).earlier(user.id, *operation);
    }
    auto items = change(inventory);
    if (operation) {
        AppliedOperations(c).remember(user.id, *operation, {inventory.id, idsOf(items)}, nowMs);
    }
    return items;
}

} // namespace

void InventoryRoutes::install(const RouteContext& context) {
    auto& db = context.database;
    const auto& clock = context.clock;
    const auto& endpoints = context.endpoints;

    context.http.Get("/api/v1/inventories", endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res,
                                                                    const AuthUser& user) {
        const auto workshopId = QueryParams(req).required("workshop_id");
        const auto inventories = db.read([&](QSqlDatabase& c) {
            return InventoryStore(c).listForWorkshop(WorkshopStore(c).requireOwned(workshopId, user.id));
        });
        JsonReply::send(res, 200, RecordJson::array(inventories, RecordJson::inventory));
    }));

    context.http.Post("/api/v1/inventories", endpoints.guarded([&db, &clock](const httplib::Request& req,
                                                                             httplib::Response& res,
                                                                             const AuthUser& user) {
        const auto body = JsonFields::parseBody(req.body);
        const JsonFields fields(body, "body");
        const auto name = fields.name("name");
        const auto workshopId = fields.text("workshop_id");
        const auto inventory = db.write([&](QSqlDatabase& c) {
            return InventoryStore(c).create(WorkshopStore(c).requireOwned(workshopId, user.id), name, clock.nowMs());
        });
        JsonReply::send(res, 201, RecordJson::inventory(inventory));
    }));

    const std::string items = R"(/api/v1/inventories/([^/]+)/items)";
    context.http.Get(
        items, endpoints.guarded([&db](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto inventoryId = QString::fromStdString(req.matches[1]);
            ItemListing::answer(
                req, res,
                [&](const QString& upc) {
                    return db.read([&](QSqlDatabase& c) {
                        InventoryStore(c).requireOwned(inventoryId, user.id);
                        return ItemStore(c).findInInventory(inventoryId, upc);
                    });
                },
                [&](const QStringList& search, qint64 page) {
                    return db.read([&](QSqlDatabase& c) {
                        return ItemStore(c).pageOfInventory(InventoryStore(c).requireOwned(inventoryId, user.id),
                                                            search, page);
                    });
                });
        }));

    context.http.Post(items, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                             const AuthUser& user) {
        const auto inventoryId = QString::fromStdString(req.matches[1]);
        const auto newItems = readNewItems(JsonFields::parseBody(req.body), inventoryId);
        const auto created = db.write([&](QSqlDatabase& c) {
            const qint64 now = clock.nowMs();
            return changeStockOnce(c, req, user, inventoryId, now, [&](const InventoryRecord& inventory) {
                StockLedger ledger(c, user.id, now);
                return ItemStore(c).create(inventory, newItems, ledger, now);
            });
        });
        JsonReply::send(res, 201, RecordJson::array(created, RecordJson::item));
    }));

    context.http.Patch(items, endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res,
                                                              const AuthUser& user) {
        const auto inventoryId = QString::fromStdString(req.matches[1]);
        const auto deltas = readPurchase(JsonFields::parseBody(req.body));
        const auto updated = db.write([&](QSqlDatabase& c) {
            const qint64 now = clock.nowMs();
            return changeStockOnce(c, req, user, inventoryId, now, [&](const InventoryRecord& inventory) {
                StockLedger ledger(c, user.id, now);
                return ItemStore(c).purchase(inventory, deltas, ledger);
            });
        });
        JsonReply::send(res, 200, RecordJson::array(updated, RecordJson::item));
    }));

    context.http.Post(
        R"(/api/v1/inventories/([^/]+)/purchases)",
        endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto inventoryId = QString::fromStdString(req.matches[1]);
            const auto lines = readBooking(JsonFields::parseBody(req.body), inventoryId);
            const auto booked = db.write([&](QSqlDatabase& c) {
                const qint64 now = clock.nowMs();
                return changeStockOnce(c, req, user, inventoryId, now, [&](const InventoryRecord& inventory) {
                    StockLedger ledger(c, user.id, now);
                    return ItemStore(c).book(inventory, lines, ledger, now);
                });
            });
            JsonReply::send(res, 200, RecordJson::array(booked, RecordJson::item));
        }));

    context.http.Post(
        R"(/api/v1/inventories/([^/]+)/review)",
        endpoints.guarded([&db, &clock](const httplib::Request& req, httplib::Response& res, const AuthUser& user) {
            const auto inventoryId = QString::fromStdString(req.matches[1]);
            const auto counts = readReview(JsonFields::parseBody(req.body));
            const auto reviewed = db.write([&](QSqlDatabase& c) {
                const qint64 now = clock.nowMs();
                return changeStockOnce(c, req, user, inventoryId, now, [&](const InventoryRecord& inventory) {
                    StockLedger ledger(c, user.id, now);
                    return ItemStore(c).review(inventory, counts, ledger, now);
                });
            });
            JsonReply::send(res, 200, RecordJson::array(reviewed, RecordJson::item));
        }));
}
