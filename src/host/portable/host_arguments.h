#pragma once
// The host's own command-line option, taken out of the arguments that go on to the application library.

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

// `arguments` excludes the program path.
HostArguments parseHostArguments(std::vector<std::string> arguments);
