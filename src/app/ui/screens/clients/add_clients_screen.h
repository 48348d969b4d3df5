#pragma once
// Entering new clients of the workshop in a batch: one card per client as entered, the add card that opens the
// client form, and Confirm, which puts the whole batch into the till's journal as one request. A batch stored, or
// kept on this till to be sent later, closes the screen; one the backend refused stays, with everything typed, so
// that Confirm can send it again. Leaving by any way out with clients not confirmed asks first.

#include "models/dto/client.h"
#include "ui/screens/generic/add_action_screen.h"

class BusyOverlay;

class AddClientsScreen final : public AddActionScreen<Client> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddClientsScreen)

public:
    explicit AddClientsScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    bool isSending() const { return m_sending; }
    BusyOverlay* busyOverlay() const { return m_overlay; }
    // Leaving with clients not sent asks first; only "discard" lets the screen go.
    QCoro::Task<bool> mayLeave() override;

protected:
    QWidget* buildItemCard(const Client& client, int index, std::function<void()> onOpen,
                           std::function<void()> onRemove) override;
    QCoro::Task<> submitItems() override;

private:
    void setSending(bool sending);

    bool m_sending = false;
    // The journal holds the batch: nothing is lost by leaving, and it is never confirmed twice.
    bool m_sent = false;
    BusyOverlay* m_overlay;
};
