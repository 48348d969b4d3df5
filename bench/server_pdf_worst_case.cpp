// The longest invoice PDF the API lets one sale print: 200 lines, each with a 200-character name and a 64-character
// code, a client whose tax id and address fields take their 2,000 characters each, 2,000 characters of notes, the
// seller's identity and the tax agency's QR code. Four shapes of that text: words, one unbroken word per field
// (nothing to wrap at), other scripts (Arabic, Chinese, combining marks), and as many line ends as the notes and the
// address may hold. Rendered one after another.
// Usage: server_pdf_worst_case [ROUNDS]   (default 5)
#include "invoice/invoice_pdf_renderer.h"
#include "invoice/invoice_qr.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kLines = 200;
constexpr int kNameLength = 200;
constexpr int kCodeLength = 64;
constexpr int kTextLength = 2000;

// `length` characters of `pattern` repeated.
QString filled(const QString& pattern, int length) {
    return pattern.repeated(length / static_cast<int>(pattern.size()) + 1).left(length);
}

InvoiceDocument worstCase(const std::function<QString(int)>& text) {
    InvoiceDocument document;
    document.workshopName = text(kNameLength);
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
    document.client = InvoiceClient{
        text(kNameLength), text(kTextLength),
        QStringList{text(kTextLength), text(kTextLength), text(kTextLength), text(kTextLength), text(kTextLength)}};
    for (int index = 1; index <= kLines; ++index) {
        document.lines.push_back({text(kNameLength), filled(QStringLiteral("8"), kCodeLength), 1'000'000'000,
                                  999'999'999'99, 999'999'999'99});
        document.total += 999'999'999'99;
    }
    document.paymentMethod = QStringLiteral("CARD");
    document.notes = text(kTextLength);
    document.qrText = InvoiceQr::url(*document.seller->taxId, document.numberText(), document.date, document.total);
    return document;
}

void report(const char* shape, const InvoiceDocument& document, int rounds) {
    std::vector<double> times;
    qsizetype bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        bytes = InvoicePdfRenderer::render(document).size();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("shape=%s rounds=%d median_ms=%.0f max_ms=%.0f bytes=%lld\n", shape, rounds, times[times.size() / 2],
                times.back(), static_cast<long long>(bytes));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const auto arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 5;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: server_pdf_worst_case [ROUNDS]\n");
        return 2;
    }
    report("words", worstCase([](int length) { return filled(QStringLiteral("Tornillo hexagonal acero "), length); }),
           rounds);
    report("unbroken", worstCase([](int length) { return filled(QStringLiteral("W"), length); }), rounds);
    report("scripts", worstCase([](int length) {
               return filled(QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u6F22\u5B57 e\u0301\u0302 "), length);
           }),
           rounds);
    report("line-ends", worstCase([](int length) {
               return length > kNameLength ? filled(QStringLiteral("W\n"), length - 1)
                                           : filled(QStringLiteral("W"), length);
           }),
           rounds);
    return 0;
}
