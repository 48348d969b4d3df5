#include "ui/components/tables/table_header_row.h"

#include "ui/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int verticalPadding = 10;
} // namespace

TableHeaderRow::TableHeaderRow(const QStringList& labels, const QList<int>& flexWeights, QWidget* parent)
    : QWidget(parent), m_texts(labels) {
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
        label->setAccessibleName(labels.at(i));
        row->addWidget(label, i < flexWeights.size() ? flexWeights.at(i) : 1);
        m_labels.append(label);
        label->installEventFilter(this);
    }
}

void TableHeaderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - AppTheme::dividerHeight, width(), AppTheme::dividerHeight),
                     QColor::fromRgba(AppTheme::border));
}

bool TableHeaderRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        const qsizetype column = m_labels.indexOf(qobject_cast<QLabel*>(watched));
        if (column >= 0)
            elide(column);
    }
    return QWidget::eventFilter(watched, event);
}

void TableHeaderRow::elide(qsizetype column) {
    QLabel* label = m_labels.at(column);
    const QString& text = m_texts.at(column);
    const QString shown =
        label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, label->contentsRect().width()));
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}
