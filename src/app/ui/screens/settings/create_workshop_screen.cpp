#include "ui/screens/settings/create_workshop_screen.h"

#include "l10n/app_localizations_resolver.h"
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

QString titleOf(const BaseArgs& args) {
    return args.title.isEmpty() ? AppLocalizationsResolver::current().workshopCreateTitle() : args.title;
}

} // namespace

CreateWorkshopScreen::CreateWorkshopScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), m_args(args ? std::move(args) : std::make_shared<const BaseArgs>()),
      m_controllers{{kVat, std::make_shared<TextController>()}},
      m_form(new GenericForm(WorkshopFormConfig::createConfig(AppLocalizationsResolver::current()), m_controllers)) {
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

QCoro::Task<> CreateWorkshopScreen::submit(FormValues values) {
    const QString name = values.text(QStringLiteral("name")).trimmed();
    const QString currency = values.text(QStringLiteral("currency")).trimmed();
    // The typed text, not the converted number: a blank VAT is refused here rather than sent as 0.
    const std::optional<double> vat = WorkshopFormConfig::parseVat(m_controllers.value(kVat)->text());
    if (!vat)
        throw std::runtime_error(AppLocalizationsResolver::current().invalidNumber().toStdString());
    const QPointer<CreateWorkshopScreen> self(this);
    const std::optional<Workshop> created = co_await WorkshopService::instance().createWorkshop(name, currency, *vat);
    if (!created)
        throw std::runtime_error(std::string());
    if (self)
        AppNotifier::showInfo(AppLocalizationsResolver::current().workshopCreated());
}
