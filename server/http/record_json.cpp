#include "http/record_json.h"

#include "http/wire_time.h"
#include "invoice/invoice_book.h"
#include "invoice/return_book.h"
#include "store/client_store.h"
#include "store/inventory_store.h"
#include "store/item_code_issues.h"
#include "store/item_store.h"
#include "store/sale_store.h"
#include "store/workshop_store.h"

namespace {

std::string str(const QString& value) {
    return value.toStdString();
}

} // namespace

RecordJson::Json RecordJson::money(qint64 minorUnits) {
    if (minorUnits % 100 == 0) {
        return minorUnits / 100;
    }
    return static_cast<double>(minorUnits) / 100.0;
}

RecordJson::Json RecordJson::text(const std::optional<QString>& value) {
    return value ? Json(str(*value)) : Json(nullptr);
}

RecordJson::Json RecordJson::workshop(const WorkshopRecord& workshop) {
    Json json;
    json["id"] = str(workshop.id);
    json["name"] = str(workshop.name);
    json["currency"] = str(workshop.currency);
    json["vat"] = money(workshop.vatBasisPoints);
    json["low_stock_threshold"] = workshop.lowStockThreshold;
    json["time_zone"] = str(workshop.timeZone);
    json["created_at"] = WireTime::utc(workshop.createdAtMs);
    const auto& seller = workshop.seller;
    Json identity;
    identity["legal_name"] = text(seller.legalName);
    identity["tax_id"] = text(seller.taxId);
    identity["street"] = text(seller.street);
    identity["postal_code"] = text(seller.postalCode);
    identity["town"] = text(seller.town);
    identity["province"] = text(seller.province);
    identity["phone"] = text(seller.phone);
    identity["email"] = text(seller.email);
    json["seller"] = std::move(identity);
    Json missing = Json::array();
    for (const auto& field : seller.missingFields()) {
        missing.push_back(str(field));
    }
    json["seller_missing"] = std::move(missing);
    json["simplified_invoice_limit"] = money(workshop.simplifiedInvoiceLimit);
    return json;
}

RecordJson::Json RecordJson::summary(const WorkshopSummary& summary) {
    Json json;
    json["todaySalesTotal"] = money(summary.salesTotal);
    json["todayTransactions"] = summary.transactions;
    json["lowStockCount"] = summary.lowStockCount;
    json["todayReturnsTotal"] = money(summary.returnsTotal);
    json["todayReturns"] = summary.returns;
    return json;
}

RecordJson::Json RecordJson::inventory(const InventoryRecord& inventory) {
    Json json;
    json["id"] = str(inventory.id);
    json["name"] = str(inventory.name);
    json["workshop_id"] = str(inventory.workshopId);
    json["workshop_name"] = str(inventory.workshopName);
    return json;
}

RecordJson::Json RecordJson::item(const ItemRecord& item) {
    Json json;
    json["id"] = str(item.id);
    json["inventory_id"] = str(item.inventoryId);
    json["upc"] = str(item.upc);
    json["name"] = str(item.name);
    json["quantity"] = item.quantity;
    json["price_buy"] = money(item.priceBuy);
    json["price_sell"] = money(item.priceSell);
    json["stock_review"] = item.stockToReview();
    return json;
}

RecordJson::Json RecordJson::codeIssue(const ItemCodeIssue& issue) {
    Json json;
    json["item"] = item(issue.item);
    json["problem"] = str(issue.problem);
    json["same_code_as"] = issue.sameCodeAs ? item(*issue.sameCodeAs) : Json();
    return json;
}

RecordJson::Json RecordJson::client(const ClientRecord& client) {
    Json json;
    json["id"] = str(client.id);
    json["name"] = str(client.name);
    json["workshop_id"] = str(client.workshopId);
    json["email"] = text(client.email);
    json["phone"] = text(client.phone);
    json["payment_method"] = text(client.paymentMethod);
    json["tin"] = str(client.tin);
    json["bin"] = text(client.bin);
    json["street_line1"] = text(client.streetLine1);
    json["street_line2"] = text(client.streetLine2);
    json["city"] = text(client.city);
    json["state"] = text(client.state);
    json["country_code"] = text(client.countryCode);
    json["postal_code"] = text(client.postalCode);
    return json;
}

RecordJson::Json RecordJson::sale(const SaleRecord& sale) {
    Json json;
    json["id"] = str(sale.id);
    json["client_id"] = text(sale.clientId);
    json["workshop_id"] = str(sale.workshopId);
    json["status"] = str(sale.status);
    json["total_amount"] = money(sale.totalAmount);
    json["currency"] = str(sale.currency);
    json["payment_method"] = text(sale.paymentMethod);
    json["notes"] = text(sale.notes);
    json["created_at"] = WireTime::utc(sale.createdAtMs);
    json["needs_review"] = sale.needsReview;
    json["cash_tendered"] = sale.cashTendered ? money(*sale.cashTendered) : Json(nullptr);
    json["cash_change"] = sale.cashChange ? money(*sale.cashChange) : Json(nullptr);
    return json;
}

