#pragma once
// What every add-action screen shares, whatever its record type: its own title bar with a back control, the
// pending list as cards with an add card and a confirm button, and a focus area that hands the keys of a barcode
// reader to BarcodeScanner. AddActionScreen<T> holds the records; this base works with their indexes.
//
// While the screen is shown it hears every key meant for a widget inside it, wherever the focus is: on a card or
// a button the reader's characters still make a code and its final Enter (fast, after characters) ends it instead
// of pressing what has the focus; a person's own Enter or Space still presses it. Each time the screen shows again
// (back from a form) the focus returns inside it, to the focus area unless it is already on one of its controls.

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
    ~AddActionScreenBase() override;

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

    // Shows the pending list as it is now, every card anew.
    void refreshList();
    // Where the entry of `card` (or of the card holding it) stands now; -1 for none.
    int indexOfCard(const QWidget* card) const;
    // One entry's card follows its entry: a new one at `index`, a changed one, or one gone.
    void cardInserted(int index);
    void cardChanged(int index);
    void cardRemoved(int index);
    void setRemoteState(const std::function<void()>& change) override;
    // Pushes a form page on this screen's section stack; completes when it has closed (or the stack has gone).
    QCoro::Task<> pushForm(QString route, std::shared_ptr<const BaseArgs> args);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A key for a widget inside the screen other than the focus area: true when the reader takes it.
    bool takeReaderKey(const QKeyEvent& key);
    void handOverToScanner(const QKeyEvent& key);
    void takeFocusUnlessInside();

    std::shared_ptr<const BaseArgs> m_args;
    BarcodeScanState m_scan;
    BarcodeScanner::Clock m_clock;
    bool m_listShown = false;
    bool m_listening = false;
    AppTitleBar* m_titleBar;
    QWidget* m_keyArea;
    GenericItemCardList* m_list;
};
