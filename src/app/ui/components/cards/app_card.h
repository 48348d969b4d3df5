#pragma once
// A white rounded card around one child. With a title it shows a CardSectionHeader above the child; with an on-tap
// callback the whole card is one control (mouse, Enter or Space).

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class CardSectionHeader;
class QFrame;
class QVBoxLayout;

class AppCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppCard)

public:
    explicit AppCard(QWidget* child = nullptr, QWidget* parent = nullptr);

    // Takes ownership; replaces (and deletes) any previous child.
    void setChild(QWidget* child);
    // A title that is blank after trimming counts as none.
    void setTitle(const QString& title);
    // The text button at the end of the header; takes ownership.
    void setHeaderAction(QWidget* action);
    void setPadding(const QMargins& padding);
    void setMargin(const QMargins& margin);
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return static_cast<bool>(m_onTap); }
    // What a click, Enter, Space or the accessible "Press" does: the on-tap callback, when there is one.
    void tap();

    CardSectionHeader* header() const { return m_header; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hasTitle() const;
    void refresh();

    QFrame* m_surface;
    QWidget* m_headerBox;
    CardSectionHeader* m_header;
    QVBoxLayout* m_outer;
    QVBoxLayout* m_body;
    QPointer<QWidget> m_child;
    QString m_title;
    QMargins m_padding;
    std::function<void()> m_onTap;
};
