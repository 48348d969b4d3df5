#include "utils/helpers/barcode_scanner.h"

#include <algorithm>

namespace {

// Only printable characters become part of a code; control characters (Tab, Escape, keypad Enter's carriage
// return) would corrupt it.
bool isPrintable(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

BarcodeScanner::Handling BarcodeScanner::handleKeyPress(BarcodeScanState& state, const BarcodeKeyEvent& event,
                                                        const std::function<void(const QString&)>& onCode,
                                                        const Clock& now) {
    if (isModifierKey(event.key) || event.kind != BarcodeKeyEvent::Kind::down)
        return Handling::ignored;

    const std::chrono::steady_clock::time_point time = now();
    if (state.lastKeyTime &&
        std::chrono::duration_cast<std::chrono::microseconds>(time - *state.lastKeyTime) > maxKeyGap)
        state.buffer.clear();
    state.lastKeyTime = time;

    if (event.key == Qt::Key_Return && !event.keypad) {
        const QString code = state.buffer.trimmed();
        state.buffer.clear();
        if (!code.isEmpty() && onCode)
            onCode(code);
        return Handling::handled;
    }
    if (isPrintable(event.text))
        state.buffer += event.text;
    return Handling::handled;
}

bool BarcodeScanner::isModifierKey(Qt::Key key) {
    switch (key) {
    case Qt::Key_NumLock:
    case Qt::Key_CapsLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}
