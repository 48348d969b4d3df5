#pragma once
// The invoice PDFs of a sale, fetched or generated through the binary client. Generating reports its failures;
// the plain fetch stays silent.

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include <optional>

class BinaryApiClient;

class InvoiceService final {
public:
    static InvoiceService& instance();
    InvoiceService(const InvoiceService&) = delete;
    InvoiceService& operator=(const InvoiceService&) = delete;

    // The bytes as the backend sent them, possibly empty.
    QCoro::Task<std::optional<QByteArray>> getInvoicePdf(QString saleId);
    QCoro::Task<std::optional<QByteArray>> generateInvoicePdf(QString saleId);

private:
    InvoiceService();

    BinaryApiClient& m_api;
};
