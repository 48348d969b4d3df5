#include "ui/screens/generic/action_card_list.h"

#include "ui/screens/generic/action_card.h"
#include "ui/theme/app_theme.h"

#include <QVBoxLayout>

namespace {
constexpr int kGap = 16;
constexpr int kSideDivisor = 4;
} // namespace

ActionCardList::ActionCardList(const QList<AppAction>& actions, QWidget* parent)
    : QScrollArea(parent), m_canvas(new QWidget) {
    setObjectName(QStringLiteral("actionCardList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    m_canvas->setAutoFillBackground(false);
    for (const AppAction& action : actions)
        m_cards.append(new ActionCard(action, m_canvas));
    setWidget(m_canvas);
    viewport()->setAutoFillBackground(false);
}

void ActionCardList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    arrange();
}

void ActionCardList::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    arrange();
}

void ActionCardList::arrange() {
    const int side = window()->height() / kSideDivisor;
    const int width = viewport()->width();
    int x = 0;
    int y = 0;
    for (ActionCard* card : m_cards) {
        card->setSide(side);
        if (x > 0 && x + side > width) {
            x = 0;
            y += side + kGap;
        }
        card->move(x, y);
        x += side + kGap;
    }
    m_canvas->resize(width, m_cards.isEmpty() ? 0 : y + side);
}

QWidget* ActionCardList::inSectionMargins() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int margin = AppTheme::spacing * 2;
    column->setContentsMargins(margin, margin, margin, 0);
    column->addWidget(this);
    return content;
}
