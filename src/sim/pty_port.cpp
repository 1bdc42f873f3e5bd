#include "sim/pty_port.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace le::sim {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return;  // a master end may refuse: harmless
    cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

PtyPort::PtyPort() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        const int e = errno;
        ::close(master_);
        errno = e;
        fail("grantpt/unlockpt");
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        const int e = errno;
        ::close(master_);
        errno = e;
        fail("ptsname_r");
    }
    slaveName_ = name;
    // Opened once to make it raw, and closed: from then on the master
    // reports a hang-up until the station opens the port. (A slave never
    // opened reports none.) The terminal settings outlast the close.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0) {
        const int e = errno;
        ::close(master_);
        errno = e;
        fail("open slave");
    }
    makeRaw(slave);
    ::close(slave);
    makeRaw(master_);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyPort::~PtyPort() {
    if (master_ >= 0) ::close(master_);
}

bool PtyPort::slaveOpen() const {
    pollfd p{master_, 0, 0};
    for (;;) {
        const int n = ::poll(&p, 1, 0);
        if (n >= 0) return !(p.revents & POLLHUP);
        if (errno != EINTR) return true;  // cannot tell: keep what is sent
    }
}

void PtyPort::write(std::string_view bytes) {
    if (!slaveOpen()) {
        dropForClosedPort();
        return;
    }
    droppedSinceClose_ = false;
    pending_.append(bytes);
    flushPending();
}

void PtyPort::flushPending() {
    while (!pending_.empty()) {
        const ssize_t n = ::write(master_, pending_.data(), pending_.size());
        if (n > 0) {
            pending_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // full (EAGAIN) or failing: the rest waits for writability
    }
}

void PtyPort::dropForClosedPort() {
    pending_.clear();
    if (droppedSinceClose_) return;
    droppedSinceClose_ = true;
    // What the station left unread stays with the slave after its close and
    // would greet its next open; only a slave descriptor can flush it. Should
    // the station open the port in the meantime, this drops at most what it
    // had not read yet of a line it just opened.
    const int slave = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave < 0) return;
    tcflush(slave, TCIFLUSH);
    ::close(slave);
}

std::string PtyPort::readAvailable() {
    std::string out;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == EIO) {
            hungUp_ = true;
            dropForClosedPort();
        }
        return out;
    }
}

}  // namespace le::sim
