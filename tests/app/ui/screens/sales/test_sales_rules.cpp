// The Sales section's decisions without widgets: the status filter's query, the sale-type badge, the row texts and
// search texts, the actions offered per invoice state, what each invoice change asks and sends, and the localized
// status and payment method codes.

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/sales/invoice_actions.h"
#include "ui/screens/sales/invoice_change_plan.h"
#include "ui/screens/sales/sale_row_texts.h"
#include "ui/screens/sales/sales_status_filter.h"

#include <QTimeZone>
#include <QtTest>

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
    return {QStringLiteral("s1"), std::move(client),      total,       std::move(currency),
            std::move(date),      QStringLiteral("PAID"), std::nullopt};
}

} // namespace

Q_DECLARE_METATYPE(SalesStatusFilter)
Q_DECLARE_METATYPE(SaleType)
Q_DECLARE_METATYPE(Opt)

class SalesRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void filterQueryAndLabel_data() {
        QTest::addColumn<SalesStatusFilter>("filter");
        QTest::addColumn<Opt>("status");
        QTest::addColumn<Opt>("excluded");
        QTest::addColumn<QString>("spanish");
        QTest::addColumn<QString>("english");
        QTest::newRow("all") << SalesStatusFilter::all << Opt() << Opt() << "Todos"
                             << "All";
        QTest::newRow("final invoices") << SalesStatusFilter::facturas << Opt() << Opt("PENDING") << "Facturas"
                                        << "Final invoices";
        QTest::newRow("delivery notes") << SalesStatusFilter::albaranes << Opt("PENDING") << Opt() << "Albaranes"
                                        << "Delivery notes";
    }
    void filterQueryAndLabel() {
        QFETCH(SalesStatusFilter, filter);
        QFETCH(Opt, status);
        QFETCH(Opt, excluded);
        QFETCH(QString, spanish);
        QFETCH(QString, english);
        QCOMPARE(salesStatusQuery(filter), (SalesStatusQuery{status, excluded}));
        QCOMPARE(salesStatusFilterLabel(filter), spanish);
        speak(QStringLiteral("en"));
        QCOMPARE(salesStatusFilterLabel(filter), english);
        QCOMPARE(salesStatusFilters(),
                 (QList{SalesStatusFilter::all, SalesStatusFilter::facturas, SalesStatusFilter::albaranes}));
    }

    void saleTypeBadge_data() {
        QTest::addColumn<Opt>("invoiceStatus");
        QTest::addColumn<QString>("status");
        QTest::addColumn<SaleType>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("final, paid") << Opt("FINAL") << "PAID" << SaleType::factura << "Factura";
        QTest::newRow("final wins over pending") << Opt("FINAL") << "PENDING" << SaleType::factura << "Factura";
        QTest::newRow("preliminary, paid") << Opt("PRELIMINAR") << "PAID" << SaleType::albaran << "Albarán";
        QTest::newRow("no invoice, pending") << Opt() << "PENDING" << SaleType::albaran << "Albarán";
        QTest::newRow("no invoice, paid") << Opt() << "PAID" << SaleType::none << "";
        QTest::newRow("other invoice status") << Opt("DRAFT") << "PAID" << SaleType::none << "";
        QTest::newRow("codes are case-sensitive") << Opt("final") << "pending" << SaleType::none << "";
    }
    void saleTypeBadge() {
        QFETCH(Opt, invoiceStatus);
        QFETCH(QString, status);
        QFETCH(SaleType, type);
        QFETCH(QString, label);
        QCOMPARE(saleTypeOf(invoiceStatus, status), type);
        // The same word in both languages.
        speak(QStringLiteral("en"));
        QCOMPARE(saleTypeLabel(type), label);
    }

    void rowTexts() {
        const QDateTime march5(QDate(2025, 3, 5), QTime(23, 30), Qt::UTC);
        QCOMPARE(saleSearchTexts(row(Opt("Ana"), JsonNumber::fractional(12.5), "EUR", march5)),
                 (QStringList{"Ana", "12.5", "EUR", "5/3/2025"}));
        QCOMPARE(saleSearchTexts(row(Opt(), JsonNumber::integral(30), "USD", march5)),
                 (QStringList{"Sin Cliente", "30", "USD", "5/3/2025"}));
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
        QTest::addColumn<QString>("stateText");
        QTest::newRow("final") << true << false << "es"
                               << QStringList{"primary Ver PDF de factura", "secondary Desfacturar"} << "Facturado";
        QTest::newRow("final, en") << true << false << "en"
                                   << QStringList{"primary View invoice PDF", "secondary Un-invoice"} << "Invoiced";
        QTest::newRow("preliminary") << false << true << "es"
                                     << QStringList{"primary Ver PDF de factura", "secondary Editar notas",
                                                    "secondary Refacturar"}
                                     << "Factura preliminar";
        QTest::newRow("preliminary, en") << false << true << "en"
                                         << QStringList{"primary View invoice PDF", "secondary Edit notes",
                                                        "secondary Invoice Again"}
                                         << "Preliminary invoice";
        QTest::newRow("not invoiced") << false << false << "es"
                                      << QStringList{"primary Generar Factura", "secondary Generar Albarán"}
                                      << "No facturado";
        QTest::newRow("not invoiced, en")
            << false << false << "en"
            << QStringList{"primary Generate Invoice", "secondary Generate Preliminary Invoice"} << "Not invoiced";
    }
    void actionsPerInvoiceState() {
        QFETCH(bool, isInvoiced);
        QFETCH(bool, preliminary);
        QFETCH(QString, language);
        QFETCH(QStringList, buttons);
        QFETCH(QString, stateText);
        speak(language);
        // The screen lets notes be edited exactly when the invoice is preliminary.
        QCOMPARE(describe(InvoiceActions::build({isInvoiced, preliminary, preliminary})), buttons);
        QCOMPARE(invoiceStateText(invoiceStateOf(isInvoiced, preliminary)), stateText);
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
        QCOMPARE(invoiceStateGlyph(InvoiceState::finalInvoice), U'\uE226');
        QCOMPARE(invoiceStateGlyph(InvoiceState::preliminary), U'\uE250');
        QCOMPARE(invoiceStateGlyph(InvoiceState::notInvoiced), U'\uE084');
    }

    void changePlans() {
        // A final invoice for a sale without one: created, then made final.
        InvoiceChangePlan plan = planGenerateInvoice(false);
        QVERIFY(plan.createInvoice);
        QCOMPARE(plan.status, Opt("FINAL"));
        QCOMPARE(plan.title, QStringLiteral("Generar Factura"));
        QCOMPARE(plan.question, QStringLiteral("¿Está seguro de que desea generar una factura? Esto restará stock."));
        QCOMPARE(plan.successText, QStringLiteral("Factura generada exitosamente"));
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
                                   << "Cancelada"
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
