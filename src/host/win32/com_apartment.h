#pragma once
// Keeps the main thread in a single-threaded COM apartment for as long as it lives; the shell's file and print
// dialogs and the credential store run in it.

class ComApartment final {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialised = false;
};
