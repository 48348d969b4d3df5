/*
 * Splits the wide process command line with the shell's rules and converts each argument after the
 * program path to UTF-8.
 */
#include "win32/windows_command_line.h"

#include "portable/utf16_conversion.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

std::vector<std::string> windowsCommandLineArguments() {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!split) {
        return {};
    }
    std::vector<std::string> arguments;
    // Index 0 is the program path.
    for (int i = 1; i < count; ++i) {
        const std::u16string_view argument(reinterpret_cast<const char16_t*>(split[i]), std::wcslen(split[i]));
        arguments.push_back(utf16ToUtf8(argument));
    }
    // The array from CommandLineToArgvW is one LocalAlloc block and is freed here, after every
    // argument has been copied out.
    LocalFree(split);
    return arguments;
}
