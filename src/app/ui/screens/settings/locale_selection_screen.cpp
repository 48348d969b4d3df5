/*
 * Shows the supported locales in an ItemSelector list under a title bar with a back control.
 * Tapping an item asks LocaleState to switch. The screen listens to LocaleState::changed and
 * reloads the title and items, so both follow the new language.
 */
#include "ui/screens/settings/locale_selection_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "l10n/locale_labels.h"
#include "navigation/navigation_helper.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/components/shell/app_title_bar.h"

#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;

LocaleState& localeState() {
    return StateRegistry::instance().get<LocaleState>();
}

QCoro::Task<> choose(AppLocale locale) {
    // Runs the switch as a coroutine. A failed setLocale is swallowed here, so the tap handler
    // never sees an exception.
    try {
        co_await localeState().setLocale(locale);
    } catch (const std::exception&) {
        // The language stays as it was; the choice can simply be made again.
    }
}

} // namespace

LocaleSelectionScreen::LocaleSelectionScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : QWidget(parent), m_selector(new ItemSelector<AppLocale>(ItemSelectorMode::list, localeLabel)) {
    setObjectName(QStringLiteral("localeSelectionScreen"));
    // Null args give an empty title.
    AppTitleBar* bar = NavigationHelper::buildAppBar(args ? args->title : QString(), AppBarLeadingAction::back);
    bar->setObjectName(QStringLiteral("screenTitleBar"));
    m_selector->setEquality(localeEquals);
    m_selector->setOnItemTap([](AppLocale locale) { return choose(std::move(locale)); });

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    body->addWidget(m_selector);
    body->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body, 1);

    // Using this screen as the context object ends the connection when the screen is destroyed.
    // The first refresh then fills the list right away.
    connect(&localeState(), &LocaleState::changed, this, &LocaleSelectionScreen::refresh);
    refresh();
}

void LocaleSelectionScreen::refresh() {
    m_selector->setTitle(AppLocalizationsResolver::current().localeSelectTitle());
    // With no stored locale, esES is marked as current, the same fallback the selector button
    // uses.
    m_selector->setItems(supportedAppLocales(), localeState().locale().value_or(AppLocale::esES()));
}
