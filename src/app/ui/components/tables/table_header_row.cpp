#include "ui/components/tables/table_header_row.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int verticalPadding = 10;
} // namespace

TableHeaderRow::TableHeaderRow(const QStringList& labels, const QList<int>& flexWeights, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tableHeaderRow"));
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::labelLarge);
    font.setBold(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalPadding, 0, verticalPadding + AppTheme::dividerHeight);
    row->setSpacing(AppTheme::spacing);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(labels.at(i), this);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Shares follow the weights alone, whatever the texts' own widths.
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, i < flexWeights.size() ? flexWeights.at(i) : 1);
    }
}

void TableHeaderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - AppTheme::dividerHeight, width(), AppTheme::dividerHeight),
                     QColor::fromRgba(AppTheme::border));
}
