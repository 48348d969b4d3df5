#pragma once
// Keeps the shell's title bar in step with one screen: from 640 wide, while the screen is the visible page of its
// section, the screen's ScreenConfig is published in ScreenState after the frame; narrower, nothing is published.
// It is taken down when the screen is covered, popped, hidden or gone. The screen owns it and says when its place
// changed; the publisher asks the screen for its config only when it publishes.

#include "state/screen_config.h"

#include <functional>

class QWidget;

class ShellTitlePublisher final {
public:
    ShellTitlePublisher(QWidget& screen, std::function<ScreenConfig()> config);
    ~ShellTitlePublisher();
    ShellTitlePublisher(const ShellTitlePublisher&) = delete;
    ShellTitlePublisher& operator=(const ShellTitlePublisher&) = delete;

    // Publishes (or clears) after the frame, once however often it is asked before.
    void schedule();
    // Takes down what was published, now.
    void clear();
    // Popped: it publishes nothing any more.
    void setPopped();
    // Hidden (covered or put away) or shown again.
    void setHidden(bool hidden);
    bool isPublished() const { return m_published; }

private:
    bool isVisibleScreen() const;
    void sync();

    QWidget& m_screen;
    std::function<ScreenConfig()> m_config;
    bool m_scheduled = false;
    bool m_published = false;
    bool m_popped = false;
    bool m_hidden = false;
};
