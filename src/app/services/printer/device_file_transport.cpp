#include "services/printer/device_file_transport.h"

#include "l10n/app_localizations_resolver.h"
#include "services/printer/beside_ui_thread.h"

#include <qcorofuture.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the write on the printer's thread ended with; the words are chosen back on the UI thread.
struct DeviceWrite {
    int error = 0;
    bool notADevice = false;
    bool timedOut = false;
};

class Descriptor final {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A printer that goes away mid-job would otherwise end the whole till with SIGPIPE; on this thread the write
// fails with EPIPE instead, and the signal raised is taken back before the thread ends.
class PipeSignalBlock final {
public:
    PipeSignalBlock() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, nullptr);
    }
    ~PipeSignalBlock() {
        const timespec now{0, 0};
        while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) {
        }
    }
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

private:
    sigset_t m_pipe;
};

bool isPrinterDevice(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// Waits until the printer takes more bytes; false once the deadline has passed.
bool waitWritable(int fd, std::chrono::steady_clock::time_point deadline, int& error) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{fd, POLLOUT, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            if (watched.revents & (POLLERR | POLLHUP))
                error = EPIPE;
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            error = errno;
            return true;
        }
    }
}

DeviceWrite writeAll(const QByteArray& path, const QByteArray& bytes, std::chrono::milliseconds timeout) {
    const PipeSignalBlock pipeSignal;
    // Non-blocking: a printer that is off or busy must not hold the job beyond its timeout.
    const Descriptor device(::open(path.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (device.get() < 0)
        return DeviceWrite{errno};
    if (!isPrinterDevice(device.get()))
        return DeviceWrite{0, true};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(device.get(), bytes.constData() + written, bytes.size() - written);
        if (count > 0) {
            written += count;
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return DeviceWrite{errno};
        int error = 0;
        if (!waitWritable(device.get(), deadline, error))
            return DeviceWrite{0, false, true};
        if (error != 0)
            return DeviceWrite{error};
    }
    return DeviceWrite{};
}

PrintOutcome outcomeOf(const DeviceWrite& write, const QString& path, std::chrono::milliseconds timeout) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    using Failure = PrintOutcome::Failure;
    if (write.timedOut) {
        const int seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
        return PrintOutcome::failed(Failure::timedOut, texts.printerTimedOut(path, std::max(seconds, 1)));
    }
    if (write.notADevice)
        return PrintOutcome::failed(Failure::notAPrinter, texts.printerNotADevice(path));
    switch (write.error) {
    case 0:
        return PrintOutcome::printed();
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return PrintOutcome::failed(Failure::notFound, texts.printerDeviceMissing(path));
    case EACCES:
    case EPERM:
        return PrintOutcome::failed(Failure::denied, texts.printerDeviceDenied(path));
    case EPIPE:
    case EIO:
        return PrintOutcome::failed(Failure::connectionLost, texts.printerConnectionLost(path));
    default:
        return PrintOutcome::failed(Failure::sendFailed,
                                    texts.printerSendFailed(path, QString::fromLocal8Bit(std::strerror(write.error))));
    }
}

} // namespace

DeviceFileTransport::DeviceFileTransport(QString path, std::chrono::milliseconds timeout)
    : m_path(std::move(path)), m_timeout(timeout) {}

QCoro::Task<PrintOutcome> DeviceFileTransport::send(QByteArray bytes) {
    const QByteArray path = m_path.toLocal8Bit();
    const std::chrono::milliseconds timeout = m_timeout;
    // Started outside the co_await: GCC 12 destroys some temporaries of a co_await expression twice.
    QFuture<DeviceWrite> written =
        besideUiThread<DeviceWrite>([path, bytes, timeout] { return writeAll(path, bytes, timeout); });
    const DeviceWrite write = co_await written;
    co_return outcomeOf(write, m_path, m_timeout);
}
