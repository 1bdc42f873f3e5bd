#pragma once
// A pseudo-terminal that stands in for one board's serial line: the
// simulator works the master end, the station opens the slave device.
//
// It behaves as a real line does for the port at the other end: while the
// station has the port open, what was sent stays until it is read, however
// long the station is busy (what the kernel cannot hold, beyond some 14 KB,
// waits here); while nobody has it open, what is sent is lost, and what the
// station left unread when it closed the port is dropped once the close is
// seen (by a read that finds the hang-up, or by the next bytes sent).
//
// The simulator holds no slave descriptor of its own, so that the master
// end tells whether anyone has the port open: once the slave has been opened
// and closed, the master reports a hang-up (POLLHUP, and EIO on read) for as
// long as no slave is open. The slave is opened and closed once when the
// line is made, so that this holds before the station first opens it as
// well. Both ends are raw: no echo, no line editing, no character
// translation.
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

    // True while some process has the slave device open.
    bool slaveOpen() const;

    // Sends bytes to the station: writes what the line takes now and queues
    // the rest. With nobody on the port they are lost, as on a real line.
    void write(std::string_view bytes);
    bool hasPendingOutput() const { return !pending_.empty(); }
    // Writes queued bytes; call when the master is writable.
    void flushPending();

    // Reads what the station has written. Sets hungUp() when nobody has the
    // slave open; what the station left unread on its port is dropped then.
    std::string readAvailable();
    bool hungUp() const { return hungUp_; }
    void clearHangUp() { hungUp_ = false; }

private:
    // Drops what waits for a port nobody has open: the queued output, and
    // (once a closing) what the kernel holds on the slave's side.
    void dropForClosedPort();

    int master_ = -1;
    std::string slaveName_;
    std::string pending_;
    bool hungUp_ = false;
    bool droppedSinceClose_ = false;
};

}  // namespace le::sim
