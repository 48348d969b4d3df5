#pragma once
// Turns the UTF-16 arguments of a Windows command line into the UTF-8 the application library takes.

#include <string>
#include <string_view>

// Gives "" when `text` is not valid UTF-16 (a lone or reversed surrogate): an argument that cannot be read is
// passed on empty rather than half-converted.
std::string utf16ToUtf8(std::u16string_view text);
