/*
 * A FetchScreen whose fetch loads the user's workshops and marks one of them. buildScreenContent
 * shows them in an ItemSelector, or an empty view with a create button when there are none.
 * refreshScreenContent updates an existing selector in place. Tapping a workshop stores it through
 * AccountConfigState, then marks it and shows a notice. The create button pushes the creation
 * route, waits for it to close, and then reloads the list.
 */
#include "ui/screens/settings/workshop_selection_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/app_routes.h"
#include "navigation/section_navigator.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/selectors/item_selector.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 16;

AccountConfigState& accountConfig() {
    return StateRegistry::instance().get<AccountConfigState>();
}

QLabel* centred(const QString& text, AppTextStyle style, const char* objectName) {
    QLabel* label = AppTheme::centredLabel(text, style);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

} // namespace

WorkshopSelectionScreen::WorkshopSelectionScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("workshopSelectionScreen"));
}

// The fetch is exactly loadWorkshops, so a first load and a reload after creation follow the same
// path.
QCoro::Task<> WorkshopSelectionScreen::fetchCallback() {
    return loadWorkshops();
}

QCoro::Task<> WorkshopSelectionScreen::loadWorkshops() {
    const QPointer<WorkshopSelectionScreen> self(this);
    // The selected id is read before the await, so marking uses the selection as it was when the
    // fetch began.
    const std::optional<QString> selectedId = accountConfig().selectedWorkshopId();
    QList<Workshop> workshops = co_await workshopService().getWorkshops();
    if (!self)
        co_return;
    // The stored workshop is marked if its id is in the list; with several matches, the last one
    // wins. With no match, e.g. nothing stored or the stored workshop gone, the first workshop is
    // marked, and with an empty list nothing is.
    setScreenState([this, &workshops, &selectedId] {
        m_workshops = std::move(workshops);
        m_highlighted.reset();
        for (const Workshop& workshop : m_workshops)
            if (workshop.id == selectedId)
                m_highlighted = workshop;
        if (!m_highlighted && !m_workshops.isEmpty())
            m_highlighted = m_workshops.first();
    });
}

QWidget* WorkshopSelectionScreen::buildScreenContent() {
    // Cleared first so that the empty view leaves no selector behind for refreshScreenContent to
    // update.
    m_selector = nullptr;
    if (m_workshops.isEmpty())
        return buildEmptyView();
    m_selector = new ItemSelector<Workshop>(ItemSelectorMode::list, [](const Workshop& w) { return w.name; });
    m_selector->setTitle(AppLocalizationsResolver::current().workshopSelectTitle());
    m_selector->setEmptyText(AppLocalizationsResolver::current().noEntityFound(ErrorMessages::entityWorkshops()));
    // Comparing by id alone lets the marked workshop match its list item even when other fields of
    // the two copies differ.
    m_selector->setEquality([](const Workshop& a, const Workshop& b) { return a.id == b.id; });
    m_selector->setOnItemTap([this](Workshop workshop) { return choose(std::move(workshop)); });
    m_selector->setItems(m_workshops, m_highlighted);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->addWidget(m_selector);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("workshopList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

void WorkshopSelectionScreen::refreshScreenContent() {
    // The list stays where it is (and keeps the keyboard focus) when only the marked workshop changes.
    if (m_selector && !m_workshops.isEmpty())
        m_selector->setItems(m_workshops, m_highlighted);
    else
        FetchScreen::refreshScreenContent();
}

QWidget* WorkshopSelectionScreen::buildEmptyView() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noWorkshopsView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(AppTheme::spacing * 2);
    // The stretches above and below centre the title, text and button vertically.
    column->addStretch(1);
    column->addWidget(centred(texts.workshopsEmptyTitle(), AppTextStyle::headlineMedium, "noWorkshopsTitle"));
    column->addWidget(centred(texts.workshopsEmptyDescription(), AppTextStyle::bodyLarge, "noWorkshopsText"));
    auto* create = new AppButton(texts.workshopCreateTitle());
    create->setObjectName(QStringLiteral("createFirstWorkshop"));
    create->setIconGlyph(LucideGlyph::plus);
    create->setAccessibleName(create->text());
    create->setOnPressed([this] { openCreation(); });
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// The workshop is taken by value, so it stays valid across the await and is used in the state
// change and the notice.
QCoro::Task<> WorkshopSelectionScreen::choose(Workshop workshop) {
    const QPointer<WorkshopSelectionScreen> self(this);
    try {
        co_await accountConfig().updateSelectedWorkshop(workshop.id, workshop.name, workshop.currency);
    } catch (const std::exception&) {
        // Not stored, so not selected: the list stays as it was and the choice can be made again.
        co_return;
    }
    // The mark and the notice follow only a successful store, and only while the screen still
    // exists.
    if (!self)
        co_return;
    setScreenState([this, &workshop] { m_highlighted = workshop; });
    AppNotifier::showInfo(AppLocalizationsResolver::current().workshopSelected(workshop.name));
}

// No navigator means nothing opens. After the creation page closes, the list reloads only if this
// screen still exists.
QCoro::Task<> WorkshopSelectionScreen::openCreation() {
    SectionNavigator* navigator = SectionNavigator::of(this);
    if (!navigator)
        co_return;
    const QPointer<WorkshopSelectionScreen> self(this);
    co_await navigator->pushAndWait(
        AppRoutes::settingsWorkshopCreate,
        std::make_shared<const BaseArgs>(AppLocalizationsResolver::current().workshopCreateTitle()));
    if (self)
        co_await loadWorkshops();
}
