#pragma once
// An indeterminate circular spinner: a rotating arc in a given colour and stroke width.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class CircularProgressIndicator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CircularProgressIndicator)

public:
    explicit CircularProgressIndicator(int diameter, int strokeWidth, const QColor& colour, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    int m_strokeWidth;
    QColor m_colour;
    QVariantAnimation m_rotation;
};
