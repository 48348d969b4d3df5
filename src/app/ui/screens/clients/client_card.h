#pragma once
// One client of the batch being entered: its name, below it the e-mail and the phone (each only when there is
// one), and at the end an open button (as a tap on the card) and a remove button.

#include "models/dto/client.h"

#include <QWidget>

#include <functional>

class QToolButton;

class ClientCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientCard)

public:
    ClientCard(const Client& client, std::function<void()> onOpen, std::function<void()> onRemove,
               QWidget* parent = nullptr);

    QToolButton* openButton() const { return m_open; }
    QToolButton* removeButton() const { return m_remove; }

private:
    QToolButton* m_open;
    QToolButton* m_remove;
};
