#pragma once
// The selected workshop in the expanded side navigation: a green dot and the workshop's name ("--" without one) on
// a dark rounded pill. Pressing it opens workshop selection. Its accessible name says what it is and does, with the
// workshop's name or that none is selected, in the language of the moment.

#include <QAbstractButton>

#include <optional>

class WorkshopPill final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkshopPill)

public:
    explicit WorkshopPill(QWidget* parent = nullptr);

    void setWorkshopName(const std::optional<QString>& name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshName();

    std::optional<QString> m_name;
};