RecordJson::Json RecordJson::saleLine(const SaleLineRecord& line) {
    Json json;
    json["item_id"] = str(line.itemId);
    json["item_name"] = str(line.itemName);
    json["item_upc"] = str(line.itemUpc);
    json["quantity"] = line.quantity;
    json["price"] = money(line.price);
    json["discount"] = money(line.discount);
    json["subtotal"] = money(line.subtotal);
    json["catalog_price"] = line.catalogPrice ? money(*line.catalogPrice) : Json(nullptr);
    json["price_overridden"] = line.catalogPrice && *line.catalogPrice != line.price;
    json["line_id"] = line.position;
    json["returned_quantity"] = line.returnedQuantity;
    return json;
}

RecordJson::Json RecordJson::invoice(const InvoiceRecord& invoice) {
    Json json;
    json["id"] = str(invoice.id);
    json["sale_id"] = str(invoice.saleId);
    json["type"] = str(invoice.type);
    json["status"] = str(invoice.status);
    json["year"] = invoice.year ? Json(*invoice.year) : Json(nullptr);
    json["number"] = invoice.number ? Json(*invoice.number) : Json(nullptr);
    json["created_at"] = WireTime::utc(invoice.createdAtMs);
    json["kind"] = text(invoice.kind);
    json["series_number"] = text(invoice.numberText);
    json["record_state"] = text(invoice.recordState);
    return json;
}

RecordJson::Json RecordJson::saleReturn(const IssuedReturn& issued) {
    const auto& record = issued.record;
    const auto& invoice = issued.invoice;
    Json lines = Json::array();
    for (const auto& line : record.lines) {
        Json json;
        json["line_id"] = line.saleLine;
        json["item_id"] = str(line.itemId);
        json["item_name"] = str(line.itemName);
        json["item_upc"] = str(line.itemUpc);
        json["quantity"] = line.quantity;
        json["price"] = money(line.price);
        json["amount"] = money(line.amount);
        lines.push_back(std::move(json));
    }
    Json rate;
    rate["vat_rate"] = money(issued.vatBasisPoints);
    rate["tax_base"] = money(invoice.total - invoice.vat);
    rate["vat"] = money(invoice.vat);
    Json rectified;
    rectified["kind"] = str(issued.rectified.kind);
    rectified["series_number"] = str(issued.rectified.numberText());
    rectified["issue_date"] = str(issued.rectified.issueDate.toString(Qt::ISODate));
    Json rectifying;
    rectifying["id"] = str(invoice.id);
    rectifying["kind"] = str(invoice.kind);
    rectifying["series_number"] = str(invoice.numberText());
    rectifying["issue_date"] = str(invoice.issueDate.toString(Qt::ISODate));
    rectifying["rectified"] = std::move(rectified);
    rectifying["vat_breakdown"] = Json::array({std::move(rate)});
    rectifying["vat"] = money(invoice.vat);
    rectifying["total"] = money(invoice.total);
    Json json;
    json["id"] = str(record.id);
    json["sale_id"] = str(record.saleId);
    json["payment_method"] = str(record.paymentMethod);
    json["created_at"] = WireTime::utc(record.createdAtMs);
    json["total_amount"] = money(record.total);
    json["lines"] = std::move(lines);
    json["invoice"] = std::move(rectifying);
    return json;
}

RecordJson::Json RecordJson::saleRow(const SaleListRow& row, const QTimeZone& zone) {
    Json json;
    json["sale_id"] = str(row.saleId);
    json["client_name"] = text(row.clientName);
    json["total_amount"] = money(row.totalAmount);
    json["currency"] = str(row.currency);
    json["date"] = WireTime::local(row.createdAtMs, zone);
    json["status"] = str(row.status);
    json["invoice_status"] = text(row.invoiceStatus);
    json["needs_review"] = row.needsReview;
    json["invoice_kind"] = text(row.invoiceKind);
    json["invoice_number"] = text(row.invoiceNumber);
    json["has_return"] = row.hasReturn;
    return json;
}

RecordJson::Json RecordJson::page(Json rows, qint64 totalPages, qint64 currentPage) {
    Json pagination;
    pagination["totalPages"] = totalPages;
    pagination["currentPage"] = currentPage;
    pagination["nextPage"] = currentPage < totalPages ? Json(currentPage + 1) : Json(nullptr);
    pagination["prevPage"] = currentPage > 1 ? Json(currentPage - 1) : Json(nullptr);
    Json json;
    json["data"] = std::move(rows);
    json["pagination"] = std::move(pagination);
    return json;
}
