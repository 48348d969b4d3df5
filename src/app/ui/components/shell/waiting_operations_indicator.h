#pragma once
// How many operations wait in the till's journal (not stored after their first attempt: still to be sent, or
// refused and not yet looked at), on the dark navigation background: a pill with the count in words beside the account,
// the number alone in the compact side navigation, or a bar above the bottom navigation. Hidden while none wait;
// pressing it (mouse, Enter or Space) opens the list of waiting operations. Follows the journal and the language.

#include <QAbstractButton>

enum class WaitingIndicatorLook { pill, compact, bar };

class WaitingOperationsIndicator final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitingOperationsIndicator)

public:
    explicit WaitingOperationsIndicator(WaitingIndicatorLook look, QWidget* parent = nullptr);

    void setLook(WaitingIndicatorLook look);
    // Whether the place it sits in is shown at all; it still hides itself while none wait.
    void setPlaceShown(bool shown);
    int count() const { return m_count; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void openList();

    WaitingIndicatorLook m_look;
    bool m_placeShown = true;
    int m_count = 0;
    bool m_anyRefused = false;
};
