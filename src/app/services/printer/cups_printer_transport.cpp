#include "services/printer/cups_printer_transport.h"

#include "l10n/app_localizations_resolver.h"
#include "services/printer/beside_ui_thread.h"

#include <qcorofuture.h>

#include <cups/cups.h>

#include <optional>

namespace {

// libcups's own words for what went wrong, or none when the job was queued.
std::optional<QString> printRaw(const QByteArray& queue, const QByteArray& bytes) {
    const auto lastError = [] { return std::optional<QString>(QString::fromUtf8(cupsLastErrorString())); };
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), "Tallyvane", 0, nullptr);
    if (job == 0)
        return lastError();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "receipt", CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return lastError();
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return lastError();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return lastError();
    return std::nullopt;
}

} // namespace

CupsPrinterTransport::CupsPrinterTransport(QString queue) : m_queue(std::move(queue)) {}

QCoro::Task<PrintOutcome> CupsPrinterTransport::send(QByteArray bytes) {
    const QByteArray queue = m_queue.toUtf8();
    // Started outside the co_await: GCC 12 destroys some temporaries of a co_await expression twice.
    QFuture<std::optional<QString>> printing =
        besideUiThread<std::optional<QString>>([queue, bytes] { return printRaw(queue, bytes); });
    const std::optional<QString> error = co_await printing;
    if (!error)
        co_return PrintOutcome::printed();
    co_return PrintOutcome::failed(PrintOutcome::Failure::queueFailed,
                                   AppLocalizationsResolver::current().printerQueueFailed(m_queue, *error));
}
