#include "main/app_shell.h"

AppShell::AppShell(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("appShell"));
}
