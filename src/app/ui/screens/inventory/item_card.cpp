#include "ui/screens/inventory/item_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/cards/app_card.h"
#include "ui/components/cards/generic_item_card.h"
#include "ui/screens/inventory/inventory_glyphs.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonSize = 36;
constexpr int kIconSize = 18;
constexpr int kQuantityMinWidth = 32;

// Activated by Enter as by Space and a click; a click leaves the focus where it was, so the next code a reader
// types is still caught by the screen.
class CardButton final : public QToolButton {
public:
    CardButton(char32_t glyph, QRgb colour, const QString& name, const QString& itemName, const char* objectName) {
        setObjectName(QString::fromLatin1(objectName));
        setAutoRaise(true);
        setFixedSize(kButtonSize, kButtonSize);
        setIconSize(QSize(kIconSize, kIconSize));
        QIcon icon = LucideIcons::icon(glyph, QColor::fromRgba(colour), kIconSize);
        icon.addPixmap(LucideIcons::pixmap(glyph, QColor::fromRgba(AppTheme::border), kIconSize), QIcon::Disabled);
        setIcon(icon);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: %1px; background: transparent; }"
                                     "QToolButton:hover { background: %2; }"
                                     "QToolButton:focus { border: 2px solid %3; }")
                          .arg(QString::number(kButtonSize / 2),
                               AppTheme::css(AppTheme::withAlpha(AppTheme::text, 0.06)),
                               AppTheme::css(AppTheme::primary)));
        setAccessibleName(name);
        setAccessibleDescription(itemName);
        setToolTip(name);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            animateClick();
            return;
        }
        QToolButton::keyPressEvent(event);
    }
};

} // namespace

ItemCard::ItemCard(const InventoryItem& item, std::function<void(int)> onStep, std::function<void()> onEdit,
                   std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("itemCard"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_decrease =
        new CardButton(InventoryGlyph::minus, AppTheme::text, texts.itemCardDecrease(), item.name, "itemCardDecrease");
    m_decrease->setEnabled(item.quantity > 1);
    m_quantity = new QLabel(QString::number(item.quantity));
    m_quantity->setObjectName(QStringLiteral("itemCardQuantity"));
    m_quantity->setAlignment(Qt::AlignCenter);
    m_quantity->setMinimumWidth(kQuantityMinWidth);
    m_quantity->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleMedium));
    m_quantity->setAccessibleName(texts.itemCardQuantityName(item.quantity));
    m_increase = new CardButton(InventoryGlyph::plus, AppTheme::primary, texts.itemCardIncrease(), item.name,
                                "itemCardIncrease");
    m_remove =
        new CardButton(InventoryGlyph::trash, AppTheme::error, texts.itemCardRemove(), item.name, "itemCardRemove");

    connect(m_decrease, &QToolButton::clicked, this, [onStep] { onStep(-1); });
    connect(m_increase, &QToolButton::clicked, this, [onStep] { onStep(1); });
    connect(m_remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });

    auto* upc = new QLabel(item.upc);
    upc->setObjectName(QStringLiteral("itemCardUpc"));
    upc->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodySmall));
    QPalette palette = upc->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::secondaryText));
    upc->setPalette(palette);

    m_card = new GenericItemCard(item.name, upc, {m_decrease, m_quantity, m_increase, m_remove}, std::move(onEdit));
    m_card->card()->setAccessibleDescription(texts.itemCardDescription(item.upc, item.quantity));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}
