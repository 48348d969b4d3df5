#include "state/account_config_state.h"

#include "services/api/workshop_service.h"
#include "session/account_config_manager.h"

#include <QPointer>

AccountConfigState::AccountConfigState(QObject* parent) : QObject(parent) {
    m_ready.start();
    load();
}

QCoro::Task<> AccountConfigState::load() {
    QPointer<AccountConfigState> self(this);
    try {
        co_await loadSteps();
    } catch (const std::exception&) {
        // A failed load reaches no user message; the screens waiting on ready go on with what is known.
    }
    if (!self)
        co_return;
    completeReady();
    emit changed();
}

QCoro::Task<> AccountConfigState::loadSteps() {
    QPointer<AccountConfigState> self(this);
    StoredWorkshop workshop = co_await AccountConfigManager::getSelectedWorkshop();
    if (!workshop.id) {
        // The first workshop is only a default for this run; nothing is stored until the user chooses.
        const QList<Workshop> workshops = co_await WorkshopService::instance().getWorkshops();
        if (!workshops.isEmpty())
            workshop = {workshops.first().id, workshops.first().name, workshops.first().currency};
    }
    if (!self)
        co_return;
    m_workshopId = workshop.id;
    m_workshopName = workshop.name;
    m_currency = workshop.currency;
    if (!m_workshopId)
        co_return;
    std::optional<QString> inventoryId = co_await AccountConfigManager::getSelectedInventoryId(*m_workshopId);
    if (self)
        m_inventoryId = std::move(inventoryId);
}

void AccountConfigState::completeReady() {
    if (!m_ready.future().isFinished())
        m_ready.finish();
}

QCoro::Task<> AccountConfigState::updateSelectedWorkshop(QString id, QString name, QString currency) {
    if (m_workshopId == id)
        co_return;
    QPointer<AccountConfigState> self(this);
    co_await AccountConfigManager::storeSelectedWorkshop(id, name, currency);
    if (!self)
        co_return;
    m_workshopId = std::move(id);
    m_workshopName = std::move(name);
    m_currency = std::move(currency);
    emit changed();
}

QCoro::Task<> AccountConfigState::updateSelectedInventoryId(QString workshopId, QString inventoryId) {
    if (m_inventoryId == inventoryId)
        co_return;
    QPointer<AccountConfigState> self(this);
    co_await AccountConfigManager::storeSelectedInventoryId(workshopId, inventoryId);
    if (!self)
        co_return;
    m_inventoryId = std::move(inventoryId);
    emit changed();
}

QCoro::Task<> AccountConfigState::clearAccountConfig() {
    QPointer<AccountConfigState> self(this);
    if (m_workshopId)
        co_await AccountConfigManager::clearSelectedInventoryId(*m_workshopId);
    co_await AccountConfigManager::clearSelectedWorkshop();
    if (!self)
        co_return;
    m_workshopId.reset();
    m_workshopName.reset();
    m_currency.reset();
    m_inventoryId.reset();
    emit changed();
}
