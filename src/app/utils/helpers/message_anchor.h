#pragma once
// Where AppNotifier hands its messages: the window's message bar, which shows them one at a time in arrival order.
// An anchor that goes away unregisters itself, so later messages are dropped rather than sent to a dead widget.

#include "utils/helpers/app_message.h"

class MessageAnchor {
public:
    MessageAnchor() = default;
    virtual ~MessageAnchor();
    MessageAnchor(const MessageAnchor&) = delete;
    MessageAnchor& operator=(const MessageAnchor&) = delete;

    virtual void showMessage(const AppMessage& message) = 0;
};
