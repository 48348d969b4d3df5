#pragma once
// The arguments that go on to the application library: without the options of the UI toolkit and of the host.

#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view exitAfterFirstFrameOption = "--exit-after-first-frame";

struct HostArguments {
    // In the order given, without the program path and without the host's option.
    std::vector<std::string> appArguments;
    // Close the application once the shown window has painted its first frame (start-up measurements).
    bool exitAfterFirstFrame = false;
};

// The arguments that QApplication left when it took its own options (-platform, -style, ...) out of argv.
// `arguments` are the command-line arguments after the program path, in UTF-8; `original` is argv as QApplication
// was given it, `remaining` argv as it left it. Qt moves the entries it keeps without copying them, so each kept
// one is found by its address. When `arguments` does not line up with `original`, all of them are kept.
std::vector<std::string> argumentsLeftByToolkit(std::vector<std::string> arguments, std::span<char* const> original,
                                                std::span<char* const> remaining);

// `arguments` excludes the program path.
HostArguments parseHostArguments(std::vector<std::string> arguments);
