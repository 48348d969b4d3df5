#include "ui/screens/selling/sale_summary_stats.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/screens/selling/selling_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QFrame* verticalDivider() {
    auto* line = new QFrame;
    line->setFixedWidth(AppTheme::dividerHeight);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::css(AppTheme::border)));
    return line;
}

} // namespace

SummaryStat::SummaryStat(const QString& caption, const QString& value, bool highlighted, QWidget* parent)
    : QWidget(parent), m_highlighted(highlighted) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    column->addWidget((new SellingLabel(caption.toUpper(), AppTextStyle::bodySmall))->elided());
    auto* shown = (new SellingLabel(value, AppTextStyle::titleMedium))->elided();
    shown->bold(highlighted ? QFont::Bold : QFont::DemiBold);
    column->addWidget(shown);
    setAccessibleName(caption + QStringLiteral(": ") + value);
}

void SummaryStat::paintEvent(QPaintEvent*) {
    if (!m_highlighted)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppTheme::secondary));
}

SaleSummaryStats::SaleSummaryStats(qsizetype lineCount, const QString& formattedTotal, const QString& clientLabel,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("saleSummaryStats"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* items = new SummaryStat(texts.sellingItems(), QString::number(lineCount), false);
    items->setObjectName(QStringLiteral("summaryItems"));
    auto* total = new SummaryStat(texts.sellingTotal(), formattedTotal, true);
    total->setObjectName(QStringLiteral("summaryTotal"));
    auto* client = new SummaryStat(texts.sellingClientCaption(), clientLabel, false);
    client->setObjectName(QStringLiteral("summaryClient"));
    row->addWidget(items, 1);
    row->addWidget(verticalDivider());
    row->addWidget(total, 1);
    row->addWidget(verticalDivider());
    row->addWidget(client, 1);
}
