#pragma once
// Two parts of a screen side by side from 640 wide (the first at the start), one above the other when narrower.
// The switch follows this widget's own width, so it holds wherever the widget is placed. Owns both parts.

#include <QWidget>

class QBoxLayout;

class ResponsiveColumns final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResponsiveColumns)

public:
    static constexpr int twoColumnMinWidth = 640;

    // Takes ownership of both parts; in two columns they share the width by their stretch factors.
    ResponsiveColumns(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    void setStretch(int first, int second);
    bool isTwoColumns() const { return m_twoColumns; }
    QWidget* first() const { return m_first; }
    QWidget* second() const { return m_second; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    QWidget* m_first;
    QWidget* m_second;
    QBoxLayout* m_layout;
    int m_firstStretch = 1;
    int m_secondStretch = 1;
    bool m_twoColumns = false;
};
