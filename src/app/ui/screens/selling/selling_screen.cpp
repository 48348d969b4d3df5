#include "ui/screens/selling/selling_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "services/api/workshop_service.h"
#include "state/account_config_state.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "ui/theme/lucide_icons.h"
#include "utils/constants/error_messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcorofuture.h>

namespace {

constexpr int kTileSize = 72;
constexpr int kTileIconSize = 36;
constexpr int kWideCardWidth = 620;
constexpr int kNarrowCardWidth = 460;
const QString kPlaceholder = QString(QChar(0x2014));

AccountConfigState& accountConfig() {
    return StateRegistry::instance().get<AccountConfigState>();
}

QWidget* iconTile() {
    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("sellingIconTile"));
    tile->setFixedSize(kTileSize, kTileSize);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(LucideIcons::pixmap(LucideGlyph::shoppingCart, QColor::fromRgba(AppTheme::primary), kTileIconSize,
                                        tile->devicePixelRatioF()));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;").arg(AppTheme::css(AppTheme::secondary)));
    return tile;
}

// A value over its caption, in one of the three cells of the stats row.
QWidget* statCell(SellingLabel* value, const QString& caption, const QString& name) {
    auto* cell = new QWidget;
    cell->setObjectName(name);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    value->centred()->bold(QFont::DemiBold);
    column->addWidget(value);
    column->addWidget((new SellingLabel(caption, AppTextStyle::bodySmall))->centred());
    cell->setAccessibleName(caption);
    return cell;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(AppTheme::dividerHeight);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::css(AppTheme::border)));
    return line;
}

} // namespace

SellingScreen::SellingScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent)
    : FetchScreen(std::move(args), parent) {
    setObjectName(QStringLiteral("sellingScreen"));
    connect(&accountConfig(), &AccountConfigState::changed, this, [this] { refreshFigures(); });
}

ScreenConfig SellingScreen::buildScreenConfig() const {
    return {AppLocalizationsResolver::current().sellingStartTitle(), AppBarLeadingAction::none};
}

QCoro::Task<> SellingScreen::fetchCallback() {
    const QPointer<SellingScreen> self(this);
    AccountConfigState& config = accountConfig();
    co_await config.ready();
    if (!self)
        co_return;
    const std::optional<QString> workshopId = config.selectedWorkshopId();
    if (!workshopId)
        co_return;
    const std::optional<WorkshopSummary> summary = co_await workshopService().getWorkshopSummary(*workshopId);
    if (!self)
        co_return;
    const WorkshopSummary figures = summary.value_or(WorkshopSummary{});
    setScreenState([this, &figures] {
        m_total = figures.todaySalesTotal;
        m_transactions = figures.todayTransactions;
        m_lowStock = figures.lowStockCount;
    });
}

QWidget* SellingScreen::buildScreenContent() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_card = new SellingCard(QStringLiteral("sellingStartCard"));
    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(AppTheme::spacing * 2);
    column->addWidget(iconTile(), 0, Qt::AlignHCenter);
    column->addWidget((new SellingLabel(texts.sellingStartTitle(), AppTextStyle::headlineMedium,
                                        QStringLiteral("sellingStartHeading")))
                          ->centred()
                          ->wrapped());
    column->addWidget(
        (new SellingLabel(texts.sellingStartPrompt(), AppTextStyle::bodyLarge, QStringLiteral("sellingStartPrompt")))
            ->coloured(QColor::fromRgba(AppTheme::secondaryText))
            ->centred()
            ->wrapped());

    const QString selectLabel = texts.sellingSelectEntity(texts.sellingEntityClient());
    auto* select = new AppButton(selectLabel);
    select->setObjectName(QStringLiteral("selectClientButton"));
    select->setIconGlyph(LucideGlyph::user);
    select->setFullWidth(true);
    select->setAccessibleName(selectLabel);
    select->setOnPressed([this] { selectClient(); });
    SellingShortcuts::bind(select, SellingShortcuts::selectClient(), selectLabel);
    column->addWidget(select);

    column->addWidget((new SellingLabel(texts.sellingOr(), AppTextStyle::bodyMedium))
                          ->coloured(QColor::fromRgba(AppTheme::secondaryText))
                          ->centred());

    auto* spot = new AppButton(texts.sellingSpotClient(), AppButtonVariant::outline);
    spot->setObjectName(QStringLiteral("spotClientButton"));
    spot->setFullWidth(true);
    spot->setAccessibleName(texts.sellingSpotClient());
    spot->setOnPressed([this] { sellToSpotClient(); });
    SellingShortcuts::bind(spot, SellingShortcuts::spotClient(), texts.sellingSpotClient());
    column->addWidget(spot);
    column->addWidget(divider());

    auto* stats = new QHBoxLayout;
    m_totalValue = new SellingLabel(kPlaceholder, AppTextStyle::titleLarge, QStringLiteral("todaySalesValue"));
    m_transactionsValue =
        new SellingLabel(kPlaceholder, AppTextStyle::titleLarge, QStringLiteral("todayTransactionsValue"));
    m_lowStockValue = new SellingLabel(kPlaceholder, AppTextStyle::titleLarge, QStringLiteral("lowStockValue"));
    stats->addWidget(statCell(m_totalValue, texts.sellingTodaySales(), QStringLiteral("todaySalesCell")), 1);
    stats->addWidget(
        statCell(m_transactionsValue, texts.sellingTransactions(), QStringLiteral("todayTransactionsCell")), 1);
    stats->addWidget(statCell(m_lowStockValue, texts.sellingLowStock(), QStringLiteral("lowStockCell")), 1);
    column->addLayout(stats);

    auto* page = new QWidget;
    auto* centring = new QGridLayout(page);
    centring->setContentsMargins(16, 16, 16, 16);
    centring->addWidget(m_card, 0, 0, Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sellingStartScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    fitCard();
    refreshFigures();
    return scroll;
}

void SellingScreen::refreshScreenContent() {
    refreshFigures();
}

void SellingScreen::resizeEvent(QResizeEvent* event) {
    FetchScreen::resizeEvent(event);
    fitCard();
}

void SellingScreen::fitCard() {
    if (!m_card)
        return;
    const int width = ShellLayout::usesShellChrome(this) ? kWideCardWidth : kNarrowCardWidth;
    m_card->setMaximumWidth(width);
    m_card->setMinimumWidth(qMin(width, qMax(0, this->width() - 32)));
}

void SellingScreen::refreshFigures() {
    if (!m_totalValue)
        return;
    const std::optional<QString>& currency = accountConfig().selectedCurrency();
    m_totalValue->setFullText(m_total ? SellingFormat::moneyOrTwoDecimals(m_total->toDouble(), currency)
                                      : kPlaceholder);
    m_transactionsValue->setFullText(m_transactions ? QString::number(*m_transactions) : kPlaceholder);
    m_lowStockValue->setFullText(m_lowStock ? QString::number(*m_lowStock) : kPlaceholder);
    const bool low = m_lowStock && *m_lowStock >= 1;
    m_lowStockValue->coloured(low ? QColor::fromRgba(AppTheme::error) : QColor::fromRgba(AppTheme::text));
}

void SellingScreen::selectClient() {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(SellingRouteNames::clientSelect);
}

void SellingScreen::sellToSpotClient() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(SellingRouteNames::view, std::make_shared<const SellingFlowArgs>(
                                                     texts.sellingSelectEntity(ErrorMessages::entityItems())));
}
