#pragma once
// A small status label on a tinted background (new items, missing items, quantity differences).

#include <QLabel>

enum class AppBadgeVariant { neutral, success, warning, error, info };

class AppBadge final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppBadge)

public:
    explicit AppBadge(const QString& text, AppBadgeVariant variant = AppBadgeVariant::neutral,
                      QWidget* parent = nullptr);

    void setVariant(AppBadgeVariant variant);
    AppBadgeVariant variant() const { return m_variant; }

private:
    AppBadgeVariant m_variant;
};
