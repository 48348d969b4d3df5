#include "ui/screens/selling/selling_confirm_selection.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_format.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "ui/theme/lucide_icons.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

SellingConfirmSelection::SellingConfirmSelection(QWidget* parent)
    : QWidget(parent),
      m_change((new SellingLabel(QString(), AppTextStyle::bodySmall, QStringLiteral("cartAnnouncement")))->elided()),
      m_total((new SellingLabel(QString(), AppTextStyle::titleLarge, QStringLiteral("selectionTotal")))->bold()),
      m_proceed(new AppButton(AppLocalizationsResolver::current().sellingProceed())) {
    setObjectName(QStringLiteral("sellingConfirmSelection"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* card = new SellingCard(QStringLiteral("confirmSelectionCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    column->addWidget(m_change);
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new SellingLabel(texts.sellingTotal(), AppTextStyle::titleMedium), 1);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(m_total);
    column->addLayout(totalRow);
    m_proceed->setObjectName(QStringLiteral("proceedToSale"));
    m_proceed->setFullWidth(true);
    m_proceed->setAccessibleName(texts.sellingProceed());
    SellingShortcuts::bind(m_proceed, SellingShortcuts::proceed(), texts.sellingProceed());
    column->addWidget(m_proceed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

void SellingConfirmSelection::setTotal(const JsonNumber& total, const std::optional<QString>& currency,
                                       std::function<void()> onConfirm) {
    m_total->setFullText(SellingFormat::moneyOrPlain(total, currency));
    m_total->setAccessibleName(AppLocalizationsResolver::current().sellingTotal() + QStringLiteral(": ") +
                               m_total->fullText());
    m_proceed->setOnPressed(std::move(onConfirm));
}

void SellingConfirmSelection::announce(const QString& change) {
    m_change->setFullText(change);
    QAccessibleEvent named(m_change, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(m_change, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString SellingConfirmSelection::totalText() const {
    return m_total->fullText();
}

QString SellingConfirmSelection::announcement() const {
    return m_change->fullText();
}
