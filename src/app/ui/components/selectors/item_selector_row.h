#pragma once
// One entry of an ItemSelector list: its label and, when it is the selected entry, a check mark at the end.
// Checkable, so screen readers announce which entry is selected.

#include <QAbstractButton>

class ItemSelectorRow final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemSelectorRow)

public:
    explicit ItemSelectorRow(const QString& label, bool selected, bool interactive, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};
