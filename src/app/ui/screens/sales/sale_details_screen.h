#pragma once
// One sale of the history: its invoice state with the actions that fit it, its data, its lines and its total. The
// actions drive the invoice through its states on the backend, each confirmed first; while one runs, a busy layer
// takes every tap. After every change, done or failed, the sale is loaded again, so the screen always shows what
// the backend holds and offers the actions that fit it. An invoice the backend would not issue because the workshop's
// tax details are incomplete leaves, besides the backend's message, a notice naming what is missing with the way to
// the tax details form.

#include "models/dto/sale_details.h"
#include "ui/screens/generic/fetch_screen.h"
#include "ui/screens/sales/invoice_actions.h"

#include <QPointer>

#include <optional>

class ActionNotice;
class BusyOverlay;
class QScrollArea;
class SaleInvoiceStatusCard;
struct InvoiceChangePlan;

class SaleDetailsScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleDetailsScreen)

public:
    // `args.id` is the sale id.
    explicit SaleDetailsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    const std::optional<SaleDetails>& saleDetails() const { return m_saleDetails; }
    BusyOverlay* busyOverlay() const { return m_busyOverlay; }
    bool isBusy() const { return m_isBusy; }
    SaleInvoiceStatusCard* statusCard() const;
    ActionNotice* sellerNotice() const;

    // Each does nothing without a sale id, or while another change runs.
    QCoro::Task<> generateInvoice();
    QCoro::Task<> generatePreliminaryInvoice();
    QCoro::Task<> toggleInvoiceStatus();
    QCoro::Task<> editDescription();
    void viewInvoicePdf();

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    QCoro::Task<> reloadDetails();
    QCoro::Task<> runChange(InvoiceChangePlan plan);
    // After an issue that failed: whether the workshop's tax details are why, said with the way to complete them.
    QCoro::Task<> checkSeller();
    void showSellerNotice();
    // True only for "Confirmar" / "Confirm"; closing the dialog any other way is no.
    QCoro::Task<bool> showConfirmationDialog(QString question, QString title);
    void setBusy(bool busy);
    void runOperation(InvoiceOperation operation);
    bool hasInvoice() const;
    QWidget* buildNoSale() const;

    std::optional<SaleDetails> m_saleDetails;
    bool m_isBusy = false;
    // What the content shows now; a change of the busy flag alone keeps it.
    std::optional<SaleDetails> m_shownDetails;
    QPointer<QWidget> m_content;
    QPointer<QScrollArea> m_scroll;
    QPointer<SaleInvoiceStatusCard> m_statusCard;
    BusyOverlay* m_busyOverlay;
    // The seller fields the workshop still lacks, as last found after a refused issue.
    QStringList m_sellerMissing;
    QPointer<ActionNotice> m_sellerNotice;
};
