#pragma once
// A rounded, checkable filter chip (a table's inventory chips, the sales list's status chips): bold when chosen, and
// wide enough for its label in bold so that choosing it never clips the text. Its accessible name is its label.

#include <QPushButton>

class FilterChip final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FilterChip)

public:
    static constexpr int height = 32;

    explicit FilterChip(const QString& label, QWidget* parent = nullptr);
};
