#pragma once
// One section entry of the side or bottom navigation: the section's icon (and label when shown) over a background
// that marks the selected entry, an indicator bar at the left or top edge, and a faint overlay while a
// non-selected entry is hovered or focused. Colour changes animate.

#include <QAbstractButton>
#include <QVariantAnimation>

enum class NavItemIndicatorPlacement { left, top };

class NavItem final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavItem)

public:
    NavItem(char32_t icon, char32_t selectedIcon, NavItemIndicatorPlacement placement, int height, int iconSize,
            QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The label is always the accessible name; it is drawn only when shown.
    void setLabel(const QString& label);
    QString label() const { return m_label; }
    void setShowLabel(bool show);
    bool showsLabel() const { return m_showLabel; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor contentColour() const;

    char32_t m_icon;
    char32_t m_selectedIcon;
    NavItemIndicatorPlacement m_placement;
    int m_height;
    int m_iconSize;
    bool m_selected = false;
    QString m_label;
    bool m_showLabel = false;
    // 0 unselected .. 1 selected, animated.
    qreal m_selection = 0;
    QVariantAnimation m_animation;
};
