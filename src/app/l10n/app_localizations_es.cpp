#include "l10n/app_localizations_es.h"

QString AppLocalizationsEs::localeName() const {
    return QStringLiteral("es");
}

QString AppLocalizationsEs::appTitle() const {
    return QStringLiteral("Tallyvane");
}
QString AppLocalizationsEs::keyringUnavailable() const {
    return QStringLiteral(
        "No hay llavero seguro disponible: la sesión se guardará solo mientras la aplicación esté abierta.");
}

QString AppLocalizationsEs::commonDismiss() const {
    return QStringLiteral("Cerrar");
}
QString AppLocalizationsEs::commonConfirm() const {
    return QStringLiteral("Confirmar");
}

QString AppLocalizationsEs::validationErrorTitle() const {
    return QStringLiteral("Error de validación");
}
QString AppLocalizationsEs::databaseErrorTitle() const {
    return QStringLiteral("Error de base de datos");
}

QString AppLocalizationsEs::signInEmailLabel() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::signInEmailRequired() const {
    return QStringLiteral("Introduzca su correo electrónico");
}
QString AppLocalizationsEs::signInPasswordLabel() const {
    return QStringLiteral("Contraseña");
}
QString AppLocalizationsEs::signInPasswordRequired() const {
    return QStringLiteral("Introduzca su contraseña");
}
QString AppLocalizationsEs::signInButton() const {
    return QStringLiteral("Iniciar sesión");
}

QString AppLocalizationsEs::localeSelectTitle() const {
    return QStringLiteral("Seleccionar idioma");
}
QString AppLocalizationsEs::localeLabelEnUs() const {
    return QStringLiteral("Inglés (Estados Unidos)");
}
QString AppLocalizationsEs::localeLabelEsEs() const {
    return QStringLiteral("Español (España)");
}

QString AppLocalizationsEs::dateFrom() const {
    return QStringLiteral("Desde");
}
QString AppLocalizationsEs::dateTo() const {
    return QStringLiteral("Hasta");
}
QString AppLocalizationsEs::dateClear() const {
    return QStringLiteral("Borrar fecha");
}

QString AppLocalizationsEs::currencyUsd() const {
    return QStringLiteral("Dólar estadounidense");
}
QString AppLocalizationsEs::currencyEur() const {
    return QStringLiteral("Euro");
}
QString AppLocalizationsEs::currencyGbp() const {
    return QStringLiteral("Libra esterlina");
}

QString AppLocalizationsEs::paymentCash() const {
    return QStringLiteral("Efectivo");
}
QString AppLocalizationsEs::paymentCashReceipt() const {
    return QStringLiteral("Recibo a la vista");
}
QString AppLocalizationsEs::paymentCard() const {
    return QStringLiteral("Tarjeta");
}
QString AppLocalizationsEs::paymentBankTransfer() const {
    return QStringLiteral("Transferencia");
}
QString AppLocalizationsEs::paymentCheque() const {
    return QStringLiteral("Cheque");
}

QString AppLocalizationsEs::formPleaseEnter() const {
    return QStringLiteral("Introduzca ");
}
QString AppLocalizationsEs::formClearSelection() const {
    return QStringLiteral("Borrar");
}
QString AppLocalizationsEs::formNoValue() const {
    return QStringLiteral("-");
}
QString AppLocalizationsEs::searchLabel() const {
    return QStringLiteral("Buscar...");
}
QString AppLocalizationsEs::searchClear() const {
    return QStringLiteral("Borrar búsqueda");
}
QString AppLocalizationsEs::tableColumnsMismatch() const {
    return QStringLiteral("Las etiquetas de columna y los extractores de valor deben tener la misma longitud");
}
QString AppLocalizationsEs::tableFilterAll() const {
    return QStringLiteral("Todos");
}
QString AppLocalizationsEs::paginationPrevious() const {
    return QStringLiteral("Página anterior");
}
QString AppLocalizationsEs::paginationNext() const {
    return QStringLiteral("Página siguiente");
}
QString AppLocalizationsEs::addItemCard() const {
    return QStringLiteral("Añadir");
}

QString AppLocalizationsEs::navSelling() const {
    return QStringLiteral("Vender");
}
QString AppLocalizationsEs::navInventory() const {
    return QStringLiteral("Inventario");
}
QString AppLocalizationsEs::navClients() const {
    return QStringLiteral("Clientes");
}
QString AppLocalizationsEs::navSales() const {
    return QStringLiteral("Ventas");
}
QString AppLocalizationsEs::navSettings() const {
    return QStringLiteral("Ajustes");
}
QString AppLocalizationsEs::navBack() const {
    return QStringLiteral("Atrás");
}
QString AppLocalizationsEs::navHome() const {
    return QStringLiteral("Inicio");
}
QString AppLocalizationsEs::sellingStartTitle() const {
    return QStringLiteral("Iniciar una venta");
}
QString AppLocalizationsEs::loadingTitle() const {
    return QStringLiteral("Cargando…");
}
QString AppLocalizationsEs::loadingDescription() const {
    return QStringLiteral("Espere, por favor.");
}
QString AppLocalizationsEs::retryButton() const {
    return QStringLiteral("Reintentar");
}
QString AppLocalizationsEs::settingsLanguageGroup() const {
    return QStringLiteral("Idioma");
}
QString AppLocalizationsEs::settingsWorkshopGroup() const {
    return QStringLiteral("Ajustes del taller");
}
QString AppLocalizationsEs::settingsAccountGroup() const {
    return QStringLiteral("Cuenta");
}
QString AppLocalizationsEs::signOutOthers() const {
    return QStringLiteral("Cerrar sesión en los demás dispositivos");
}
QString AppLocalizationsEs::signOutOthersTitle() const {
    return QStringLiteral("¿Cerrar sesión en los demás dispositivos?");
}
QString AppLocalizationsEs::signOutOthersMessage() const {
    return QStringLiteral(
        "Cualquier otra caja, ordenador o teléfono con esta cuenta tendrá que volver a iniciar sesión. "
        "En este equipo la sesión sigue abierta.");
}
QString AppLocalizationsEs::signOutOthersConfirm() const {
    return QStringLiteral("Cerrar las demás sesiones");
}
QString AppLocalizationsEs::signOutOthersDone(qint64 sessions) const {
    if (sessions == 0)
        return QStringLiteral("No había ningún otro dispositivo con la sesión iniciada.");
    if (sessions == 1)
        return QStringLiteral("Se ha cerrado 1 sesión en otro dispositivo.");
    return QStringLiteral("Se han cerrado %1 sesiones en otros dispositivos.").arg(sessions);
}
QString AppLocalizationsEs::signOutOthersFailed() const {
    return QStringLiteral("No se ha podido cerrar la sesión en los demás dispositivos. Compruebe la conexión e "
                          "inténtelo de nuevo.");
}
QString AppLocalizationsEs::signOut() const {
    return QStringLiteral("Cerrar sesión");
}
QString AppLocalizationsEs::workshopSelectTitle() const {
    return QStringLiteral("Seleccionar taller");
}
QString AppLocalizationsEs::workshopCreateTitle() const {
    return QStringLiteral("Crear taller");
}
QString AppLocalizationsEs::workshopsEmptyTitle() const {
    return QStringLiteral("Sin talleres");
}
QString AppLocalizationsEs::workshopsEmptyDescription() const {
    return QStringLiteral("Cree su primer taller para comenzar.");
}
QString AppLocalizationsEs::workshopCreated() const {
    return QStringLiteral("Taller creado");
}
QString AppLocalizationsEs::workshopNameLabel() const {
    return QStringLiteral("Nombre");
}
QString AppLocalizationsEs::workshopCurrencyLabel() const {
    return QStringLiteral("Moneda");
}
QString AppLocalizationsEs::workshopVatLabel() const {
    return QStringLiteral("IVA (%)");
}
QString AppLocalizationsEs::invalidNumber() const {
    return QStringLiteral("Introduzca un número válido");
}
QString AppLocalizationsEs::noEntityFound(const QString& entity) const {
    return QStringLiteral("No hay ") + entity;
}
QString AppLocalizationsEs::workshopSelected(const QString& name) const {
    return QStringLiteral("Taller «") + name + QStringLiteral("» seleccionado");
}

