/*
 * Loads a workshop and shows its seller form. fetchCallback runs first: it keeps a workshop passed
 * in args; otherwise it looks up args.id, or the selected workshop id, in the full workshop list.
 * It throws when an id was given but not found. buildScreenContent then shows either a no-workshop
 * label or a GenericForm configured from that workshop. submit sends the seller and limit to
 * updateSeller, stores the returned workshop and passes it to onSaved.
 */
#include "ui/screens/settings/seller_form_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/seller_form_config.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/forms/generic_form.h"
#include "ui/theme/app_theme.h"
#include "utils/helpers/app_notifier.h"

#include <QLabel>

#include <stdexcept>

SellerFormScreen::SellerFormScreen(std::shared_ptr<const FormArgs<Workshop>> args, QWidget* parent)
    : FetchScreen(args, parent), m_formArgs(std::move(args)), m_workshop(m_formArgs->item) {
    setObjectName(QStringLiteral("sellerFormScreen"));
}

QCoro::Task<> SellerFormScreen::fetchCallback() {
    // A workshop already supplied in args skips the request.
    if (m_workshop)
        co_return;
    const std::optional<QString> id =
        m_formArgs->id ? m_formArgs->id : StateRegistry::instance().get<AccountConfigState>().selectedWorkshopId();
    // With no id at all, nothing is fetched and no error is raised; the content then shows the
    // no-workshop label.
    if (!id)
        co_return;
    const QPointer<SellerFormScreen> self(this);
    const QList<Workshop> workshops = co_await WorkshopService::instance().getWorkshops();
    // The screen may have been destroyed during the await, so members must not be touched then.
    if (!self)
        co_return;
    // The loop does not stop at a match, so when ids repeat, the last match is kept.
    for (const Workshop& workshop : workshops)
        if (workshop.id == *id)
            m_workshop = workshop;
    // The service has told why; the error view offers to try again.
    if (!m_workshop)
        throw std::runtime_error("workshop not loaded");
}

QWidget* SellerFormScreen::buildScreenContent() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (!m_workshop) {
        auto* none = new QLabel(texts.sellingNoEntitySelected(texts.sellingEntityWorkshop()));
        none->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
        none->setWordWrap(true);
        none->setObjectName(QStringLiteral("sellerNoWorkshop"));
        none->setAlignment(Qt::AlignCenter);
        return none;
    }
    m_form = new GenericForm(SellerFormConfig::createConfig(texts, m_workshop));
    m_form->setOnSubmitAsync([this](FormValues values) { return submit(std::move(values)); });
    return m_form;
}

void SellerFormScreen::refreshScreenContent() {}

GenericForm* SellerFormScreen::form() const {
    return m_form;
}

QCoro::Task<> SellerFormScreen::submit(FormValues values) {
    // submit is reachable only from the form, which exists only once m_workshop is set. The id is
    // copied before the await.
    const QString workshopId = m_workshop->id;
    const QPointer<SellerFormScreen> self(this);
    const std::optional<Workshop> saved = co_await WorkshopService::instance().updateSeller(
        workshopId, SellerFormConfig::toSeller(values), SellerFormConfig::limitOf(values));
    // The service has said why; the form stays open with what was typed.
    if (!saved)
        throw std::runtime_error(std::string());
    AppNotifier::showSuccess(AppLocalizationsResolver::current().sellerSaved());
    // The notice needs no screen, but the members below do, so the check comes after it.
    if (!self)
        co_return;
    m_workshop = saved;
    if (m_formArgs->onSaved)
        m_formArgs->onSaved(*saved);
}
