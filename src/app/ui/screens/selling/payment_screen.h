#pragma once
// Payment: the summary of the sale with notes for the invoice, the choice of payment method, and the creation of
// the sale as paid or as an albarán. Confirming puts the sale in the till's journal, which sends it until the
// backend answers; the screen shows that entry's state and never makes a second one while it waits. Once the backend
// has the sale, or it is kept on this till because the backend can not be reached, the completion screen opens in
// place of the sale's screens; a refused sale is reported here and may be confirmed again. A payment the backend would
// refuse an invoice for (the workshop's tax details incomplete, or a total above its simplified invoice limit without
// a client with a tax id) is not sent: a notice says why and leads to the tax details form or to another client,
// and the sale may then be paid here. An albarán issues no invoice and is never held back.

#include "models/dto/sale_content.h"
#include "models/dto/workshop.h"
#include "services/journal/journal_entry.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/selling/invoice_readiness.h"
#include "ui/screens/selling/payment_method_section.h"

#include <QPointer>

#include <optional>

class ActionNotice;
class QPlainTextEdit;

class PaymentScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentScreen)

public:
    explicit PaymentScreen(std::shared_ptr<const SellingFlowArgs> args, QWidget* parent = nullptr);

    ScreenConfig buildScreenConfig() const override;
    const SellingFlowArgs& flowArgs() const { return *m_flowArgs; }
    bool isProcessing() const { return m_processing; }
    QPlainTextEdit* notes() const { return m_notes; }
    PaymentMethodSection* paymentSection() const { return m_payment; }
    // The journal entry of the confirmed sale while it waits for its first answer.
    const std::optional<QString>& operationId() const { return m_operationId; }
    // What keeps the sale from being paid now; none when nothing is known to.
    std::optional<InvoiceObstacle> invoiceObstacle() const;
    ActionNotice* invoiceNotice() const { return m_notice; }

    QCoro::Task<> createSale(std::optional<QString> paymentMethod, QString status, QString label);

    // Not while the confirmed sale waits for its first answer: it is about to open the completion screen.
    QCoro::Task<bool> mayLeave() override;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString clientLabel() const;
    JsonNumber total() const;
    QString formattedTotal(const std::optional<QString>& currency) const;
    // Quietly: without the backend the sale goes on unchecked, and the backend decides.
    QCoro::Task<> loadWorkshop();
    void showObstacle();
    void removeObstacle(const InvoiceObstacle& obstacle);
    void changeClient(const Client& client);
    void arrange();
    void setProcessing(bool processing);
    std::optional<SaleContent> confirmedContent(const std::optional<QString>& paymentMethod,
                                                const QString& status) const;
    void follow(const JournalEntry& entry, const QString& status, const QString& label);
    void navigateAfterSaleCreation(const QString& status, const JournalEntry& entry, const QString& label);

    std::shared_ptr<const SellingFlowArgs> m_flowArgs;
    std::optional<QString> m_userId;
    bool m_processing = false;
    std::optional<QString> m_operationId;
    std::optional<Workshop> m_workshop;
    QPlainTextEdit* m_notes;
    ActionNotice* m_notice;
    QPointer<QWidget> m_root;
    QPointer<QWidget> m_summary;
    QPointer<PaymentMethodSection> m_payment;
    bool m_wide = true;
};
