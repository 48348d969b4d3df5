#include "ui/screens/selling/sale_success_screen.h"

#include "l10n/app_localizations_resolver.h"
#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "services/journal/operation_journal.h"
#include "state/state_registry.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_route_names.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "ui/screens/settings/waiting_operation_texts.h"
#include "ui/theme/lucide_icons.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kHeroSize = 52;
constexpr int kHeroIconSize = 26;
constexpr int kCardMaxWidth = 560;
const QString kMiddleDot = QStringLiteral(" \u00B7 ");

OperationJournal& journal() {
    return StateRegistry::instance().get<OperationJournal>();
}

QWidget* heroIcon(char32_t glyph) {
    auto* circle = new QLabel;
    circle->setObjectName(QStringLiteral("saleSuccessIcon"));
    circle->setFixedSize(kHeroSize, kHeroSize);
    circle->setAlignment(Qt::AlignCenter);
    circle->setPixmap(
        LucideIcons::pixmap(glyph, QColor::fromRgba(AppTheme::primary), kHeroIconSize, circle->devicePixelRatioF()));
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                              .arg(AppTheme::css(AppTheme::secondary))
                              .arg(kHeroSize / 2));
    return circle;
}

// A caption on the left, muted, and its value on the right, semibold.
QWidget* detailRow(const QString& caption, const QString& value, const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(
        (new SellingLabel(caption, AppTextStyle::bodyLarge))->coloured(QColor::fromRgba(AppTheme::secondaryText)), 1);
    auto* shown =
        (new SellingLabel(value, AppTextStyle::bodyLarge, name + QStringLiteral("Value")))->bold(QFont::DemiBold);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(shown);
    row->setAccessibleName(caption + QStringLiteral(": ") + value);
    return row;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(AppTheme::dividerHeight);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::css(AppTheme::border)));
    return line;
}

} // namespace

SaleSuccessScreen::SaleSuccessScreen(std::shared_ptr<const SaleSuccessArgs> args, QWidget* parent)
    : FetchScreen(args, parent), m_successArgs(std::move(args)), m_saleId(m_successArgs->id.value_or(QString())) {
    setObjectName(QStringLiteral("saleSuccessScreen"));
    if (!isStored() && m_successArgs->operationId)
        connect(&journal(), &OperationJournal::entryChanged, this, &SaleSuccessScreen::followJournal);
}

void SaleSuccessScreen::followJournal(const QString& entryId) {
    if (isStored() || entryId != m_successArgs->operationId)
        return;
    const std::optional<JournalEntry> entry = journal().entry(entryId);
    if (!entry || entry->state == JournalState::pending)
        return;
    if (entry->state == JournalState::refused)
        m_refusal =
            WaitingOperationTexts::status(*entry, QDateTime::currentDateTimeUtc(), AppLocalizationsResolver::current());
    else
        m_saleId = entry->resultId().value_or(QString());
    if (content())
        FetchScreen::refreshScreenContent();
}

ScreenConfig SaleSuccessScreen::buildScreenConfig() const {
    return {AppLocalizationsResolver::current().sellingSaleComplete(), AppBarLeadingAction::back};
}

QString SaleSuccessScreen::shortId() const {
    return SellingFormat::shortSaleId(m_saleId);
}

QCoro::Task<> SaleSuccessScreen::fetchCallback() {
    co_return;
}

