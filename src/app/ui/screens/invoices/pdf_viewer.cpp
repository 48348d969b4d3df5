#include "ui/screens/invoices/pdf_viewer.h"

#include "l10n/app_localizations_resolver.h"
#include "platform/pdf_platform.h"
#include "platform/platform_services.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/invoices/pdf_document_name.h"
#include "ui/theme/app_theme.h"
#include "utils/helpers/app_notifier.h"

#include <QBuffer>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMargin = 16;
constexpr qreal kZoomStep = 1.25;
constexpr qreal kMinZoom = 0.25;
constexpr qreal kMaxZoom = 5.0;
constexpr char32_t kPrinterGlyph = 0xE141;
constexpr char32_t kSaveGlyph = 0xE14D;

QString describe(QPdfDocument::Error error) {
    const char* key = QMetaEnum::fromType<QPdfDocument::Error>().valueToKey(static_cast<int>(error));
    return key ? QString::fromLatin1(key) : QString::number(static_cast<int>(error));
}

} // namespace

PdfViewer::PdfViewer(QByteArray pdf, std::optional<QString> fileName, QWidget* parent)
    : QWidget(parent), m_pdf(std::move(pdf)), m_fileName(std::move(fileName)), m_document(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("pdfViewer"));
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("pdfViewerFrame"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#pdfViewerFrame { border: 1px solid %1; border-radius: %2px; }")
            .arg(AppTheme::css(QColor::fromRgba(AppTheme::border)), QString::number(AppTheme::cardRadius)));
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->setSpacing(0);
    if (QWidget* bar = buildActionBar())
        inside->addWidget(bar);
    m_preview = new QPdfView;
    m_preview->setObjectName(QStringLiteral("pdfPreview"));
    m_preview->setAccessibleName(AppLocalizationsResolver::current().invoicePdfPreview());
    m_preview->setPageMode(QPdfView::PageMode::MultiPage);
    m_preview->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_preview->setFocusPolicy(Qt::StrongFocus);
    m_preview->setFrameShape(QFrame::NoFrame);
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
    auto* buffer = new QBuffer(&m_pdf, m_document);
    buffer->open(QIODevice::ReadOnly);
    m_document->load(buffer);
    const QPdfDocument::Error error = m_document->error();
    if (error == QPdfDocument::Error::None && m_document->pageCount() > 0) {
        m_preview->setDocument(m_document);
        return;
    }
    AppNotifier::showDatabaseError(
        AppLocalizationsResolver::current().invoicePdfDisplayError() +
        describe(error == QPdfDocument::Error::None ? QPdfDocument::Error::InvalidFileFormat : error));
}

void PdfViewer::keyPressEvent(QKeyEvent* event) {
    // Ctrl and + / - zoom the preview; Ctrl and 0 fits the page width again.
    if (!(event->modifiers() & Qt::ControlModifier))
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(kZoomStep);
        return;
    case Qt::Key_Minus:
        zoom(1 / kZoomStep);
        return;
    case Qt::Key_0:
        m_preview->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PdfViewer::zoom(qreal factor) {
    const qreal current = m_preview->zoomMode() == QPdfView::ZoomMode::Custom ? m_preview->zoomFactor() : 1.0;
    m_preview->setZoomMode(QPdfView::ZoomMode::Custom);
    m_preview->setZoomFactor(std::clamp(current * factor, kMinZoom, kMaxZoom));
}

void PdfViewer::print() {
    PlatformServices::pdfPlatform().print(m_pdf, documentName());
}

void PdfViewer::share() {
    PlatformServices::pdfPlatform().share(m_pdf, documentName());
}
