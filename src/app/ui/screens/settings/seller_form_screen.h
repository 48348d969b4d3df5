#pragma once
// The workshop's tax details: its legal identity, registered address, contact and simplified invoice limit, filled
// with what the backend holds and worked entirely from the keyboard. `args.id` names the workshop (the selected one
// when absent) and `args.item` may bring it already loaded. Saving is a plain request to the backend, not a journal
// entry: a refusal or a missing connection is said and the form keeps what was typed; a save hands the workshop as
// it now is to `onSaved` and closes the page.

#include "models/dto/workshop.h"
#include "models/forms/form_values.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QPointer>

#include <optional>

class GenericForm;

class SellerFormScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellerFormScreen)

public:
    explicit SellerFormScreen(std::shared_ptr<const FormArgs<Workshop>> args, QWidget* parent = nullptr);

    // Null until the content is shown, and when there is no workshop to show.
    GenericForm* form() const;

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    // The form stays as it is, with what was typed.
    void refreshScreenContent() override;

private:
    QCoro::Task<> submit(FormValues values);

    std::shared_ptr<const FormArgs<Workshop>> m_formArgs;
    std::optional<Workshop> m_workshop;
    QPointer<GenericForm> m_form;
};
