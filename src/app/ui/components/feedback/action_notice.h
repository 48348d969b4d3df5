#pragma once
// A warning that stays on the screen until what it says is put right: a tinted box with the message and the one
// button that leads to the fix. Hidden while it has nothing to say.

#include <QWidget>

#include <functional>

class AppButton;
class QLabel;

class ActionNotice final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActionNotice)

public:
    explicit ActionNotice(QWidget* parent = nullptr);

    // Shows the message with the button; `onAction` runs when it is pressed.
    void showNotice(const QString& message, const QString& actionLabel, std::function<void()> onAction);
    void clear();

    QString message() const;
    AppButton* actionButton() const { return m_action; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_message;
    AppButton* m_action;
};