// UI framework
QString AppLocalizationsEs::commonCancel() const {
    return QStringLiteral("Cancelar");
}
QString AppLocalizationsEs::pdfPreviewName() const {
    return QStringLiteral("Vista previa del PDF");
}
QString AppLocalizationsEs::pdfPreviewPage(int page, int count) const {
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}
QString AppLocalizationsEs::workshopPillSelected(const QString& name) const {
    return QStringLiteral("Taller: %1. Cambiar de taller").arg(name);
}
QString AppLocalizationsEs::workshopPillNone() const {
    return QStringLiteral("Ningún taller seleccionado. Elegir un taller");
}

// Operations kept on this till until the server has them
QString AppLocalizationsEs::journalWaitingCount(qint64 count) const {
    if (count == 1)
        return QStringLiteral("1 operación pendiente");
    return QStringLiteral("%1 operaciones pendientes").arg(count);
}
QString AppLocalizationsEs::journalListTitle() const {
    return QStringLiteral("Operaciones pendientes");
}
QString AppLocalizationsEs::journalListIntro() const {
    return QStringLiteral("Lo que se decidió en este equipo y el servidor aún no tiene. Se envía solo, en el orden en "
                          "que se hizo.");
}
QString AppLocalizationsEs::journalListEmpty() const {
    return QStringLiteral("No hay operaciones pendientes en este equipo.");
}
QString AppLocalizationsEs::journalMadeAt(const QString& when) const {
    return QStringLiteral("Hecha el %1").arg(when);
}
QString AppLocalizationsEs::journalQueued() const {
    return QStringLiteral("En cola para enviarse");
}
QString AppLocalizationsEs::journalWaitingConnection(const QString& reason) const {
    if (reason.isEmpty())
        return QStringLiteral("Esperando a que vuelva la conexión");
    return QStringLiteral("Esperando a que vuelva la conexión (%1)").arg(reason);
}
QString AppLocalizationsEs::journalWaitingSignIn() const {
    return QStringLiteral("Esperando a que vuelva a iniciar sesión");
}
QString AppLocalizationsEs::journalNextAttempt(const QString& time) const {
    return QStringLiteral("Próximo intento a las %1").arg(time);
}
QString AppLocalizationsEs::journalRefused(const QString& reason) const {
    if (reason.isEmpty())
        return QStringLiteral("Rechazada por el servidor");
    return QStringLiteral("Rechazada por el servidor: %1").arg(reason);
}
QString AppLocalizationsEs::journalRefusedWith(const QString& summary) const {
    return QStringLiteral("Rechazada porque no se guardó: %1").arg(summary);
}
QString AppLocalizationsEs::journalRetryNow() const {
    return QStringLiteral("Reintentar ahora");
}
QString AppLocalizationsEs::journalDiscard() const {
    return QStringLiteral("Descartar");
}
QString AppLocalizationsEs::journalDiscardTitle() const {
    return QStringLiteral("¿Descartar esta operación?");
}
QString AppLocalizationsEs::journalDiscardMessage(const QString& summary) const {
    return QStringLiteral("El servidor rechazó «%1». Si la descarta, no se guardará; puede volver a hacerla "
                          "corregida.")
        .arg(summary);
}
QString AppLocalizationsEs::journalKept() const {
    return QStringLiteral("Guardado en este equipo: se enviará cuando vuelva la conexión.");
}
QString AppLocalizationsEs::journalNotWritten() const {
    return QStringLiteral("No se pudo guardar en este equipo y no se ha enviado nada. Inténtelo de nuevo.");
}
QString AppLocalizationsEs::journalSummaryNewItems(qint64 items) const {
    if (items == 1)
        return QStringLiteral("Alta de 1 artículo nuevo");
    return QStringLiteral("Alta de %1 artículos nuevos").arg(items);
}
QString AppLocalizationsEs::journalSummaryStockIn(qint64 items) const {
    if (items == 1)
        return QStringLiteral("Entrada de stock de 1 artículo");
    return QStringLiteral("Entrada de stock de %1 artículos").arg(items);
}
QString AppLocalizationsEs::journalSummaryCount(qint64 items) const {
    if (items == 1)
        return QStringLiteral("Recuento de inventario de 1 artículo");
    return QStringLiteral("Recuento de inventario de %1 artículos").arg(items);
}
QString AppLocalizationsEs::journalSummaryClients(qint64 clients) const {
    if (clients == 1)
        return QStringLiteral("Alta de 1 cliente");
    return QStringLiteral("Alta de %1 clientes").arg(clients);
}
QString AppLocalizationsEs::journalCloseTitle() const {
    return QStringLiteral("¿Cerrar con operaciones pendientes?");
}
QString AppLocalizationsEs::journalCloseMessage(qint64 count) const {
    if (count == 1)
        return QStringLiteral("Queda 1 operación sin enviar. Se guarda en este equipo y se enviará la próxima vez que "
                              "abra la aplicación.");
    return QStringLiteral("Quedan %1 operaciones sin enviar. Se guardan en este equipo y se enviarán la próxima vez "
                          "que abra la aplicación.")
        .arg(count);
}
QString AppLocalizationsEs::journalCloseConfirm() const {
    return QStringLiteral("Cerrar");
}
QString AppLocalizationsEs::journalSignOutTitle() const {
    return QStringLiteral("¿Cerrar sesión con operaciones pendientes?");
}
QString AppLocalizationsEs::journalSignOutMessage(qint64 count) const {
    if (count == 1)
        return QStringLiteral("Queda 1 operación sin enviar. Se guarda en este equipo y se enviará cuando vuelva a "
                              "iniciar sesión con esta cuenta.");
    return QStringLiteral("Quedan %1 operaciones sin enviar. Se guardan en este equipo y se enviarán cuando vuelva a "
                          "iniciar sesión con esta cuenta.")
        .arg(count);
}

