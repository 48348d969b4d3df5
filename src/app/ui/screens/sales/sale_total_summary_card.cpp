#include "ui/screens/sales/sale_total_summary_card.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/sales/sale_label.h"
#include "ui/screens/sales/sale_row_texts.h"

#include <QHBoxLayout>
#include <QLabel>

SaleTotalSummaryCard::SaleTotalSummaryCard(const Sale& sale, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("saleTotalSummaryCard"));
    setStyleSheet(QStringLiteral("QFrame#saleTotalSummaryCard { background: %1; border-radius: %2px; }")
                      .arg(AppTheme::css(AppTheme::primary), QString::number(AppTheme::cardRadius)));
    const QString label = AppLocalizationsResolver::current().saleTotal();
    const QString amount = formatSaleMoney(sale.totalAmount, sale.currency);
    setAccessibleName(label + QStringLiteral(": ") + amount);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding);
    row->addWidget(saleLabel(label, AppTextStyle::titleLarge, AppTheme::surface, true), 1);
    QLabel* total = saleLabel(amount, AppTextStyle::titleLarge, AppTheme::surface, true);
    total->setObjectName(QStringLiteral("saleTotalAmount"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(total);
}
