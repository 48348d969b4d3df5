#pragma once
// What a sale is, in the one vocabulary the sales list, its filter and the sale details share: an albarán (a sale
// without an issued invoice), a full or a simplified invoice, or anulada (an invoice turned back, whose number stays
// cancelled, or a sale cancelled or refunded without an issued invoice). Worked out from the sale's and its
// invoice's codes alone, so that a row and its details always agree.

#include "models/dto/sale_details.h"
#include "models/dto/sale_list_item.h"

#include <QRgb>
#include <QString>

#include <optional>

enum class SaleDocument { albaran, factura, facturaSimplificada, anulada };

struct SaleDocumentFacts {
    QString saleStatus;
    std::optional<QString> invoiceStatus;
    std::optional<QString> invoiceKind;
    std::optional<QString> invoiceNumber;
    std::optional<QString> recordState;

    static SaleDocumentFacts of(const SaleListItem& row);
    // Only the first invoice counts.
    static SaleDocumentFacts of(const SaleDetails& details);
};

struct SaleDocumentLook {
    char32_t glyph = 0;
    QRgb background = 0;
    QRgb text = 0;
};

SaleDocument classifySale(const SaleDocumentFacts& facts);
// A cancelled or refunded sale: the backend gives it no invoice and changes none it has.
bool saleTakesNoInvoice(const QString& saleStatus);
// "Albarán", "Factura", "Factura simplificada", "Anulada" in the current language.
QString saleDocumentLabel(SaleDocument document);
// The label followed by the invoice number when there is one: "Factura simplificada T2026-000003".
QString saleDocumentText(SaleDocument document, const std::optional<QString>& number);
SaleDocumentLook saleDocumentLook(SaleDocument document);
