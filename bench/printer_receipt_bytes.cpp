// How long laying out a receipt's ESC/POS bytes takes: a Spanish simplified invoice with accents, "€", its VAT
// breakdown and the tax agency's QR code, in both character tables and on both paper widths.

#include "utils/receipt/receipt_layout.h"

#include <benchmark/benchmark.h>

namespace {

ReceiptData receiptWith(int lines) {
    ReceiptData receipt;
    receipt.seller.legalName = QStringLiteral("Ferretería Muñoz e Hijos, S.L.");
    receipt.seller.taxId = QStringLiteral("B12345674");
    receipt.seller.street = QStringLiteral("Calle de la Constitución, 12");
    receipt.seller.postalCode = QStringLiteral("28013");
    receipt.seller.town = QStringLiteral("Madrid");
    receipt.seller.province = QStringLiteral("Madrid");
    receipt.number = QStringLiteral("T2026-000042");
    receipt.issuedAt = QDateTime(QDate(2026, 12, 15), QTime(10, 20));
    for (int i = 0; i < lines; ++i) {
        receipt.lines.append(
            {QStringLiteral("Tornillo hexagonal M8 × 40 de acero inoxidable «Pingüino» nº %1").arg(i), 3, 125, 375});
        receipt.total += 375;
    }
    receipt.vat = {{2100, receipt.total * 100 / 121, receipt.total - receipt.total * 100 / 121}};
    receipt.paymentMethod = QStringLiteral("CASH");
    receipt.tendered = receipt.total + 500;
    receipt.qrUrl = QStringLiteral("https://www2.agenciatributaria.gob.es/wlpl/TIKE-CONT/ValidarQR?nif=B12345674&"
                                   "numserie=T2026-000042&fecha=15-12-2026&importe=37.50");
    return receipt;
}

void receiptBytes(benchmark::State& state) {
    const ReceiptData receipt = receiptWith(static_cast<int>(state.range(0)));
    ReceiptPrinterSettings printer;
    printer.paperWidth = state.range(1) == 58 ? PaperWidth::mm58 : PaperWidth::mm80;
    printer.codePage = state.range(2) == 858 ? PrinterCodePage::pc858 : PrinterCodePage::wpc1252;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = ReceiptLayout::receipt(receipt, printer, ReceiptLayout::Drawer::open);
        benchmark::DoNotOptimize(bytes.constData());
        size = bytes.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}

} // namespace

// Lines on the receipt, paper width in mm, table (858 for PC858, 1252 for WPC1252).
BENCHMARK(receiptBytes)
    ->ArgNames({"lines", "mm", "table"})
    ->ArgsProduct({{10, 100}, {58, 80}, {858, 1252}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
