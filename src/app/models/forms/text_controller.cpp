#include "models/forms/text_controller.h"

TextController::TextController(const QString& text) : m_text(text) {}

void TextController::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}
