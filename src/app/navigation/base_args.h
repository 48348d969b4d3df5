#pragma once
// The arguments a route is pushed with: BaseArgs and its kinds. They are immutable once pushed (shared as
// std::shared_ptr<const ...>) and owned by the route for as long as its page lives; the target screen only reads.

#include "models/dto/client.h"
#include "models/dto/inventory_item.h"
#include "models/dto/selected_inventory_item.h"
#include "models/dto/workshop.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct BaseArgs {
    BaseArgs() = default;
    explicit BaseArgs(QString title, std::optional<QString> id = std::nullopt,
                      std::optional<QString> workshopId = std::nullopt)
        : title(std::move(title)), id(std::move(id)), workshopId(std::move(workshopId)) {}
    virtual ~BaseArgs() = default;

    QString title;
    // The workshop, inventory or sale the target screen works on, depending on the route.
    std::optional<QString> id;
    std::optional<QString> workshopId;
};

// The form page of a record type: adding (with an optional scanned identifier) or editing `item`; the form hands
// the record it produced to `onSaved`.
template <typename Record> struct FormArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    std::optional<QString> prefilledId;
    // How many times a scanned identifier was read before its form opened; none for a single read or by hand.
    std::optional<std::int64_t> prefilledQuantity;
    std::optional<Record> item;
    std::function<void(const Record&)> onSaved;
};

struct CreateInventoryArgs final : BaseArgs {
    CreateInventoryArgs(QString title, QString workshopId) : BaseArgs(std::move(title), std::nullopt, workshopId) {}
};

struct ReviewDifferencesArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    QString inventoryId;
    // The counted stock; each quantity is the counted one.
    QList<InventoryItem> reviewedItems;
};

struct SellingFlowArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    std::optional<QString> clientId;
    std::optional<QString> clientName;
    // The client's tax id as entered; blank or none for a client without one and for the walk-in customer.
    std::optional<QString> clientTaxId;
    // The client's default payment method code.
    std::optional<QString> paymentMethod;
    QList<SelectedInventoryItem> selectedItems;
};

// The client choice of a sale already under way: the chosen client goes to `onChosen` and the choice closes.
struct ClientChoiceArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    std::function<void(const Client&)> onChosen;
};

// `id` holds the sale id.
struct InvoicePdfArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    // True: the invoice is generated for the sale; false: the existing PDF is fetched.
    bool generateInvoice = false;
    // True: the leading action is back; false: home.
    bool canGoBack = true;
};

// `id` holds the new sale's id; empty while the sale is kept on this till and not yet on the backend.
struct SaleSuccessArgs final : BaseArgs {
    using BaseArgs::BaseArgs;

    QString formattedTotal;
    QString clientLabel;
    QString paymentLabel;
    std::int64_t itemCount = 0;
    // Paid (it has an invoice) rather than saved as an albarán.
    bool paid = false;
    // The till journal's entry of the sale, followed until the backend has it.
    std::optional<QString> operationId;
};
