#pragma once
// The selected workshop in the expanded side navigation: a green dot and the workshop's name on a dark rounded
// pill. Pressing it opens workshop selection.

#include <QAbstractButton>

class WorkshopPill final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkshopPill)

public:
    explicit WorkshopPill(QWidget* parent = nullptr);

    void setWorkshopName(const QString& name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
