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
    return QStringLiteral("Descartar");
}
QString AppLocalizationsEs::commonConfirm() const {
    return QStringLiteral("Confirmar");
}

QString AppLocalizationsEs::validationErrorTitle() const {
    return QStringLiteral("Error de Validación");
}
QString AppLocalizationsEs::databaseErrorTitle() const {
    return QStringLiteral("Error de Base de Datos");
}

QString AppLocalizationsEs::signInEmailLabel() const {
    return QStringLiteral("Correo electrónico");
}
QString AppLocalizationsEs::signInEmailRequired() const {
    return QStringLiteral("Por favor ingrese su correo electrónico");
}
QString AppLocalizationsEs::signInPasswordLabel() const {
    return QStringLiteral("Contraseña");
}
QString AppLocalizationsEs::signInPasswordRequired() const {
    return QStringLiteral("Por favor ingrese su contraseña");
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
    return QStringLiteral("Dólar Estadounidense");
}
QString AppLocalizationsEs::currencyEur() const {
    return QStringLiteral("Euro");
}
QString AppLocalizationsEs::currencyGbp() const {
    return QStringLiteral("Libra Esterlina");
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
    return QStringLiteral("Por favor ingrese ");
}
QString AppLocalizationsEs::formClearSelection() const {
    return QStringLiteral("Limpiar");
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
    return QStringLiteral("Iniciar una Venta");
}
QString AppLocalizationsEs::loadingTitle() const {
    return QStringLiteral("Cargando…");
}
QString AppLocalizationsEs::loadingDescription() const {
    return QStringLiteral("Espere por favor.");
}
QString AppLocalizationsEs::retryButton() const {
    return QStringLiteral("Reintentar");
}
QString AppLocalizationsEs::settingsLanguageGroup() const {
    return QStringLiteral("Idioma");
}
QString AppLocalizationsEs::settingsWorkshopGroup() const {
    return QStringLiteral("Ajustes de taller");
}
QString AppLocalizationsEs::settingsAccountGroup() const {
    return QStringLiteral("Cuenta");
}
QString AppLocalizationsEs::signOut() const {
    return QStringLiteral("Cerrar sesión");
}
QString AppLocalizationsEs::workshopSelectTitle() const {
    return QStringLiteral("Seleccione taller");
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
    return QStringLiteral("Por favor ingrese un número válido");
}
QString AppLocalizationsEs::noEntityFound(const QString& entity) const {
    return QStringLiteral("No se encontraron ") + entity;
}
QString AppLocalizationsEs::workshopSelected(const QString& name) const {
    return QStringLiteral("Taller \"") + name + QStringLiteral("\" seleccionado");
}

// Selling section
QString AppLocalizationsEs::sellingSpotClient() const {
    return QStringLiteral("Cliente al contado");
}
QString AppLocalizationsEs::sellingSelectEntity(const QString& entity) const {
    return QStringLiteral("Seleccione ") + entity;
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
    return QStringLiteral("Ventas hoy");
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
    return QStringLiteral("UPC");
}
QString AppLocalizationsEs::sellingColumnQuantity() const {
    return QStringLiteral("Cantidad");
}
QString AppLocalizationsEs::sellingColumnSellPrice() const {
    return QStringLiteral("Precio de Venta");
}
QString AppLocalizationsEs::sellingHintSeparator() const {
    return QStringLiteral(" / ");
}
QString AppLocalizationsEs::sellingChangeClient() const {
    return QStringLiteral("Cambiar cliente");
}
QString AppLocalizationsEs::sellingAlreadySelected(const QString& name) const {
    return name + QStringLiteral(" ya está en tu selección");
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
    return QStringLiteral("Limpiar");
}
QString AppLocalizationsEs::sellingNoItemsSelected() const {
    return QStringLiteral("No hay artículos seleccionados");
}
QString AppLocalizationsEs::sellingProduct() const {
    return QStringLiteral("Producto");
}
QString AppLocalizationsEs::sellingQty() const {
    return QStringLiteral("Cant");
}
QString AppLocalizationsEs::sellingPrice() const {
    return QStringLiteral("Precio");
}
QString AppLocalizationsEs::sellingSubtotal() const {
    return QStringLiteral("Subtotal");
}
QString AppLocalizationsEs::sellingUpcLine(const QString& upc) const {
    return QStringLiteral("UPC: ") + upc;
}
QString AppLocalizationsEs::sellingRemove() const {
    return QStringLiteral("Eliminar");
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
    return QStringLiteral("Proceder a Venta");
}
QString AppLocalizationsEs::sellingUnknownCode(const QString& code) const {
    return QStringLiteral("Ningún artículo de este taller tiene el código ") + code;
}
QString AppLocalizationsEs::sellingStockLimit(const QString& name, qint64 stock) const {
    return QStringLiteral("No hay más existencias de ") + name + QStringLiteral(" (") + QString::number(stock) +
           QStringLiteral(" en stock)");
}
QString AppLocalizationsEs::sellingLineAdded(const QString& name, const QString& total) const {
    return name + QStringLiteral(" añadido. Total: ") + total;
}
QString AppLocalizationsEs::sellingLineQuantity(const QString& name, qint64 quantity, const QString& total) const {
    return name + QStringLiteral(": ") + QString::number(quantity) + QStringLiteral(" unidades. Total: ") + total;
}
QString AppLocalizationsEs::sellingLineRemoved(const QString& name, const QString& total) const {
    return name + QStringLiteral(" quitado. Total: ") + total;
}
QString AppLocalizationsEs::sellingSelectionCleared() const {
    return QStringLiteral("Selección vaciada");
}
QString AppLocalizationsEs::sellingPaymentSummary() const {
    return QStringLiteral("Resumen de Pago");
}
QString AppLocalizationsEs::sellingSaveAsSlip() const {
    return QStringLiteral("Guardar como Albarán");
}
QString AppLocalizationsEs::sellingUserNotFound() const {
    return QStringLiteral("Usuario no encontrado");
}
QString AppLocalizationsEs::sellingPaymentFailed() const {
    return QStringLiteral("El pago falló.");
}
QString AppLocalizationsEs::sellingSaleSummary() const {
    return QStringLiteral("Resumen de Venta");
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
    return QStringLiteral("Método de Pago");
}
QString AppLocalizationsEs::sellingSaleComplete() const {
    return QStringLiteral("Venta Completada");
}
QString AppLocalizationsEs::sellingSaleCompleted() const {
    return QStringLiteral("Venta Completada");
}
QString AppLocalizationsEs::sellingSavedAsSlip() const {
    return QStringLiteral("Guardado como Albarán");
}
QString AppLocalizationsEs::sellingSaleId() const {
    return QStringLiteral("ID de Venta");
}
QString AppLocalizationsEs::sellingViewInvoice() const {
    return QStringLiteral("Ver Factura");
}
QString AppLocalizationsEs::sellingNewSale() const {
    return QStringLiteral("Nueva Venta");
}
QString AppLocalizationsEs::sellingInvoice() const {
    return QStringLiteral("Factura");
}
QString AppLocalizationsEs::sellingWithShortcut(const QString& action, const QString& keys) const {
    return action + QStringLiteral(" (") + keys + u')';
}
QString AppLocalizationsEs::sellingSearchShortcut() const {
    return QStringLiteral("Buscar en el catálogo");
}
QString AppLocalizationsEs::sellingScanHint() const {
    return QStringLiteral("Escanee un código de barras en cualquier momento para añadir el artículo");
}
