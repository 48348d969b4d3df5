/*
 * Finds the arguments Qt left in argv by their addresses and maps them back to the UTF-8 list,
 * then takes the host's option out of what remains.
 */
#include "portable/host_arguments.h"

#include <algorithm>
#include <utility>

std::vector<std::string> argumentsLeftByToolkit(std::vector<std::string> arguments, std::span<char* const> original,
                                                std::span<char* const> remaining) {
    // The UTF-8 list must have one entry per argv entry after the program path; otherwise
    // addresses cannot be mapped, and the list is passed on whole.
    if (original.empty() || arguments.size() != original.size() - 1) {
        return arguments;
    }
    std::vector<std::string> kept;
    // Skips the program path; min keeps an empty span from failing.
    for (char* const entry : remaining.subspan(std::min<std::size_t>(1, remaining.size()))) {
        const auto found = std::find(original.begin() + 1, original.end(), entry);
        if (found != original.end()) {
            kept.push_back(std::move(arguments[static_cast<std::size_t>(found - original.begin() - 1)]));
        }
    }
    return kept;
}

HostArguments parseHostArguments(std::vector<std::string> arguments) {
    HostArguments parsed;
    // Every occurrence is removed; one is enough to set the flag.
    parsed.exitAfterFirstFrame = std::erase(arguments, exitAfterFirstFrameOption) > 0;
    parsed.appArguments = std::move(arguments);
    return parsed;
}
