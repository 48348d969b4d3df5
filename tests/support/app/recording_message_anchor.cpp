/*
 * Registers itself as AppNotifier's anchor on construction and appends every message shown to it.
 * texts() keeps just each message's text, in the order received.
 */
#include "app/recording_message_anchor.h"

#include "utils/helpers/app_notifier.h"

RecordingMessageAnchor::RecordingMessageAnchor() {
    AppNotifier::setMessageAnchor(this);
}

void RecordingMessageAnchor::showMessage(const AppMessage& message) {
    m_messages.append(message);
}

QStringList RecordingMessageAnchor::texts() const {
    QStringList texts;
    for (const AppMessage& message : m_messages)
        texts.append(message.text);
    return texts;
}
