#pragma once
// One entry of the settings screen: a full-width row with a leading icon and its text; a press anywhere on it (or
// Enter or Space) triggers it.

#include <QAbstractButton>

class SettingsEntryRow final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsEntryRow)

public:
    SettingsEntryRow(char32_t icon, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    char32_t m_icon;
};
