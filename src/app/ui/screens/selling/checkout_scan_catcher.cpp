#include "ui/screens/selling/checkout_scan_catcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

CheckoutScanCatcher::CheckoutScanCatcher(QWidget* screen, std::function<void(const QString&)> onCode)
    : QObject(screen), m_screen(screen), m_onCode(std::move(onCode)),
      m_clock([] { return std::chrono::steady_clock::now(); }) {
    qApp->installEventFilter(this);
}

CheckoutScanCatcher::~CheckoutScanCatcher() {
    qApp->removeEventFilter(this);
}

bool CheckoutScanCatcher::concerns(QObject* watched) const {
    if (!m_screen->isVisible() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != m_screen->window())
        return false;
    // A key the focused control ignores travels up to its parents: look at it once, where it starts.
    QWidget* focus = QApplication::focusWidget();
    return focus ? widget == focus : widget == widget->window();
}

bool CheckoutScanCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !concerns(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts and editing commands are the person's, never a reader's.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    std::optional<QString> code;
    const BarcodeKeyEvent barcodeEvent{
        key->isAutoRepeat() ? BarcodeKeyEvent::Kind::repeat : BarcodeKeyEvent::Kind::down,
        static_cast<Qt::Key>(key->key()), key->text(), key->modifiers().testFlag(Qt::KeypadModifier)};
    BarcodeScanner::handleKeyPress(
        m_state, barcodeEvent, [&code](const QString& read) { code = read; }, m_clock);
    if (!key->text().isEmpty() && m_state.buffer == key->text()) {
        // The first character of what may be a read: remember the box it is about to go into.
        m_box = qobject_cast<QLineEdit*>(watched);
        m_boxText = m_box ? m_box->text() : QString();
    }
    if (!code)
        return false;
    if (m_box && m_box->text() != m_boxText) {
        m_box->setText(m_boxText);
        // As an edit of the box would: its owner filters again by the text it holds now.
        emit m_box->textEdited(m_boxText);
    }
    m_box = nullptr;
    m_onCode(*code);
    return true;
}
