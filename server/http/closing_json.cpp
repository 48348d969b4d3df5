#include "http/closing_json.h"

#include "http/record_json.h"
#include "http/wire_time.h"
#include "store/cash_movement_store.h"
#include "store/closing_store.h"
#include "store/sales_overview.h"

namespace {

using Json = ClosingJson::Json;

std::string str(const QString& value) {
    return value.toStdString();
}

std::string dayText(const QDate& day) {
    return str(day.toString(Qt::ISODate));
}

Json byMethod(const std::vector<MethodTotal>& totals) {
    Json array = Json::array();
    for (const auto& total : totals) {
        Json json;
        json["payment_method"] = RecordJson::text(total.paymentMethod);
        json["count"] = total.count;
        json["total"] = RecordJson::money(total.total);
        array.push_back(std::move(json));
    }
    return array;
}

Json methodGroup(const std::vector<MethodTotal>& totals) {
    Json json;
    json["count"] = DayFigures::count(totals);
    json["total"] = RecordJson::money(DayFigures::sum(totals));
    json["by_payment_method"] = byMethod(totals);
    return json;
}

Json issued(const IssuedNumbers& numbers) {
    Json json;
    json["count"] = numbers.count;
    json["first"] = RecordJson::text(numbers.first);
    json["last"] = RecordJson::text(numbers.last);
    return json;
}

Json vatRates(const std::vector<VatRateTotal>& rates) {
    Json array = Json::array();
    for (const auto& rate : rates) {
        Json json;
        json["rate"] = RecordJson::money(rate.basisPoints);
        json["base"] = RecordJson::money(rate.base);
        json["vat"] = RecordJson::money(rate.vat);
        json["total"] = RecordJson::money(rate.total);
        array.push_back(std::move(json));
    }
    return array;
}

Json optionalMoney(const std::optional<qint64>& amount) {
    return amount ? RecordJson::money(*amount) : Json(nullptr);
}

} // namespace

ClosingJson::Json ClosingJson::movement(const CashMovementRecord& movement, const QTimeZone& zone) {
    Json json;
    json["id"] = str(movement.id);
    json["workshop_id"] = str(movement.workshopId);
    json["kind"] = str(movement.kind);
    json["amount"] = RecordJson::money(movement.amount);
    json["reason"] = RecordJson::text(movement.reason);
    json["user_id"] = str(movement.userId);
    json["user_email"] = str(movement.userEmail);
    json["created_at"] = WireTime::utc(movement.createdAtMs);
    json["date"] = WireTime::local(movement.createdAtMs, zone);
    return json;
}

ClosingJson::Json ClosingJson::figures(const QString& workshopId, const QString& currency, const DayFigures& figures,
                                       const Cash& cash) {
    const qint64 expected = figures.expectedCash(cash.openingFloat);
    Json json;
    json["workshop_id"] = str(workshopId);
    json["day"] = dayText(figures.day);
    json["currency"] = str(currency);
    json["sales"] = methodGroup(figures.sales);
    json["refunds"] = methodGroup(figures.refunds);
    Json cancelled;
    cancelled["count"] = figures.cancelled.count;
    cancelled["total"] = RecordJson::money(figures.cancelled.total);
    json["cancelled"] = std::move(cancelled);
    json["tickets"] = issued(figures.tickets);
    json["invoices"] = issued(figures.invoices);
    json["vat"] = vatRates(figures.vat);
    Json drawer;
    drawer["opening_float"] = RecordJson::money(cash.openingFloat);
    drawer["sales"] = RecordJson::money(figures.cashSales);
    drawer["refunds"] = RecordJson::money(figures.cashRefunds);
    drawer["movements_in"] = RecordJson::money(figures.cashIn);
    drawer["movements_out"] = RecordJson::money(figures.cashOut);
    drawer["expected"] = RecordJson::money(expected);
    drawer["counted"] = optionalMoney(cash.counted);
    drawer["difference"] = optionalMoney(cash.counted ? std::optional(*cash.counted - expected) : std::nullopt);
    json["cash"] = std::move(drawer);
    return json;
}

ClosingJson::Json ClosingJson::preview(const QString& workshopId, const QString& currency, const DayFigures& figures,
                                       qint64 openingFloat, const std::optional<QString>& closingId) {
    auto json = ClosingJson::figures(workshopId, currency, figures, {openingFloat, std::nullopt});
    json["closing_id"] = RecordJson::text(closingId);
    return json;
}

ClosingJson::Json ClosingJson::closing(const ClosingRecord& closing, const QTimeZone& zone) {
    Json json;
    json["id"] = str(closing.id);
    json.update(
        figures(closing.workshopId, closing.currency, closing.figures, {closing.openingFloat, closing.countedCash}));
    if (closing.countedNotesAndCoins) {
        Json counts = Json::array();
        for (const auto& count : *closing.countedNotesAndCoins) {
            Json entry;
            entry["denomination"] = RecordJson::money(count.denomination);
            entry["count"] = count.count;
            counts.push_back(std::move(entry));
        }
        json["counted_notes_and_coins"] = std::move(counts);
    } else {
        json["counted_notes_and_coins"] = nullptr;
    }
    json["closed_by"] = str(closing.closedBy);
    json["closed_by_email"] = str(closing.closedByEmail);
    json["closed_at"] = WireTime::utc(closing.closedAtMs);
    json["date"] = WireTime::local(closing.closedAtMs, zone);
    return json;
}

ClosingJson::Json ClosingJson::overview(const OverviewFigures& figures, const QString& period,
                                        const QString& currency) {
    Json json;
    json["period"] = str(period);
    json["from"] = dayText(figures.from);
    json["to"] = dayText(figures.to);
    json["currency"] = str(currency);
    json["sales"] = methodGroup(figures.methods);
    Json days = Json::array();
    for (const auto& day : figures.days) {
        Json entry;
        entry["day"] = dayText(day.day);
        entry["count"] = day.count;
        entry["total"] = RecordJson::money(day.total);
        days.push_back(std::move(entry));
    }
    json["days"] = std::move(days);
    Json items = Json::array();
    for (const auto& item : figures.topItems) {
        Json entry;
        entry["item_id"] = str(item.itemId);
        entry["name"] = str(item.name);
        entry["quantity"] = item.quantity;
        entry["total"] = RecordJson::money(item.total);
        items.push_back(std::move(entry));
    }
    json["top_items"] = std::move(items);
    return json;
}
