#include "ui/components/feedback/circular_progress_indicator.h"

#include <QPainter>

namespace {
constexpr int kTurnMilliseconds = 1000;
constexpr int kArcSpanDegrees = 270;
} // namespace

CircularProgressIndicator::CircularProgressIndicator(int diameter, int strokeWidth, const QColor& colour,
                                                     QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_strokeWidth(strokeWidth), m_colour(colour) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rotation.setStartValue(0);
    m_rotation.setEndValue(360);
    m_rotation.setDuration(kTurnMilliseconds);
    m_rotation.setLoopCount(-1);
    connect(&m_rotation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void CircularProgressIndicator::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

QSize CircularProgressIndicator::sizeHint() const {
    return {m_diameter, m_diameter};
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const qreal inset = m_strokeWidth / 2.0;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const int start = -m_rotation.currentValue().toInt() * 16;
    painter.drawArc(arc, start, kArcSpanDegrees * 16);
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_rotation.start();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
    m_rotation.stop();
    QWidget::hideEvent(event);
}
