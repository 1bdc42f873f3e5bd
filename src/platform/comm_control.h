#pragma once
// The serial communications control, one per engine. It keeps the
// properties the station's code uses and raises OnComm:
//   CommEvent 2    characters received (one event per RThreshold characters
//                  buffered, whatever the chunks the device delivers);
//   CommEvent 1    everything written has left (when SThreshold > 0);
//   CommEvent 1008 receive buffer overflow.
// Besides OnComm, a line watcher may be told of every arrival (onArrival),
// to time the pauses between the device's transmissions.
// The bytes go through a backend: a real serial device or an in-memory link
// driven by the event loop's clock. The link is 8-bit transparent.
//
// OnComm is never re-entered: an event that comes up while the handler runs
// (it may pump events) is raised after the handler has returned.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/control.h"

namespace le {

enum CommEvents { CommEvReceive = 2, CommEvSend = 1, CommEventRxOver = 1008 };
enum CommHandshake { HandshakeNone = 0, HandshakeXonXoff = 1, HandshakeRts = 2, HandshakeRtsXonXoff = 3 };

// An output that the device refused (the bytes are lost).
inline constexpr int ErrCommWrite = 8010;

// The Settings text "19200,n,8,1": speed, parity letter (n, e, o, m, s),
// data bits (4 to 8) and stop bits (1, 1.5 or 2).
struct SerialSettings {
    int baud = 9600;
    char parity = 'n';
    int dataBits = 8;
    enum class Stop { One, OneAndHalf, Two } stopBits = Stop::One;

    // Bits on the line for one character: start, data, parity and stop
    // (1.5 stop bits counted as 2).
    int bitsPerChar() const {
        return 1 + dataBits + (parity == 'n' ? 0 : 1) + (stopBits == Stop::One ? 1 : 2);
    }
};
// nullopt when the text is not a valid setting.
std::optional<SerialSettings> parseSerialSettings(const std::string& text);

// A byte channel to one device. Received bytes are handed to the sink on the
// event loop (never from another thread, never from inside write()).
class SerialBackend {
public:
    virtual ~SerialBackend() = default;
    // Empty string on success, else why the device could not be opened.
    virtual std::string open(const std::string& settings, int handshaking) = 0;
    virtual void close() = 0;
    virtual bool write(const std::string& bytes) = 0;
    // The RTS line (held off when false); a device without one ignores it.
    virtual void setRts(bool on) { (void)on; }
    // Hands over at once, through the sink, what the device holds and has
    // not handed over yet (a device that reads lazily); called on the event
    // loop.
    virtual void fetch() {}
    // How many more characters the control waits for before its next
    // receive event, while it holds some of them (0: it holds none, or
    // awaits none), told whenever it changes: a device may read lazily
    // meanwhile, as long as it hands them over soon after they are all in;
    // and how many after them it must find come before it hands them over
    // late on purpose (the control's ReceiveLookAhead).
    virtual void awaiting(int count, int lookAhead) {
        (void)count;
        (void)lookAhead;
    }
    // How late the control's receive events may come after their
    // characters are in (the control's ReceiveDelay).
    virtual void setReceiveDelay(int ms) { (void)ms; }
    // How many characters have come from the line that the device has not
    // handed over yet.
    virtual int held() const { return 0; }
    // The other end has gone (a pseudo-terminal whose other side closed, a
    // serial adapter pulled out): nothing more comes through this open.
    virtual bool hungUp() const { return false; }
    // `firstMs`: when the first of the bytes came at the earliest, on the
    // event loop's clock (no later than it came; the device's last look
    // when it cannot tell better), or -1 when it cannot tell at all.
    // `lateMs`: how long before the latest moment it can be now
    // (EventLoop::latestNowMs) the last of them had come, as far as the
    // device knows: a device that reads lazily hands them over that late on
    // purpose, a busy station later still (0: they may have come just now).
    // Never more than it knows has passed since the last of them came.
    std::function<void(const std::string& bytes, long long firstMs, long long lateMs)> sink;
    // Called on the event loop once every byte written so far has left.
    std::function<void()> sent;
};

// Makes the backend for COM port n (1..14), or null when there is no such
// device. The application installs the real-device factory
// (installRealSerialBackends); tests install in-memory links. Empty until
// one is installed: then no port opens.
using SerialBackendFactory = std::function<std::unique_ptr<SerialBackend>(int port)>;
SerialBackendFactory& serialBackendFactory();

class CommControl : public Control {
public:
    CommControl(Form* f, std::string n, int i = -1);
    ~CommControl() override;
    const char* typeName() const override { return "MSComm"; }

