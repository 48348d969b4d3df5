#include "ui/screens/generic/shell_title_publisher.h"

#include "navigation/section_navigator.h"
#include "navigation/shell_layout.h"
#include "state/screen_state.h"
#include "state/state_registry.h"

#include <QTimer>

namespace {

ScreenState& screenState() {
    return StateRegistry::instance().get<ScreenState>();
}

} // namespace

ShellTitlePublisher::ShellTitlePublisher(QWidget& screen, std::function<ScreenConfig()> config)
    : m_screen(screen), m_config(std::move(config)) {}

ShellTitlePublisher::~ShellTitlePublisher() {
    // A screen that goes with its whole stack (another section chosen) takes its title along.
    if (m_published && StateRegistry::instance().contains<ScreenState>())
        screenState().clearConfig();
}

void ShellTitlePublisher::schedule() {
    if (m_scheduled)
        return;
    m_scheduled = true;
    // After the frame: the shell's bar changes outside the build of the screen.
    QTimer::singleShot(0, &m_screen, [this] { sync(); });
}

void ShellTitlePublisher::clear() {
    screenState().clearConfig();
    m_published = false;
}

void ShellTitlePublisher::setPopped() {
    m_popped = true;
    clear();
}

void ShellTitlePublisher::setHidden(bool hidden) {
    m_hidden = hidden;
    if (hidden && m_published)
        clear();
}

bool ShellTitlePublisher::isVisibleScreen() const {
    if (m_popped || m_hidden)
        return false;
    const SectionNavigator* navigator = SectionNavigator::of(&m_screen);
    return !navigator || navigator->isTopPage(SectionNavigator::enclosingPage(&m_screen));
}

void ShellTitlePublisher::sync() {
    m_scheduled = false;
    if (!isVisibleScreen())
        return;
    if (ShellLayout::usesShellChrome(&m_screen)) {
        screenState().setConfig(m_config());
        m_published = true;
    } else {
        screenState().clearConfig();
        m_published = false;
    }
}
