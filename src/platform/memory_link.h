#pragma once
// In-memory serial lines for tests, timed on the event loop's clock.
//
// A MemoryLink is one line with two ends: the station end, the backend that
// a CommControl opens on COM port n, and the device end, worked by a test or
// a simulated board. Bytes travel at the line's speed (at 19200 baud and
// 10 bits a character about 0.52 ms each, one character after the other in
// each direction) and are handed over by events posted on the current
// EventLoop. Bytes that reach a closed station end are lost, as on a real
// line.
//
// A MemoryLinkRegistry maps port numbers to links; install() makes the
// serial controls open its links. A port without a link does not exist.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/comm_control.h"

namespace le {

class MemoryStationEnd;

class MemoryLink : public std::enable_shared_from_this<MemoryLink> {
public:
    explicit MemoryLink(int port) : port_(port) {}
    int port() const { return port_; }

    // Device end: bytes to the station, sent after what is still on the
    // line. The station's control gets them in deliveries of the chunk
    // sizes (used in turn, then from the start again); without chunk sizes
    // each write arrives in one piece when its last character has arrived.
    void deviceWrite(const std::string& bytes);
    // The same, the device starting to send at atMs (now or later, and
    // after what is still on the line): a device's writes laid out ahead,
    // so that a busy station (EventLoop::busyFor) does not hold them back.
    void deviceWriteAt(long long atMs, const std::string& bytes);
    // The same for a device whose write began at atMs even when that is
    // already past: a simulated board laid out by events that a busy
    // station held back (EventLoop::busyFor) still sends on its own time.
    void deviceWroteAt(long long atMs, const std::string& bytes);
    void setChunkSizes(std::vector<int> sizes);
    // The station end hands each delivery over ms after its last character
    // came, as a device that reads lazily does, and says how late that is
    // (a station busy then makes it later still, and that is said too).
    // 0 (the default): at once, late by nothing it could tell.
    void setHoldMs(long long ms) { holdMs_ = ms < 0 ? 0 : ms; }
    // The station end hands over, at each delivery, every character that
    // has come by then, as a device read after a busy spell takes all the
    // device holds at once (the deliveries after it find theirs gone).
    // False (the default): each delivery hands over its own characters.
    void setTakesAllThatCame(bool all) { takesAll_ = all; }
    // Device end: what the station writes, each write in one piece when its
    // last character has arrived.
    std::function<void(const std::string& bytes)> onDeviceReceive;
    // When the bytes onDeviceReceive is handed reached the device end (a
    // busy station hands them over late; the device had them then).
    long long deviceReceivedAtMs() const { return deviceReceivedMs_; }

    // The station end as the device sees it.
    bool stationOpen() const { return station_ != nullptr; }
    const std::string& stationSettings() const { return settings_; }
    int stationHandshaking() const { return handshaking_; }
    bool rts() const { return rts_; }
    int opens() const { return opens_; }
    // Every open the station tried, the refused ones included.
    int openAttempts() const { return openAttempts_; }
    // Everything the station has written, in order.
    const std::string& writtenByStation() const { return written_; }
    // When each of the station's writes was made, in order.
    const std::vector<long long>& stationWritesAtMs() const { return writtenAt_; }
    // Drops what writtenByStation holds (a long run keeps its memory flat).
    void forgetWritten() {
        written_.clear();
        writtenAt_.clear();
    }
    // Bytes from the device that reached a closed station end.
    long long bytesLost() const { return lost_; }

    // Opens of the station end fail with this reason while it is not empty.
    void setOpenError(std::string reason) { openError_ = std::move(reason); }
    // The device taken away: the station end open now has hung up (what the
    // device sends is lost to it), and opens fail ("no such device") until
    // it is plugged in again; then a new open takes the line afresh.
    void unplug();
    void plugIn() { unplugged_ = false; }

    // Microseconds the line needs for n characters at the settings of the
    // station end's last open (19200,n,8,1 before the first).
    long long lineMicros(std::size_t chars) const;

private:
    friend class MemoryStationEnd;
    enum Direction { ToStation = 0, ToDevice = 1 };
    // Puts n characters on the line; returns the arrival time of each, in
    // microseconds of the loop's clock.
    std::vector<long long> transmit(Direction d, std::size_t n, long long fromUs = 0, bool mayBePast = false);
    void deviceSend(long long atMs, const std::string& bytes, bool mayBePast);

    int port_;
    MemoryStationEnd* station_ = nullptr;
    std::string settings_ = "19200,n,8,1";
    int bitsPerChar_ = 10;
    int baud_ = 19200;
    int handshaking_ = HandshakeNone;
    bool rts_ = false;
    int opens_ = 0;
    int openAttempts_ = 0;
    std::string openError_;
    bool unplugged_ = false;
    std::string written_;
    std::vector<long long> writtenAt_;
    long long lost_ = 0;
    long long deviceReceivedMs_ = -1;
    std::vector<int> chunkSizes_;
    long long holdMs_ = 0;
    std::size_t nextChunk_ = 0;
    // When each character to the station that has not been handed over yet
    // arrives (microseconds), in line order.
    std::deque<long long> undelivered_;
    std::string undeliveredBytes_;  // the same characters
    bool takesAll_ = false;
    long long lineFreeUs_[2] = {0, 0};
};

// The station end of a link: the backend of a CommControl.
class MemoryStationEnd : public SerialBackend {
public:
    explicit MemoryStationEnd(std::shared_ptr<MemoryLink> link) : link_(std::move(link)) {}
    ~MemoryStationEnd() override { close(); }
    std::string open(const std::string& settings, int handshaking) override;
    void close() override;
    bool write(const std::string& bytes) override;
    void setRts(bool on) override;
    // The characters that have arrived and wait for their delivery (a
    // station busy at their time holds them back, as a device does).
    int held() const override;
    bool hungUp() const override { return hungUp_; }

private:
    friend class MemoryLink;
    void receive(const std::string& bytes, long long firstMs, long long lateMs);
    std::shared_ptr<MemoryLink> link_;
    bool hungUp_ = false;  // its device was unplugged while it was open
    // Posted "sent" notices check that this end is still open.
    std::shared_ptr<int> alive_;
};

class MemoryLinkRegistry {
public:
    MemoryLinkRegistry() = default;
    ~MemoryLinkRegistry();
    MemoryLinkRegistry(const MemoryLinkRegistry&) = delete;
    MemoryLinkRegistry& operator=(const MemoryLinkRegistry&) = delete;

    // The link of COM port n, made on first call.
    MemoryLink& add(int port);
    // Null when COM port n has no link.
    MemoryLink* find(int port) const;
    // Makes serialBackendFactory() open this registry's links (until this
    // registry is destroyed).
    void install();

private:
    std::map<int, std::shared_ptr<MemoryLink>> links_;
};

}  // namespace le
