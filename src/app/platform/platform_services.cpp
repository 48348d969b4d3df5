#include "platform/platform_services.h"

#include "platform/fallback_secure_store.h"
#include "platform/memory_secure_store.h"
#include "platform/null_pdf_platform.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {

struct Installed {
    std::unique_ptr<SecureStore> store = std::make_unique<MemorySecureStore>();
    PdfPlatform* pdf = nullptr;
    NullPdfPlatform noPdf;
    std::function<void()> notice;
    bool noticePending = false;
    bool noticeGiven = false;
};

Installed& installed() {
    static Installed state;
    return state;
}

void giveNotice() {
    Installed& state = installed();
    if (state.noticeGiven)
        return;
    if (!state.notice) {
        state.noticePending = true;
        return;
    }
    state.noticeGiven = true;
    state.noticePending = false;
    state.notice();
}

QString preferencesFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

} // namespace

void PlatformServices::install(const HostPlugins& plugins) {
    Installed& state = installed();
    if (plugins.secureStore)
        state.store = std::make_unique<FallbackSecureStore>(*plugins.secureStore, preferencesFile(), giveNotice);
    else
        state.store = std::make_unique<MemorySecureStore>();
    state.pdf = plugins.pdfPlatform;
}

void PlatformServices::reset() {
    Installed& state = installed();
    state.store = std::make_unique<MemorySecureStore>();
    state.pdf = nullptr;
    state.notice = nullptr;
    state.noticePending = false;
    state.noticeGiven = false;
}

SecureStore& PlatformServices::secureStore() {
    return *installed().store;
}

PdfPlatform& PlatformServices::pdfPlatform() {
    Installed& state = installed();
    return state.pdf ? *state.pdf : state.noPdf;
}

void PlatformServices::setUnavailableNotice(std::function<void()> notice) {
    Installed& state = installed();
    state.notice = std::move(notice);
    if (state.noticePending)
        giveNotice();
}
