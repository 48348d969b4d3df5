// Invoice PDF rendering time: a 3-line and a 60-line issued invoice, with the seller's identity and the tax agency's QR
// code, rendered one after another (median, 95th percentile and worst of each), the 3-line one also without its code,
// then the 3-line one rendered on several plain threads at once, as the request pool does.
// Usage: server_pdf_render [ROUNDS] [THREADS]   (defaults 200 and 4)
#include "invoice/invoice_pdf_renderer.h"
#include "invoice/invoice_qr.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

InvoiceDocument invoiceOf(int lineCount, bool withQr = true) {
    InvoiceDocument document;
    document.workshopName = QStringLiteral("Taller Norte");
    document.seller = SellerIdentity{QStringLiteral("Taller Norte SL"), QStringLiteral("B12345674"),
                                     QStringLiteral("Calle Mayor 1"),   QStringLiteral("28013"),
                                     QStringLiteral("Madrid"),          QStringLiteral("Madrid"),
                                     QStringLiteral("+34 910 000 000"), QStringLiteral("facturas@norte.example")};
    document.kind = QStringLiteral("F1");
    document.currency = QStringLiteral("EUR");
    document.vatBasisPoints = 2100;
    document.isFinal = true;
    document.series = QStringLiteral("F");
    document.year = 2024;
    document.number = 1234;
    document.saleId = QStringLiteral("3f2a9c10-77b1-4e0b-9d2e-a1b2c3d4e5f6");
    document.date = QDate(2024, 3, 5);
    document.client = InvoiceClient{QStringLiteral("Ferretería Ruiz SL"),
                                    QStringLiteral("B12345678"),
                                    {QStringLiteral("Calle Mayor 4"), QStringLiteral("28013 Madrid")}};
    for (int index = 1; index <= lineCount; ++index) {
        document.lines.push_back({QStringLiteral("Tornillo hexagonal M8 x %1 acero inoxidable").arg(index),
                                  QStringLiteral("84123456%1").arg(index, 5, 10, QLatin1Char('0')), index, 1250,
                                  index * 1250});
        document.total += index * 1250;
    }
    document.paymentMethod = QStringLiteral("CARD");
    document.notes = QStringLiteral("Entrega en taller");
    if (withQr) {
        document.qrText = InvoiceQr::url(*document.seller->taxId, document.numberText(), document.date, document.total);
    }
    return document;
}

double millisecondsOf(const InvoiceDocument& document) {
    QElapsedTimer timer;
    timer.start();
    InvoicePdfRenderer::render(document);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void reportSequential(int lineCount, int rounds, bool withQr = true) {
    const auto document = invoiceOf(lineCount, withQr);
    millisecondsOf(document); // fonts loaded and caches warm
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        times.push_back(millisecondsOf(document));
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](double fraction) {
        return times[std::min(times.size() - 1,
                              static_cast<std::size_t>(fraction * static_cast<double>(times.size())))];
    };
    std::printf("lines=%d qr=%s rounds=%d median_ms=%.2f p95_ms=%.2f max_ms=%.2f bytes=%lld\n", lineCount,
                withQr ? "yes" : "no", rounds, at(0.5), at(0.95), times.back(),
                static_cast<long long>(InvoicePdfRenderer::render(document).size()));
}

void reportParallel(int threadCount, int rounds) {
    const auto document = invoiceOf(3);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&document, rounds] {
            for (int round = 0; round < rounds; ++round) {
                InvoicePdfRenderer::render(document);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::printf("lines=3 threads=%d renders=%d seconds=%.2f renders_per_second=%.1f\n", threadCount,
                threadCount * rounds, seconds, threadCount * rounds / seconds);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 200;
    const int threads = arguments.size() > 2 ? arguments[2].toInt() : 4;
    if (rounds < 1 || threads < 1) {
        std::fprintf(stderr, "usage: server_pdf_render [ROUNDS] [THREADS]\n");
        return 2;
    }
    reportSequential(3, rounds);
    reportSequential(3, rounds, false);
    reportSequential(60, std::max(1, rounds / 4));
    reportParallel(1, rounds / 2 + 1);
    reportParallel(threads, rounds / 2 + 1);
    return 0;
}
