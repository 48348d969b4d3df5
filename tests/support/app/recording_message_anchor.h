#pragma once
// A message anchor for tests: registers itself with AppNotifier while it lives and keeps every message it is given.

#include "utils/helpers/message_anchor.h"

#include <QList>
#include <QStringList>

class RecordingMessageAnchor final : public MessageAnchor {
public:
    RecordingMessageAnchor();

    void showMessage(const AppMessage& message) override;

    const QList<AppMessage>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<AppMessage> m_messages;
};
