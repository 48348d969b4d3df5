#include "portable/host_arguments.h"

#include <utility>

HostArguments parseHostArguments(std::vector<std::string> arguments) {
    HostArguments parsed;
    const auto removed = std::erase(arguments, exitAfterFirstFrameOption);
    parsed.exitAfterFirstFrame = removed > 0;
    parsed.appArguments = std::move(arguments);
    return parsed;
}
