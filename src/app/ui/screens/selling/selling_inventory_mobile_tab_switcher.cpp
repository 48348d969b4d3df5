#include "ui/screens/selling/selling_inventory_mobile_tab_switcher.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int kTabHeight = 44;
constexpr int kUnderline = 3;

} // namespace

TabButton::TabButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
}

void TabButton::setActive(bool active) {
    m_active = active;
    QFont tabFont = font();
    tabFont.setWeight(active ? QFont::DemiBold : QFont::Normal);
    setFont(tabFont);
    update();
}

QSize TabButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 24, kTabHeight};
}

void TabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppTheme::surface));
    painter.setPen(QColor::fromRgba(m_active ? AppTheme::text : AppTheme::secondaryText));
    painter.setFont(font());
    painter.drawText(rect().adjusted(0, 0, 0, -kUnderline), Qt::AlignCenter, text());
    painter.fillRect(QRect(0, height() - kUnderline, width(), kUnderline),
                     QColor::fromRgba(m_active ? AppTheme::primary : AppTheme::border));
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(AppTheme::primary), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -kUnderline - 2));
    }
}

void TabButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

SellingInventoryMobileTabSwitcher::SellingInventoryMobileTabSwitcher(std::function<void()> onFirst,
                                                                     std::function<void()> onSecond, QWidget* parent)
    : QWidget(parent), m_first(new TabButton(QString())), m_second(new TabButton(QString())) {
    setObjectName(QStringLiteral("mobileTabSwitcher"));
    m_first->setObjectName(QStringLiteral("catalogTab"));
    m_second->setObjectName(QStringLiteral("cartTab"));
    connect(m_first, &QAbstractButton::clicked, this, [onFirst = std::move(onFirst)] { onFirst(); });
    connect(m_second, &QAbstractButton::clicked, this, [onSecond = std::move(onSecond)] { onSecond(); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_first, 1);
    row->addWidget(m_second, 1);
}

void SellingInventoryMobileTabSwitcher::setTabs(const QString& firstLabel, const QString& secondLabel,
                                                bool firstActive) {
    m_first->setText(firstLabel);
    m_second->setText(secondLabel);
    m_first->setAccessibleName(firstLabel);
    m_second->setAccessibleName(secondLabel);
    m_first->setActive(firstActive);
    m_second->setActive(!firstActive);
}
