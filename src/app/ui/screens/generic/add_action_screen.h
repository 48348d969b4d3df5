#pragma once
// The base of the screens that collect several new records before confirming them in one go (items booked in,
// items counted, clients). It keeps the pending list, opens the form page to add or edit an entry, and merges what
// comes back: a record from the add form or a scan joins the first entry with the same key by the screen's merge
// rule (or is appended); a record saved from the edit form replaces the entry that was edited, in its place. Each
// change redraws the one card it touches.
//
// A concrete screen gives buildItemCard and submitItems and, where its records need it, the entry key, the merge
// rule, the quantity update, the form base route, the confirm label and onBarcodeScanned.

#include "ui/screens/generic/add_action_screen_base.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <optional>

template <typename T> class AddActionScreen : public AddActionScreenBase {
public:
    explicit AddActionScreen(std::shared_ptr<const BaseArgs> args, QWidget* parent = nullptr)
        : AddActionScreenBase(std::move(args), parent) {}

    const QList<T>& pendingList() const { return m_pending; }

    // Opens the add form (with an identifier to put into the new record, such as a scanned UPC); completes when
    // the form page has closed.
    QCoro::Task<> navigateToAdd(std::optional<QString> prefilledId = std::nullopt) {
        auto formArgs = std::make_shared<FormArgs<T>>(args().title, args().id, args().workshopId);
        formArgs->prefilledId = std::move(prefilledId);
        formArgs->onSaved = [self = QPointer<AddActionScreenBase>(this)](const T& record) {
            if (self)
                static_cast<AddActionScreen*>(self.data())->addToList(record);
        };
        co_await pushForm(formBaseRoute() + QStringLiteral("/form/add"), std::move(formArgs));
    }

    // Opens the edit form on the entry at `index`; completes when the form page has closed.
    QCoro::Task<> navigateToEdit(int index) {
        if (index < 0 || index >= m_pending.size())
            co_return;
        const T edited = m_pending.at(index);
        auto formArgs = std::make_shared<FormArgs<T>>(args().title, args().id, args().workshopId);
        formArgs->item = edited;
        formArgs->onSaved = [self = QPointer<AddActionScreenBase>(this), index,
                             key = entryKey(edited)](const T& record) {
            if (self)
                static_cast<AddActionScreen*>(self.data())->replaceEdited(index, key, record);
        };
        co_await pushForm(formBaseRoute() + QStringLiteral("/form/edit"), std::move(formArgs));
    }

    // An entry from the add form or a scan: merged into the first entry with the same key, else appended.
    void addToList(const T& entry) {
        const QString key = entryKey(entry);
        for (qsizetype index = 0; index < m_pending.size(); ++index) {
            if (entryKey(m_pending.at(index)) == key) {
                m_pending[index] = mergeEntries(m_pending.at(index), entry);
                cardChanged(static_cast<int>(index));
                return;
            }
        }
        m_pending.append(entry);
        cardInserted(static_cast<int>(m_pending.size() - 1));
    }

    void removeFromList(int index) {
        if (index < 0 || index >= m_pending.size())
            return;
        m_pending.removeAt(index);
        cardRemoved(index);
    }

    void updateQuantityInList(int index, std::int64_t quantity) {
        if (index < 0 || index >= m_pending.size())
            return;
        const std::optional<T> updated = withQuantity(m_pending.at(index), quantity);
        if (!updated)
            return;
        m_pending[index] = *updated;
        cardChanged(index);
    }

protected:
    // What makes two entries the same: the record's id unless the screen says otherwise.
    virtual QString entryKey(const T& entry) const { return entry.id; }
    // An arriving entry whose key is already pending; the existing entry stays by default.
    virtual T mergeEntries(const T& existing, const T&) const { return existing; }
    // The entry with another quantity; none (nothing changes) by default.
    virtual std::optional<T> withQuantity(const T&, std::int64_t) const { return std::nullopt; }
    // The card of `item`. `index` is where the entry stands as the card is made; entries before it may go while the
    // card stays, so a control of the card that acts on its entry later finds its place through indexOfCard()
    // (onEdit and onRemove already do).
    virtual QWidget* buildItemCard(const T& item, int index, std::function<void()> onEdit,
                                   std::function<void()> onRemove) = 0;

private:
    // The edit form's record takes the edited entry's place, unchanged by the merge rule. Should the edit have given
    // it the key of another entry, the two become one by the merge rule (the other entry as the existing one), where
    // the edited entry stood. Should the list have moved on meanwhile (the entry is no longer there), the record is
    // added like a new one.
    void replaceEdited(int index, const QString& editedKey, const T& record) {
        if (index >= m_pending.size() || entryKey(m_pending.at(index)) != editedKey) {
            addToList(record);
            return;
        }
        const QString key = entryKey(record);
        qsizetype other = -1;
        for (qsizetype candidate = 0; candidate < m_pending.size() && other < 0; ++candidate)
            if (candidate != index && entryKey(m_pending.at(candidate)) == key)
                other = candidate;
        if (other < 0) {
            m_pending[index] = record;
            cardChanged(index);
            return;
        }
        m_pending[index] = mergeEntries(m_pending.at(other), record);
        cardChanged(index);
        m_pending.removeAt(other);
        cardRemoved(static_cast<int>(other));
    }

    int pendingCount() const final { return static_cast<int>(m_pending.size()); }
    QWidget* buildCardAt(int index, std::function<void()> onEdit, std::function<void()> onRemove) final {
        return buildItemCard(m_pending.at(index), index, std::move(onEdit), std::move(onRemove));
    }
    void openAdd() final { navigateToAdd(); }
    void openEdit(int index) final { navigateToEdit(index); }
    void removeAt(int index) final { removeFromList(index); }

    QList<T> m_pending;
};
