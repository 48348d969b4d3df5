#pragma once
// The JSON shapes of the drawer and the day's figures: cash movements, a closing and its preview, and the sales
// overview; money as a number in major units, as every record (RecordJson::money).

#include <QTimeZone>
#include <nlohmann/json.hpp>
#include <optional>

struct CashMovementRecord;
struct ClosingRecord;
struct DayFigures;
struct OverviewFigures;

class ClosingJson final {
public:
    using Json = nlohmann::ordered_json;

    static Json movement(const CashMovementRecord& movement, const QTimeZone& zone);
    // The figures of a day not closed yet: the cash expected with that opening float, nothing counted, and the
    // closing's id when the day was closed meanwhile.
    static Json preview(const QString& workshopId, const QString& currency, const DayFigures& figures,
                        qint64 openingFloat, const std::optional<QString>& closingId);
    static Json closing(const ClosingRecord& closing, const QTimeZone& zone);
    static Json overview(const OverviewFigures& figures, const QString& period, const QString& currency);

private:
    struct Cash {
        qint64 openingFloat = 0;
        std::optional<qint64> counted;
    };
    static Json figures(const QString& workshopId, const QString& currency, const DayFigures& figures,
                        const Cash& cash);
};
