#include "aeat/aeat_settings.h"

#include <QFile>
#include <QSettings>
#include <QUrl>
#include <stdexcept>

const QString AeatSettings::kTestEndpoint =
    QStringLiteral("https://prewww1.aeat.es/wlpl/TIKE-CONT/ws/SistemaFacturacion/VerifactuSOAP");
const QString AeatSettings::kProductionEndpoint =
    QStringLiteral("https://www1.agenciatributaria.gob.es/wlpl/TIKE-CONT/ws/SistemaFacturacion/VerifactuSOAP");

namespace {

std::runtime_error wrong(const QString& path, const QString& what) {
    return std::runtime_error((path + QStringLiteral(": ") + what).toStdString());
}

void requireUsable(const AeatSettings& settings, const QString& path) {
    const QUrl endpoint(settings.endpoint);
    if (!endpoint.isValid() || endpoint.scheme() != QLatin1String("https") || endpoint.host().isEmpty()) {
        throw wrong(path, QStringLiteral("aeat/endpoint must be an https address, not '%1'").arg(settings.endpoint));
    }
    if (settings.certificatePath.isEmpty()) {
        throw wrong(path, QStringLiteral("aeat/certificate must name the PKCS#12 file to connect with"));
    }
    if (settings.passwordFile.isEmpty() == settings.passwordVariable.isEmpty()) {
        throw wrong(path, QStringLiteral("give the certificate's password by exactly one of aeat/password_file and"
                                         " aeat/password_env"));
    }
    if (settings.representativeName.isEmpty() != settings.representativeTaxId.isEmpty()) {
        throw wrong(path, QStringLiteral("aeat/representative_name and aeat/representative_nif go together"));
    }
}

} // namespace

AeatSettings AeatSettings::read(const QString& path) {
    AeatSettings settings;
    if (!QFile::exists(path)) {
        return settings;
    }
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        throw wrong(path, QStringLiteral("can not be read as a settings file"));
    }
    file.beginGroup(QStringLiteral("aeat"));
    const auto sending = file.value(QStringLiteral("sending"), QStringLiteral("off")).toString();
    if (sending != QLatin1String("on") && sending != QLatin1String("off")) {
        throw wrong(path, QStringLiteral("aeat/sending must be on or off, not '%1'").arg(sending));
    }
    settings.sending = sending == QLatin1String("on");
    settings.endpoint = file.value(QStringLiteral("endpoint"), kTestEndpoint).toString();
    settings.certificatePath = file.value(QStringLiteral("certificate")).toString();
    settings.passwordFile = file.value(QStringLiteral("password_file")).toString();
    settings.passwordVariable = file.value(QStringLiteral("password_env")).toString();
    settings.caCertificatesPath = file.value(QStringLiteral("ca_certificates")).toString();
    settings.representativeName = file.value(QStringLiteral("representative_name")).toString();
    settings.representativeTaxId = file.value(QStringLiteral("representative_nif")).toString();
    if (settings.sending) {
        requireUsable(settings, path);
    }
    return settings;
}

QByteArray AeatSettings::password() const {
    if (!passwordVariable.isEmpty()) {
        if (!qEnvironmentVariableIsSet(passwordVariable.toUtf8().constData())) {
            throw std::runtime_error("the environment variable " + passwordVariable.toStdString() +
                                     " that should hold the AEAT certificate's password is not set");
        }
        return qgetenv(passwordVariable.toUtf8().constData());
    }
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the AEAT certificate's password file " + passwordFile.toStdString() +
                                 " can not be read");
    }
    // A trailing line break is how editors end a file, not part of the password.
    auto password = file.readAll();
    while (password.endsWith('\n') || password.endsWith('\r')) {
        password.chop(1);
    }
    return password;
}
