#include "platform/serial_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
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

// A look at what came is due this long after the line time of the
// characters awaited: time for the last piece to be handed over by a line
// that sends at its speed (a pseudo-terminal, a board writing a few
// characters at a time). A line that hands them over later (a pause inside
// the frame, a USB adapter's latency) costs one more look.
constexpr long long kLookSlackMs = 2;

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
    posted_ = 0;
    lookedCount_ = 0;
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
    posted_ = 0;
    lookedCount_ = 0;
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

std::string SerialDevice::readHeld(std::size_t most) {
    lastReadMs_ = EventLoop::current().nowMs();
    std::string data;
    char buf[4096];
    while (data.size() < most) {
        const std::size_t want = std::min(sizeof buf, most - data.size());
        const ssize_t n = ::read(fd_, buf, want);
        if (n > 0) {
            data.append(buf, static_cast<std::size_t>(n));
            // A terminal hands over all it holds up to the size asked for: a
            // short read leaves nothing behind.
            if (static_cast<std::size_t>(n) < want) break;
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
    posted_ += static_cast<int>(data.size());
    std::weak_ptr<int> alive = alive_;
    EventLoop::current().post([this, alive, firstMs, data = std::move(data)]() mutable {
        if (alive.expired()) return;
        posted_ -= static_cast<int>(data.size());
        handOver(std::move(data), firstMs, 0);
    });
}

// Hands bytes to the control; false when the control closed this device
// from its handler.
bool SerialDevice::give(const std::string& data, long long firstMs, long long lateMs) {
    if (data.empty()) return fd_ >= 0;
    std::weak_ptr<int> alive = alive_;
    // A copy: the control may close (and destroy) this device from its
    // handler.
    if (auto s = sink) s(data, firstMs, lateMs);
    return !alive.expired() && fd_ >= 0;
}

// On the EventLoop: hands what was read to the control, then waits for the
// rest by a look at its line time, or watches the descriptor again.
void SerialDevice::handOver(std::string data, long long firstMs, long long lateMs) {
    if (!give(data, firstMs, lateMs)) return;
    awaitRest(!data.empty());
}

void SerialDevice::awaitRest(bool gotData) {
    cancelCheck();
    if (!gotData || awaiting_ <= 0 || hungUp_) {
        watchInput();
        return;
    }
    const long long chars = awaiting_ + lookAhead_;
    const long long due = EventLoop::current().nowMs() + (chars * charMicros_ + 999) / 1000 + kLookSlackMs;
    std::weak_ptr<int> alive = alive_;
    check_ = EventLoop::current().postAt(due, [this, alive] {
        if (alive.expired()) return;
        check_ = 0;
        look();
    });
}

// At the line time of the characters awaited and of the control's
// look-ahead after them: how many the device holds. All of them in: they
// came by now, and they are handed over the receive delay from now, that
// late on purpose (the control's receive event then comes when what is due
// that long after them, the answer, is due), in one wake. Those awaited but
// not the look-ahead (the line may have stopped after them), or fewer (the
// line paused or is slow): what came is handed over at once, as late as it
// really is (no later than now: not late), and the rest looked for at its
// line time, or the descriptor watched again when the control awaits
// nothing more. Nothing: the descriptor is watched again.
void SerialDevice::look() {
    int held = 0;
    if (hungUp_ || ::ioctl(fd_, FIONREAD, &held) != 0) held = 0;
    if (held >= awaiting_ + lookAhead_ && held > 0 && receiveDelayMs_ > 0) {
        lookedCount_ = held;
        lookedMs_ = EventLoop::current().nowMs();
        lookedBy_ = EventLoop::current().latestNowMs();
        std::weak_ptr<int> alive = alive_;
        check_ = EventLoop::current().postAt(lookedBy_ + receiveDelayMs_, [this, alive] {
            if (alive.expired()) return;
            check_ = 0;
            handOverLooked();
        });
        return;
    }
    readAndHandOver();
}

// What a look saw, with the lateness it has since the look (they had all
// come by then; what came before the look is not known to have come any
// sooner); then what came after the look, not late.
void SerialDevice::handOverLooked() {
    const long long firstMs = lastReadMs_;
    const long long lookedMs = lookedMs_;
    std::string seen = readHeld(static_cast<std::size_t>(lookedCount_));
    lookedCount_ = 0;
    std::string after = readHeld();
    const long long late = EventLoop::current().latestNowMs() - lookedBy_;
    if (!give(seen, firstMs, late)) return;
    if (!give(after, lookedMs, 0)) return;
    awaitRest(!seen.empty() || !after.empty());
}

// What came since the last read came after it: that is all that is known of
// when it came, and it may have come just now: it is not late.
void SerialDevice::readAndHandOver() {
    const long long before = lastReadMs_;
    handOver(readHeld(), before, 0);
}

void SerialDevice::fetch() {
    if (fd_ < 0 || hungUp_) return;
    if (lookedCount_ > 0) {
        handOverLooked();
        return;
    }
    readAndHandOver();
}

void SerialDevice::awaiting(int count, int lookAhead) {
    awaiting_ = count;
    lookAhead_ = lookAhead;
}

void SerialDevice::setReceiveDelay(int ms) { receiveDelayMs_ = ms; }

int SerialDevice::held() const {
    if (fd_ < 0) return 0;
    int inKernel = 0;
    if (hungUp_ || ::ioctl(fd_, FIONREAD, &inKernel) != 0) inKernel = 0;
    return inKernel + posted_;
}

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
