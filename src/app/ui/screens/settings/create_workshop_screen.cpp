/*
 * Builds the create-workshop page: a title bar, then a GenericForm made from the workshop config
 * plus the seller and limit sections. The form is fed by text controllers made up front for the
 * VAT field and each seller field. The seller section's "started" check reads those same
 * controllers, so they must exist before the config is built; that is why m_controllers comes
 * before m_form in member order. Submitting checks the typed VAT, builds an optional seller and
 * limit, and calls the workshop service. Any throw leaves the form open.
 */
#include "ui/screens/settings/create_workshop_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/seller_form_config.h"
#include "models/forms/workshop_form_config.h"
#include "navigation/navigation_helper.h"
#include "services/api/workshop_service.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/forms/generic_form.h"
#include "utils/helpers/app_notifier.h"

#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kVat = QStringLiteral("vat");
const QStringList kSellerKeys{QStringLiteral("legal_name"),  QStringLiteral("tax_id"), QStringLiteral("street"),
                              QStringLiteral("postal_code"), QStringLiteral("town"),   QStringLiteral("province"),
                              QStringLiteral("phone"),       QStringLiteral("email")};

TextControllers workshopControllers() {
    // There is one controller per key. The form, the started check and submit all share these
    // instances, so each sees the live typed text.
    TextControllers controllers{{kVat, std::make_shared<TextController>()}};
    for (const QString& key : kSellerKeys)
        controllers.insert(key, std::make_shared<TextController>());
    return controllers;
}

QString titleOf(const BaseArgs& args) {
    // An empty title in args falls back to the localized default.
    return args.title.isEmpty() ? AppLocalizationsResolver::current().workshopCreateTitle() : args.title;
}

} // namespace

CreateWorkshopScreen::CreateWorkshopScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), m_args(args ? std::move(args) : std::make_shared<const BaseArgs>()),
      m_controllers(workshopControllers()), m_form(new GenericForm(buildConfig(m_controllers), m_controllers)) {
    setObjectName(QStringLiteral("createWorkshopScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AppTitleBar* bar = NavigationHelper::buildAppBar(titleOf(*m_args), AppBarLeadingAction::back);
    bar->setObjectName(QStringLiteral("screenTitleBar"));
    layout->addWidget(bar);
    layout->addWidget(m_form, 1);
    m_form->setOnSubmitAsync([this](FormValues values) { return submit(std::move(values)); });
}

FormConfig CreateWorkshopScreen::buildConfig(const TextControllers& controllers) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    FormConfig config = WorkshopFormConfig::createConfig(texts);
    // The identity is all or nothing: it is asked for whole as soon as any part of it is typed.
    const auto started = [controllers] {
        for (const QString& key : kSellerKeys)
            if (!controllers.value(key)->text().trimmed().isEmpty())
                return true;
        return false;
    };
    QList<FormSection> seller = SellerFormConfig::sellerSections(texts, std::nullopt, started);
    // Only the first seller section is retitled as optional.
    seller.first().title = texts.sellerOptionalSection();
    config.sections.append(seller);
    config.sections.append(SellerFormConfig::limitSection(texts, std::nullopt));
    return config;
}

QCoro::Task<> CreateWorkshopScreen::submit(FormValues values) {
    const QString name = values.text(QStringLiteral("name")).trimmed();
    const QString currency = values.text(QStringLiteral("currency")).trimmed();
    // The typed text, not the converted number: a blank VAT is refused here rather than sent as 0.
    const std::optional<double> vat = WorkshopFormConfig::parseVat(m_controllers.value(kVat)->text());
    if (!vat)
        throw std::runtime_error(AppLocalizationsResolver::current().invalidNumber().toStdString());
    const QPointer<CreateWorkshopScreen> self(this);
    std::optional<Seller> seller;
    // A seller is sent only when some seller value was given; otherwise seller stays empty.
    if (SellerFormConfig::anyGiven(values))
        seller = SellerFormConfig::toSeller(values);
    // The backend's default limit need not be sent.
    std::optional<std::int64_t> limit = SellerFormConfig::limitOf(values);
    // For example, a limit equal to generalLimit is dropped, and createWorkshop receives no limit.
    if (*limit == SellerFormConfig::generalLimit)
        limit.reset();
    const std::optional<Workshop> created =
        co_await WorkshopService::instance().createWorkshop(name, currency, *vat, seller, limit);
    if (!created)
        throw std::runtime_error(std::string());
    // The notice is shown only if the screen still exists after the await.
    if (self)
        AppNotifier::showInfo(AppLocalizationsResolver::current().workshopCreated());
}
