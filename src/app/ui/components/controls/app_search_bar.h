#pragma once
// The search box above lists: an outlined input with a search icon, the label shown inside while the box is empty
// and unfocused (the hint while focused), and a clear button while there is text.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

class AppSearchBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppSearchBar)

public:
    explicit AppSearchBar(QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    QString text() const;
    // Sets the text without calling on changed.
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    // Called on every edit by the person typing.
    void setOnChanged(std::function<void(const QString&)> onChanged);
    // Called after the clear button has emptied the text.
    void setOnClear(std::function<void()> onClear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void refresh();

    QString m_label;
    QString m_hint;
    std::function<void(const QString&)> m_onChanged;
    std::function<void()> m_onClear;
    QLabel* m_icon;
    QLineEdit* m_input;
    QToolButton* m_clear;
};
