/*
 * Draws a surface-coloured bar with a border line along its bottom and lays out an optional
 * leading widget before a stretching title label. setTitle keeps the label text and the accessible
 * name in step. setLeading swaps the leading widget and adjusts the left margin.
 */
#include "ui/components/shell/app_title_bar.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

AppTitleBar::AppTitleBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)), m_title(new QLabel(title, this)) {
    setObjectName(QStringLiteral("appTitleBar"));
    setFixedHeight(AppTheme::titleBarHeight);
    m_title->setObjectName(QStringLiteral("appTitleBarTitle"));
    m_title->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleLarge));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::text));
    m_title->setPalette(palette);
    // The bottom margin equals the divider height, so the children stay above the line that
    // paintEvent draws.
    m_row->setContentsMargins(AppTheme::spacing, 0, AppTheme::cardPadding, AppTheme::dividerHeight);
    m_row->setSpacing(AppTheme::spacing);
    m_row->addWidget(m_title, 1);
    setTitle(title);
}

void AppTitleBar::setTitle(const QString& title) {
    m_title->setText(title);
    setAccessibleName(title);
}

QString AppTitleBar::title() const {
    return m_title->text();
}

void AppTitleBar::setLeading(QWidget* leading) {
    // Deleting through the QPointer does nothing when no widget was set before or the old one is
    // already gone, since the pointer is then null.
    delete m_leading.data();
    m_leading = leading;
    if (leading)
        m_row->insertWidget(0, leading);
    // Without a leading control the title starts where the control would.
    m_row->setContentsMargins(leading ? AppTheme::spacing : AppTheme::cardPadding, 0, AppTheme::cardPadding,
                              AppTheme::dividerHeight);
}

void AppTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(AppTheme::surface));
    painter.fillRect(QRect(0, height() - AppTheme::dividerHeight, width(), AppTheme::dividerHeight),
                     QColor::fromRgba(AppTheme::border));
}
