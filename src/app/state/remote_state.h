#pragma once
// The base of a screen's own state: the shared services and one way to run a load, with a loading flag, the text
// of the last failure and a "Database Error" message. The owner is the screen; once it is gone nothing of a
// running load touches it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include <functional>
#include <optional>

class AuthService;
class ClientService;
class InventoryService;
class InvoiceService;
class WorkshopService;

class RemoteState {
public:
    RemoteState(const RemoteState&) = delete;
    RemoteState& operator=(const RemoteState&) = delete;

    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }

protected:
    explicit RemoteState(QObject* owner);
    virtual ~RemoteState() = default;

    // Applies a change of the screen's state and lets the screen show it.
    virtual void setRemoteState(const std::function<void()>& change) = 0;

    // Runs `action` with isLoading set; a failure becomes error() and a "Database Error" message. Nothing happens
    // when the owner is gone, before or after the action.
    QCoro::Task<> fetchData(std::function<QCoro::Task<>()> action);

    AuthService& authService() const;
    ClientService& clientService() const;
    InventoryService& inventoryService() const;
    InvoiceService& invoiceService() const;
    WorkshopService& workshopService() const;

private:
    QPointer<QObject> m_owner;
    bool m_isLoading = false;
    std::optional<QString> m_error;
};
