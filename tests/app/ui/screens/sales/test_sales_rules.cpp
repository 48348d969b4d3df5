// The Sales section's decisions without widgets: what a sale is (its document) for every combination of codes the
// backend gives, the document chips that keep exactly the rows badged so, the row texts and search texts, the
// actions offered per invoice state, what each invoice change asks and sends, and the localized status and payment
// method codes.

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/sales/invoice_actions.h"
#include "ui/screens/sales/invoice_change_plan.h"
#include "ui/screens/sales/sale_document.h"
#include "ui/screens/sales/sale_row_texts.h"
#include "ui/screens/sales/sales_document_filter.h"

#include <QTimeZone>
#include <QtTest>

#include <cmath>

namespace {

using Opt = std::optional<QString>;

void speak(const QString& language) {
    AppLocalizationsResolver::setCurrentLocale(language == QStringLiteral("es") ? AppLocale::esES()
                                                                                : AppLocale::enUS());
}

QStringList describe(const QList<InvoiceActionButton>& buttons) {
    QStringList out;
    for (const InvoiceActionButton& button : buttons)
        out.append((button.primary ? QStringLiteral("primary ") : QStringLiteral("secondary ")) + button.label);
    return out;
}

SaleListItem row(Opt client, JsonNumber total, QString currency, QDateTime date) {
    return {QStringLiteral("s1"),   std::move(client), total,        std::move(currency), std::move(date),
            QStringLiteral("PAID"), std::nullopt,      std::nullopt, std::nullopt};
}

} // namespace

Q_DECLARE_METATYPE(SaleDocument)
Q_DECLARE_METATYPE(Opt)

class SalesRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void documentOfASale_data() {
        QTest::addColumn<QString>("saleStatus");
        QTest::addColumn<Opt>("invoiceStatus");
        QTest::addColumn<Opt>("kind");
        QTest::addColumn<Opt>("number");
        QTest::addColumn<Opt>("record");
        QTest::addColumn<SaleDocument>("document");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        const Opt none;
        QTest::newRow("pending, no invoice")
            << "PENDING" << none << none << none << none << SaleDocument::albaran << "Albarán"
            << "Delivery note";
        QTest::newRow("paid, preliminary invoice never issued")
            << "PAID" << Opt("PRELIMINAR") << none << none << none << SaleDocument::albaran << "Albarán"
            << "Delivery note";
        QTest::newRow("paid, no invoice")
            << "PAID" << none << none << none << none << SaleDocument::albaran << "Albarán"
            << "Delivery note";
        QTest::newRow("final full invoice") << "PAID" << Opt("FINAL") << Opt("F1") << Opt("F2026-000001")
                                            << Opt("ISSUED") << SaleDocument::factura << "Factura F2026-000001"
                                            << "Invoice F2026-000001";
        QTest::newRow("final simplified invoice")
            << "PAID" << Opt("FINAL") << Opt("F2") << Opt("T2026-000003") << Opt("ISSUED")
            << SaleDocument::facturaSimplificada << "Factura simplificada T2026-000003"
            << "Simplified invoice T2026-000003";
        QTest::newRow("final invoice of a pending sale")
            << "PENDING" << Opt("FINAL") << Opt("F2") << Opt("T2026-000004") << Opt("ISSUED")
            << SaleDocument::facturaSimplificada << "Factura simplificada T2026-000004"
            << "Simplified invoice T2026-000004";
        QTest::newRow("turned back, record cancelled")
            << "PAID" << Opt("PRELIMINAR") << Opt("F1") << Opt("F2026-000001") << Opt("CANCELLED")
            << SaleDocument::anulada << "Anulada F2026-000001"
            << "Cancelled F2026-000001";
        QTest::newRow("turned back, as a list row (no record state)")
            << "PAID" << Opt("PRELIMINAR") << Opt("F2") << Opt("T2026-000002") << none << SaleDocument::anulada
            << "Anulada T2026-000002"
            << "Cancelled T2026-000002";
        QTest::newRow("issued again after turning back")
            << "PAID" << Opt("FINAL") << Opt("F1") << Opt("F2026-000002") << Opt("ISSUED") << SaleDocument::factura
            << "Factura F2026-000002"
            << "Invoice F2026-000002";
        QTest::newRow("cancelled sale") << "CANCELLED" << none << none << none << none << SaleDocument::anulada
                                        << "Anulada"
                                        << "Cancelled";
        QTest::newRow("refunded sale, preliminary invoice")
            << "REFUNDED" << Opt("PRELIMINAR") << none << none << none << SaleDocument::anulada << "Anulada"
            << "Cancelled";
        // An issued invoice stands until it is turned back, whatever became of the sale.
        QTest::newRow("refunded sale, issued invoice")
            << "REFUNDED" << Opt("FINAL") << Opt("F1") << Opt("F2026-000007") << Opt("ISSUED") << SaleDocument::factura
            << "Factura F2026-000007"
            << "Invoice F2026-000007";
        QTest::newRow("old final invoice without kind") << "PAID" << Opt("FINAL") << none << Opt("2024-0007") << none
                                                        << SaleDocument::factura << "Factura 2024-0007"
                                                        << "Invoice 2024-0007";
        QTest::newRow("old invoice turned back") << "PAID" << Opt("PRELIMINAR") << none << Opt("2024-0007") << none
                                                 << SaleDocument::anulada << "Anulada 2024-0007"
                                                 << "Cancelled 2024-0007";
        QTest::newRow("codes are case-sensitive")
            << "cancelled" << Opt("final") << Opt("F2") << none << none << SaleDocument::albaran << "Albarán"
            << "Delivery note";
    }
    void documentOfASale() {
        QFETCH(QString, saleStatus);
        QFETCH(Opt, invoiceStatus);
        QFETCH(Opt, kind);
        QFETCH(Opt, number);
        QFETCH(Opt, record);
        QFETCH(SaleDocument, document);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(classifySale({saleStatus, invoiceStatus, kind, number, record}), document);
        // A row of the list and the details of the same sale say the same.
        SaleListItem row{"s1", std::nullopt, JsonNumber::integral(1), "EUR", QDateTime(), saleStatus, invoiceStatus,
                         kind, number};
        QCOMPARE(classifySale(SaleDocumentFacts::of(row)), document);
        SaleDetails details;
        details.sale.status = saleStatus;
        if (invoiceStatus || number)
            details.invoices.append({"i1", invoiceStatus, kind, number, record});
        QCOMPARE(classifySale(SaleDocumentFacts::of(details)), document);

        QCOMPARE(saleDocumentText(document, number), spanish);
        speak(QStringLiteral("en"));
        QCOMPARE(saleDocumentText(document, number), english);
    }

    void documentsLookApart() {
        const QList<SaleDocument> documents{SaleDocument::albaran, SaleDocument::factura,
                                            SaleDocument::facturaSimplificada, SaleDocument::anulada};
        QSet<char32_t> glyphs;
        QSet<QRgb> backgrounds;
        QSet<QRgb> texts;
        for (const SaleDocument document : documents) {
            const SaleDocumentLook look = saleDocumentLook(document);
            glyphs.insert(look.glyph);
            backgrounds.insert(look.background);
            texts.insert(look.text);
            // Dark enough on its own background and on white to be read as small text.
            const auto luminance = [](QRgb colour) {
                const auto channel = [](int value) {
                    const double c = value / 255.0;
                    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
                       0.0722 * channel(qBlue(colour));
            };
            const double contrast = (luminance(look.background) + 0.05) / (luminance(look.text) + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
        QCOMPARE(glyphs.size(), 4);
        QCOMPARE(backgrounds.size(), 4);
        QCOMPARE(texts.size(), 4);
    }

    void documentChipsKeepEachDocumentOnce() {
        QCOMPARE(salesDocumentFilters(),
                 (QList{SalesDocumentFilter::facturas, SalesDocumentFilter::albaranes, SalesDocumentFilter::anuladas}));
        const QMap<SaleDocument, SalesDocumentFilter> keptBy{
            {SaleDocument::factura, SalesDocumentFilter::facturas},
            {SaleDocument::facturaSimplificada, SalesDocumentFilter::facturas},
            {SaleDocument::albaran, SalesDocumentFilter::albaranes},
            {SaleDocument::anulada, SalesDocumentFilter::anuladas},
        };
        for (auto it = keptBy.cbegin(); it != keptBy.cend(); ++it)
            for (const SalesDocumentFilter filter : salesDocumentFilters())
                QCOMPARE(salesDocumentFilterKeeps(filter, it.key()), filter == it.value());
        QStringList labels;
        for (const SalesDocumentFilter filter : salesDocumentFilters())
            labels.append(salesDocumentFilterLabel(filter));
        QCOMPARE(labels, (QStringList{"Facturas", "Albaranes", "Anuladas"}));
        speak(QStringLiteral("en"));
        labels.clear();
        for (const SalesDocumentFilter filter : salesDocumentFilters())
            labels.append(salesDocumentFilterLabel(filter));
        QCOMPARE(labels, (QStringList{"Invoices", "Delivery notes", "Cancelled"}));
    }

    void rowTexts() {
        const QDateTime march5(QDate(2025, 3, 5), QTime(23, 30), Qt::UTC);
        QCOMPARE(saleSearchTexts(row(Opt("Ana"), JsonNumber::fractional(12.5), "EUR", march5)),
                 (QStringList{"Ana", "12.5", "EUR", "5/3/2025"}));
        QCOMPARE(saleSearchTexts(row(Opt(), JsonNumber::integral(30), "USD", march5)),
                 (QStringList{"Cliente al contado", "30", "USD", "5/3/2025"}));
        speak(QStringLiteral("en"));
        QCOMPARE(saleClientText(std::nullopt), QStringLiteral("No Client"));

        QCOMPARE(formatSaleMoney(JsonNumber::fractional(12.5), "eur"), QStringLiteral("€12.50"));
        QCOMPARE(formatSaleMoney(JsonNumber::integral(30), "XYZ"), QStringLiteral("30.00"));
        QCOMPARE(formatSaleMoney(JsonNumber::fractional(-4.5), "GBP"), QStringLiteral("£-4.50"));
    }

    void actionsPerInvoiceState_data() {
        QTest::addColumn<bool>("isInvoiced");
        QTest::addColumn<bool>("preliminary");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("final") << true << false << "es"
                               << QStringList{"primary Ver PDF de factura", "secondary Desfacturar"};
        QTest::newRow("final, en") << true << false << "en"
                                   << QStringList{"primary View invoice PDF", "secondary Un-invoice"};
        QTest::newRow("preliminary") << false << true << "es"
                                     << QStringList{"primary Ver PDF de factura", "secondary Editar notas",
                                                    "secondary Refacturar"};
        QTest::newRow("preliminary, en") << false << true << "en"
                                         << QStringList{"primary View invoice PDF", "secondary Edit notes",
                                                        "secondary Invoice Again"};
        QTest::newRow("not invoiced") << false << false << "es"
                                      << QStringList{"primary Generar factura", "secondary Generar albarán"};
        QTest::newRow("not invoiced, en")
            << false << false << "en"
            << QStringList{"primary Generate Invoice", "secondary Generate Preliminary Invoice"};
    }
    void actionsPerInvoiceState() {
        QFETCH(bool, isInvoiced);
        QFETCH(bool, preliminary);
        QFETCH(QString, language);
        QFETCH(QStringList, buttons);
        speak(language);
        // The screen lets notes be edited exactly when the invoice is preliminary.
        QCOMPARE(describe(InvoiceActions::build({isInvoiced, preliminary, preliminary})), buttons);
    }

    void actionOperationsAndIcons() {
        const QList<InvoiceActionButton> finalButtons = InvoiceActions::build({true, false, false});
        QCOMPARE(finalButtons.at(0).operation, InvoiceOperation::viewInvoicePdf);
        QCOMPARE(finalButtons.at(0).icon, U'\uE0CC');
        QCOMPARE(finalButtons.at(1).operation, InvoiceOperation::toggleInvoiceStatus);
        QCOMPARE(finalButtons.at(1).icon, U'\uE2A1');
        const QList<InvoiceActionButton> preliminary = InvoiceActions::build({false, true, true});
        QCOMPARE(preliminary.at(1).operation, InvoiceOperation::editDescription);
        QCOMPARE(preliminary.at(2).operation, InvoiceOperation::toggleInvoiceStatus);
        QCOMPARE(preliminary.at(2).icon, U'\uE3D3');
        // Notes only where the screen allows them.
        QCOMPARE(InvoiceActions::build({false, true, false}).size(), 2);
        const QList<InvoiceActionButton> none = InvoiceActions::build({false, false, false});
        QCOMPARE(none.at(0).operation, InvoiceOperation::generateInvoice);
        QCOMPARE(none.at(1).operation, InvoiceOperation::generatePreliminaryInvoice);
        QCOMPARE(none.at(1).icon, U'\uE5AC');
    }

    void changePlans() {
        // A final invoice for a sale without one: created, then made final.
        InvoiceChangePlan plan = planGenerateInvoice(false);
        QVERIFY(plan.createInvoice);
        QCOMPARE(plan.status, Opt("FINAL"));
        QCOMPARE(plan.title, QStringLiteral("Generar factura"));
        QCOMPARE(plan.question, QStringLiteral("¿Está seguro de que desea generar una factura? Esto restará stock."));
        QCOMPARE(plan.successText, QStringLiteral("Factura generada correctamente"));
        // An invoice of another status: only the status.
        plan = planGenerateInvoice(true);
        QVERIFY(!plan.createInvoice);
        QCOMPARE(plan.status, Opt("FINAL"));

        plan = planGeneratePreliminaryInvoice(false);
        QVERIFY(plan.createInvoice);
        QCOMPARE(plan.status, Opt());
        plan = planGeneratePreliminaryInvoice(true);
        QVERIFY(!plan.createInvoice);
        QCOMPARE(plan.status, Opt("PRELIMINAR"));

        speak(QStringLiteral("en"));
        plan = planToggleInvoiceStatus(true);
        QCOMPARE(plan, (InvoiceChangePlan{"Un-invoice", "Are you sure you want to un-invoice? This will restore stock.",
                                          false, Opt("PRELIMINAR"), "Invoice reverted to preliminary successfully"}));
        plan = planToggleInvoiceStatus(false);
        QCOMPARE(plan, (InvoiceChangePlan{"Invoice Again",
                                          "Are you sure you want to invoice again? This will regenerate the PDF and "
                                          "subtract stock.",
                                          false, Opt("FINAL"), "Invoice regenerated successfully"}));
        QCOMPARE(planGeneratePreliminaryInvoice(false).question,
                 QStringLiteral("Generate a preliminary invoice (albarán)? You can change quantities later."));
    }

    void localizedSaleStatus_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        QTest::newRow("PENDING") << "PENDING"
                                 << "Pendiente"
                                 << "Pending";
        QTest::newRow("CONFIRMED") << "CONFIRMED"
                                   << "Confirmada"
                                   << "Confirmed";
        QTest::newRow("PAID") << "PAID"
                              << "Pagada"
                              << "Paid";
        QTest::newRow("FULFILLED") << "FULFILLED"
                                   << "Completada"
                                   << "Fulfilled";
        QTest::newRow("CANCELLED") << "CANCELLED"
                                   << "Anulada"
                                   << "Cancelled";
        QTest::newRow("REFUNDED") << "REFUNDED"
                                  << "Reembolsada"
                                  << "Refunded";
        QTest::newRow("lower case, unchanged") << "paid"
                                               << "paid"
                                               << "paid";
        QTest::newRow("unknown, unchanged") << "ON_HOLD"
                                            << "ON_HOLD"
                                            << "ON_HOLD";
    }
    void localizedSaleStatus() {
        QFETCH(QString, code);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(localizeSaleStatus(code), spanish);
        speak(QStringLiteral("en"));
        QCOMPARE(localizeSaleStatus(code), english);
    }

    void localizedPaymentMethod_data() {
        QTest::addColumn<Opt>("code");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        QTest::newRow("none") << Opt() << "N/D"
                              << "N/A";
        QTest::newRow("empty") << Opt("") << "N/D"
                               << "N/A";
        QTest::newRow("CASH") << Opt("CASH") << "Efectivo"
                              << "Cash";
        QTest::newRow("CARD") << Opt("CARD") << "Tarjeta"
                              << "Card";
        QTest::newRow("BANK_TRANSFER") << Opt("BANK_TRANSFER") << "Transferencia"
                                       << "Bank transfer";
        QTest::newRow("CASH_RECEIPT") << Opt("CASH_RECEIPT") << "Recibo a la vista"
                                      << "Cash receipt";
        QTest::newRow("CHEQUE") << Opt("CHEQUE") << "Cheque"
                                << "Cheque";
        QTest::newRow("lower case, unchanged") << Opt("cash") << "cash"
                                               << "cash";
        QTest::newRow("unknown, unchanged") << Opt("VOUCHER") << "VOUCHER"
                                            << "VOUCHER";
    }
    void localizedPaymentMethod() {
        QFETCH(Opt, code);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(localizePaymentMethod(code), spanish);
        speak(QStringLiteral("en"));
        QCOMPARE(localizePaymentMethod(code), english);
    }
};

QTEST_GUILESS_MAIN(SalesRulesTest)
#include "test_sales_rules.moc"
