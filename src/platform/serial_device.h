#pragma once
// The serial control's backend for a real device: a serial port or a
// pseudo-terminal (the board simulator's), opened through termios.
//
//  - Raw and 8-bit transparent: no echo, no line editing, no CR/LF
//    translation, and never software flow control. XON/XOFF handshaking in
//    the kernel would swallow the bytes 17 and 19 that arrive and could hold
//    the output on them, while the station's answers are binary frames in
//    which any byte may occur; the Handshaking property is therefore kept by
//    the control but only its RTS/CTS part reaches the device.
//  - Exclusive: the device is locked (flock) and marked exclusive
//    (TIOCEXCL, cleared again on close), so a second open, by this or
//    another program, fails.
//  - Received bytes are handed to the control as a callback posted on the
//    station's EventLoop, so the control's OnComm runs like any other event.
//    A QCoreApplication must exist.
//  - Read lazily. While nothing is on the way the descriptor is watched
//    (the thread's port watcher: one epoll set for all open ports, polled by
//    Qt's event loop), so the first characters wake the station at once.
//    Then it is not watched while the control waits for more: a terminal
//    wakes every thread that polls it at each piece the line hands over,
//    whatever its VMIN (the poll goes back to sleep inside the kernel, but
//    the thread woke: some thirty times a frame at line speed). Instead a
//    look is due at the line time of the characters still awaited and of
//    the few after them the control asks to see (ReceiveLookAhead): when the
//    device holds them all, they came by then, and they are handed over the
//    delay the control allows its receive events (ReceiveDelay) after that
//    look, late by what has really passed since it, so that what is due that
//    long after the last character (the answer) goes in that wake and never
//    sooner; what came after the look is handed over with them, not late.
//    When it holds only those awaited (the line may have stopped after
//    them) or only some (the line paused inside or is slow), they are
//    handed over at once, not late, and the rest looked for at its line
//    time; when it holds none, or the control waits for nothing more, the
//    descriptor is watched again, so that what comes next is known to have
//    come when it wakes the station. fetch() hands over at once what is held (a
//    line watcher asking whether the line is silent), what a look saw with
//    the lateness it has.
//  - held(): what came from the line and is not handed over yet: what the
//    kernel holds and what was read but waits on the EventLoop.
#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/comm_control.h"

class QSocketNotifier;

namespace le {

class SerialDevice : public SerialBackend {
public:
    explicit SerialDevice(std::string path);
    ~SerialDevice() override;
    std::string open(const std::string& settings, int handshaking) override;
    void close() override;
    bool write(const std::string& bytes) override;
    void setRts(bool on) override;
    const std::string& path() const { return path_; }

    void fetch() override;
    void awaiting(int count, int lookAhead) override;
    void setReceiveDelay(int ms) override;
    int held() const override;
    bool hungUp() const override { return hungUp_; }

private:
    void readAvailable();
    std::string readHeld(std::size_t most = std::string::npos);
    bool give(const std::string& data, long long firstMs, long long lateMs);
    void handOver(std::string data, long long firstMs, long long lateMs);
    void awaitRest(bool gotData);
    void look();
    void handOverLooked();
    void readAndHandOver();
    void lookAfterWrite();
    void watchInput();
    void cancelCheck();
    void stopReading();
    void flushPending();
    void notifySent();

    std::string path_;
    int fd_ = -1;
    termios saved_{};
    std::uint64_t reading_ = 0;  // the port watcher's id while input is watched
    bool hungUp_ = false;        // the other end has gone: nothing more to read
    int awaiting_ = 0;           // characters the control waits for
    int lookAhead_ = 0;          // and how many after them a look must find to hand them over late
    std::uint64_t check_ = 0;    // the EventLoop id of the look or hand-over due, else 0
    int posted_ = 0;             // read and posted, not handed over yet
    int lookedCount_ = 0;        // held at the last look, to be handed over lookedBy_ + receive delay
    long long lookedMs_ = 0;
    long long lookedBy_ = 0;     // the latest moment the last look can have been (EventLoop::latestNowMs)
    long long charMicros_ = 521; // line time of one character at the port's settings
    long long lastReadMs_ = 0;   // the last look at what the device holds
    long long receiveDelayMs_ = 0;
    std::unique_ptr<QSocketNotifier> writer_;
    std::string pending_;  // output the device has not taken yet
    // Posted deliveries and notices check that this device is still open.
    std::shared_ptr<int> alive_;
};

// Makes the serial controls open real devices: COM port n is
// comPortDevice(n) (paths.h).
void installRealSerialBackends();

}  // namespace le
