#pragma once
// A pseudo-terminal of a real-time test: the test holds the master end, as
// a board would, and the station opens the slave as its port.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace le::e2e {

// The master end of a new pseudo-terminal; the device is slaveName.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) slaveName = ::ptsname(master);
    }
    ~Pty() { closeMaster(); }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void write(const std::string& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // What the station wrote, waiting up to timeoutMs for n bytes.
    std::string read(std::size_t n, long long timeoutMs) const {
        std::string got;
        char buf[512];
        while (got.size() < n) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(timeoutMs)) <= 0) break;
            const ssize_t r = ::read(master, buf, sizeof buf);
            if (r <= 0) break;
            got.append(buf, static_cast<std::size_t>(r));
        }
        return got;
    }
    // What the station wrote and waits on the master, without waiting.
    std::string take() const { return read(1 << 16, 0); }
    int master = -1;
    std::string slaveName;
};

}  // namespace le::e2e
