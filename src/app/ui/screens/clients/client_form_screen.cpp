#include "ui/screens/clients/client_form_screen.h"

#include "ui/screens/clients/client_form.h"

ClientFormScreen::ClientFormScreen(std::shared_ptr<const FormArgs<Client>> args, QWidget* parent)
    : FetchScreen(args, parent), m_formArgs(std::move(args)) {
    setObjectName(QStringLiteral("clientFormScreen"));
}

ClientForm* ClientFormScreen::clientForm() const {
    return content() ? qobject_cast<ClientForm*>(content()) : nullptr;
}

QCoro::Task<> ClientFormScreen::fetchCallback() {
    co_return;
}

QWidget* ClientFormScreen::buildScreenContent() {
    return new ClientForm(m_formArgs);
}

void ClientFormScreen::refreshScreenContent() {}
