/*
 * Shows PDF bytes in a multi-page view. load copies the bytes into a member buffer that the
 * document reads from, hands the document to the view and resets the zoom to fit the width. The
 * view's own zoom mode is the record of whether the pages are fitted, and zoomFactor turns the
 * fitted state into a number, so zoomIn and zoomOut continue from what is shown. Keys reach
 * handleKey through an event filter on the view before the view handles them.
 */
#include "ui/components/pdf/pdf_preview.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPointsPerInch = 72;

} // namespace

PdfPreview::PdfPreview(QWidget* parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)) {
    setObjectName(QStringLiteral("pdfPreview"));
    m_view->setObjectName(QStringLiteral("pdfPreviewView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(AppTheme::cardPadding);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setAccessibleName(AppLocalizationsResolver::current().pdfPreviewName());
    m_view->installEventFilter(this);
    setFocusProxy(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

PdfPreview::~PdfPreview() {
    // The document reads from the buffer until it is closed.
    m_view->setDocument(nullptr);
    m_document->close();
}

bool PdfPreview::load(const QByteArray& bytes) {
    // The view is detached and the document closed before the bytes are replaced, so neither reads
    // from the buffer while its data is swapped.
    m_view->setDocument(nullptr);
    m_document->close();
    m_buffer.close();
    m_bytes = bytes;
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_document->load(&m_buffer);
    // A failed or empty read leaves hasDocument false, pageCount 0 and nothing in the view.
    m_loaded = m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
    if (!m_loaded) {
        m_document->close();
        m_buffer.close();
        m_bytes.clear();
        return false;
    }
    m_view->setDocument(m_document);
    // Each new document starts fitted, whatever zoom the previous one had.
    fitToWidth();
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_view->setAccessibleDescription(texts.pdfPreviewPage(1, m_document->pageCount()));
    return true;
}

int PdfPreview::pageCount() const {
    return m_loaded ? m_document->pageCount() : 0;
}

void PdfPreview::zoomIn() {
    // From a fitted view zoomFactor gives the fitted scale, so the step starts from it: 0.5 fitted
    // becomes 0.625, and 3.5 becomes 4.375, which setZoom clamps to 4.
    setZoom(zoomFactor() * zoomStep);
}

void PdfPreview::zoomOut() {
    setZoom(zoomFactor() / zoomStep);
}

void PdfPreview::fitToWidth() {
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

qreal PdfPreview::zoomFactor() const {
    if (!isFittedToWidth() || !m_loaded)
        return m_view->zoomFactor();
    // Fitted, the view scales the widest page to the viewport; the same figure as a factor.
    const QMargins margins = m_view->documentMargins();
    const qreal available = m_view->viewport()->width() - margins.left() - margins.right();
    qreal widest = 0;
    for (int page = 0; page < m_document->pageCount(); ++page)
        widest = std::max(widest, m_document->pagePointSize(page).width());
    const qreal pixelsAtOne = widest * m_view->logicalDpiX() / kPointsPerInch;
    return pixelsAtOne > 0 ? available / pixelsAtOne : 1.0;
}

bool PdfPreview::isFittedToWidth() const {
    return m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth;
}

bool PdfPreview::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the key, so the view does not scroll or zoom a second time.
    if (watched == m_view && event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PdfPreview::setZoom(qreal factor) {
    const qreal bounded = std::clamp(factor, minimumZoom, maximumZoom);
    // Custom mode ends fitting, so later resizes keep this factor instead of refitting.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(bounded);
}

bool PdfPreview::handleKey(const QKeyEvent& key) {
    QScrollBar* bar = m_view->verticalScrollBar();
    if (key.modifiers().testFlag(Qt::ControlModifier)) {
        switch (key.key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomIn();
            return true;
        case Qt::Key_Minus:
            zoomOut();
            return true;
        case Qt::Key_0:
            fitToWidth();
            return true;
        // Ctrl with any other key is left for the view.
        default:
            return false;
        }
    }
    switch (key.key()) {
    case Qt::Key_Space:
        bar->triggerAction(key.modifiers().testFlag(Qt::ShiftModifier) ? QAbstractSlider::SliderPageStepSub
                                                                       : QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        // Arrows and Page Up / Page Down: the scroll area's own handling.
        return false;
    }
}
