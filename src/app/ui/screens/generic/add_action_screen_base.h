#pragma once
// What every add-action screen shares, whatever its record type: its own title bar with a back control, the
// pending list as cards with an add card and a confirm button, and a focus area that hands the keys of a barcode
// reader to BarcodeScanner. AddActionScreen<T> holds the records; this base works with their indexes.

#include "navigation/base_args.h"
#include "navigation/leave_guard.h"
#include "state/remote_state.h"
#include "utils/helpers/barcode_scanner.h"

#include <QWidget>

#include <functional>
#include <memory>

#include <qcorotask.h>

class AppTitleBar;
class GenericItemCardList;

class AddActionScreenBase : public QWidget, public RemoteState, public LeaveGuard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddActionScreenBase)

public:
    const BaseArgs& args() const { return *m_args; }
    // The clock the reader's key timing is measured on; steady_clock unless a test sets another.
    void setClock(BarcodeScanner::Clock clock);

    AppTitleBar* titleBar() const { return m_titleBar; }
    GenericItemCardList* cardList() const { return m_list; }
    // Receives the reader's keys; holds the focus while the screen is open.
    QWidget* keyArea() const { return m_keyArea; }

protected:
    AddActionScreenBase(std::shared_ptr<const BaseArgs> args, QWidget* parent);

    // The form routes are this followed by "/form/add" and "/form/edit".
    virtual QString formBaseRoute() const;
    virtual QString confirmLabel() const;
    // A complete code from the reader; nothing by default.
    virtual void onBarcodeScanned(const QString& code);
    // The confirm action.
    virtual QCoro::Task<> submitItems() = 0;

    virtual int pendingCount() const = 0;
    virtual QWidget* buildCardAt(int index, std::function<void()> onEdit, std::function<void()> onRemove) = 0;
    virtual void openAdd() = 0;
    virtual void openEdit(int index) = 0;
    virtual void removeAt(int index) = 0;

    // Shows the pending list as it is now.
    void refreshList();
    void setRemoteState(const std::function<void()>& change) override;
    // Pushes a form page on this screen's section stack; completes when it has closed (or the stack has gone).
    QCoro::Task<> pushForm(QString route, std::shared_ptr<const BaseArgs> args);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<const BaseArgs> m_args;
    BarcodeScanState m_scan;
    BarcodeScanner::Clock m_clock;
    bool m_focusTaken = false;
    AppTitleBar* m_titleBar;
    QWidget* m_keyArea;
    GenericItemCardList* m_list;
};
