#include "ui/screens/invoices/invoice_pdf_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/base_args.h"
#include "services/api/invoice_service.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/invoices/pdf_viewer.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"
#include "utils/constants/error_messages.h"

#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr int kErrorIconSize = 64;
constexpr int kErrorMaxTextWidth = 480;

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QLabel* centred(const QString& text, AppTextStyle style, const char* objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(AppTheme::defaultTheme().font(style));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMaximumWidth(kErrorMaxTextWidth);
    return label;
}

} // namespace

InvoicePdfScreen::InvoicePdfScreen(std::shared_ptr<const InvoicePdfArgs> args, QWidget* parent)
    : FetchScreen(args, parent), m_pdfArgs(std::move(args)) {
    setObjectName(QStringLiteral("invoicePdfScreen"));
}

ScreenConfig InvoicePdfScreen::buildScreenConfig() const {
    return {m_pdfArgs->title, m_pdfArgs->canGoBack ? AppBarLeadingAction::back : AppBarLeadingAction::home};
}

QCoro::Task<> InvoicePdfScreen::fetchCallback() {
    const QString saleId = m_pdfArgs->id.value_or(QString());
    if (saleId.isEmpty())
        fail(ErrorMessages::sellingInvoiceSaleIdMissing());
    const QPointer<InvoicePdfScreen> self(this);
    InvoiceService& invoices = InvoiceService::instance();
    // Not a conditional over two co_awaits: GCC destroys its result twice.
    std::optional<QByteArray> bytes;
    if (m_pdfArgs->generateInvoice)
        bytes = co_await invoices.generateInvoicePdf(saleId);
    else
        bytes = co_await invoices.getInvoicePdf(saleId);
    if (!bytes || bytes->isEmpty())
        fail(ErrorMessages::sellingInvoiceErrorDescription());
    if (self)
        setScreenState([this, &bytes] { m_pdf = std::move(bytes); });
}

QWidget* InvoicePdfScreen::buildScreenContent() {
    m_viewer = new PdfViewer(m_pdf.value_or(QByteArray()), m_pdfArgs->id);
    return m_viewer;
}

std::optional<QString> InvoicePdfScreen::loadingTitle() const {
    return ErrorMessages::pdfLoadingTitle();
}

std::optional<QString> InvoicePdfScreen::loadingDescription() const {
    return ErrorMessages::pdfLoadingDescription();
}

QWidget* InvoicePdfScreen::buildErrorState() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("invoicePdfErrorView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(AppTheme::spacing * 2);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(LucideIcons::pixmap(LucideGlyph::alertCircle, QColor::fromRgba(AppTheme::error), kErrorIconSize,
                                        devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    // No alignment for the wrapped texts: an aligned label gets its one-line height and is cut. Their maximum
    // width keeps them centred.
    column->addWidget(centred(texts.invoicePdfErrorTitle(), AppTextStyle::titleLarge, "invoicePdfErrorTitle"));
    column->addWidget(centred(error().value_or(QString()), AppTextStyle::bodyMedium, "invoicePdfErrorText"));
    auto* retryButton = new AppButton(texts.retryButton());
    retryButton->setObjectName(QStringLiteral("invoicePdfRetry"));
    retryButton->setIconGlyph(LucideGlyph::refreshCw);
    retryButton->setAccessibleName(retryButton->text());
    retryButton->setOnPressed([this] { retry(); });
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

PdfViewer* InvoicePdfScreen::viewer() const {
    return m_viewer;
}