// Inventory section
QString AppLocalizationsEs::inventoryTitle() const {
    return QStringLiteral("Inventario");
}
QString AppLocalizationsEs::inventoryCreateTitle() const {
    return QStringLiteral("Crear inventario");
}
QString AppLocalizationsEs::inventoryCreated() const {
    return QStringLiteral("Inventario creado");
}
QString AppLocalizationsEs::inventoryNameLabel() const {
    return QStringLiteral("Nombre");
}
QString AppLocalizationsEs::inventoryEmptyTitle() const {
    return QStringLiteral("Sin inventarios");
}
QString AppLocalizationsEs::inventoryEmptyDescription() const {
    return QStringLiteral("Cree su primer inventario para comenzar.");
}
QString AppLocalizationsEs::inventorySelectorLabel() const {
    return QStringLiteral("Inventario actual");
}
QString AppLocalizationsEs::inventoryAddAction() const {
    return QStringLiteral("Añadir ");
}
QString AppLocalizationsEs::inventoryManageAction() const {
    return QStringLiteral("Gestionar ");
}
QString AppLocalizationsEs::inventoryReviewAction() const {
    return QStringLiteral("Revisar inventario");
}
QString AppLocalizationsEs::inventoryWorkshopEntity() const {
    return QStringLiteral("taller");
}
QString AppLocalizationsEs::itemDetailsSection() const {
    return QStringLiteral("Detalles del artículo");
}
QString AppLocalizationsEs::itemNameLabel() const {
    return QStringLiteral("Nombre");
}
QString AppLocalizationsEs::itemUpcLabel() const {
    return QStringLiteral("Código de barras");
}
QString AppLocalizationsEs::itemBuyPriceLabel() const {
    return QStringLiteral("Precio de compra");
}
QString AppLocalizationsEs::itemSellPriceLabel() const {
    return QStringLiteral("Precio de venta");
}
QString AppLocalizationsEs::itemQuantityLabel() const {
    return QStringLiteral("Cantidad");
}
QString AppLocalizationsEs::itemCardDecrease() const {
    return QStringLiteral("Una unidad menos");
}
QString AppLocalizationsEs::itemCardIncrease() const {
    return QStringLiteral("Una unidad más");
}
QString AppLocalizationsEs::itemCardRemove() const {
    return QStringLiteral("Quitar");
}
QString AppLocalizationsEs::itemCardDescription(const QString& upc, qint64 quantity) const {
    return QStringLiteral("Código de barras %1, cantidad %2. Pulse para editar.").arg(upc).arg(quantity);
}
QString AppLocalizationsEs::itemCardQuantityName(qint64 quantity) const {
    return QStringLiteral("Cantidad: %1").arg(quantity);
}
QString AppLocalizationsEs::batchLeaveTitle() const {
    return QStringLiteral("¿Descartar lo escaneado?");
}
QString AppLocalizationsEs::batchLeaveMessage(qint64 entries) const {
    if (entries == 1)
        return QStringLiteral("Hay 1 artículo sin confirmar. Si sale ahora, se perderá.");
    return QStringLiteral("Hay %1 artículos sin confirmar. Si sale ahora, se perderán.").arg(entries);
}
QString AppLocalizationsEs::batchLeaveDiscard() const {
    return QStringLiteral("Descartar y salir");
}
QString AppLocalizationsEs::batchLeaveStay() const {
    return QStringLiteral("Seguir aquí");
}
QString AppLocalizationsEs::clientsLeaveTitle() const {
    return QStringLiteral("¿Descartar los clientes sin enviar?");
}
QString AppLocalizationsEs::clientsLeaveMessage(qint64 clients) const {
    if (clients == 1)
        return QStringLiteral("Hay 1 cliente sin enviar. Si sale ahora, se perderá.");
    return QStringLiteral("Hay %1 clientes sin enviar. Si sale ahora, se perderán.").arg(clients);
}
QString AppLocalizationsEs::bookingPartlyStored(qint64 left) const {
    if (left == 1)
        return QStringLiteral("Queda 1 artículo sin guardar; pulse Confirmar para reintentarlo.");
    return QStringLiteral("Quedan %1 artículos sin guardar; pulse Confirmar para reintentarlo.").arg(left);
}
QString AppLocalizationsEs::reviewConfirmLabel() const {
    return QStringLiteral("Revisar y comparar");
}
QString AppLocalizationsEs::reviewNothingSelected() const {
    return QStringLiteral("No hay artículos seleccionados");
}
QString AppLocalizationsEs::differencesTitle() const {
    return QStringLiteral("Diferencias de inventario");
}
QString AppLocalizationsEs::differencesIntro() const {
    return QStringLiteral("Se encontraron estas diferencias entre el stock en sistema y su recuento:");
}
QString AppLocalizationsEs::differencesIncomplete() const {
    return QStringLiteral("No se pudieron cargar todos los artículos guardados; sin ellos no se puede comparar el "
                          "recuento.");
}
QString AppLocalizationsEs::differencesConfirmUpdate() const {
    return QStringLiteral("Confirmar y actualizar inventario");
}
QString AppLocalizationsEs::differencesNoneTitle() const {
    return QStringLiteral("No se encontraron diferencias");
}
QString AppLocalizationsEs::differenceNewItem() const {
    return QStringLiteral("Artículo nuevo");
}
QString AppLocalizationsEs::differenceMissing() const {
    return QStringLiteral("Falta en el recuento");
}
QString AppLocalizationsEs::differenceQuantity() const {
    return QStringLiteral("Diferencia de cantidad");
}
QString AppLocalizationsEs::differenceUpcPrefix() const {
    return QStringLiteral("Código de barras: ");
}
QString AppLocalizationsEs::differenceDatabase() const {
    return QStringLiteral("En sistema");
}
QString AppLocalizationsEs::differenceReview() const {
    return QStringLiteral("Contado");
}
QString AppLocalizationsEs::inventoryUpdated() const {
    return QStringLiteral("Inventario actualizado correctamente");
}

