#include "services/api/service_failure.h"

#include "models/dto/error_text.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

void ServiceFailure::showError(const QString& action, const QString& entity, const std::exception& error) {
    AppNotifier::showError(ErrorMessages::errorGeneric(action, entity, ErrorText::describe(error)));
}
