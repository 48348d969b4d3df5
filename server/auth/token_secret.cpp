#include "auth/token_secret.h"

#include "auth/random_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMinimumLength = 32;

std::runtime_error failure(const QString& path, const std::string& what) {
    return std::runtime_error("token secret " + path.toStdString() + ": " + what);
}

} // namespace

std::string TokenSecret::loadOrCreate(const QString& path) {
    if (!QFileInfo::exists(path)) {
        create(path);
    }
    return read(path);
}

std::string TokenSecret::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw failure(path, file.errorString().toStdString());
    }
    // Whoever reads the key can sign in as anyone.
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0 || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw failure(path, "other users may read or change it; allow its owner only (chmod 600)");
    }
    const auto secret = file.readAll().trimmed().toStdString();
    if (secret.size() < kMinimumLength) {
        throw failure(path, "shorter than " + std::to_string(kMinimumLength) + " characters");
    }
    return secret;
}

void TokenSecret::create(const QString& path) {
    // Written beside its final name and linked into place, so that a process starting at the same moment sees
    // either no file or the whole key, and the first one wins.
    const auto temporary = (path + QStringLiteral(".new-") + QString::fromStdString(RandomBytes::base64Url(6)));
    const auto tempName = QFile::encodeName(temporary);
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw failure(path, std::strerror(errno));
    }
    const auto secret = RandomBytes::base64Url(48) + "\n";
    const bool written =
        ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tempName.constData());
        throw failure(path, std::strerror(writeError));
    }
    const bool linked = ::link(tempName.constData(), QFile::encodeName(path).constData()) == 0;
    const int linkError = errno;
    ::unlink(tempName.constData());
    if (!linked && linkError != EEXIST) {
        throw failure(path, std::strerror(linkError));
    }
}