// Clients section
QString AppLocalizationsEs::clientContactSection() const {
    return QStringLiteral("Contacto");
}
QString AppLocalizationsEs::clientAddressSection() const {
    return QStringLiteral("Dirección");
}
QString AppLocalizationsEs::clientBillingSection() const {
    return QStringLiteral("Facturación");
}
QString AppLocalizationsEs::clientNameLabel() const {
    return QStringLiteral("Nombre");
}
QString AppLocalizationsEs::clientTinLabel() const {
    return QStringLiteral("NIF");
}
QString AppLocalizationsEs::clientPhoneLabel() const {
    return QStringLiteral("Teléfono");
}
QString AppLocalizationsEs::clientEmailLabel() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::clientStreetLine1Label() const {
    return QStringLiteral("Dirección línea 1");
}
QString AppLocalizationsEs::clientStreetLine2Label() const {
    return QStringLiteral("Dirección línea 2");
}
QString AppLocalizationsEs::clientPostalCodeLabel() const {
    return QStringLiteral("Código postal");
}
QString AppLocalizationsEs::clientStateLabel() const {
    return QStringLiteral("Provincia");
}
QString AppLocalizationsEs::clientCityLabel() const {
    return QStringLiteral("Población");
}
QString AppLocalizationsEs::clientPaymentMethodLabel() const {
    return QStringLiteral("Forma de pago");
}
QString AppLocalizationsEs::clientBinLabel() const {
    return QStringLiteral("IBAN");
}
QString AppLocalizationsEs::clientEmailInvalid() const {
    return QStringLiteral("Introduzca un correo electrónico válido");
}
QString AppLocalizationsEs::clientsAddAction(const QString& entity) const {
    return QStringLiteral("Añadir ") + entity;
}
QString AppLocalizationsEs::clientsViewAction(const QString& entity) const {
    return QStringLiteral("Ver ") + entity;
}
QString AppLocalizationsEs::clientOpen(const QString& name) const {
    return QStringLiteral("Abrir ") + name;
}
QString AppLocalizationsEs::clientRemove(const QString& name) const {
    return QStringLiteral("Quitar ") + name;
}
QString AppLocalizationsEs::clientsSending() const {
    return QStringLiteral("Enviando clientes…");
}

