#pragma once
// The Lucide glyphs the Inventory screens draw, by code point.

struct InventoryGlyph {
    static constexpr char32_t packagePlus = 0xE268;
    static constexpr char32_t packageMinus = 0xE267;
    static constexpr char32_t list = 0xE106;
    static constexpr char32_t clipboardCheck = 0xE219;
    static constexpr char32_t minus = 0xE11C;
    static constexpr char32_t plus = 0xE13D;
    static constexpr char32_t trash = 0xE18D;
    static constexpr char32_t arrowLeftRight = 0xE24A;
    static constexpr char32_t arrowRight = 0xE049;
    static constexpr char32_t checkCircle = 0xE07C;
    static constexpr char32_t boxes = 0xE2D0;
};
