#pragma once
// The two tabs of narrow item selection, the catalog and the selected lines; the active one is underlined in the
// primary colour with a semibold label.

#include <QAbstractButton>
#include <QWidget>

#include <functional>

// One tab: its label over an underline while active.
class TabButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabButton)

public:
    explicit TabButton(const QString& label, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_active = false;
};

class SellingInventoryMobileTabSwitcher final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingInventoryMobileTabSwitcher)

public:
    SellingInventoryMobileTabSwitcher(std::function<void()> onFirst, std::function<void()> onSecond,
                                      QWidget* parent = nullptr);

    void setTabs(const QString& firstLabel, const QString& secondLabel, bool firstActive);
    TabButton* firstTab() const { return m_first; }
    TabButton* secondTab() const { return m_second; }

private:
    TabButton* m_first;
    TabButton* m_second;
};
