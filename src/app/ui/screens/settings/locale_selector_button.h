#pragma once
// The compact language control: a ghost button naming the current language that opens a sheet of the supported
// languages and hands the choice to LocaleState.

#include <QWidget>

#include <qcorotask.h>

class AppButton;
class LocaleState;

class LocaleSelectorButton final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocaleSelectorButton)

public:
    explicit LocaleSelectorButton(QWidget* parent = nullptr);

private:
    void refresh();
    QCoro::Task<> choose();

    LocaleState& m_localeState;
    AppButton* m_button;
};
