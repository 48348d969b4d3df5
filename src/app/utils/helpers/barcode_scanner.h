#pragma once
// Collects the keys of a keyboard-wedge barcode reader into codes. A reader types fast and ends with Enter: a key
// that comes more than 100 ms after the previous one starts a new code, so a person typing slowly never completes
// one. The scan state belongs to the screen that listens; the clock is injectable for tests.

#include <QString>
#include <qnamespace.h>

#include <chrono>
#include <functional>
#include <optional>

// One key event as the reader's keyboard sends it.
struct BarcodeKeyEvent {
    enum class Kind { down, up, repeat };

    Kind kind = Kind::down;
    Qt::Key key = Qt::Key_unknown;
    // The character the key produced; empty for keys that produce none.
    QString text;
    // True for keys of the numeric keypad (its Enter does not end a code).
    bool keypad = false;
};

// What BarcodeScanner keeps between keys: the characters since the last pause and the time of the last key-down.
struct BarcodeScanState {
    QString buffer;
    std::optional<std::chrono::steady_clock::time_point> lastKeyTime;
};

class BarcodeScanner final {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    enum class Handling { handled, ignored };

    static constexpr std::chrono::microseconds maxKeyGap{100'000};

    BarcodeScanner() = delete;

    // Ignores modifier keys, key-ups and repeats; otherwise updates `state`, calls `onCode` when Enter ends a
    // non-blank code, and reports the key as handled.
    static Handling handleKeyPress(BarcodeScanState& state, const BarcodeKeyEvent& event,
                                   const std::function<void(const QString&)>& onCode, const Clock& now = steadyNow);
    // Num Lock, Caps Lock, Scroll Lock and both Shift, Control, Alt and Meta keys.
    static bool isModifierKey(Qt::Key key);

private:
    static std::chrono::steady_clock::time_point steadyNow() { return std::chrono::steady_clock::now(); }
};
