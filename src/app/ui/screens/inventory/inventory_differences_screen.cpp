#include "ui/screens/inventory/inventory_differences_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "services/api/inventory_service.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/controls/app_badge.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/inventory/difference_calculator.h"
#include "ui/screens/inventory/inventory_glyphs.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"
#include "utils/helpers/app_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

namespace {

constexpr int kMargin = 16;
constexpr int kBadgeIconSize = 18;
constexpr int kEmptyIconSize = 72;

struct Look {
    char32_t glyph;
    QString label;
    AppBadgeVariant variant;
    QRgb colour;
};

Look lookOf(DifferenceType type) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (type) {
    case DifferenceType::newItem:
        return {InventoryGlyph::packagePlus, texts.differenceNewItem(), AppBadgeVariant::success,
                AppTheme::badgeSuccessText};
    case DifferenceType::missing:
        return {InventoryGlyph::packageMinus, texts.differenceMissing(), AppBadgeVariant::warning,
                AppTheme::badgeWarningText};
    case DifferenceType::quantityDiff:
        break;
    }
    return {InventoryGlyph::arrowLeftRight, texts.differenceQuantity(), AppBadgeVariant::info, AppTheme::badgeInfoText};
}

QLabel* textLabel(const QString& text, AppTextStyle style, const char* objectName, bool bold = false) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont font = AppTheme::defaultTheme().font(style);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// "Database" over one quantity, as one column of the quantity comparison.
QWidget* figureColumn(const QString& caption, std::int64_t quantity, const char* objectName) {
    auto* column = new QWidget;
    column->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QLabel* top = textLabel(caption, AppTextStyle::bodySmall, "differenceCaption");
    top->setAlignment(Qt::AlignCenter);
    QLabel* figure = textLabel(QString::number(quantity), AppTextStyle::titleLarge, "differenceFigure", true);
    figure->setAlignment(Qt::AlignCenter);
    layout->addWidget(top);
    layout->addWidget(figure);
    column->setAccessibleName(caption + QStringLiteral(": ") + QString::number(quantity));
    return column;
}

// Pages of stored items asked for at once while a count is compared.
constexpr std::int64_t kPagesAtOnce = 4;

} // namespace

InventoryDifferencesScreen::InventoryDifferencesScreen(std::shared_ptr<const ReviewDifferencesArgs> args,
                                                       QWidget* parent)
    : FetchScreen(args, parent), m_reviewArgs(std::move(args)) {
    setObjectName(QStringLiteral("inventoryDifferencesScreen"));
}

QCoro::Task<> InventoryDifferencesScreen::fetchCallback() {
    return calculateDifferences();
}

QCoro::Task<std::optional<QList<InventoryItem>>> InventoryDifferencesScreen::loadStoredItems(QString inventoryId) {
    InventoryService& service = InventoryService::instance();
    std::optional<PaginatedResponse<InventoryItem>> first = co_await service.getItemsByInventory(inventoryId, 1);
    if (!first)
        co_return std::nullopt;
    QList<InventoryItem> stored = std::move(first->data);
    if (stored.isEmpty())
        co_return stored;
    // The page count is known from the first page: the rest are asked for a few at a time (a count of thousands of
    // items is hundreds of pages) and kept in page order. A page without items ends the loading; one that does not
    // come fails it, as a comparison with part of the stock would call the rest missing or new.
    const std::int64_t pages = first->pagination.nextPage ? first->pagination.totalPages : 1;
    for (std::int64_t wave = 2; wave <= pages; wave += kPagesAtOnce) {
        std::vector<QCoro::Task<std::optional<PaginatedResponse<InventoryItem>>>> asked;
        for (std::int64_t page = wave; page < wave + kPagesAtOnce && page <= pages; ++page)
            asked.push_back(service.getItemsByInventory(inventoryId, page));
        bool failed = false;
        bool ended = false;
        for (auto& task : asked) {
            std::optional<PaginatedResponse<InventoryItem>> loaded = co_await std::move(task);
            failed = failed || !loaded;
            if (failed || ended || loaded->data.isEmpty()) {
                ended = true;
                continue;
            }
            stored.append(std::move(loaded->data));
        }
        if (failed)
            co_return std::nullopt;
        if (ended)
            break;
    }
    co_return stored;
}

QCoro::Task<> InventoryDifferencesScreen::calculateDifferences() {
    const QPointer<InventoryDifferencesScreen> self(this);
    const std::optional<QList<InventoryItem>> stored = co_await loadStoredItems(m_reviewArgs->inventoryId);
    if (!self)
        co_return;
    // The load fails, so the error view offers to load again.
    if (!stored)
        throw std::runtime_error(AppLocalizationsResolver::current().differencesIncomplete().toStdString());
    QList<InventoryDifference> differences = DifferenceCalculator::calculate(*stored, m_reviewArgs->reviewedItems);
    QHash<QString, std::int64_t> seen;
    for (const InventoryItem& item : *stored)
        seen.insert(item.upc, item.quantity);
    setScreenState([this, &differences, &seen] {
        m_differences = std::move(differences);
        m_storedQuantities = std::move(seen);
    });
}

QCoro::Task<> InventoryDifferencesScreen::confirmAndUpdate() {
    if (m_submitting)
        co_return;
    const QPointer<InventoryDifferencesScreen> self(this);
    setScreenState([this] { m_submitting = true; });
    const DecisionReport report = co_await inventoryService().submitInventoryReview(
        m_reviewArgs->inventoryId, m_reviewArgs->reviewedItems, m_storedQuantities);
    // Gone meanwhile: the journal keeps the count, a refusal included, for the list of waiting operations.
    if (!self)
        co_return;
    setScreenState([this] { m_submitting = false; });
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    switch (report.outcome) {
    case DecisionOutcome::unrecorded:
        AppNotifier::showError(texts.journalNotWritten());
        co_return;
    case DecisionOutcome::refused:
        // Shown: the count stays here to be confirmed again, as a new one.
        AppNotifier::showApiFailure(report, ErrorMessages::actionUpdate(), ErrorMessages::entityInventories());
        JournalDecision::discardRefused(report);
        co_return;
    case DecisionOutcome::kept:
        AppNotifier::showInfo(texts.journalKept());
        break;
    case DecisionOutcome::stored:
        AppNotifier::showSuccess(texts.inventoryUpdated());
        break;
    }
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->popToFirst();
}

