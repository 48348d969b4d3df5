#include "ui/screens/selling/sale_item_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/tables/table_data_view.h"
#include "ui/screens/selling/quantity_stepper.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kRemoveSize = 24;
constexpr int kRemoveIconSize = 14;

QToolButton* makeRemoveButton(const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("removeLine"));
    button->setIcon(LucideIcons::icon(LucideGlyph::x, QColor::fromRgba(AppTheme::onPrimary), kRemoveIconSize));
    button->setIconSize(QSize(kRemoveIconSize, kRemoveIconSize));
    button->setFixedSize(kRemoveSize, kRemoveSize);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(AppTheme::css(AppTheme::error))
                              .arg(kRemoveSize / 2));
    button->setToolTip(AppLocalizationsResolver::current().sellingRemove());
    button->setAccessibleName(AppLocalizationsResolver::current().sellingRemove() + u' ' + name);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

SaleItemCard::SaleItemCard(const SelectedInventoryItem& line, std::optional<QString> currency, OnRemove onRemove,
                           OnQuantity onQuantity, bool editable, int index, bool showUnitPrice, QWidget* parent)
    : QWidget(parent), m_line(line), m_currency(std::move(currency)), m_onRemove(std::move(onRemove)), m_index(index),
      m_name((new SellingLabel(line.item.name, AppTextStyle::bodyLarge, QStringLiteral("lineName")))
                 ->bold(QFont::DemiBold)
                 ->elided()),
      m_upc((new SellingLabel(QString(), AppTextStyle::bodySmall, QStringLiteral("lineUpc")))->elided()),
      // Amounts are never cut short: where the row is narrow, the product's name gives way.
      m_total(new SellingLabel(QString(), AppTextStyle::bodyMedium, QStringLiteral("lineTotal"))) {
    setObjectName(QStringLiteral("saleItemCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    auto* name = new QVBoxLayout;
    name->setSpacing(0);
    name->addWidget(m_name);
    name->addWidget(m_upc);
    row->addLayout(name, 7);
    if (editable) {
        m_stepper = new QuantityStepper(std::move(onQuantity));
        m_stepper->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_stepper->setMinimumWidth(m_stepper->minimumSizeHint().width());
        row->addWidget(m_stepper, 3);
    } else {
        m_quantity = (new SellingLabel(QString(), AppTextStyle::bodyMedium, QStringLiteral("lineQuantity")))->elided();
        row->addWidget(m_quantity, 3);
    }
    if (showUnitPrice) {
        m_unitPrice = new SellingLabel(QString(), AppTextStyle::bodyMedium, QStringLiteral("lineUnitPrice"));
        row->addWidget(m_unitPrice, 2);
    }
    row->addWidget(m_total, 2);
    if (editable) {
        m_remove = makeRemoveButton(line.item.name);
        connect(m_remove, &QToolButton::clicked, this, [this] {
            // Copies: removing the line deletes this row.
            const OnRemove onRemove = m_onRemove;
            const SelectedInventoryItem removed = m_line;
            if (onRemove)
                onRemove(removed);
        });
        auto* box = new QWidget;
        box->setFixedWidth(removeColumnWidth);
        auto* centre = new QHBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(m_remove, 0, Qt::AlignCenter);
        row->addWidget(box);
    }
    setLine(line);
}

void SaleItemCard::setLine(const SelectedInventoryItem& line) {
    m_line = line;
    m_name->setFullText(line.item.name);
    m_upc->setFullText(AppLocalizationsResolver::current().sellingUpcLine(line.item.upc));
    if (m_stepper)
        m_stepper->setLine(line);
    if (m_quantity)
        m_quantity->setFullText(QString::number(line.quantity));
    if (m_unitPrice)
        m_unitPrice->setFullText(SellingFormat::moneyOrDash(line.item.priceSell, m_currency));
    m_total->setFullText(SellingFormat::moneyOrDash(line.totalPrice(), m_currency));
}

void SaleItemCard::setIndex(int index) {
    if (index == m_index)
        return;
    m_index = index;
    update();
}

void SaleItemCard::paintEvent(QPaintEvent*) {
    if (m_index % 2 != 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(TableDataView::evenRowColour));
}
