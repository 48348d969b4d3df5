/*
 * Replaces Qt's message handler with a static one that routes through the single `active` pointer.
 * Messages whose category name equals m_category are kept, and all others go to the handler that
 * was installed before. A newer capture replaces `active`.
 */
#include "app/log_capture.h"

namespace {

LogCapture* active = nullptr;

} // namespace

LogCapture::LogCapture(QByteArray category) : m_category(std::move(category)), m_previous(nullptr) {
    active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(m_previous);
    active = nullptr;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (active && context.category && active->m_category == context.category) {
        active->m_messages.append(message);
        return;
    }
    if (active && active->m_previous)
        active->m_previous(type, context, message);
}
