#pragma once
// The summary card of payment: heading, the three figures, the lines read-only with unit prices, and the notes
// field (owned by the screen, so the typed notes outlive a change of layout).

#include "models/dto/selected_inventory_item.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

class SaleSummarySection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaleSummarySection)

public:
    static constexpr int narrowListHeight = 200;
    static constexpr int wideListHeight = 280;

    SaleSummarySection(const QList<SelectedInventoryItem>& lines, const std::optional<QString>& currency,
                       const QString& clientLabel, const QString& formattedTotal, QPlainTextEdit* notes, bool narrow,
                       QWidget* parent = nullptr);
};
