#pragma once
// The JSON shapes the client application reads: every record with its keys in order, ids as strings, money as a
// number in major units (30, 12.5), optional values as null, and the page envelope.

#include "store/page.h"

#include <QString>
#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

struct ClientRecord;
struct InventoryRecord;
struct IssuedReturn;
struct InvoiceRecord;
struct ItemCodeIssue;
struct ItemRecord;
struct SaleLineRecord;
struct SaleListRow;
struct SaleRecord;
struct WorkshopRecord;
struct WorkshopSummary;

class RecordJson final {
public:
    using Json = nlohmann::ordered_json;

    // An integral amount as an integer (3000 minor units give 30), any other with its decimals (1250 give 12.5).
    static Json money(qint64 minorUnits);
    static Json text(const std::optional<QString>& value);

    static Json workshop(const WorkshopRecord& workshop);
    static Json summary(const WorkshopSummary& summary);
    static Json inventory(const InventoryRecord& inventory);
    static Json item(const ItemRecord& item);
    static Json codeIssue(const ItemCodeIssue& issue);
    static Json client(const ClientRecord& client);
    static Json sale(const SaleRecord& sale);
    static Json saleLine(const SaleLineRecord& line);
    static Json invoice(const InvoiceRecord& invoice);
    // A return with its rectifying invoice: amounts negative, its VAT breakdown, and the invoice it rectifies.
    static Json saleReturn(const IssuedReturn& issued);
    // One row of the sales history; its date in the workshop's wall-clock time.
    static Json saleRow(const SaleListRow& row, const QTimeZone& zone);

    template <typename Record, typename Writer> static Json array(const std::vector<Record>& records, Writer writer) {
        Json array = Json::array();
        for (const auto& record : records) {
            array.push_back(writer(record));
        }
        return array;
    }
    // {"data": rows, "pagination": {"totalPages", "currentPage", "nextPage", "prevPage"}}
    static Json page(Json rows, qint64 totalPages, qint64 currentPage);
    template <typename Row, typename Writer> static Json page(const Page<Row>& page, Writer writer) {
        return RecordJson::page(array(page.rows, writer), page.totalPages(), page.number);
    }
};
