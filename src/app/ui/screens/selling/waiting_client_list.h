#pragma once
// The clients entered on this till whose batch waits in the till's journal, offered for the sale above the
// workshop's clients: one row each, marked as not sent yet; choosing a row hands its client on. Hidden when there
// are none.

#include "models/dto/client.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

class WaitingClientList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitingClientList)

public:
    explicit WaitingClientList(std::function<void(const Client&)> onSelected, QWidget* parent = nullptr);

    void setClients(const QList<Client>& clients);
    const QList<Client>& clients() const { return m_clients; }

private:
    QWidget* buildRow(const Client& client);

    std::function<void(const Client&)> m_onSelected;
    QList<Client> m_clients;
    QVBoxLayout* m_rows;
};