// Sales section
QString AppLocalizationsEs::salesViewAction() const {
    return QStringLiteral("Ver ventas");
}
QString AppLocalizationsEs::salesFilterInvoices() const {
    return QStringLiteral("Facturas");
}
QString AppLocalizationsEs::salesFilterDeliveryNotes() const {
    return QStringLiteral("Albaranes");
}
QString AppLocalizationsEs::salesSearchHint() const {
    return QStringLiteral("Nombre del cliente / Importe total / Fecha");
}
QString AppLocalizationsEs::salesColumnDate() const {
    return QStringLiteral("Fecha");
}
QString AppLocalizationsEs::salesColumnClient() const {
    return QStringLiteral("Nombre del cliente");
}
QString AppLocalizationsEs::salesColumnTotal() const {
    return QStringLiteral("Importe total");
}
QString AppLocalizationsEs::salesColumnType() const {
    return QStringLiteral("Tipo");
}
QString AppLocalizationsEs::salesNoClient() const {
    return QStringLiteral("Cliente al contado");
}
QString AppLocalizationsEs::salesBadgeInvoice() const {
    return QStringLiteral("Factura");
}
QString AppLocalizationsEs::salesBadgeDeliveryNote() const {
    return QStringLiteral("Albarán");
}
QString AppLocalizationsEs::saleDetailsTitle() const {
    return QStringLiteral("Detalles de venta");
}
QString AppLocalizationsEs::saleInvoiceStatusCaption() const {
    return QStringLiteral("Estado de la factura");
}
QString AppLocalizationsEs::saleInvoiceViewPdf() const {
    return QStringLiteral("Ver PDF de factura");
}
QString AppLocalizationsEs::saleInvoiceRevert() const {
    return QStringLiteral("Desfacturar");
}
QString AppLocalizationsEs::saleInvoiceEditNotes() const {
    return QStringLiteral("Editar notas");
}
QString AppLocalizationsEs::saleInvoiceAgain() const {
    return QStringLiteral("Refacturar");
}
QString AppLocalizationsEs::saleInvoiceGenerate() const {
    return QStringLiteral("Generar factura");
}
QString AppLocalizationsEs::saleInvoiceGeneratePreliminary() const {
    return QStringLiteral("Generar albarán");
}
QString AppLocalizationsEs::saleInvoiceGenerateQuestion() const {
    return QStringLiteral("¿Está seguro de que desea generar una factura? Esto restará stock.");
}
QString AppLocalizationsEs::saleInvoiceGeneratePreliminaryQuestion() const {
    return QStringLiteral("¿Generar un albarán? Podrá cambiar cantidades más tarde.");
}
QString AppLocalizationsEs::saleInvoiceRevertQuestion() const {
    return QStringLiteral("¿Está seguro de que desea desfacturar? Esto restaurará el stock.");
}
QString AppLocalizationsEs::saleInvoiceAgainQuestion() const {
    return QStringLiteral("¿Está seguro de que desea refacturar? Esto regenerará el PDF y restará stock.");
}
QString AppLocalizationsEs::saleInvoiceGenerated() const {
    return QStringLiteral("Factura generada correctamente");
}
QString AppLocalizationsEs::saleInvoicePreliminaryGenerated() const {
    return QStringLiteral("Albarán generado correctamente");
}
QString AppLocalizationsEs::saleInvoiceReverted() const {
    return QStringLiteral("Factura convertida en albarán correctamente");
}
QString AppLocalizationsEs::saleInvoiceRegenerated() const {
    return QStringLiteral("Factura regenerada correctamente");
}
QString AppLocalizationsEs::saleNotesHint() const {
    return QStringLiteral("Notas opcionales que se muestran en la factura");
}
QString AppLocalizationsEs::saleNotesUpdated() const {
    return QStringLiteral("Notas actualizadas correctamente");
}
QString AppLocalizationsEs::saleInfoDate() const {
    return QStringLiteral("Fecha");
}
QString AppLocalizationsEs::saleInfoNotes() const {
    return QStringLiteral("Notas");
}
QString AppLocalizationsEs::saleInfoClient() const {
    return QStringLiteral("Nombre del cliente");
}
QString AppLocalizationsEs::saleInfoTotal() const {
    return QStringLiteral("Importe total");
}
QString AppLocalizationsEs::saleInfoPaymentMethod() const {
    return QStringLiteral("Forma de pago");
}
QString AppLocalizationsEs::saleInfoStatus() const {
    return QStringLiteral("Estado");
}
QString AppLocalizationsEs::saleNotAvailable() const {
    return QStringLiteral("N/D");
}
QString AppLocalizationsEs::saleItemsHeading() const {
    return QStringLiteral("Artículos");
}
QString AppLocalizationsEs::saleItemUpc() const {
    return QStringLiteral("Código de barras");
}
QString AppLocalizationsEs::saleItemQuantity() const {
    return QStringLiteral("Cant.");
}
QString AppLocalizationsEs::saleItemPrice() const {
    return QStringLiteral("Precio");
}
QString AppLocalizationsEs::saleItemSubtotal() const {
    return QStringLiteral("Subtotal");
}
QString AppLocalizationsEs::saleTotal() const {
    return QStringLiteral("Total");
}
QString AppLocalizationsEs::saleStatusPending() const {
    return QStringLiteral("Pendiente");
}
QString AppLocalizationsEs::saleStatusConfirmed() const {
    return QStringLiteral("Confirmada");
}
QString AppLocalizationsEs::saleStatusPaid() const {
    return QStringLiteral("Pagada");
}
QString AppLocalizationsEs::saleStatusFulfilled() const {
    return QStringLiteral("Completada");
}
QString AppLocalizationsEs::saleStatusCancelled() const {
    return QStringLiteral("Anulada");
}
QString AppLocalizationsEs::saleStatusRefunded() const {
    return QStringLiteral("Reembolsada");
}
QString AppLocalizationsEs::invoicePdfTitle() const {
    return QStringLiteral("PDF de factura");
}
QString AppLocalizationsEs::invoicePdfErrorTitle() const {
    return QStringLiteral("Error al generar la factura");
}
QString AppLocalizationsEs::invoicePdfDisplayError() const {
    return QStringLiteral("Error al mostrar el PDF: ");
}
QString AppLocalizationsEs::invoicePdfPrint() const {
    return QStringLiteral("Imprimir");
}
QString AppLocalizationsEs::invoicePdfShare() const {
    return QStringLiteral("Guardar una copia");
}
QString AppLocalizationsEs::invoicePdfPreview() const {
    return QStringLiteral("Vista previa del PDF");
}

