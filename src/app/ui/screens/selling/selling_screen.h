#pragma once
// The first screen of the Selling section: start a sale for a client of the workshop or for a walk-in customer,
// with today's sales total, transactions and low-stock count of the selected workshop below. The figures are
// loaded once, when the screen is made; their currency follows the account configuration.

#include "models/dto/json_number.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class AppButton;
class QFrame;
class SellingLabel;

class SellingScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingScreen)

public:
    explicit SellingScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    ScreenConfig buildScreenConfig() const override;

    const std::optional<JsonNumber>& todaySalesTotal() const { return m_total; }
    const std::optional<std::int64_t>& todayTransactions() const { return m_transactions; }
    const std::optional<std::int64_t>& lowStockCount() const { return m_lowStock; }

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectClient();
    void sellToSpotClient();
    void refreshFigures();
    void fitCard();

    std::optional<JsonNumber> m_total;
    std::optional<std::int64_t> m_transactions;
    std::optional<std::int64_t> m_lowStock;
    QPointer<QFrame> m_card;
    QPointer<SellingLabel> m_totalValue;
    QPointer<SellingLabel> m_transactionsValue;
    QPointer<SellingLabel> m_lowStockValue;
};
