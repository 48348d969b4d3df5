#pragma once
// Dates as lists and pickers show them: day/month/year without leading zeros (5/3/2025).

#include <QDate>
#include <QString>

QString formatShortDate(const QDate& date);
