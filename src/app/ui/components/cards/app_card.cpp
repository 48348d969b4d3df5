#include "ui/components/cards/app_card.h"

#include "ui/components/cards/card_section_header.h"
#include "ui/theme/app_theme.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

AppCard::AppCard(QWidget* child, QWidget* parent)
    : QWidget(parent), m_surface(new QFrame(this)), m_headerBox(new QWidget(m_surface)),
      m_header(new CardSectionHeader(QString(), m_headerBox)), m_outer(new QVBoxLayout(this)), m_body(new QVBoxLayout),
      m_padding(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding) {
    m_surface->setObjectName(QStringLiteral("appCardSurface"));
    m_surface->setStyleSheet(QStringLiteral("QFrame#appCardSurface { background: %1; border: 1px solid %2;"
                                            " border-radius: %3px; }")
                                 .arg(AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border),
                                      QString::number(AppTheme::cardRadius)));
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->addWidget(m_surface);

    auto* column = new QVBoxLayout(m_surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* headerBox = new QVBoxLayout(m_headerBox);
    headerBox->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding,
                                  AppTheme::cardPadding);
    headerBox->addWidget(m_header);
    column->addWidget(m_headerBox);
    column->addLayout(m_body, 1);
    setChild(child);
    refresh();
}

void AppCard::setChild(QWidget* child) {
    delete m_child.data();
    m_child = child;
    if (child)
        m_body->addWidget(child);
}

void AppCard::setTitle(const QString& title) {
    m_title = title;
    refresh();
}

void AppCard::setHeaderAction(QWidget* action) {
    m_header->setTrailing(action);
}

void AppCard::setPadding(const QMargins& padding) {
    m_padding = padding;
    refresh();
}

void AppCard::setMargin(const QMargins& margin) {
    m_outer->setContentsMargins(margin);
}

void AppCard::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_onTap ? Qt::StrongFocus : Qt::NoFocus);
    refresh();
}

void AppCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void AppCard::keyPressEvent(QKeyEvent* event) {
    const bool activates =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (m_onTap && activates) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AppCard::hasTitle() const {
    return !m_title.trimmed().isEmpty();
}

void AppCard::refresh() {
    m_header->setTitle(m_title);
    m_headerBox->setVisible(hasTitle());
    // Under a header the child runs to the card's edges; on its own it gets the padding.
    m_body->setContentsMargins(hasTitle() ? QMargins() : m_padding);
    if (m_onTap && hasTitle())
        setAccessibleName(m_title.trimmed());
}

void AppCard::tap() {
    // The callback may navigate away and delete this card.
    const std::function<void()> onTap = m_onTap;
    if (onTap)
        onTap();
}
