#include "platform/null_pdf_platform.h"

QCoro::Task<bool> NullPdfPlatform::print(QByteArray, QString) {
    co_return false;
}

QCoro::Task<bool> NullPdfPlatform::share(QByteArray, QString) {
    co_return false;
}
