#pragma once
// Where the application finds the platform plugins the host registered. Without a host store the secure store is
// memory only; without a PDF facility printing and sharing are unavailable.

#include "platform/app_entry.h"

#include <functional>

class PdfPlatform;
class SecureStore;

class PlatformServices final {
public:
    PlatformServices() = delete;

    // The host keeps ownership of the plugins. Its store is wrapped so that a machine without keyring still works.
    static void install(const HostPlugins& plugins);
    // Back to nothing installed; the notice may be given again.
    static void reset();

    static SecureStore& secureStore();
    static PdfPlatform& pdfPlatform();

    // Told once per run that the keyring is missing and the session lives in memory only. Given at once when the
    // switch happened before the notice was installed.
    static void setUnavailableNotice(std::function<void()> notice);
};
