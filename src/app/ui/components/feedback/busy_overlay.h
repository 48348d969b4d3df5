#pragma once
// A veil over one widget while work runs on its behalf: it follows the widget's size, shows a spinner and a
// message, takes every tap and key (the focus goes to the veil and comes back where it was once it lifts), and is
// announced to screen readers when it appears.

#include <QPointer>
#include <QWidget>

class CircularProgressIndicator;
class QLabel;

class BusyOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyOverlay)

public:
    // Covers `covered` (its parent) and starts hidden.
    explicit BusyOverlay(QWidget* covered);

    // Shows the veil with `message` (the text set's "Cargando…" when empty), or lifts it.
    void setBusy(bool busy, const QString& message = {});
    bool isBusy() const { return m_busy; }
    QString message() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_busy = false;
    QPointer<QWidget> m_focusBefore;
    CircularProgressIndicator* m_spinner;
    QLabel* m_label;
};
