#include "ui/components/cards/generic_item_card_list.h"

#include "ui/components/cards/add_item_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

GenericItemCardList::GenericItemCardList(QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_confirm(new AppButton(QString())) {
    setObjectName(QStringLiteral("genericItemCardList"));
    m_scroll->setObjectName(QStringLiteral("genericItemCardListScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_confirm->setObjectName(QStringLiteral("genericItemCardListConfirm"));
    m_confirm->setFullWidth(true);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("genericItemCardListHint"));
    m_hint->setWordWrap(true);
    m_hint->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding, 0);
    m_hint->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    m_hint->setStyleSheet(AppTheme::colourStyle(AppTheme::secondaryText));
    m_hint->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_hint);
    column->addWidget(m_scroll, 1);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(AppTheme::cardPadding, AppTheme::spacing, AppTheme::cardPadding,
                                  AppTheme::cardPadding);
    buttonRow->addWidget(m_confirm);
    column->addLayout(buttonRow);
    rebuild();
}

void GenericItemCardList::setItems(int count, ItemBuilder builder) {
    m_count = count;
    m_builder = std::move(builder);
    rebuild();
}

void GenericItemCardList::setOnAdd(std::function<void()> onAdd) {
    m_onAdd = std::move(onAdd);
    rebuild();
}

void GenericItemCardList::setOnConfirm(std::function<void()> onConfirm) {
    m_onConfirm = std::move(onConfirm);
    refreshConfirm();
}

void GenericItemCardList::setConfirmLabel(const QString& label) {
    m_confirm->setText(label);
    m_confirm->setAccessibleName(label);
}

void GenericItemCardList::setOnEdit(std::function<void(int)> onEdit) {
    m_onEdit = std::move(onEdit);
}

void GenericItemCardList::setOnRemove(std::function<void(int)> onRemove) {
    m_onRemove = std::move(onRemove);
}

void GenericItemCardList::insertItem(int index) {
    if (index < 0 || index > m_cards.size() || !m_builder)
        return;
    QWidget* card = makeCard(index);
    ++m_count;
    m_cards.insert(index, card);
    m_column->insertWidget(index, card);
    refreshConfirm();
}

void GenericItemCardList::updateItem(int index) {
    if (index < 0 || index >= m_cards.size() || !m_builder)
        return;
    QWidget* old = m_cards.at(index);
    const bool hadFocus = old->isAncestorOf(QApplication::focusWidget()) || old->hasFocus();
    QWidget* card = makeCard(index);
    m_cards[index] = card;
    m_column->insertWidget(index, card);
    if (hadFocus)
        card->setFocus(Qt::OtherFocusReason);
    // Deleted later: the press that changed the entry may still be running inside the old card.
    m_column->removeWidget(old);
    old->hide();
    old->deleteLater();
}

void GenericItemCardList::removeItem(int index) {
    if (index < 0 || index >= m_cards.size())
        return;
    QWidget* old = m_cards.takeAt(index);
    --m_count;
    const bool hadFocus = old->isAncestorOf(QApplication::focusWidget()) || old->hasFocus();
    m_column->removeWidget(old);
    if (hadFocus) {
        // Hiding a focused card would send the focus along the chain, out of the list perhaps.
        QWidget* next = index < m_cards.size() ? m_cards.at(index) : m_addCard;
        next->setFocus(Qt::OtherFocusReason);
    }
    old->hide();
    old->deleteLater();
    refreshConfirm();
}

QWidget* GenericItemCardList::cardAt(int index) const {
    return index >= 0 && index < m_cards.size() ? m_cards.at(index) : nullptr;
}

int GenericItemCardList::indexOfCard(const QWidget* card) const {
    for (qsizetype index = 0; index < m_cards.size(); ++index) {
        const QWidget* entry = m_cards.at(index);
        if (entry == card || entry->isAncestorOf(card))
            return static_cast<int>(index);
    }
    return -1;
}

void GenericItemCardList::rebuild() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("genericItemCardListContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding, 0);
    m_column->setSpacing(AppTheme::spacing);
    m_cards.clear();
    for (int index = 0; index < m_count && m_builder; ++index) {
        QWidget* card = makeCard(index);
        m_cards.append(card);
        m_column->addWidget(card);
    }
    m_addCard = new AddItemCard([this] {
        const std::function<void()> onAdd = m_onAdd;
        if (onAdd)
            onAdd();
    });
    m_column->addWidget(m_addCard);
    m_column->addStretch(1);
    // Deleted later: the remove button whose press led here is still running inside the old cards.
    if (QWidget* previous = m_scroll->takeWidget())
        previous->deleteLater();
    m_scroll->setWidget(content);
    refreshConfirm();
}

QWidget* GenericItemCardList::makeCard(int index) {
    // The callbacks find their card's place when they are called: entries before it may have gone.
    auto self = std::make_shared<QPointer<QWidget>>();
    QWidget* card = m_builder(
        index, [this, self] { callFor(m_onEdit, *self); }, [this, self] { callFor(m_onRemove, *self); });
    if (!card)
        card = new QWidget;
    *self = card;
    return card;
}

void GenericItemCardList::setEmptyHint(const QString& hint) {
    m_hint->setText(hint);
    refreshConfirm();
}

void GenericItemCardList::refreshConfirm() {
    m_hint->setVisible(m_count == 0 && !m_hint->text().isEmpty());
    if (m_count > 0 && m_onConfirm)
        m_confirm->setOnPressed([this] {
            const std::function<void()> onConfirm = m_onConfirm;
            onConfirm();
        });
    else
        m_confirm->setOnPressed({});
}

void GenericItemCardList::callFor(const std::function<void(int)>& callback, const QWidget* card) {
    const int index = indexOfCard(card);
    // The callback may change this list; keep our own copy while it runs.
    const std::function<void(int)> copy = callback;
    if (copy && index >= 0)
        copy(index);
}
