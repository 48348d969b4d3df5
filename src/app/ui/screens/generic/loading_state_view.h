#pragma once
// What a screen shows while it loads: a spinner with a title and a description below it, centred.

#include <QWidget>

class LoadingStateView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingStateView)

public:
    LoadingStateView(const QString& title, const QString& description, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString description() const { return m_description; }

private:
    QString m_title;
    QString m_description;
};
