#pragma once
// Lists the user's workshops and makes the chosen one the selected workshop. With no workshops it offers to
// create the first one, and reloads the list in place when the creation page closes.

#include "models/dto/workshop.h"
#include "ui/screens/generic/fetch_screen.h"

#include <QList>
#include <QPointer>

#include <optional>

template <typename T> class ItemSelector;

class WorkshopSelectionScreen final : public FetchScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkshopSelectionScreen)

public:
    explicit WorkshopSelectionScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr);

    const QList<Workshop>& workshops() const { return m_workshops; }
    const std::optional<Workshop>& highlighted() const { return m_highlighted; }

protected:
    QCoro::Task<> fetchCallback() override;
    QWidget* buildScreenContent() override;
    void refreshScreenContent() override;

private:
    QCoro::Task<> loadWorkshops();
    QCoro::Task<> choose(Workshop workshop);
    QCoro::Task<> openCreation();
    QWidget* buildEmptyView();

    QList<Workshop> m_workshops;
    std::optional<Workshop> m_highlighted;
    QPointer<ItemSelector<Workshop>> m_selector;
};
