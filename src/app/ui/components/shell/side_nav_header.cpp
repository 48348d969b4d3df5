/*
 * Shows a fixed-size SVG logo with the product name beside it. setExpanded resizes the logo, shows
 * or hides the title, and sets the margins, logo alignment and fixed height for the chosen mode.
 */
#include "ui/components/shell/side_nav_header.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>

namespace {
const QString kLogoAsset = QStringLiteral(":/static/tallyvane-logo.svg");
constexpr int kExpandedPadding = 20;
} // namespace

SideNavHeader::SideNavHeader(const QString& title, QWidget* parent)
    : QWidget(parent), m_logo(new QSvgWidget(kLogoAsset, this)), m_title(new QLabel(title, this)) {
    setObjectName(QStringLiteral("sideNavHeader"));
    m_logo->setObjectName(QStringLiteral("sideNavLogo"));
    m_title->setObjectName(QStringLiteral("sideNavTitle"));
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::titleMedium);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::navigationSelected));
    m_title->setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(AppTheme::spacing + AppTheme::spacing / 2);
    row->addWidget(m_logo);
    row->addWidget(m_title, 1);
    // The opposite value is set first because setExpanded returns early when nothing changes; this
    // applies the expanded sizes once.
    m_expanded = false;
    setExpanded(true);
}

void SideNavHeader::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    const int logo = expanded ? AppTheme::sideNavLogoExpanded : AppTheme::sideNavLogoCompact;
    m_logo->setFixedSize(logo, logo);
    m_title->setVisible(expanded);
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (expanded) {
        row->setContentsMargins(kExpandedPadding, kExpandedPadding, kExpandedPadding, kExpandedPadding);
        row->setAlignment(m_logo, Qt::AlignVCenter);
        // The height is the logo plus equal padding above and below, that is the logo size plus
        // 40.
        setFixedHeight(logo + 2 * kExpandedPadding);
    } else {
        // The fixed compact height left over by the logo is split evenly above and below it; with
        // integer division an odd leftover loses one pixel.
        const int vertical = (AppTheme::sideNavHeaderCompactHeight - logo) / 2;
        row->setContentsMargins(0, vertical, 0, vertical);
        row->setAlignment(m_logo, Qt::AlignCenter);
        setFixedHeight(AppTheme::sideNavHeaderCompactHeight);
    }
}
