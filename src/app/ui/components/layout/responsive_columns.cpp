/*
 * Switches a box layout between a row and a column whenever this widget's width crosses
 * twoColumnMinWidth. The constructor, setStretch and each resize all run arrange, so the direction
 * and the stretch factors match the width that was last passed in.
 */
#include "ui/components/layout/responsive_columns.h"

#include "ui/theme/app_theme.h"

#include <QBoxLayout>
#include <QResizeEvent>

ResponsiveColumns::ResponsiveColumns(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second), m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    setObjectName(QStringLiteral("responsiveColumns"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(AppTheme::cardPadding);
    m_layout->addWidget(m_first);
    m_layout->addWidget(m_second);
    arrange(width());
}

void ResponsiveColumns::setStretch(int first, int second) {
    m_firstStretch = first;
    m_secondStretch = second;
    arrange(width());
}

void ResponsiveColumns::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void ResponsiveColumns::arrange(int width) {
    // At 639 wide the parts stack; at 640 they sit in a row, and with setStretch(2, 1) the first
    // gets twice the second's share of the spare width.
    m_twoColumns = width >= twoColumnMinWidth;
    m_layout->setDirection(m_twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // In one column each part takes its own height; in two they share the width.
    m_layout->setStretch(0, m_twoColumns ? m_firstStretch : 0);
    m_layout->setStretch(1, m_twoColumns ? m_secondStretch : 0);
}
