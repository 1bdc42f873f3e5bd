#include "platform/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "platform/event_loop.h"
#include "platform/paths.h"
#include "platform/port_watcher.h"

namespace le {

namespace {

speed_t speedFor(int baud) {
    switch (baud) {
        case 50: return B50;
        case 75: return B75;
        case 110: return B110;
        case 134: return B134;
        case 150: return B150;
        case 200: return B200;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 1800: return B1800;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        default: return B0;
    }
}

tcflag_t sizeFlag(int dataBits) {
    switch (dataBits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

std::string errorText(int err) { return std::strerror(err); }

// A check of what came is due at least this long after the line time of the
// characters awaited: the last piece of them may reach the port a little
// after its line time (a pseudo-terminal's hand-over at once, a USB
// adapter's up to its latency timer, 16 ms).
constexpr long long kCheckSlackMs = 16;

// The line discipline for the control's settings: raw, 8-bit transparent.
void makeRaw(termios& t, const SerialSettings& s, speed_t speed, int handshaking) {
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP | PARMRK | IGNCR | ICRNL | INLCR);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= sizeFlag(s.dataBits) | CLOCAL | CREAD;
    switch (s.parity) {
        case 'e': t.c_cflag |= PARENB; break;
        case 'o': t.c_cflag |= PARENB | PARODD; break;
        case 'm': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case 's': t.c_cflag |= PARENB | CMSPAR; break;
        default: break;
    }
    if (s.stopBits != SerialSettings::Stop::One) t.c_cflag |= CSTOPB;
    if (handshaking == HandshakeRts || handshaking == HandshakeRtsXonXoff) t.c_cflag |= CRTSCTS;
    // With a non-blocking descriptor, VMIN 1 makes an empty read report
    // EAGAIN; VMIN 0 would report 0, which looks like a hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
}

}  // namespace

SerialDevice::SerialDevice(std::string path) : path_(std::move(path)) {}

SerialDevice::~SerialDevice() { close(); }

std::string SerialDevice::open(const std::string& settings, int handshaking) {
    if (fd_ >= 0) return "already open";
    const auto s = parseSerialSettings(settings);
    if (!s) return "invalid settings \"" + settings + "\"";
    const speed_t speed = speedFor(s->baud);
    if (speed == B0) return "unsupported speed " + std::to_string(s->baud);
    if (s->dataBits < 5) return "unsupported number of data bits";
    if (!QCoreApplication::instance()) return "no event loop to serve the port";

    const int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return path_ + ": " + errorText(errno);  // EBUSY: held exclusively elsewhere
    auto fail = [&](const std::string& why) {
        ::close(fd);
        return path_ + ": " + why;
    };
    if (!::isatty(fd)) return fail("not a serial device");
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? "in use by another program" : errorText(errno));
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return fail(errorText(errno));
    saved_ = t;
    makeRaw(t, *s, speed, handshaking);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) return fail(errorText(errno));
    if (::ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        ::tcsetattr(fd, TCSANOW, &saved_);
        return fail(errorText(err));
    }
    // A port starts with empty buffers, whatever waited before the open.
    ::tcflush(fd, TCIOFLUSH);

    fd_ = fd;
    hungUp_ = false;
    lastReadMs_ = EventLoop::current().nowMs();  // emptied at the open
    awaiting_ = 0;
    charMicros_ = (1000000LL * s->bitsPerChar() + s->baud - 1) / s->baud;
    watchInput();
    if (reading_ == 0) {
        const int err = errno;
        fd_ = -1;
        ::tcsetattr(fd, TCSANOW, &saved_);
        ::ioctl(fd, TIOCNXCL);
        return fail(errorText(err));
    }
    alive_ = std::make_shared<int>(0);
    writer_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    writer_->setEnabled(false);
    QObject::connect(writer_.get(), &QSocketNotifier::activated, writer_.get(), [this] { flushPending(); });
    return {};
}

void SerialDevice::close() {
    if (fd_ < 0) return;
    stopReading();
    cancelCheck();
    writer_.reset();
    alive_.reset();
    pending_.clear();
    ::tcsetattr(fd_, TCSANOW, &saved_);
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // also drops the flock
    fd_ = -1;
}

void SerialDevice::watchInput() {
    if (reading_ != 0 || hungUp_ || fd_ < 0) return;
    reading_ = PortWatcher::forThisThread().watch(fd_, [this] { readAvailable(); });
}

void SerialDevice::stopReading() {
    if (reading_ != 0) PortWatcher::forThisThread().unwatch(reading_);
    reading_ = 0;
}

void SerialDevice::cancelCheck() {
    if (check_ != 0) EventLoop::current().cancel(check_);
    check_ = 0;
}