// Selling section
QString AppLocalizationsEs::sellingSpotClient() const {
    return QStringLiteral("Cliente al contado");
}
QString AppLocalizationsEs::sellingSelectEntity(const QString& entity) const {
    return QStringLiteral("Seleccionar ") + entity;
}
QString AppLocalizationsEs::sellingEntityClient() const {
    return QStringLiteral("cliente");
}
QString AppLocalizationsEs::sellingEntityWorkshop() const {
    return QStringLiteral("taller");
}
QString AppLocalizationsEs::sellingNoEntitySelected(const QString& entity) const {
    return QStringLiteral("No se ha seleccionado ") + entity;
}
QString AppLocalizationsEs::sellingStartPrompt() const {
    return QStringLiteral("Seleccione un cliente para empezar");
}
QString AppLocalizationsEs::sellingOr() const {
    return QStringLiteral("o");
}
QString AppLocalizationsEs::sellingTodaySales() const {
    return QStringLiteral("Ventas de hoy");
}
QString AppLocalizationsEs::sellingTransactions() const {
    return QStringLiteral("Transacciones");
}
QString AppLocalizationsEs::sellingLowStock() const {
    return QStringLiteral("Stock bajo");
}
QString AppLocalizationsEs::sellingColumnName() const {
    return QStringLiteral("Nombre");
}
QString AppLocalizationsEs::sellingColumnEmail() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::sellingColumnPhone() const {
    return QStringLiteral("Teléfono");
}
QString AppLocalizationsEs::sellingColumnUpc() const {
    return QStringLiteral("Código de barras");
}
QString AppLocalizationsEs::sellingColumnQuantity() const {
    return QStringLiteral("Cantidad");
}
QString AppLocalizationsEs::sellingColumnSellPrice() const {
    return QStringLiteral("Precio de venta");
}
QString AppLocalizationsEs::sellingHintSeparator() const {
    return QStringLiteral(" / ");
}
QString AppLocalizationsEs::sellingChangeClient() const {
    return QStringLiteral("Cambiar cliente");
}
QString AppLocalizationsEs::sellingAlreadySelected(const QString& name) const {
    return name + QStringLiteral(" ya está en su selección");
}
QString AppLocalizationsEs::sellingCatalog() const {
    return QStringLiteral("Catálogo");
}
QString AppLocalizationsEs::sellingItems() const {
    return QStringLiteral("Artículos");
}
QString AppLocalizationsEs::sellingSelected() const {
    return QStringLiteral("Seleccionados");
}
QString AppLocalizationsEs::sellingSelectedCount(qsizetype count) const {
    return QStringLiteral("Seleccionados (") + QString::number(count) + u')';
}
QString AppLocalizationsEs::sellingClear() const {
    return QStringLiteral("Vaciar");
}
QString AppLocalizationsEs::sellingNoItemsSelected() const {
    return QStringLiteral("No hay artículos seleccionados");
}
QString AppLocalizationsEs::sellingProduct() const {
    return QStringLiteral("Artículo");
}
QString AppLocalizationsEs::sellingQty() const {
    return QStringLiteral("Cant.");
}
QString AppLocalizationsEs::sellingPrice() const {
    return QStringLiteral("Precio");
}
QString AppLocalizationsEs::sellingSubtotal() const {
    return QStringLiteral("Subtotal");
}
QString AppLocalizationsEs::sellingUpcLine(const QString& upc) const {
    return QStringLiteral("Código de barras: ") + upc;
}
QString AppLocalizationsEs::sellingRemove() const {
    return QStringLiteral("Quitar");
}
QString AppLocalizationsEs::sellingDecrease(const QString& name) const {
    return QStringLiteral("Una unidad menos de ") + name;
}
QString AppLocalizationsEs::sellingIncrease(const QString& name) const {
    return QStringLiteral("Una unidad más de ") + name;
}
QString AppLocalizationsEs::sellingQuantityOf(const QString& name) const {
    return QStringLiteral("Cantidad de ") + name;
}
QString AppLocalizationsEs::sellingTotal() const {
    return QStringLiteral("Total");
}
QString AppLocalizationsEs::sellingProceed() const {
    return QStringLiteral("Continuar con la venta");
}
QString AppLocalizationsEs::sellingUnknownCode(const QString& code) const {
    return QStringLiteral("Ningún artículo de este taller tiene el código ") + code;
}
QString AppLocalizationsEs::codeLookupFailed(const QString& code) const {
    return QStringLiteral("Sin conexión: no se pudo buscar el código %1. Se volverá a buscar con la próxima lectura o "
                          "acción.")
        .arg(code);
}
QString AppLocalizationsEs::sellingStockLimit(const QString& name, qint64 stock) const {
    return QStringLiteral("No queda más stock de ") + name + QStringLiteral(" (") + QString::number(stock) +
           QStringLiteral(" en stock)");
}
QString AppLocalizationsEs::sellingOutOfStock(const QString& name) const {
    return QStringLiteral("Sin existencias de «") + name + QStringLiteral("»: no se ha añadido a la venta.");
}
QString AppLocalizationsEs::inventoryAddTitle(const QString& inventory) const {
    return QStringLiteral("Entrada de artículos: ") + inventory;
}
QString AppLocalizationsEs::inventoryCountTitle(const QString& inventory) const {
    return QStringLiteral("Recuento: ") + inventory;
}
QString AppLocalizationsEs::inventoryAddHint() const {
    return QStringLiteral("Escanee los artículos que llegan. Se sumarán a las existencias.");
}
QString AppLocalizationsEs::inventoryCountHint() const {
    return QStringLiteral("Escanee lo que hay en la estantería. Después verá las diferencias con lo registrado.");
}
QString AppLocalizationsEs::sellingLineAdded(const QString& name, const QString& total) const {
    return name + QStringLiteral(" añadido. Total: ") + total;
}
QString AppLocalizationsEs::sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const {
    const QString units = quantity == 1 ? QStringLiteral(" unidad. Total: ") : QStringLiteral(" unidades. Total: ");
    return name + QStringLiteral(": ") + QString::number(quantity) + units + total;
}
QString AppLocalizationsEs::sellingLineRemoved(const QString& name, const QString& total) const {
    return name + QStringLiteral(" quitado. Total: ") + total;
}
QString AppLocalizationsEs::sellingSelectionCleared() const {
    return QStringLiteral("Selección vaciada");
}
QString AppLocalizationsEs::sellingPaymentSummary() const {
    return QStringLiteral("Resumen del pago");
}
QString AppLocalizationsEs::sellingSaveAsSlip() const {
    return QStringLiteral("Guardar como albarán");
}
QString AppLocalizationsEs::sellingUserNotFound() const {
    return QStringLiteral("Usuario no encontrado");
}
QString AppLocalizationsEs::sellingPaymentFailed() const {
    return QStringLiteral("El pago ha fallado.");
}
QString AppLocalizationsEs::sellingSaleSummary() const {
    return QStringLiteral("Resumen de la venta");
}
QString AppLocalizationsEs::sellingClientCaption() const {
    return QStringLiteral("cliente");
}
QString AppLocalizationsEs::sellingNotes() const {
    return QStringLiteral("Notas");
}
QString AppLocalizationsEs::sellingNotesHint() const {
    return QStringLiteral("Notas opcionales que se muestran en la factura");
}
QString AppLocalizationsEs::sellingConfirmPayment() const {
    return QStringLiteral("Confirmar pago");
}
QString AppLocalizationsEs::sellingPaymentMethod() const {
    return QStringLiteral("Forma de pago");
}
QString AppLocalizationsEs::sellingSaleComplete() const {
    return QStringLiteral("Venta completada");
}
QString AppLocalizationsEs::sellingSaleCompleted() const {
    return QStringLiteral("Venta completada");
}
QString AppLocalizationsEs::sellingSavedAsSlip() const {
    return QStringLiteral("Guardada como albarán");
}
QString AppLocalizationsEs::sellingSaleId() const {
    return QStringLiteral("ID de venta");
}
QString AppLocalizationsEs::sellingViewInvoice() const {
    return QStringLiteral("Ver factura");
}
QString AppLocalizationsEs::sellingNewSale() const {
    return QStringLiteral("Nueva venta");
}
QString AppLocalizationsEs::sellingInvoice() const {
    return QStringLiteral("Factura");
}
QString AppLocalizationsEs::sellingWithShortcut(const QString& action, const QString& keys) const {
    return action + QStringLiteral(" (") + keys + u')';
}
QString AppLocalizationsEs::codeCheckDigitWrong(const QString& code) const {
    return QStringLiteral("El código %1 no es válido: el dígito de control no coincide.").arg(code);
}
QString AppLocalizationsEs::codeIssuesTitle() const {
    return QStringLiteral("Códigos de barras por revisar");
}
QString AppLocalizationsEs::codeIssueSameCode(const QString& item, const QString& code, const QString& kept,
                                              const QString& keptCode) const {
    return QStringLiteral("«%1» (%2) tiene el mismo código de barras que «%3» (%4); al leerlo se encuentra «%3».")
        .arg(item, code, kept, keptCode);
}
QString AppLocalizationsEs::codeIssueCheckDigit(const QString& item, const QString& code) const {
    return QStringLiteral("«%1»: el dígito de control del código %2 no coincide; no se encuentra al leerlo.")
        .arg(item, code);
}
QString AppLocalizationsEs::sellingSearchShortcut() const {
    return QStringLiteral("Buscar en el catálogo");
}
QString AppLocalizationsEs::sellingScanHint() const {
    return QStringLiteral("Escanee un código de barras en cualquier momento para añadir el artículo");
}
QString AppLocalizationsEs::journalSaleSummary(const QString& client, const QString& total) const {
    return QStringLiteral("Venta a %1 por %2").arg(client, total);
}
QString AppLocalizationsEs::sellingNotKept() const {
    return QStringLiteral("No se pudo guardar la venta en este equipo. Inténtelo de nuevo.");
}
QString AppLocalizationsEs::sellingKeptOnTill() const {
    return QStringLiteral("Venta guardada en este equipo");
}
QString AppLocalizationsEs::sellingKeptOnTillDetail(qsizetype waiting) const {
    return waiting == 1 ? QStringLiteral("Sin conexión con el servidor: se enviará cuando vuelva la conexión (1 venta "
                                         "en espera). El número de factura se asigna entonces.")
                        : QStringLiteral("Sin conexión con el servidor: se enviará cuando vuelva la conexión (%1 "
                                         "ventas en espera). El número de factura se asigna entonces.")
                              .arg(waiting);
}
QString AppLocalizationsEs::sellingStillSending() const {
    return QStringLiteral("La venta se está enviando; un momento, por favor.");
}
QString AppLocalizationsEs::inventoryStockToReview(qint64 quantity) const {
    return QStringLiteral("%1 · revisar").arg(quantity);
}
QString AppLocalizationsEs::saleInfoReview() const {
    return QStringLiteral("Revisión");
}
QString AppLocalizationsEs::saleRecordedOffline() const {
    return QStringLiteral("Vendida sin conexión por debajo del stock: revise el inventario");
}
QString AppLocalizationsEs::sellingCatalogueKept() const {
    return QStringLiteral("Sin conexión con el servidor: se muestra el catálogo guardado en este equipo.");
}
QString AppLocalizationsEs::sellingClientNotSent() const {
    return QStringLiteral("Pendiente de enviar");
}