QWidget* SaleSuccessScreen::buildDetails() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(heroIcon(isRefused() ? LucideGlyph::alertCircle : LucideGlyph::check), 0, Qt::AlignHCenter);
    const QString headline = isRefused()   ? texts.sellingSaleRefused()
                             : !isStored() ? texts.sellingKeptOnTill()
                             : isPaid()    ? texts.sellingSaleCompleted()
                                           : texts.sellingSavedAsSlip();
    column->addWidget((new SellingLabel(headline, AppTextStyle::headlineMedium, QStringLiteral("saleSuccessHeadline")))
                          ->bold()
                          ->centred()
                          ->wrapped());
    if (isRefused())
        column->addWidget((new SellingLabel(m_refusal, AppTextStyle::bodyLarge, QStringLiteral("saleRefused")))
                              ->coloured(QColor::fromRgba(AppTheme::badgeErrorText))
                              ->centred()
                              ->wrapped());
    else if (!isStored())
        column->addWidget(
            (new SellingLabel(texts.sellingKeptOnTillDetail(journal().pendingCount(QStringLiteral("sale"))),
                              AppTextStyle::bodyLarge, QStringLiteral("saleKeptOnTill")))
                ->centred()
                ->wrapped());
    const QString subtitle =
        isPaid() ? m_successArgs->clientLabel + kMiddleDot + m_successArgs->paymentLabel : m_successArgs->clientLabel;
    column->addWidget((new SellingLabel(subtitle, AppTextStyle::bodyLarge, QStringLiteral("saleSuccessSubtitle")))
                          ->coloured(QColor::fromRgba(AppTheme::secondaryText))
                          ->centred()
                          ->wrapped());
    column->addSpacing(8);
    column->addWidget(divider());
    if (isStored())
        column->addWidget(detailRow(texts.sellingSaleId(), u'#' + shortId(), QStringLiteral("saleIdRow")));
    column->addWidget(detailRow(texts.sellingTotal(), m_successArgs->formattedTotal, QStringLiteral("saleTotalRow")));
    column->addWidget(
        detailRow(texts.sellingItems(), QString::number(m_successArgs->itemCount), QStringLiteral("saleItemsRow")));
    return box;
}

QWidget* SaleSuccessScreen::buildActions(bool wide) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("saleSuccessActions"));
    QBoxLayout* layout = wide ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (isPaid() && isStored()) {
        auto* invoice = new AppButton(texts.sellingViewInvoice());
        invoice->setObjectName(QStringLiteral("viewInvoice"));
        invoice->setIconGlyph(LucideGlyph::receiptText);
        invoice->setFullWidth(true);
        invoice->setAccessibleName(texts.sellingViewInvoice());
        invoice->setOnPressed([this] { viewInvoice(); });
        SellingShortcuts::bind(invoice, SellingShortcuts::viewInvoice(), texts.sellingViewInvoice());
        layout->addWidget(invoice, 1);
    }
    auto* again = new AppButton(texts.sellingNewSale(), AppButtonVariant::outline);
    again->setObjectName(QStringLiteral("newSale"));
    again->setFullWidth(true);
    again->setAccessibleName(texts.sellingNewSale());
    again->setOnPressed([this] { newSale(); });
    SellingShortcuts::bind(again, SellingShortcuts::newSale(), texts.sellingNewSale());
    layout->addWidget(again, 1);
    return box;
}

QWidget* SaleSuccessScreen::buildScreenContent() {
    m_wide = ShellLayout::usesShellChrome(this);
    auto* card = new SellingCard(QStringLiteral("saleSuccessCard"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(24, 24, 24, 24);
    cardColumn->setSpacing(12);
    cardColumn->addWidget(buildDetails());
    auto* page = new QWidget;
    if (m_wide) {
        cardColumn->addSpacing(8);
        cardColumn->addWidget(buildActions(true));
        card->setMaximumWidth(kCardMaxWidth);
        card->setMinimumWidth(qMin(kCardMaxWidth, qMax(0, width() - 32)));
        auto* centring = new QGridLayout(page);
        centring->setContentsMargins(16, 16, 16, 16);
        centring->addWidget(card, 0, 0, Qt::AlignCenter);
    } else {
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(12);
        column->addWidget(card);
        column->addStretch(1);
        column->addWidget(buildActions(false));
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("saleSuccessScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

void SaleSuccessScreen::refreshScreenContent() {
    // Nothing here changes after it is shown; only the layout follows the width.
}

void SaleSuccessScreen::resizeEvent(QResizeEvent* event) {
    FetchScreen::resizeEvent(event);
    if (content() && ShellLayout::usesShellChrome(this) != m_wide)
        FetchScreen::refreshScreenContent();
}

void SaleSuccessScreen::viewInvoice() {
    if (!isPaid() || !isStored())
        return;
    auto invoice = std::make_shared<InvoicePdfArgs>(AppLocalizationsResolver::current().sellingInvoice(), m_saleId);
    invoice->generateInvoice = true;
    invoice->canGoBack = false;
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->push(SellingRouteNames::invoice, std::move(invoice));
}

void SaleSuccessScreen::newSale() {
    if (SectionNavigator* navigator = SectionNavigator::of(this))
        navigator->popToFirst();
}
