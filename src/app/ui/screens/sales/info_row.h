#pragma once
// One line of the sale information: a caption in a column 120 wide, medium weight, and the value beside it.

#include <QWidget>

class QLabel;

class InfoRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoRow)

public:
    static constexpr int captionWidth = 120;

    InfoRow(const QString& caption, const QString& value, QWidget* parent = nullptr);

    QString caption() const;
    QString value() const;

private:
    QLabel* m_caption;
    QLabel* m_value;
};
