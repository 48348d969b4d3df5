/*
 * The factories set the status, an optional Content-Type and the body, or only the drop flag.
 * after() copies any of these with a delay added.
 */
#include "app/fake_response.h"

FakeResponse FakeResponse::json(int status, const QByteArray& body) {
    return raw(status, "application/json", body);
}

FakeResponse FakeResponse::raw(int status, const QByteArray& contentType, const QByteArray& body) {
    FakeResponse response;
    response.status = status;
    // A null content type adds no header, while an empty non-null one adds an empty header.
    if (!contentType.isNull())
        response.headers.append({"Content-Type", contentType});
    response.body = body;
    return response;
}

FakeResponse FakeResponse::dropped() {
    FakeResponse response;
    response.drop = true;
    return response;
}

FakeResponse FakeResponse::after(std::chrono::milliseconds wait) const {
    FakeResponse later = *this;
    later.delay = wait;
    return later;
}
