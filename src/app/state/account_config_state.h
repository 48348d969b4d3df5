#pragma once
// The workshop the user works in (id, name, currency) and the inventory selected in it. Loads the stored
// selection at creation, falling back in memory to the user's first workshop; every change is stored before it
// is published, and a change to the value already held neither writes nor notifies.

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include <qcorotask.h>

#include <optional>

class AccountConfigState final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountConfigState)

public:
    explicit AccountConfigState(QObject* parent = nullptr);

    const std::optional<QString>& selectedWorkshopId() const { return m_workshopId; }
    const std::optional<QString>& selectedWorkshopName() const { return m_workshopName; }
    const std::optional<QString>& selectedCurrency() const { return m_currency; }
    const std::optional<QString>& selectedInventoryId() const { return m_inventoryId; }

    // Finished once the initial load is over, whether it succeeded or not.
    QFuture<void> ready() const { return m_ready.future(); }
    bool isReady() const { return m_ready.future().isFinished(); }

    // Store failures reach the caller and leave the values as they were.
    QCoro::Task<> updateSelectedWorkshop(QString id, QString name, QString currency);
    QCoro::Task<> updateSelectedInventoryId(QString workshopId, QString inventoryId);
    // Forgets the selected workshop and its stored inventory; inventories stored for other workshops stay.
    QCoro::Task<> clearAccountConfig();

signals:
    void changed();

private:
    QCoro::Task<> load();
    QCoro::Task<> loadSteps();
    void completeReady();

    std::optional<QString> m_workshopId;
    std::optional<QString> m_workshopName;
    std::optional<QString> m_currency;
    std::optional<QString> m_inventoryId;
    QPromise<void> m_ready;
};
