#pragma once
// Gives a workshop made through the client's services the seller identity that invoices need, with a request of its
// own to the real server (PATCH /workshops/{id}): the client has no form for it yet. A fictitious identity with a
// valid CIF.

#include <QString>

class WorkshopSeller final {
public:
    // False when the server did not answer 200 within ten seconds.
    static bool give(const QString& baseUrl, const QString& accessToken, const QString& workshopId);
};
