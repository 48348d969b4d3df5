#pragma once
// One entry of a pending list as a card: the title with a subtitle control below it and a row of trailing controls
// (edit, remove) at the end; the whole card reacts to a tap when given one.

#include <QList>
#include <QWidget>

#include <functional>

class AppCard;

class GenericItemCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenericItemCard)

public:
    // Takes ownership of `subtitle` and the trailing controls.
    GenericItemCard(const QString& title, QWidget* subtitle, const QList<QWidget*>& trailing,
                    std::function<void()> onTap = {}, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    AppCard* card() const { return m_card; }

private:
    QString m_title;
    AppCard* m_card;
};
