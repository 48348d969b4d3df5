#pragma once
// The end of a sale: paid or saved as an albarán, its short id, total and number of lines, the invoice of a paid
// sale and a new sale. Loads nothing; everything comes with its arguments. A sale kept on this till while the backend
// can not be reached says so, with no number or invoice, until the till's journal has sent it; if the backend then
// refuses it, the screen says so with the backend's reason, as the list of waiting operations does.

#include "ui/screens/generic/fetch_screen.h"

#include <QPointer>

class AppButton;

class SaleSuccessScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleSuccessScreen)

public:
    explicit SaleSuccessScreen(std::shared_ptr<const SaleSuccessArgs> args, QWidget* parent = nullptr);

    ScreenConfig buildScreenConfig() const override;
    bool isPaid() const { return m_successArgs->paid; }
    // The backend has the sale.
    bool isStored() const { return !m_saleId.isEmpty(); }
    bool isRefused() const { return !m_refusal.isEmpty(); }
    QString shortId() const;

    void viewInvoice();
    void newSale();

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildDetails();
    QWidget* buildActions(bool wide);
    void followJournal(const QString& entryId);

    std::shared_ptr<const SaleSuccessArgs> m_successArgs;
    QString m_saleId;
    // Why the backend refused the kept sale, as the waiting operations word it.
    QString m_refusal;
    bool m_wide = true;
};
