#pragma once
// The client banner at the top of item selection: the client (or the walk-in text) over its payment method, and
// the way back to change it. From 640 wide the action is a button at the end; narrower the whole banner is the
// control and ends with an arrow.

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class SellingLabel;

class SellingClientContext final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingClientContext)

public:
    SellingClientContext(const QString& title, const QString& subtitle, const QString& actionLabel,
                         std::function<void()> onAction, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    QAbstractButton* actionButton() const { return m_button; }
    // The control that covers the whole banner in the narrow form.
    QAbstractButton* bannerButton() const { return m_tap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitWidth();
    void act();

    std::function<void()> m_onAction;
    QAbstractButton* m_button;
    QLabel* m_arrow;
    QAbstractButton* m_tap;
    bool m_wide = true;
};
