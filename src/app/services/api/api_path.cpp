#include "services/api/api_path.h"

#include <QUrl>

QString ApiPath::segment(const QString& id) {
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}
