#include "utils/helpers/message_anchor.h"

#include "utils/helpers/app_notifier.h"

MessageAnchor::~MessageAnchor() {
    AppNotifier::releaseMessageAnchor(this);
}
