#include "ui/screens/inventory/create_inventory_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "models/forms/inventory_form_config.h"
#include "navigation/navigation_helper.h"
#include "services/api/inventory_service.h"
#include "ui/components/shell/app_title_bar.h"
#include "ui/forms/generic_form.h"
#include "utils/helpers/app_notifier.h"

#include <QPointer>
#include <QVBoxLayout>

#include <stdexcept>

CreateInventoryScreen::CreateInventoryScreen(std::shared_ptr<const CreateInventoryArgs> args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)),
      m_form(new GenericForm(InventoryFormConfig::createConfig(AppLocalizationsResolver::current()))) {
    setObjectName(QStringLiteral("createInventoryScreen"));
    const QString title =
        m_args->title.isEmpty() ? AppLocalizationsResolver::current().inventoryCreateTitle() : m_args->title;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AppTitleBar* bar = NavigationHelper::buildAppBar(title, AppBarLeadingAction::back);
    bar->setObjectName(QStringLiteral("screenTitleBar"));
    layout->addWidget(bar);
    layout->addWidget(m_form, 1);
    m_form->setOnSubmitAsync([this](FormValues values) { return handleSubmitAsync(std::move(values)); });
}

QCoro::Task<> CreateInventoryScreen::handleSubmitAsync(FormValues values) {
    const QString name = values.text(QStringLiteral("name")).trimmed();
    const QPointer<CreateInventoryScreen> self(this);
    const std::optional<Inventory> created =
        co_await InventoryService::instance().createInventory(m_args->workshopId.value_or(QString()), name);
    // The service has said why; a message-less failure keeps the form open.
    if (!created)
        throw std::runtime_error(std::string());
    if (self)
        AppNotifier::showInfo(AppLocalizationsResolver::current().inventoryCreated());
}
