#pragma once
// The standard button: 44 high, a label with an optional Lucide icon, four looks, and a loading state that shows
// only a spinner. Without a callback, or while loading, it is disabled.

#include <QAbstractButton>

#include <functional>
#include <optional>

class CircularProgressIndicator;

enum class AppButtonVariant { primary, secondary, outline, ghost };

class AppButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppButton)

public:
    explicit AppButton(const QString& label, AppButtonVariant variant = AppButtonVariant::primary,
                       QWidget* parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    void setVariant(AppButtonVariant variant);
    AppButtonVariant variant() const { return m_variant; }
    void setIconGlyph(std::optional<char32_t> glyph);
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    void setFullWidth(bool fullWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press();
    void refresh();
    QColor contentColour() const;
    QColor backgroundColour() const;
    QColor borderColour() const;
    int contentWidth() const;

    AppButtonVariant m_variant;
    std::function<void()> m_onPressed;
    std::optional<char32_t> m_glyph;
    bool m_loading = false;
    CircularProgressIndicator* m_spinner;
};
