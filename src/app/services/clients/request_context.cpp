#include "services/clients/request_context.h"

#include <stdexcept>

namespace {

RequestContext*& installed() {
    static RequestContext* context = nullptr;
    return context;
}

} // namespace

void RequestContext::install(RequestContext* context) {
    installed() = context;
}

RequestContext& RequestContext::current() {
    if (!installed())
        throw std::runtime_error("No request context installed");
    return *installed();
}
