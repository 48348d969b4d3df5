#pragma once
// The page of the client form, titled with its arguments' title: a new client on the add route, a client of the
// batch shown read-only on the edit route.

#include "models/dto/client.h"
#include "ui/screens/generic/fetch_screen.h"

class ClientForm;

class ClientFormScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientFormScreen)

public:
    explicit ClientFormScreen(std::shared_ptr<const FormArgs<Client>> args, QWidget* parent = nullptr);

    // Null until the content is shown.
    ClientForm* clientForm() const;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    // The form stays as it is, with what was typed.
    void refreshScreenContent() override;

private:
    std::shared_ptr<const FormArgs<Client>> m_formArgs;
};
