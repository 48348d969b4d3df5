#pragma once
// A title bar: white, 56 high, a border along its bottom, an optional leading control and the title at the start.
// The shell draws one from the published ScreenConfig; on narrow windows screens draw their own.

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;

class AppTitleBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppTitleBar)

public:
    explicit AppTitleBar(const QString& title = QString(), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Takes ownership; replaces (and deletes) any previous one. nullptr removes it.
    void setLeading(QWidget* leading);
    QWidget* leading() const { return m_leading; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_row;
    QPointer<QWidget> m_leading;
    QLabel* m_title;
};
