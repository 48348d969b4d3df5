#pragma once
// The drawer of a workshop: cash put in or taken out and the drawer opened by hand ("/cash-movements"), the figures
// of a day before it is closed ("/closing-preview"), and the day's closing, made once and kept as it was
// ("/closings", with its PDF).

struct RouteContext;

class CashRoutes final {
public:
    static void install(const RouteContext& context);
};