std::string SerialDevice::readHeld() {
    lastReadMs_ = EventLoop::current().nowMs();
    std::string data;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            data.append(buf, static_cast<std::size_t>(n));
            // A terminal hands over all it holds up to the buffer's size: a
            // short read leaves nothing behind.
            if (static_cast<std::size_t>(n) < sizeof buf) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n == 0 && !data.empty()) break;  // drained
        // End of file or EIO: the other end has hung up (a pseudo-terminal
        // whose master is gone). Stop listening, or the descriptor would
        // report itself readable without end; the port stays open.
        hungUp_ = true;
        stopReading();
        break;
    }
    return data;
}

// The watcher: the first characters of a transmission. The descriptor is
// left alone while the rest comes (see the header). When the loop woke from
// a wait for them, they came just now, the first of them at most their line
// time earlier; when it was busy, it cannot tell when they came.
void SerialDevice::readAvailable() {
    const bool fresh = PortWatcher::forThisThread().wokeForInput();
    stopReading();
    const long long before = lastReadMs_;
    std::string data = readHeld();
    const long long firstMs =
        fresh ? std::max(before, lastReadMs_ - (static_cast<long long>(data.size()) * charMicros_ + 999) / 1000 - 1)
              : before;
    std::weak_ptr<int> alive = alive_;
    EventLoop::current().post([this, alive, firstMs, data = std::move(data)]() mutable {
        if (alive.expired()) return;
        handOver(std::move(data), firstMs, 0);
    });
}

// On the EventLoop: hands what was read to the control, then waits for the
// rest by a check at its line time, or watches the descriptor again.
void SerialDevice::handOver(std::string data, long long firstMs, long long lateMs) {
    if (!data.empty()) {
        std::weak_ptr<int> alive = alive_;
        // A copy: the control may close (and destroy) this device from its
        // handler.
        if (auto s = sink) s(data, firstMs, lateMs);
        if (alive.expired()) return;
    }
    if (fd_ < 0) return;
    cancelCheck();
    if (data.empty() || awaiting_ <= 0 || hungUp_) {
        watchInput();
        return;
    }
    const long long due = EventLoop::current().nowMs() + (awaiting_ * charMicros_ + 999) / 1000 +
                          std::max(kCheckSlackMs, receiveDelayMs_);
    std::weak_ptr<int> alive = alive_;
    check_ = EventLoop::current().postAt(due, [this, alive] {
        if (alive.expired()) return;
        check_ = 0;
        readAndHandOver(receiveDelayMs_);
    });
}

// What came since the last read came after it: that is all that is known of
// when it came. A check due the receive delay after the characters it
// awaited were to be in hands them over that late on purpose.
void SerialDevice::readAndHandOver(long long lateMs) {
    const long long before = lastReadMs_;
    handOver(readHeld(), before, lateMs);
}

void SerialDevice::fetch() {
    if (fd_ < 0 || hungUp_) return;
    readAndHandOver(0);
}

void SerialDevice::awaiting(int count) { awaiting_ = count; }

void SerialDevice::setReceiveDelay(int ms) { receiveDelayMs_ = ms; }

bool SerialDevice::write(const std::string& bytes) {
    if (fd_ < 0) return false;
    if (!pending_.empty()) {
        pending_ += bytes;
        return true;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            return false;
        }
    }
    if (done < bytes.size()) {
        pending_ = bytes.substr(done);
        writer_->setEnabled(true);
    } else {
        lookAfterWrite();
        notifySent();
    }
    return true;
}

// A look at what the device holds once a write is out: when it holds
// nothing, whatever is read from now on came after the write (a board's
// reply to it), which a read in a busy wake could not tell otherwise (it
// only knows that what it reads came after the last look). The clock counts
// whole milliseconds: what comes after the write is dated from the next
// one, so that it is told apart from what came before the write in the same
// millisecond.
void SerialDevice::lookAfterWrite() {
    int held = 0;
    if (!hungUp_ && ::ioctl(fd_, FIONREAD, &held) == 0 && held == 0)
        lastReadMs_ = std::max(lastReadMs_, EventLoop::current().nowMs() + 1);
}

void SerialDevice::flushPending() {
    while (!pending_.empty()) {
        const ssize_t n = ::write(fd_, pending_.data(), pending_.size());
        if (n > 0) {
            pending_.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            pending_.clear();  // the device refuses it: the output is lost
            writer_->setEnabled(false);
            return;
        }
    }
    writer_->setEnabled(false);
    lookAfterWrite();
    notifySent();
}

void SerialDevice::notifySent() {
    std::weak_ptr<int> alive = alive_;
    EventLoop::current().post([this, alive] {
        if (alive.expired()) return;
        if (auto s = sent) s();
    });
}

void SerialDevice::setRts(bool on) {
    if (fd_ < 0) return;
    int bit = TIOCM_RTS;
    // A pseudo-terminal has no modem lines: the request fails and is of no
    // consequence.
    (void)::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
}

void installRealSerialBackends() {
    serialBackendFactory() = [](int port) -> std::unique_ptr<SerialBackend> {
        const std::string device = comPortDevice(port);
        if (device.empty()) return nullptr;
        return std::make_unique<SerialDevice>(device);
    };
}

}  // namespace le
