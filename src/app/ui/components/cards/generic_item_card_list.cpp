#include "ui/components/cards/generic_item_card_list.h"

#include "ui/components/cards/add_item_card.h"
#include "ui/components/controls/app_button.h"
#include "ui/theme/app_theme.h"

#include <QScrollArea>
#include <QVBoxLayout>

GenericItemCardList::GenericItemCardList(QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_confirm(new AppButton(QString())) {
    setObjectName(QStringLiteral("genericItemCardList"));
    m_scroll->setObjectName(QStringLiteral("genericItemCardListScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_confirm->setObjectName(QStringLiteral("genericItemCardListConfirm"));
    m_confirm->setFullWidth(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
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

void GenericItemCardList::rebuild() {
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding, 0);
    list->setSpacing(AppTheme::spacing);
    for (int index = 0; index < m_count && m_builder; ++index) {
        QWidget* card = m_builder(
            index, [this, index] { call(m_onEdit, index); }, [this, index] { call(m_onRemove, index); });
        if (card)
            list->addWidget(card);
    }
    list->addWidget(new AddItemCard([this] {
        const std::function<void()> onAdd = m_onAdd;
        if (onAdd)
            onAdd();
    }));
    list->addStretch(1);
    // Deleted later: the remove button whose press led here is still running inside the old cards.
    if (QWidget* previous = m_scroll->takeWidget())
        previous->deleteLater();
    m_scroll->setWidget(content);
    refreshConfirm();
}

void GenericItemCardList::refreshConfirm() {
    if (m_count > 0 && m_onConfirm)
        m_confirm->setOnPressed([this] {
            const std::function<void()> onConfirm = m_onConfirm;
            onConfirm();
        });
    else
        m_confirm->setOnPressed({});
}

void GenericItemCardList::call(const std::function<void(int)>& callback, int index) {
    // The callback may rebuild this list; keep our own copy while it runs.
    const std::function<void(int)> copy = callback;
    if (copy)
        copy(index);
}
