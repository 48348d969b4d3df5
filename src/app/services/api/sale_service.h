#pragma once
// The sale and invoice-status endpoints: the sales history, one sale's details, creating a sale from the selling
// flow's lines (at once, or through the till's journal), changing its notes, invoicing it and switching the invoice
// between final and preliminary. Every failure is reported to the user and gives none or false.

#include "models/dto/sale_content.h"
#include "models/dto/sale_details.h"
#include "models/dto/sales_list_response.h"
#include "models/dto/selected_inventory_item.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include <cstdint>
#include <optional>

class ApiClient;

class SaleService final {
public:
    static SaleService& instance();
    SaleService(const SaleService&) = delete;
    SaleService& operator=(const SaleService&) = delete;

    // Dates filter by calendar day as given; an empty status or excluded status filters nothing; `search` narrows the
    // list to the sales it finds by their client's name (SearchQuery).
    QCoro::Task<std::optional<SalesListResponse>>
    getSalesList(QString workshopId, std::int64_t page, std::optional<QDate> startDate = std::nullopt,
                 std::optional<QDate> endDate = std::nullopt, std::optional<QString> status = std::nullopt,
                 std::optional<QString> excludedStatus = std::nullopt, QString search = QString());
    QCoro::Task<std::optional<SaleDetails>> getSaleDetails(QString saleId);
    // The new sale's id. The same idempotency key on a retry lets the backend answer the sale it already made
    // instead of making another; use one key per sale the user confirms.
    QCoro::Task<std::optional<QString>> createSaleFromItems(QString workshopId, std::optional<QString> clientId,
                                                            std::optional<QString> paymentMethod, QString status,
                                                            std::optional<QString> notes,
                                                            QList<SelectedInventoryItem> items, QString idempotencyKey);
    // Puts the sale in the till's journal, from where it goes to the backend under the entry's id until the backend
    // answers it; `summary` names it in the list of waiting operations. The entry's id, or none when the journal
    // could not keep it (nothing is sent then).
    std::optional<QString> recordSale(const SaleContent& content, const QString& summary);
    QCoro::Task<bool> updateSaleNotes(std::optional<QString> notes, QString saleId);
    QCoro::Task<bool> createInvoice(QString saleId);
    // "FINAL" takes the sold quantities out of stock on the backend, "PRELIMINAR" puts them back.
    QCoro::Task<bool> updateInvoiceStatus(QString saleId, QString status);

private:
    SaleService();

    ApiClient& m_api;
};
