#include "portable/dpi_scaling.h"

#include <cstdint>

namespace {

constexpr std::int64_t baseDpi = 96;

// Integer arithmetic: a floating scale such as 100 / 96 can land a hair below a whole pixel and truncate one short.
int scaled(int value, int dpi) {
    return static_cast<int>(static_cast<std::int64_t>(value) * dpi / baseDpi);
}

} // namespace

WindowRect scaleForDpi(const WindowRect& logical, int dpi) {
    return {scaled(logical.x, dpi), scaled(logical.y, dpi), scaled(logical.width, dpi), scaled(logical.height, dpi)};
}
