#include "services/api/invoice_service.h"

#include "services/api/api_path.h"
#include "services/api/service_reply.h"
#include "services/clients/binary_api_client.h"

namespace {

QString pdfPath(const QString& saleId) {
    return QStringLiteral("/invoices/%1/pdf").arg(ApiPath::segment(saleId));
}

} // namespace

InvoiceService& InvoiceService::instance() {
    static InvoiceService service;
    return service;
}

InvoiceService::InvoiceService() : m_api(BinaryApiClient::instance()) {}

QCoro::Task<std::optional<QByteArray>> InvoiceService::getInvoicePdf(QString saleId) {
    try {
        const BinaryApiResponse response = co_await m_api.get(pdfPath(saleId));
        if (response.success)
            co_return response.data.value_or(QByteArray());
    } catch (const std::exception&) {
        // A silent probe: the PDF screen shows its own error view when there are no bytes.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> InvoiceService::generateInvoicePdf(QString saleId) {
    const BinaryApiResponse response = co_await m_api.post(pdfPath(saleId));
    if (!ServiceReply::done(response, ErrorMessages::actionCreate(), ErrorMessages::entityInvoice()))
        co_return std::nullopt;
    co_return response.data.value_or(QByteArray());
}
