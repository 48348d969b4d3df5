#pragma once
// The header of a card: a bold title taking the free width, an optional trailing control, and a divider below.

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

class CardSectionHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardSectionHeader)

public:
    explicit CardSectionHeader(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Takes ownership; replaces (and deletes) any previous trailing control.
    void setTrailing(QWidget* trailing);

private:
    QLabel* m_title;
    QHBoxLayout* m_row;
    QPointer<QWidget> m_trailing;
};
