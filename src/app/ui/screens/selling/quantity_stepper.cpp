/*
 * Builds the minus, count and plus row for one sale line and turns a press into a request for a
 * new quantity. setLine stores the line and refreshes the count, the accessible names, the
 * tooltips and which buttons work. step then hands the stored line and its quantity plus or minus
 * one to the callback. The change itself and the redraw are left to whoever owns the callback.
 */
#include "ui/screens/selling/quantity_stepper.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/selling/sale_selection.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int kIconSize = 16;
constexpr int kButtonSize = 28;

QToolButton* stepButton(char32_t glyph, const QString& objectName) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    QIcon icon = LucideIcons::icon(glyph, QColor::fromRgba(AppTheme::primary), kIconSize);
    // The disabled state gets its own pixmap in the border colour, so a button that is off at a
    // limit looks faded.
    icon.addPixmap(LucideIcons::pixmap(glyph, QColor::fromRgba(AppTheme::border), kIconSize), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// The count reads 1 until setLine gives it a line.
QuantityStepper::QuantityStepper(OnQuantity onQuantity, QWidget* parent)
    : QWidget(parent), m_onQuantity(std::move(onQuantity)),
      m_decrease(stepButton(LucideGlyph::minus, QStringLiteral("decreaseQuantity"))),
      m_quantity(new SellingLabel(QStringLiteral("1"), AppTextStyle::bodyLarge, QStringLiteral("lineQuantity"))),
      m_increase(stepButton(LucideGlyph::plus, QStringLiteral("increaseQuantity"))) {
    m_quantity->bold(QFont::DemiBold)->centred();
    m_quantity->setMinimumWidth(24);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_decrease);
    row->addWidget(m_quantity);
    row->addWidget(m_increase);
    row->addStretch(1);
    connect(m_decrease, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_increase, &QToolButton::clicked, this, [this] { step(1); });
}

void QuantityStepper::setLine(const SelectedInventoryItem& line) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    m_line = line;
    m_quantity->setFullText(QString::number(line.quantity));
    m_quantity->setAccessibleName(texts.sellingQuantityOf(line.item.name));
    // A button works only when there is a callback and SaleSelection allows that step for the
    // line.
    m_decrease->setEnabled(m_onQuantity && SaleSelection::canDecrease(line));
    m_increase->setEnabled(m_onQuantity && SaleSelection::canIncrease(line));
    m_decrease->setAccessibleName(texts.sellingDecrease(line.item.name));
    m_increase->setAccessibleName(texts.sellingIncrease(line.item.name));
    m_decrease->setToolTip(m_decrease->accessibleName());
    m_increase->setToolTip(m_increase->accessibleName());
}

void QuantityStepper::step(std::int64_t delta) {
    // A copy: the callback redraws the selection, and may take this stepper with it.
    const OnQuantity onQuantity = m_onQuantity;
    const SelectedInventoryItem line = m_line;
    // The quantity is not changed here: with a quantity of 3, minus asks for 2, and the label
    // stays at 3 until setLine brings the new line.
    if (onQuantity)
        onQuantity(line, line.quantity + delta);
}