    int commPort() const { return commPort_; }
    void setCommPort(int n);  // 1..14 (error 8002 otherwise); not while open (8005)
    const std::string& settings() const { return settings_; }
    // Error 380 for a text that is no valid setting; applies at the next open.
    void setSettings(std::string s);
    int handshaking() const { return handshaking_; }
    // 0..3 (error 380 otherwise). Kept, and applied at the next open only
    // as far as the line stays 8-bit transparent (see the backends).
    void setHandshaking(int h);
    int rThreshold() const { return rThreshold_; }
    void setRThreshold(int n);  // 0 = no receive events
    int inputLen() const { return inputLen_; }
    void setInputLen(int n);  // 0 = Input takes everything
    int sThreshold() const { return sThreshold_; }
    void setSThreshold(int n);  // 0 = no send events
    bool rtsEnable() const { return rtsEnable_; }
    void setRTSEnable(bool b);
    // How late a receive event may come after its characters are in (ms,
    // default 0): a device read lazily may hand them over that late, and
    // says how late it did (receivedLateMs), so that what is timed from the
    // characters (an answer) keeps its time.
    int receiveDelayMs() const { return receiveDelayMs_; }
    void setReceiveDelayMs(int ms);
    // How many characters after those of its next receive event a device
    // read lazily must find come before it hands them over late (default
    // 0): when fewer came by its look, the line may have stopped after
    // them, and it hands them over at once and watches the line again, so
    // that those that come next are known to have come when they do (the
    // last blanks of a frame read early, which its answer is timed from).
    int receiveLookAhead() const { return receiveLookAhead_; }
    void setReceiveLookAhead(int chars);
    // How long before the latest moment it can be now the characters of
    // the last delivery had all come, as far as the device knows (the
    // receive delay it took on purpose, and any time a busy station took
    // on top; 0 for a device read at once): what is timed from them (an
    // answer) keeps its time, and what is too late (an answer whose time
    // is past) is told.
    long long receivedLateMs() const { return receivedLateMs_; }
    int inBufferSize() const { return inBufferSize_; }
    void setInBufferSize(int n);  // not while open (8005)
    // How many characters that do not fit into the receive buffer the
    // device keeps for it, in the order they came, moving them in as the
    // buffer is read (default 0: what does not fit is lost at once). A
    // station held up while the line goes on finds what came meanwhile
    // whole; only what is more than both hold is lost (1008).
    int deviceHoldSize() const { return deviceHoldSize_; }
    void setDeviceHoldSize(int n);
    // Characters the device keeps that the receive buffer has no room for.
    int deviceHeldCount() const { return static_cast<int>(held_.size()); }

    bool portOpen() const { return open_; }
    // The port is open on a device that has gone: nothing more comes
    // through it; a new open finds the device again once it is back.
    bool deviceGone() const { return open_ && backend_ && backend_->hungUp(); }
    // Opening raises a run-time error (8002) with the reason when the device
    // cannot be opened; the port then stays closed. Opening an open port
    // raises 8005; closing a closed one does nothing. Closing empties the
    // receive buffer.
    void setPortOpen(bool open);
    const std::string& lastOpenError() const { return lastError_; }

    // Takes at most InputLen characters (all when 0) from the buffer;
    // error 8018 when the port is closed.
    std::string input();
    int inBufferCount() const { return static_cast<int>(buffer_.size()); }
    // How many characters have come from the line that the device has not
    // handed to the control yet (0 for a closed port).
    int heldByDevice() const { return open_ && backend_ ? backend_->held() : 0; }
    // Brings into the receive buffer, now, what the device holds (its
    // arrival notices and events come as for any delivery); for a line
    // watcher that must know whether the line is silent.
    void fetchArrived();
    void setInBufferCount(int n);  // 0 clears the receive buffer
    // Writes the bytes; a run-time error (8018) when the port is closed,
    // ErrCommWrite when the device refuses them.
    void output(const std::string& bytes);

    int commEvent() const { return commEvent_; }
    std::function<void()> onComm;
    // Told, apart from OnComm and before any event they cause, how many
    // characters have just come from the device into the receive buffer
    // (those lost to an overflow included), and when the first of them came
    // at the earliest (-1: the device cannot tell). For a line watcher that
    // finds the pauses between transmissions: it may arm timers and set the
    // receive threshold, but must not read or empty the buffer.
    std::function<void(int count, long long firstMs)> onArrival;

    // Bytes that arrived from the backend (called on the event loop). Bytes
    // for a closed port are lost; what does not fit into InBufferSize is
    // kept by the device as far as DeviceHoldSize allows, the rest lost
    // with 1008.
    void deliver(const std::string& bytes, long long firstMs = -1, long long lateMs = 0);

private:
    void raise(int event);
    void raisePending();
    bool receiveDue() const;
    void tellAwaiting();
    void outputDrained();
    void takeHeld();
    int commPort_ = 1;
    std::string settings_ = "9600,n,8,1";
    int handshaking_ = HandshakeNone;
    int rThreshold_ = 0;
    int inputLen_ = 0;
    int sThreshold_ = 0;
    bool rtsEnable_ = false;
    int inBufferSize_ = 1024;
    int deviceHoldSize_ = 0;
    int receiveDelayMs_ = 0;
    int receiveLookAhead_ = 0;
    long long receivedLateMs_ = 0;
    bool open_ = false;
    std::string lastError_;
    std::string buffer_;
    std::string held_;  // kept by the device: no room in the buffer yet
    int commEvent_ = 0;
    bool inEvent_ = false;
    // Receive events: characters already counted by events whose handler
    // read nothing (the next event waits for RThreshold more), else 0.
    std::size_t eventMark_ = 0;
    bool readDuringEvent_ = false;
    bool overflowPending_ = false;
    bool sendPending_ = false;
    std::unique_ptr<SerialBackend> backend_;
};

}  // namespace le
