#include "app/workshop_seller.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <memory>

bool WorkshopSeller::give(const QString& baseUrl, const QString& accessToken, const QString& workshopId) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/workshops/") + workshopId));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    const QByteArray body = R"({"seller": {"legal_name": "Taller de Pruebas SL", "tax_id": "B12345674",)"
                            R"( "street": "Calle Mayor 1", "postal_code": "28013", "town": "Madrid",)"
                            R"( "province": "Madrid"}})";
    const std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, "PATCH", body));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(10000)) {
        return false;
    }
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}
