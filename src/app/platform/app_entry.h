#pragma once
// The C entry of the application library, resolved by the host after it loaded data/app.so.

#include <QtGlobal>

class QWidget;
class SecureStore;
class PdfPlatform;

// What the host registers before the application starts; the host keeps ownership for the whole run.
struct HostPlugins {
    SecureStore* secureStore = nullptr;
    PdfPlatform* pdfPlatform = nullptr;
};

#define TALLYVANE_APP_ENTRY_NAME "tallyvaneAppMain"

// Builds the root view inside `window`. `argv` holds the command-line arguments after the program path, in UTF-8.
// Returns 0 when the application is running, otherwise the exit code the host should end with (the reason has
// been written to standard error).
using TallyvaneAppEntry = int (*)(QWidget* window, int argc, const char* const* argv, const HostPlugins* plugins);
