#include "ui/components/feedback/busy_overlay.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/feedback/circular_progress_indicator.h"
#include "ui/theme/app_theme.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSpinnerSize = 40;
constexpr int kSpinnerStroke = 4;
constexpr qreal kVeilOpacity = 0.7;

} // namespace

BusyOverlay::BusyOverlay(QWidget* covered)
    : QWidget(covered),
      m_spinner(new CircularProgressIndicator(kSpinnerSize, kSpinnerStroke, QColor::fromRgba(AppTheme::primary), this)),
      m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("busyOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    m_label->setObjectName(QStringLiteral("busyOverlayMessage"));
    m_label->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
    column->addStretch(1);
    covered->installEventFilter(this);
    hide();
}

void BusyOverlay::setBusy(bool busy, const QString& message) {
    m_label->setText(message.isEmpty() ? AppLocalizationsResolver::current().loadingTitle() : message);
    setAccessibleName(m_label->text());
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        QWidget* covered = parentWidget();
        m_focusBefore = covered->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
        setGeometry(covered->rect());
        raise();
        show();
        setFocus(Qt::OtherFocusReason);
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
        return;
    }
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus && m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore.clear();
}

QString BusyOverlay::message() const {
    return m_label->text();
}

bool BusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Whatever is added to the covered widget later stays under the veil.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && m_busy)
        raise();
    return QWidget::eventFilter(watched, event);
}

bool BusyOverlay::focusNextPrevChild(bool) {
    // Tab stays on the veil: nothing under it may be reached while it is up.
    return true;
}

void BusyOverlay::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void BusyOverlay::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void BusyOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void BusyOverlay::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void BusyOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void BusyOverlay::wheelEvent(QWheelEvent* event) {
    event->accept();
}

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::withAlpha(AppTheme::surface, kVeilOpacity));
}
