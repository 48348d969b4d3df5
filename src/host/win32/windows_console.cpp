#include "win32/windows_console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

// A windowed program starts with no standard streams unless its parent handed it some; only the missing ones are
// pointed at the console, so that `Tallyvane > log.txt` still writes to the file.
void reopenOnConsole(FILE* stream, int descriptor) {
    if (_fileno(stream) >= 0) {
        return;
    }
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0) {
        _dup2(_fileno(stdout), descriptor);
    }
}

} // namespace

void attachConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && !(IsDebuggerPresent() && AllocConsole())) {
        return;
    }
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio();
    std::cout.clear();
    std::cerr.clear();
}
