/*
 * Builds the badge from a document's look. The chip helper paints a rounded, coloured background
 * around the icon and the word label that the constructor made. The constructor stacks that chip
 * over an optional number, both right-aligned. label() and number() read back what the widgets
 * show.
 */
#include "ui/screens/sales/sale_document_badge.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kChipPaddingX = 8;
constexpr int kChipPaddingY = 2;

// The background rule is scoped by object name so it paints only the chip, not the labels inside.
// WA_StyledBackground lets a plain QWidget paint a stylesheet background.
QWidget* chip(const SaleDocumentLook& look, QLabel* label) {
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("saleDocumentChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("#saleDocumentChip { background: %1; border-radius: %2px; }")
                            .arg(AppTheme::css(look.background), QString::number(AppTheme::badgeRadius)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(kChipPaddingX, kChipPaddingY, kChipPaddingX, kChipPaddingY);
    row->setSpacing(AppTheme::spacing / 2);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("saleDocumentIcon"));
    // The icon is drawn in the document's text colour, so icon and word match.
    icon->setPixmap(LucideIcons::pixmap(look.glyph, QColor::fromRgba(look.text), AppTheme::documentIconSize,
                                        chip->devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(label);
    return chip;
}

} // namespace

SaleDocumentBadge::SaleDocumentBadge(SaleDocument document, const std::optional<QString>& number, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(saleDocumentLabel(document))) {
    setObjectName(QStringLiteral("saleDocumentBadge"));
    const SaleDocumentLook look = saleDocumentLook(document);
    m_label->setObjectName(QStringLiteral("saleDocumentLabel"));
    QFont font = AppTheme::defaultTheme().font(AppTextStyle::bodySmall);
    font.setWeight(QFont::DemiBold);
    m_label->setFont(font);
    m_label->setStyleSheet(AppTheme::colourStyle(look.text));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(chip(look, m_label), 0, Qt::AlignRight);
    // An empty number counts as none: m_number then stays null and no second line is added.
    if (number && !number->isEmpty()) {
        m_number = new QLabel(*number);
        m_number->setObjectName(QStringLiteral("saleDocumentNumber"));
        QFont numberFont = AppTheme::defaultTheme().font(AppTextStyle::bodySmall);
        // A cancelled number stays readable, marked as no longer standing.
        numberFont.setStrikeOut(document == SaleDocument::anulada);
        m_number->setFont(numberFont);
        m_number->setStyleSheet(AppTheme::colourStyle(AppTheme::text));
        column->addWidget(m_number, 0, Qt::AlignRight);
    }
    setAccessibleName(saleDocumentText(document, number));
    // Fixed both ways, so the badge keeps the size of its content wherever it is placed.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SaleDocumentBadge::label() const {
    return m_label->text();
}

QString SaleDocumentBadge::number() const {
    // m_number is null when the badge was built without a number, hence the empty string.
    return m_number ? m_number->text() : QString();
}
