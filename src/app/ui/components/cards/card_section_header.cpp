#include "ui/components/cards/card_section_header.h"

#include "ui/theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int dividerGap = 12;
} // namespace

CardSectionHeader::CardSectionHeader(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_row(new QHBoxLayout) {
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::titleMedium);
    font.setWeight(QFont::Bold);
    m_title->setFont(font);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_title, 1);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(AppTheme::dividerHeight);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, QColor::fromRgba(AppTheme::border));
    divider->setPalette(dividerPalette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(dividerGap);
    column->addLayout(m_row);
    column->addWidget(divider);
}

void CardSectionHeader::setTitle(const QString& title) {
    m_title->setText(title);
}

QString CardSectionHeader::title() const {
    return m_title->text();
}

void CardSectionHeader::setTrailing(QWidget* trailing) {
    delete m_trailing.data();
    m_trailing = trailing;
    if (trailing)
        m_row->addWidget(trailing);
}