QWidget* InventoryDifferencesScreen::buildScreenContent() {
    m_confirm = nullptr;
    return m_differences.isEmpty() ? buildNoDifferences() : buildList();
}

void InventoryDifferencesScreen::refreshScreenContent() {
    // Only the button follows the submission; the cards keep their place.
    if (!m_confirm) {
        FetchScreen::refreshScreenContent();
        return;
    }
    m_confirm->setLoading(m_submitting);
}

QWidget* InventoryDifferencesScreen::buildList() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("differencesView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel* intro = textLabel(texts.differencesIntro(), AppTextStyle::bodyLarge, "differencesIntro");
    intro->setContentsMargins(kMargin, kMargin, kMargin, AppTheme::spacing);
    column->addWidget(intro);

    auto* cards = new QWidget;
    auto* list = new QVBoxLayout(cards);
    list->setContentsMargins(kMargin, 0, kMargin, kMargin);
    list->setSpacing(AppTheme::spacing);
    for (const InventoryDifference& difference : std::as_const(m_differences))
        list->addWidget(buildDifferenceCard(difference));
    list->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("differencesList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(cards);
    column->addWidget(scroll, 1);

    m_confirm = new AppButton(texts.differencesConfirmUpdate());
    m_confirm->setObjectName(QStringLiteral("confirmDifferences"));
    m_confirm->setFullWidth(true);
    m_confirm->setAccessibleName(m_confirm->text());
    m_confirm->setOnPressed([this] { confirmAndUpdate(); });
    m_confirm->setLoading(m_submitting);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(kMargin, AppTheme::spacing, kMargin, kMargin);
    buttonRow->addWidget(m_confirm);
    column->addLayout(buttonRow);
    return view;
}

QWidget* InventoryDifferencesScreen::buildNoDifferences() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noDifferencesView"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(AppTheme::spacing * 2);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(LucideIcons::pixmap(InventoryGlyph::checkCircle, QColor::fromRgba(AppTheme::badgeSuccessText),
                                        kEmptyIconSize, devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = textLabel(texts.differencesNoneTitle(), AppTextStyle::headlineMedium, "noDifferencesTitle");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* back = new AppButton(texts.commonConfirm());
    back->setObjectName(QStringLiteral("noDifferencesConfirm"));
    back->setAccessibleName(back->text());
    back->setOnPressed([this] { closeScreen(); });
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

void InventoryDifferencesScreen::closeScreen() {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->maybePop();
}

QWidget* InventoryDifferencesScreen::buildDifferenceCard(const InventoryDifference& difference) const {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const Look look = lookOf(difference.type);
    const InventoryItem* shown =
        difference.stored ? &*difference.stored : (difference.reviewed ? &*difference.reviewed : nullptr);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::spacing / 2);
    auto* head = new QHBoxLayout;
    head->setSpacing(AppTheme::spacing);
    auto* icon = new QLabel;
    icon->setPixmap(
        LucideIcons::pixmap(look.glyph, QColor::fromRgba(look.colour), kBadgeIconSize, devicePixelRatioF()));
    head->addWidget(icon);
    auto* badge = new AppBadge(look.label, look.variant);
    badge->setObjectName(QStringLiteral("differenceBadge"));
    head->addWidget(badge);
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(textLabel(shown ? shown->name : QString(), AppTextStyle::titleMedium, "differenceName", true));
    column->addWidget(textLabel(texts.differenceUpcPrefix() + (shown ? shown->upc : QString()),
                                AppTextStyle::bodyMedium, "differenceUpc"));

    const std::int64_t storedQuantity = difference.stored ? difference.stored->quantity : 0;
    const std::int64_t countedQuantity = difference.reviewed ? difference.reviewed->quantity : 0;
    switch (difference.type) {
    case DifferenceType::quantityDiff: {
        auto* figures = new QHBoxLayout;
        figures->addWidget(figureColumn(texts.differenceDatabase(), storedQuantity, "differenceDatabase"));
        auto* arrow = new QLabel;
        arrow->setPixmap(LucideIcons::pixmap(InventoryGlyph::arrowRight, QColor::fromRgba(AppTheme::secondaryText),
                                             kBadgeIconSize, devicePixelRatioF()));
        figures->addWidget(arrow, 0, Qt::AlignCenter);
        figures->addWidget(figureColumn(texts.differenceReview(), countedQuantity, "differenceReview"));
        figures->addStretch(1);
        column->addLayout(figures);
        break;
    }
    case DifferenceType::newItem:
        column->addWidget(textLabel(texts.itemQuantityLabel() + QStringLiteral(": ") + QString::number(countedQuantity),
                                    AppTextStyle::bodyMedium, "differenceQuantity"));
        break;
    case DifferenceType::missing:
        column->addWidget(textLabel(texts.differenceDatabase() + QStringLiteral(": ") + QString::number(storedQuantity),
                                    AppTextStyle::bodyMedium, "differenceQuantity"));
        break;
    }

    auto* card = new AppCard(content);
    card->setObjectName(QStringLiteral("differenceCard"));
    card->setPadding(QMargins(kMargin, kMargin, kMargin, kMargin));
    return card;
}
