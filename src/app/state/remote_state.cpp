#include "state/remote_state.h"

#include "models/dto/error_text.h"
#include "services/api/client_service.h"
#include "services/api/inventory_service.h"
#include "services/api/invoice_service.h"
#include "services/api/workshop_service.h"
#include "services/auth/auth_service.h"
#include "utils/helpers/app_notifier.h"

RemoteState::RemoteState(QObject* owner) : m_owner(owner) {}

QCoro::Task<> RemoteState::fetchData(std::function<QCoro::Task<>()> action) {
    // A copy in the frame: `this` may be gone when the action comes back.
    const QPointer<QObject> owner = m_owner;
    if (!owner)
        co_return;
    setRemoteState([this] {
        m_isLoading = true;
        m_error.reset();
    });
    std::optional<QString> failure;
    try {
        co_await action();
    } catch (const std::exception& error) {
        failure = ErrorText::describe(error);
    } catch (...) {
        failure = QStringLiteral("Exception");
    }
    if (!owner)
        co_return;
    if (failure) {
        try {
            setRemoteState([this, &failure] { m_error = failure; });
            AppNotifier::showDatabaseError(*failure);
        } catch (...) {
            // Showing the failure failed too; the load is over all the same.
        }
        if (!owner)
            co_return;
    }
    try {
        setRemoteState([this] { m_isLoading = false; });
    } catch (...) {
        m_isLoading = false;
    }
}

AuthService& RemoteState::authService() const {
    return AuthService::instance();
}

ClientService& RemoteState::clientService() const {
    return ClientService::instance();
}

InventoryService& RemoteState::inventoryService() const {
    return InventoryService::instance();
}

InvoiceService& RemoteState::invoiceService() const {
    return InvoiceService::instance();
}

WorkshopService& RemoteState::workshopService() const {
    return WorkshopService::instance();
}
