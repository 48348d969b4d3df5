#pragma once
// A panel shown at the bottom edge of a window over a dimmed scrim. It ends with a result: the index its content
// chose, or -1 when it was dismissed (Escape, a click on the scrim, or the window going away).

#include <QWidget>

#include <qcorotask.h>

class QVBoxLayout;

class BottomSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BottomSheet)

public:
    static constexpr int kDismissed = -1;

    // The sheet covers `window` (normally the top-level widget) and deletes itself once it has finished.
    explicit BottomSheet(QWidget* window);
    ~BottomSheet() override;

    // The panel's layout, for the caller to fill.
    QVBoxLayout* contentLayout() const { return m_content; }

    void open();
    void done(int result);

    // Opens the sheet and completes with its result. The sheet is gone when this completes.
    static QCoro::Task<int> run(BottomSheet* sheet);

signals:
    void finished(int result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutPanel();

    QWidget* m_panel;
    QVBoxLayout* m_content;
    bool m_finished = false;
};
