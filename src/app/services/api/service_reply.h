#pragma once
// Turns the answer to a domain operation into its result: a failed call is reported as the API's failure, a reader
// that cannot read the body as the generic failure with its own text; either gives an empty result.

#include "models/dto/paginated_response.h"
#include "services/api/service_failure.h"
#include "services/clients/api_response.h"
#include "utils/helpers/app_notifier.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>

class ServiceReply final {
public:
    ServiceReply() = delete;

    // Whether the call succeeded; a failure is reported. Any response with `success`, `statusCode` and `message`.
    template <typename Response>
    static bool done(const Response& response, const QString& action, const QString& entity) {
        if (!response.success)
            AppNotifier::showApiFailure(response, action, entity);
        return response.success;
    }

    // The object answered, read by `reader`; none, and nothing said, when the body is not an object.
    template <typename T, typename Reader>
    static std::optional<T> object(const ApiResponse& response, const QString& action, const QString& entity,
                                   Reader&& reader) {
        if (!done(response, action, entity))
            return std::nullopt;
        try {
            const auto map = response.getMap();
            return map ? std::optional<T>(reader(*map)) : std::nullopt;
        } catch (const std::exception& error) {
            ServiceFailure::showError(action, entity, error);
        }
        return std::nullopt;
    }

    // One page of elements, each read by `readElement`.
    template <typename T, typename Reader>
    static std::optional<PaginatedResponse<T>> page(const ApiResponse& response, const QString& action,
                                                    const QString& entity, Reader&& readElement) {
        return object<PaginatedResponse<T>>(response, action, entity, [&readElement](const nlohmann::json& map) {
            return PaginatedResponse<T>::fromJson(map, readElement);
        });
    }

    // Every element of the list answered, each read by `reader`; one unreadable element empties the list.
    template <typename T, typename Reader>
    static QList<T> list(const ApiResponse& response, const QString& action, const QString& entity, Reader&& reader) {
        if (!done(response, action, entity))
            return {};
        try {
            QList<T> elements;
            for (const auto& element : response.getList())
                elements.append(reader(element));
            return elements;
        } catch (const std::exception& error) {
            ServiceFailure::showError(action, entity, error);
        }
        return {};
    }
};
