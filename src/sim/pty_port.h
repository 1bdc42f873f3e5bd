#pragma once
// A pseudo-terminal that stands in for one board's serial line: the
// simulator works the master end, the station opens the slave device.
//
// The simulator keeps a slave descriptor of its own open for the whole run,
// so the line does not hang up (and the master does not report end of file
// or EIO) while the station has its port closed, for example between the
// close and the reopen of its COM watchdog. Both ends are raw: no echo, no
// line editing, no character translation.
#include <string>
#include <string_view>

namespace le::sim {

class PtyPort {
public:
    PtyPort();  // throws std::system_error when no pseudo-terminal can be had
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    int masterFd() const { return master_; }
    const std::string& slaveName() const { return slaveName_; }

    // Queues bytes for the station and writes what the line takes now.
    void write(std::string_view bytes);
    bool hasPendingOutput() const { return !pending_.empty(); }
    // Writes queued bytes; call when the master is writable.
    void flushPending();

    // Throws away what the station has left unread when at least `threshold`
    // bytes wait on its side: a frame that was not read within a period
    // means its port is closed, and a real line keeps nothing for a closed
    // port. Queued output is dropped with it. True when it dropped.
    bool dropUnreadBacklog(std::size_t threshold);
    // Bytes the station has not read yet.
    std::size_t unreadBySlave() const;

    // Reads what the station has written. Sets hungUp() when the master
    // reports that no slave is open (should not happen while we hold one).
    std::string readAvailable();
    bool hungUp() const { return hungUp_; }
    void clearHangUp() { hungUp_ = false; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
    std::string pending_;
    bool hungUp_ = false;
};

}  // namespace le::sim
