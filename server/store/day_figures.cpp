#include "store/day_figures.h"

#include "store/sale_codes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

Json optionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

std::optional<QString> readOptionalText(const Json& value) {
    return value.is_null() ? std::nullopt : std::optional(QString::fromStdString(value.get<std::string>()));
}

Json methodJson(const MethodTotal& total) {
    return {{"method", optionalText(total.paymentMethod)}, {"count", total.count}, {"total", total.total}};
}

MethodTotal readMethod(const Json& json) {
    return {readOptionalText(json.at("method")), json.at("count").get<qint64>(), json.at("total").get<qint64>()};
}

Json methodsJson(const std::vector<MethodTotal>& totals) {
    Json array = Json::array();
    for (const auto& total : totals) {
        array.push_back(methodJson(total));
    }
    return array;
}

std::vector<MethodTotal> readMethods(const Json& array) {
    std::vector<MethodTotal> totals;
    for (const auto& json : array) {
        totals.push_back(readMethod(json));
    }
    return totals;
}

Json issuedJson(const IssuedNumbers& issued) {
    return {{"count", issued.count}, {"first", optionalText(issued.first)}, {"last", optionalText(issued.last)}};
}

IssuedNumbers readIssued(const Json& json) {
    return {json.at("count").get<qint64>(), readOptionalText(json.at("first")), readOptionalText(json.at("last"))};
}

// Methods in the order the till offers them; codes it does not offer after them, sales without a method last.
qsizetype methodRank(const std::optional<QString>& method) {
    const auto& codes = SaleCodes::paymentMethods();
    if (!method) {
        return codes.size() + 1;
    }
    const auto index = codes.indexOf(*method);
    return index < 0 ? codes.size() : index;
}

} // namespace

void DayFigures::addTo(std::vector<MethodTotal>& totals, const std::optional<QString>& method, qint64 count,
                       qint64 total) {
    auto found = std::find_if(totals.begin(), totals.end(),
                              [&method](const MethodTotal& entry) { return entry.paymentMethod == method; });
    if (found == totals.end()) {
        totals.push_back({method, count, total});
    } else {
        found->count += count;
        found->total += total;
    }
}

void DayFigures::sortByMethod(std::vector<MethodTotal>& totals) {
    std::sort(totals.begin(), totals.end(), [](const MethodTotal& a, const MethodTotal& b) {
        const auto rankA = methodRank(a.paymentMethod);
        const auto rankB = methodRank(b.paymentMethod);
        return rankA != rankB ? rankA < rankB : a.paymentMethod < b.paymentMethod;
    });
}

qint64 DayFigures::sum(const std::vector<MethodTotal>& totals) {
    qint64 sum = 0;
    for (const auto& total : totals) {
        sum += total.total;
    }
    return sum;
}

qint64 DayFigures::count(const std::vector<MethodTotal>& totals) {
    qint64 count = 0;
    for (const auto& total : totals) {
        count += total.count;
    }
    return count;
}

QString DayFigures::toStored() const {
    Json vatRates = Json::array();
    for (const auto& rate : vat) {
        vatRates.push_back(
            {{"basis_points", rate.basisPoints}, {"base", rate.base}, {"vat", rate.vat}, {"total", rate.total}});
    }
    const Json json = {{"day", day.toString(Qt::ISODate).toStdString()},
                       {"sales", methodsJson(sales)},
                       {"refunds", methodsJson(refunds)},
                       {"cancelled", methodJson(cancelled)},
                       {"tickets", issuedJson(tickets)},
                       {"invoices", issuedJson(invoices)},
                       {"vat", vatRates},
                       {"cash_sales", cashSales},
                       {"cash_refunds", cashRefunds},
                       {"cash_in", cashIn},
                       {"cash_out", cashOut}};
    return QString::fromStdString(json.dump());
}

DayFigures DayFigures::fromStored(const QString& text) {
    const auto json = Json::parse(text.toStdString());
    DayFigures figures;
    figures.day = QDate::fromString(QString::fromStdString(json.at("day").get<std::string>()), Qt::ISODate);
    figures.sales = readMethods(json.at("sales"));
    figures.refunds = readMethods(json.at("refunds"));
    figures.cancelled = readMethod(json.at("cancelled"));
    figures.tickets = readIssued(json.at("tickets"));
    figures.invoices = readIssued(json.at("invoices"));
    for (const auto& rate : json.at("vat")) {
        figures.vat.push_back({rate.at("basis_points").get<qint64>(), rate.at("base").get<qint64>(),
                               rate.at("vat").get<qint64>(), rate.at("total").get<qint64>()});
    }
    figures.cashSales = json.at("cash_sales").get<qint64>();
    figures.cashRefunds = json.at("cash_refunds").get<qint64>();
    figures.cashIn = json.at("cash_in").get<qint64>();
    figures.cashOut = json.at("cash_out").get<qint64>();
    return figures;
}
