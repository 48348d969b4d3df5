#include "ui/screens/sales/info_row.h"

#include "ui/screens/sales/sale_label.h"

#include <QHBoxLayout>

InfoRow::InfoRow(const QString& caption, const QString& value, QWidget* parent)
    : QWidget(parent), m_caption(saleLabel(caption, AppTextStyle::labelLarge)),
      m_value(saleLabel(value, AppTextStyle::bodyLarge)) {
    m_caption->setFixedWidth(captionWidth);
    m_value->setObjectName(QStringLiteral("infoRowValue"));
    // Read as one: "Fecha: 5/3/2025".
    setAccessibleName(caption + QStringLiteral(": ") + value);
    m_caption->setBuddy(m_value);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::spacing / 2, 0, AppTheme::spacing / 2);
    row->setSpacing(AppTheme::spacing);
    row->addWidget(m_caption, 0, Qt::AlignTop);
    row->addWidget(m_value, 1);
}

QString InfoRow::caption() const {
    return m_caption->text();
}

QString InfoRow::value() const {
    return m_value->text();
}
