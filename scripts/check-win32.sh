#!/usr/bin/env bash
# Cross-compiles the host's Windows sources and portable pieces with mingw-w64 and compiles its resource script,
# so that Windows-only code is checked on every platform. Qt is not available to the cross compiler: the one Qt
# type the Windows files use is stubbed with its real signature.
set -euo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
for tool in "$compiler" "$windres"; do
    command -v "$tool" >/dev/null || { echo "check-win32.sh: $tool is missing (package g++-mingw-w64-x86-64)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/stubs"
cat >"$work/stubs/QAbstractNativeEventFilter" <<'STUB'
#pragma once
#include <cstdint>
#include <cstring>
using qintptr = std::intptr_t;
class QByteArray {
public:
    const char* constData() const;
    friend bool operator==(const QByteArray& a, const char* b) { return std::strcmp(a.constData(), b) == 0; }
    friend bool operator!=(const QByteArray& a, const char* b) { return !(a == b); }
};
class QAbstractNativeEventFilter {
public:
    virtual ~QAbstractNativeEventFilter();
    virtual bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) = 0;
};
STUB

status=0
for source in src/host/win32/*.cpp src/host/portable/*.cpp; do
    object="$work/$(basename "$source" .cpp).o"
    if ! "$compiler" -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -Isrc/host -isystem "$work/stubs" \
        -c "$source" -o "$object"; then
        echo "check-win32.sh: $source does not compile for Windows" >&2
        status=1
    fi
done
if ! "$windres" -Isrc/host/win32 src/host/win32/tallyvane.rc -O coff -o "$work/tallyvane-res.o"; then
    echo "check-win32.sh: src/host/win32/tallyvane.rc does not compile" >&2
    status=1
fi
exit "$status"
