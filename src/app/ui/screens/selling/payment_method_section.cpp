#include "ui/screens/selling/payment_method_section.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/tables/table_data_view.h"
#include "ui/screens/selling/selling_card.h"
#include "ui/screens/selling/selling_label.h"
#include "ui/screens/selling/selling_shortcuts.h"
#include "ui/theme/lucide_icons.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 48;
constexpr int kMarkSize = 18;
constexpr int kIconSize = 18;

} // namespace

PaymentOptionRow::PaymentOptionRow(const PaymentOptionConfig& option, QWidget* parent)
    : QRadioButton(option.label, parent), m_option(option) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(option.label);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
}

QSize PaymentOptionRow::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + kMarkSize + kIconSize + 56, kRowHeight};
}

bool PaymentOptionRow::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void PaymentOptionRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QRadioButton::keyPressEvent(event);
}

void PaymentOptionRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, AppTheme::buttonRadius, AppTheme::buttonRadius);
    painter.fillPath(shape, QColor::fromRgba(chosen ? AppTheme::secondary : TableDataView::evenRowColour));
    if (chosen || hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(AppTheme::primary), hasFocus() && !chosen ? 1 : 1.5,
                            hasFocus() && !chosen ? Qt::DotLine : Qt::SolidLine));
        painter.drawPath(shape);
    }
    const QColor ink = QColor::fromRgba(isEnabled() ? AppTheme::text : AppTheme::secondaryText);
    const QColor accent = QColor::fromRgba(isEnabled() ? AppTheme::primary : AppTheme::secondaryText);
    const QRectF mark(12, (height() - kMarkSize) / 2.0, kMarkSize, kMarkSize);
    painter.setPen(QPen(chosen ? accent : QColor::fromRgba(AppTheme::secondaryText), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(mark);
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(mark.center(), kMarkSize / 4.0, kMarkSize / 4.0);
    }
    const int iconX = 12 + kMarkSize + 12;
    painter.drawPixmap(iconX, (height() - kIconSize) / 2,
                       LucideIcons::pixmap(m_option.icon, ink, kIconSize, devicePixelRatioF()));
    QFont label = font();
    label.setWeight(chosen ? QFont::DemiBold : QFont::Normal);
    painter.setFont(label);
    painter.setPen(ink);
    painter.drawText(QRect(iconX + kIconSize + 10, 0, width() - iconX - kIconSize - 16, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

PaymentMethodSection::PaymentMethodSection(QList<PaymentOptionConfig> options, const QString& formattedTotal,
                                           const std::optional<QString>& preferredPaymentMethod, CreateSale createSale,
                                           QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_selected(prominentConfig(m_options, preferredPaymentMethod)),
      m_createSale(std::move(createSale)),
      m_confirm(new AppButton(AppLocalizationsResolver::current().sellingConfirmPayment())) {
    setObjectName(QStringLiteral("paymentMethodSection"));
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    auto* card = new SellingCard(QStringLiteral("paymentMethodCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget((new SellingLabel(texts.sellingTotal(), AppTextStyle::titleMedium))
                            ->coloured(QColor::fromRgba(AppTheme::secondaryText)),
                        1);
    auto* total = (new SellingLabel(formattedTotal, AppTextStyle::headlineMedium, QStringLiteral("paymentTotal")))
                      ->bold()
                      ->coloured(QColor::fromRgba(AppTheme::primary));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setAccessibleName(texts.sellingTotal() + QStringLiteral(": ") + formattedTotal);
    totalRow->addWidget(total);
    column->addLayout(totalRow);

    m_confirm->setObjectName(QStringLiteral("confirmPayment"));
    m_confirm->setIconGlyph(LucideGlyph::check);
    m_confirm->setFullWidth(true);
    m_confirm->setAccessibleName(texts.sellingConfirmPayment());
    m_confirm->setOnPressed([this] { confirm(); });
    SellingShortcuts::bind(m_confirm, SellingShortcuts::confirmPayment(), texts.sellingConfirmPayment());
    column->addWidget(m_confirm);

    for (const PaymentOptionConfig& option : std::as_const(m_options))
        if (!option.isPrimary) {
            m_slipOption = option;
            break;
        }
    if (m_slipOption) {
        m_slip = new AppButton(m_slipOption->label, AppButtonVariant::outline);
        m_slip->setObjectName(QStringLiteral("saveAsSlip"));
        m_slip->setIconGlyph(m_slipOption->icon);
        m_slip->setFullWidth(true);
        m_slip->setAccessibleName(m_slipOption->label);
        m_slip->setOnPressed([this] { saveAsSlip(); });
        SellingShortcuts::bind(m_slip, SellingShortcuts::saveAsSlip(), m_slipOption->label);
        column->addWidget(m_slip);
    }

    auto* line = new QFrame;
    line->setFixedHeight(AppTheme::dividerHeight);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::css(AppTheme::border)));
    column->addWidget(line);
    column->addWidget((new SellingLabel(texts.sellingPaymentMethod(), AppTextStyle::titleMedium,
                                        QStringLiteral("paymentMethodCaption")))
                          ->bold(QFont::DemiBold));

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    int index = 0;
    for (const PaymentOptionConfig& option : std::as_const(m_options)) {
        if (!option.isPrimary)
            continue;
        auto* row = new PaymentOptionRow(option);
        row->setObjectName(QStringLiteral("paymentOption") + option.paymentMethod.value_or(QString()));
        row->setChecked(m_selected == option);
        group->addButton(row);
        SellingShortcuts::bind(row, SellingShortcuts::paymentOption(index++), option.label);
        // A click, Space or a screen reader's action all end here.
        connect(row, &QRadioButton::toggled, this, [this, row](bool on) {
            if (on)
                m_selected = row->option();
        });
        m_rows.append(row);
        column->addWidget(row);
    }
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

void PaymentMethodSection::setProcessing(bool processing) {
    m_processing = processing;
    // The pressed button spins, the other one waits.
    for (AppButton* button : {m_confirm, m_slip}) {
        if (!button)
            continue;
        if (button == m_pressed)
            button->setLoading(processing);
        else
            button->setEnabled(!processing);
    }
    if (!processing)
        m_pressed = nullptr;
    for (PaymentOptionRow* row : std::as_const(m_rows))
        row->setEnabled(!processing);
}

void PaymentMethodSection::select(const PaymentOptionConfig& option) {
    if (m_processing)
        return;
    for (PaymentOptionRow* row : std::as_const(m_rows))
        if (row->option() == option)
            row->setChecked(true);
}

void PaymentMethodSection::confirm() {
    if (m_processing || !m_selected)
        return;
    // A copy: creating the sale may lead away from this screen.
    const PaymentOptionConfig option = *m_selected;
    const CreateSale createSale = m_createSale;
    m_pressed = m_confirm;
    createSale(option.paymentMethod, option.status, option.label);
}

void PaymentMethodSection::saveAsSlip() {
    if (m_processing || !m_slipOption)
        return;
    const PaymentOptionConfig option = *m_slipOption;
    const CreateSale createSale = m_createSale;
    m_pressed = m_slip;
    createSale(option.paymentMethod, option.status, option.label);
}
