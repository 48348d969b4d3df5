#pragma once
// One choice of a selector field: the value that is stored and, optionally, the label that is shown.

#include <QString>

#include <optional>

struct FormChoice {
    QString value;
    std::optional<QString> label;

    // The label, or the value when there is none.
    QString shownText() const { return label.value_or(value); }

    friend bool operator==(const FormChoice&, const FormChoice&) = default;
};
