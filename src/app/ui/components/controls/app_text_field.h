#pragma once
// A labelled single-line input: the label (with " (*)" when required) above a white box holding optional prefix
// and suffix texts, and the check's error text below. The check runs only when validate() is called.

#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;

enum class AppKeyboardKind { text, email, number, decimal, phone, url };

class AppTextField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppTextField)

public:
    using Check = std::function<std::optional<QString>(const QString&)>;

    explicit AppTextField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    QString text() const;
    void setText(const QString& text);

    void setLabel(const QString& label);
    QString label() const { return m_label; }
    void setRequired(bool required);
    void setHint(const QString& hint);
    void setPrefixText(const QString& prefix);
    void setSuffixText(const QString& suffix);
    void setHideText(bool hide);
    void setReadOnly(bool readOnly);
    void setKeyboardKind(AppKeyboardKind kind);
    void setCheck(Check check);
    void setOnSubmitted(std::function<void(const QString&)> onSubmitted);

    // Runs the check and shows its text under the field; true when the text passes.
    bool validate();
    void clearError();
    std::optional<QString> errorText() const { return m_error; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshLabel();
    void refreshBox();
    void submit();

    QString m_label;
    bool m_required = false;
    std::optional<QString> m_error;
    Check m_check;
    std::function<void(const QString&)> m_onSubmitted;
    QLabel* m_title;
    QFrame* m_box;
    QLabel* m_prefix;
    QLineEdit* m_input;
    QLabel* m_suffix;
    QLabel* m_errorLabel;
};
