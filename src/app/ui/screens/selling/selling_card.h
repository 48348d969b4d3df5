#pragma once
// The white rounded frame the selling screens put their parts in (AppCard without its own layout rules, so a part
// can hold a header row of its own and fill the height).

#include <QFrame>

class SellingCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingCard)

public:
    explicit SellingCard(const QString& objectName, QWidget* parent = nullptr);
};
