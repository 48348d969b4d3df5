#include "ui/components/app_title_bar.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>

AppTitleBar::AppTitleBar(const QString& title, QWidget* parent)
    : QFrame(parent), m_row(new QHBoxLayout(this)), m_title(new QLabel(title, this)) {
    setObjectName(QStringLiteral("appTitleBar"));
    setFixedHeight(AppTheme::titleBarHeight);
    setStyleSheet(QStringLiteral("QFrame#appTitleBar { background: %1; border: none; border-bottom: %2px solid %3; }")
                      .arg(AppTheme::css(QColor::fromRgba(AppTheme::surface)), QString::number(AppTheme::dividerHeight),
                           AppTheme::css(QColor::fromRgba(AppTheme::border))));
    m_title->setObjectName(QStringLiteral("appTitleBarTitle"));
    m_title->setFont(AppTheme::defaultTheme().font(AppTextStyle::titleLarge));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::text));
    m_title->setPalette(palette);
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
    delete m_leading.data();
    m_leading = leading;
    if (leading)
        m_row->insertWidget(0, leading);
    // Without a leading control the title starts where the control would.
    m_row->setContentsMargins(leading ? AppTheme::spacing : AppTheme::cardPadding, 0, AppTheme::cardPadding,
                              AppTheme::dividerHeight);
}
