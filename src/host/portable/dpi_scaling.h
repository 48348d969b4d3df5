#pragma once
// Window geometry from logical to physical pixels for a monitor's DPI, where 96 DPI is a scale of one.

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Origin and size are each multiplied by dpi / 96 and truncated towards zero (144 DPI: (10, 10) 1280 x 720
// becomes (15, 15) 1920 x 1080).
WindowRect scaleForDpi(const WindowRect& logical, int dpi);
