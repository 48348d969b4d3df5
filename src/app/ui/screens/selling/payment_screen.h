#pragma once
// Payment: the summary of the sale with notes for the invoice, the choice of payment method, and the creation of
// the sale as paid or as an albarán. Every attempt with unchanged content goes out under one idempotency key, so
// pressing again after a lost answer never makes a second sale. On success the completion screen opens.

#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/selling/payment_method_section.h"
#include "ui/screens/selling/sale_request_key.h"

#include <QPointer>

#include <optional>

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
    // The key maker, for tests that follow the keys.
    void setKeyMaker(SaleRequestKey::KeyMaker makeKey) { m_keys = SaleRequestKey(std::move(makeKey)); }

    QCoro::Task<> createSale(std::optional<QString> paymentMethod, QString status, QString label);

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString clientLabel() const;
    QString formattedTotal(const std::optional<QString>& currency) const;
    void arrange();
    void setProcessing(bool processing);
    void navigateAfterSaleCreation(const QString& status, const QString& saleId, const QString& label);

    std::shared_ptr<const SellingFlowArgs> m_flowArgs;
    std::optional<QString> m_userId;
    bool m_processing = false;
    SaleRequestKey m_keys;
    QPlainTextEdit* m_notes;
    QPointer<QWidget> m_root;
    QPointer<QWidget> m_summary;
    QPointer<PaymentMethodSection> m_payment;
    bool m_wide = true;
};
