#include "utils/helpers/app_notifier.h"

#include "l10n/app_localizations_resolver.h"
#include "utils/helpers/message_anchor.h"

namespace {

MessageAnchor*& anchorSlot() {
    static MessageAnchor* anchor = nullptr;
    return anchor;
}

AppMessage errorMessage(const QString& text) {
    AppMessage message{text, AppMessageKind::error};
    message.actionLabel = AppLocalizationsResolver::current().commonDismiss();
    return message;
}

} // namespace

void AppNotifier::setMessageAnchor(MessageAnchor* anchor) {
    anchorSlot() = anchor;
}

MessageAnchor* AppNotifier::messageAnchor() {
    return anchorSlot();
}

void AppNotifier::releaseMessageAnchor(const MessageAnchor* anchor) {
    if (anchorSlot() == anchor)
        anchorSlot() = nullptr;
}

void AppNotifier::showError(const QString& text) {
    if (anchorSlot())
        show(errorMessage(text));
}

void AppNotifier::showSuccess(const QString& text) {
    if (anchorSlot())
        show({text, AppMessageKind::success});
}

void AppNotifier::showInfo(const QString& text) {
    if (anchorSlot())
        show({text, AppMessageKind::info});
}

void AppNotifier::showValidationError(const QString& text) {
    if (anchorSlot())
        show(errorMessage(AppLocalizationsResolver::current().validationErrorTitle() + QStringLiteral(": ") + text));
}

void AppNotifier::showDatabaseError(const QString& text) {
    if (anchorSlot())
        show(errorMessage(AppLocalizationsResolver::current().databaseErrorTitle() + QStringLiteral(": ") + text));
}

void AppNotifier::show(AppMessage message) {
    anchorSlot()->showMessage(message);
}
