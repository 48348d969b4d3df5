#include "ui/screens/invoices/pdf_viewer.h"

#include "l10n/app_localizations_resolver.h"
#include "platform/pdf_platform.h"
#include "platform/platform_services.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/pdf/pdf_preview.h"
#include "ui/screens/invoices/pdf_document_name.h"
#include "ui/theme/app_theme.h"
#include "utils/helpers/app_notifier.h"

#include <QBuffer>
#include <QFrame>
#include <QHBoxLayout>
#include <QMetaEnum>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;
constexpr char32_t kPrinterGlyph = 0xE141;
constexpr char32_t kSaveGlyph = 0xE14D;

QString describe(QPdfDocument::Error error) {
    const char* key = QMetaEnum::fromType<QPdfDocument::Error>().valueToKey(static_cast<int>(error));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(error));
}

} // namespace

PdfViewer::PdfViewer(QByteArray pdf, std::optional<QString> fileName, QWidget* parent)
    : QWidget(parent), m_pdf(std::move(pdf)), m_fileName(std::move(fileName)) {
    setObjectName(QStringLiteral("pdfViewer"));
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("pdfViewerFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#pdfViewerFrame { border: 1px solid %1; border-radius: %2px; }")
                             .arg(AppTheme::css(AppTheme::border), QString::number(AppTheme::cardRadius)));
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->setSpacing(0);
    if (QWidget* bar = buildActionBar())
        inside->addWidget(bar);
    m_preview = new PdfPreview;
    m_preview->setObjectName(QStringLiteral("pdfPreview"));
    inside->addWidget(m_preview, 1);
    load();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    outer->addWidget(frame);
}

PdfViewer::~PdfViewer() = default;

QString PdfViewer::documentName() const {
    return pdfDocumentName(m_fileName);
}

QWidget* PdfViewer::buildActionBar() {
    PdfPlatform& platform = PlatformServices::pdfPlatform();
    if (!platform.canPrint() && !platform.canShare())
        return nullptr;
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pdfViewerActions"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(AppTheme::spacing, AppTheme::spacing, AppTheme::spacing, AppTheme::spacing);
    row->addStretch(1);
    const auto addAction = [row](const QString& label, char32_t glyph, const char* name, std::function<void()> run) {
        auto* button = new AppButton(label, AppButtonVariant::outline);
        button->setObjectName(QString::fromLatin1(name));
        button->setIconGlyph(glyph);
        button->setAccessibleName(label);
        button->setOnPressed(std::move(run));
        row->addWidget(button);
        return button;
    };
    if (platform.canPrint())
        m_print = addAction(texts.invoicePdfPrint(), kPrinterGlyph, "pdfViewerPrint", [this] { print(); });
    if (platform.canShare())
        m_share = addAction(texts.invoicePdfShare(), kSaveGlyph, "pdfViewerShare", [this] { share(); });
    return bar;
}

void PdfViewer::load() {
    if (m_preview->load(m_pdf))
        return;
    // Read once more only to say why the preview stays empty.
    QPdfDocument document;
    QBuffer buffer(&m_pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    const QPdfDocument::Error error = document.error();
    AppNotifier::showDatabaseError(
        AppLocalizationsResolver::current().invoicePdfDisplayError() +
        describe(error == QPdfDocument::Error::None ? QPdfDocument::Error::InvalidFileFormat : error));
}

QPdfDocument* PdfViewer::document() const {
    return m_preview->hasDocument() ? m_preview->view()->document() : nullptr;
}

void PdfViewer::print() {
    PlatformServices::pdfPlatform().print(m_pdf, documentName());
}

void PdfViewer::share() {
    PlatformServices::pdfPlatform().share(m_pdf, documentName());
}