// Sale documents
QString AppLocalizationsEs::salesBadgeSimplifiedInvoice() const {
    return QStringLiteral("Factura simplificada");
}
QString AppLocalizationsEs::salesBadgeCancelled() const {
    return QStringLiteral("Anulada");
}
QString AppLocalizationsEs::salesFilterCancelled() const {
    return QStringLiteral("Anuladas");
}
QString AppLocalizationsEs::saleInvoiceNumberCaption() const {
    return QStringLiteral("Número");
}
QString AppLocalizationsEs::saleInvoiceKindCaption() const {
    return QStringLiteral("Tipo de factura");
}
QString AppLocalizationsEs::saleInvoiceRecordCaption() const {
    return QStringLiteral("Registro de facturación");
}
QString AppLocalizationsEs::saleRecordIssued() const {
    return QStringLiteral("Emitido");
}
QString AppLocalizationsEs::saleRecordCancelled() const {
    return QStringLiteral("Anulado");
}
QString AppLocalizationsEs::saleItemCatalogPrice(const QString& price) const {
    return QStringLiteral("Precio de catálogo: %1").arg(price);
}

// The workshop's tax details and what invoicing needs of them.
QString AppLocalizationsEs::sellerTitle() const {
    return QStringLiteral("Datos fiscales");
}
QString AppLocalizationsEs::sellerIdentitySection() const {
    return QStringLiteral("Identidad fiscal");
}
QString AppLocalizationsEs::sellerOptionalSection() const {
    return QStringLiteral("Datos fiscales (opcional: necesarios para facturar)");
}
QString AppLocalizationsEs::sellerAddressSection() const {
    return QStringLiteral("Domicilio fiscal");
}
QString AppLocalizationsEs::sellerContactSection() const {
    return QStringLiteral("Contacto (opcional)");
}
QString AppLocalizationsEs::sellerInvoicingSection() const {
    return QStringLiteral("Facturación");
}
QString AppLocalizationsEs::sellerLegalName() const {
    return QStringLiteral("Razón social o nombre");
}
QString AppLocalizationsEs::sellerTaxId() const {
    return QStringLiteral("NIF");
}
QString AppLocalizationsEs::sellerStreet() const {
    return QStringLiteral("Dirección");
}
QString AppLocalizationsEs::sellerPostalCode() const {
    return QStringLiteral("Código postal");
}
QString AppLocalizationsEs::sellerTown() const {
    return QStringLiteral("Población");
}
QString AppLocalizationsEs::sellerProvince() const {
    return QStringLiteral("Provincia");
}
QString AppLocalizationsEs::sellerPhone() const {
    return QStringLiteral("Teléfono");
}
QString AppLocalizationsEs::sellerEmail() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::sellerLimitLabel() const {
    return QStringLiteral("Límite de la factura simplificada");
}
QString AppLocalizationsEs::sellerLimitGeneral() const {
    return QStringLiteral("400 € (general)");
}
QString AppLocalizationsEs::sellerLimitRetail() const {
    return QStringLiteral("3.000 € (comercio minorista y actividades del art. 4.1)");
}
QString AppLocalizationsEs::sellerSave() const {
    return QStringLiteral("Guardar datos fiscales");
}
QString AppLocalizationsEs::sellerSaved() const {
    return QStringLiteral("Datos fiscales guardados");
}
QString AppLocalizationsEs::sellerFieldRequired(const QString& label) const {
    return QStringLiteral("%1: obligatorio").arg(label);
}
QString AppLocalizationsEs::sellerTooLong(qsizetype maximum) const {
    return QStringLiteral("Como máximo %1 caracteres").arg(maximum);
}
QString AppLocalizationsEs::sellerTaxIdNotNif() const {
    return QStringLiteral("No es un NIF: escriba un DNI (12345678Z), un NIE (X1234567L) o un CIF (B12345674)");
}
QString AppLocalizationsEs::sellerTaxIdWrongLetter() const {
    return QStringLiteral("La letra no corresponde al número: revise el DNI o NIE");
}
QString AppLocalizationsEs::sellerTaxIdWrongControl() const {
    return QStringLiteral("El carácter de control no corresponde: revise el CIF");
}
QString AppLocalizationsEs::sellerPostalCodeInvalid() const {
    return QStringLiteral("Código postal español de cinco cifras (01000 a 52999)");
}
QString AppLocalizationsEs::sellerMissingNotice(const QString& missing) const {
    return QStringLiteral("No se puede facturar hasta completar los datos fiscales del taller. Falta: %1.")
        .arg(missing);
}
QString AppLocalizationsEs::sellerComplete() const {
    return QStringLiteral("Completar datos fiscales");
}
QString AppLocalizationsEs::sellingOverSimplifiedLimit(const QString& limit) const {
    return QStringLiteral("Esta venta supera el límite de la factura simplificada (%1): elija un cliente con NIF.")
        .arg(limit);
}
QString AppLocalizationsEs::sellingChooseClient() const {
    return QStringLiteral("Elegir cliente");
}
QString AppLocalizationsEs::sellingSaleRefused() const {
    return QStringLiteral("Venta rechazada por el servidor");
}
QString AppLocalizationsEs::sellerUnreachable() const {
    return QStringLiteral("Sin conexión con el servidor: los datos fiscales no se han guardado. Vuelva a guardarlos "
                          "cuando haya conexión.");
}

