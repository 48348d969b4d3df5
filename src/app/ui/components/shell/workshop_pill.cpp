/*
 * Draws a rounded pill with a dot and the workshop name, and keeps two texts apart. The visible
 * text is the name, or "--" without one. refreshName builds the accessible name and tooltip from
 * localised strings that say whether a workshop is selected. setWorkshopName updates both, while a
 * locale change reruns only refreshName, because the visible name does not depend on the language.
 */
#include "ui/components/shell/workshop_pill.h"

#include "l10n/app_localizations_resolver.h"
#include "state/locale_state.h"
#include "state/state_registry.h"
#include "ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kHeight = 32;
constexpr int kDot = 8;
constexpr int kInset = 12;
constexpr qreal kRadius = 8;
} // namespace

WorkshopPill::WorkshopPill(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("workshopPill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyMedium));
    connect(&StateRegistry::instance().get<LocaleState>(), &LocaleState::changed, this, &WorkshopPill::refreshName);
    refreshName();
}

void WorkshopPill::setWorkshopName(const std::optional<QString>& name) {
    m_name = name;
    // An empty optional shows "--"; an empty string is kept and treated as a selected name.
    setText(name.value_or(QStringLiteral("--")));
    refreshName();
    update();
}

void WorkshopPill::refreshName() {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const QString name = m_name ? texts.workshopPillSelected(*m_name) : texts.workshopPillNone();
    setAccessibleName(name);
    setToolTip(name);
}

QSize WorkshopPill::sizeHint() const {
    // An inset left of the dot, one between dot and text and one at the right, plus the dot and
    // the text: 36 + 8 + text width.
    return {kInset * 3 + kDot + fontMetrics().horizontalAdvance(text()), kHeight};
}

void WorkshopPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(shape, QColor::fromRgba(AppTheme::workshopPillBackground));
    if (underMouse() || hasFocus())
        painter.fillPath(shape, QColor::fromRgba(AppTheme::navigationHoverOverlay));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(AppTheme::workshopPillDot));
    painter.drawEllipse(QRect(kInset, (height() - kDot) / 2, kDot, kDot));
    // The text starts at 12 + 8 + 12 = 32 and stops 12 short of the right edge, so a pill 100 wide
    // gives it 56.
    const QRect textBox(kInset * 2 + kDot, 0, std::max(0, width() - kInset * 3 - kDot), height());
    painter.setPen(QColor::fromRgba(AppTheme::navigationSelected));
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void WorkshopPill::keyPressEvent(QKeyEvent* event) {
    // Return and Enter also click; Space is handled by the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
