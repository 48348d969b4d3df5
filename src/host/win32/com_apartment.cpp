#include "win32/com_apartment.h"

#include <objbase.h>

ComApartment::ComApartment() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    // S_FALSE (already initialised on this thread) also counts and must be balanced.
    if (m_initialised) {
        CoUninitialize();
    }
}
