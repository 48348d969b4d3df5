#pragma once
// The invoice PDF of one sale, generated (after a sale in the selling flow) or fetched (from the sale details), shown
// with print and share. Without a PDF it shows its own error view with a retry; each retry asks again, so from the
// selling flow each one has the backend generate the PDF again.

#include "ui/screens/generic/fetch_screen.h"

#include <QByteArray>
#include <QPointer>

#include <optional>

class PdfViewer;
struct InvoicePdfArgs;

class InvoicePdfScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InvoicePdfScreen)

public:
    explicit InvoicePdfScreen(std::shared_ptr<const InvoicePdfArgs> args, QWidget* parent = nullptr);

    // The arguments' title; back when the screen may go back, else home (to the section's first screen).
    ScreenConfig buildScreenConfig() const override;

    const std::optional<QByteArray>& pdfBytes() const { return m_pdf; }
    PdfViewer* viewer() const;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    std::optional<QString> loadingTitle() const override;
    std::optional<QString> loadingDescription() const override;
    QWidget* buildErrorState() override;

private:
    std::shared_ptr<const InvoicePdfArgs> m_pdfArgs;
    std::optional<QByteArray> m_pdf;
    QPointer<PdfViewer> m_viewer;
};
