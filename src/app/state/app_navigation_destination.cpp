#include "state/app_navigation_destination.h"

namespace {

// Lucide code points; each section shows the same glyph selected or not.
constexpr char32_t kShoppingCart = 0xE15C;
constexpr char32_t kPackage = 0xE129;
constexpr char32_t kUsers = 0xE1A4;
constexpr char32_t kReceiptText = 0xE5AC;
constexpr char32_t kSettings = 0xE154;

AppNavigationDestination destination(const char* route, char32_t glyph) {
    return {QString::fromLatin1(route), glyph, glyph};
}

} // namespace

QList<AppNavigationDestination> AppNavigationDestination::mainSections() {
    return {destination("/selling", kShoppingCart), destination("/inventory", kPackage),
            destination("/clients", kUsers), destination("/sales", kReceiptText), destination("/settings", kSettings)};
}
