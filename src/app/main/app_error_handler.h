#pragma once
// Reports the toolkit's warnings and errors on the console in Qt's standard form and lets the application go on.

class AppErrorHandler final {
public:
    AppErrorHandler() = delete;
    static void install();
};