QString AppLocalizationsEs::receiptTaxId() const {
    return QStringLiteral("NIF");
}

QString AppLocalizationsEs::receiptPhone() const {
    return QStringLiteral("Tel.");
}

QString AppLocalizationsEs::receiptInvoice() const {
    return QStringLiteral("Factura");
}

QString AppLocalizationsEs::receiptSimplifiedInvoice() const {
    return QStringLiteral("Factura simplificada");
}

QString AppLocalizationsEs::receiptNumber() const {
    return QStringLiteral("Número");
}

QString AppLocalizationsEs::receiptDate() const {
    return QStringLiteral("Fecha");
}

QString AppLocalizationsEs::receiptClient() const {
    return QStringLiteral("Cliente");
}

QString AppLocalizationsEs::receiptTaxBase(const QString& rate) const {
    return QStringLiteral("Base imponible %1 %").arg(rate);
}

QString AppLocalizationsEs::receiptVat(const QString& rate) const {
    return QStringLiteral("IVA %1 %").arg(rate);
}

QString AppLocalizationsEs::receiptTotal() const {
    return QStringLiteral("Total");
}

QString AppLocalizationsEs::receiptPricesIncludeVat() const {
    return QStringLiteral("Precios con IVA incluido");
}

QString AppLocalizationsEs::receiptPaymentMethod() const {
    return QStringLiteral("Forma de pago");
}

QString AppLocalizationsEs::receiptTendered() const {
    return QStringLiteral("Entregado");
}

QString AppLocalizationsEs::receiptChange() const {
    return QStringLiteral("Cambio");
}

QString AppLocalizationsEs::receiptQrTitle() const {
    return QStringLiteral("QR tributario:");
}

QString AppLocalizationsEs::receiptQrLegend() const {
    return QStringLiteral("VERI*FACTU");
}

QString AppLocalizationsEs::printerTestTitle() const {
    return QStringLiteral("Prueba de impresión");
}

QString AppLocalizationsEs::printerTestPaper(int millimetres, int columns, const QString& table) const {
    return QStringLiteral("Papel de %1 mm, %2 columnas, tabla %3").arg(millimetres).arg(columns).arg(table);
}

QString AppLocalizationsEs::printerTestCharacters() const {
    return QStringLiteral("Año, canción, pingüino, ¿qué?, ¡sí!: ÁÉÍÓÚ Ñ Ü €");
}

QString AppLocalizationsEs::printerNotSetUp() const {
    return QStringLiteral("No hay ninguna impresora de tickets configurada.");
}

QString AppLocalizationsEs::printerAddressInvalid(const QString& address) const {
    return QStringLiteral("La dirección de impresora «%1» no es válida.").arg(address);
}

QString AppLocalizationsEs::printerDeviceMissing(const QString& printer) const {
    return QStringLiteral("No se encuentra la impresora %1. Compruebe que está conectada y encendida.").arg(printer);
}

QString AppLocalizationsEs::printerDeviceDenied(const QString& printer) const {
    return QStringLiteral("No tiene permiso para usar la impresora %1.").arg(printer);
}

QString AppLocalizationsEs::printerNotADevice(const QString& printer) const {
    return QStringLiteral("%1 no es una impresora.").arg(printer);
}

QString AppLocalizationsEs::printerTimedOut(const QString& printer, int seconds) const {
    if (seconds == 1)
        return QStringLiteral("La impresora %1 no ha respondido en 1 segundo.").arg(printer);
    return QStringLiteral("La impresora %1 no ha respondido en %2 segundos.").arg(printer, QString::number(seconds));
}

QString AppLocalizationsEs::printerRefused(const QString& printer) const {
    return QStringLiteral(
               "La impresora %1 ha rechazado la conexión. Compruebe que está encendida y que la dirección es correcta.")
        .arg(printer);
}

QString AppLocalizationsEs::printerHostNotFound(const QString& printer) const {
    return QStringLiteral("No se encuentra la impresora %1 en la red.").arg(printer);
}

QString AppLocalizationsEs::printerConnectionLost(const QString& printer) const {
    return QStringLiteral("Se ha perdido la conexión con la impresora %1.").arg(printer);
}

QString AppLocalizationsEs::printerSendFailed(const QString& printer, const QString& detail) const {
    return QStringLiteral("No se ha podido enviar el ticket a la impresora %1: %2").arg(printer, detail);
}

QString AppLocalizationsEs::printerQueueFailed(const QString& queue, const QString& detail) const {
    return QStringLiteral("La cola de impresión «%1» no ha aceptado el ticket: %2").arg(queue, detail);
}
