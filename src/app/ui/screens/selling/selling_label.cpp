#include "ui/screens/selling/selling_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

SellingLabel::SellingLabel(const QString& text, AppTextStyle style, const QString& objectName, QWidget* parent)
    : QLabel(text, parent), m_fullText(text) {
    if (!objectName.isEmpty())
        setObjectName(objectName);
    setFont(AppTheme::defaultTheme().font(style));
    coloured(AppTheme::defaultTheme().textColor(style));
}

SellingLabel* SellingLabel::centred() {
    setAlignment(Qt::AlignCenter);
    return this;
}

SellingLabel* SellingLabel::bold(QFont::Weight weight) {
    QFont boldFont = font();
    boldFont.setWeight(weight);
    setFont(boldFont);
    return this;
}

SellingLabel* SellingLabel::coloured(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
    return this;
}

SellingLabel* SellingLabel::elided() {
    m_elided = true;
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    refreshElision();
    return this;
}

SellingLabel* SellingLabel::wrapped() {
    setWordWrap(true);
    return this;
}

void SellingLabel::setFullText(const QString& text) {
    m_fullText = text;
    if (m_elided)
        refreshElision();
    else
        setText(text);
}

QSize SellingLabel::minimumSizeHint() const {
    if (!m_elided)
        return QLabel::minimumSizeHint();
    return {0, QLabel::minimumSizeHint().height()};
}

void SellingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_elided)
        refreshElision();
}

void SellingLabel::refreshElision() {
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(0, contentsRect().width()));
    setText(shown);
    setToolTip(shown == m_fullText ? QString() : m_fullText);
    setAccessibleName(m_fullText);
}
