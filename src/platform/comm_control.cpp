/*
 * Puts a receive buffer and an event queue between a serial backend and the station's OnComm
 * handler. Received bytes enter through deliver(), which fills the buffer, then the hold area, and
 * runs the event loop in raisePending(); input() takes them out again and refills the buffer from
 * the hold area. eventMark_ and readDuringEvent_ are shared by the reading and the event side and
 * decide when the next receive event is due. Property setters work on a closed port too, and
 * opening passes the stored values to a newly made backend. Whatever changes the buffer, the mark
 * or the threshold on an open port ends by telling the backend how many characters are still
 * awaited.
 */
#include "platform/comm_control.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "platform/event_loop.h"

namespace le {

namespace {

constexpr int kMinPort = 1;
constexpr int kMaxPort = 14;

// Strips blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

bool allDigits(const std::string& s) {
    // Nine digits at most fit an int, so std::stoi on an accepted text cannot throw out of range.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

RuntimeError invalidProperty() { return RuntimeError(ErrInvalidProperty, "Invalid property value"); }

}  // namespace

std::optional<SerialSettings> parseSerialSettings(const std::string& text) {
    std::vector<std::string> f;
    std::size_t start = 0;
    // Empty fields are kept, so "9600,n,8,1," splits into five and is refused by the count below.
    for (;;) {
        const std::size_t comma = text.find(',', start);
        f.push_back(trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (f.size() != 4) return std::nullopt;
    SerialSettings s;
    if (!allDigits(f[0]) || !allDigits(f[2])) return std::nullopt;
    s.baud = std::stoi(f[0]);
    s.dataBits = std::stoi(f[2]);
    if (s.baud <= 0 || s.dataBits < 4 || s.dataBits > 8) return std::nullopt;
    if (f[1].size() != 1) return std::nullopt;
    s.parity = static_cast<char>(std::tolower(static_cast<unsigned char>(f[1][0])));
    if (std::string("neoms").find(s.parity) == std::string::npos) return std::nullopt;
    if (f[3] == "1") s.stopBits = SerialSettings::Stop::One;
    else if (f[3] == "1.5") s.stopBits = SerialSettings::Stop::OneAndHalf;
    else if (f[3] == "2") s.stopBits = SerialSettings::Stop::Two;
    else return std::nullopt;
    return s;
}

SerialBackendFactory& serialBackendFactory() {
    // Made on the first call and returned by reference: assigning to the result installs a factory
    // for all later opens.
    static SerialBackendFactory factory;
    return factory;
}

CommControl::CommControl(Form* f, std::string n, int i) : Control(f, std::move(n), i) {}

CommControl::~CommControl() {
    if (backend_) backend_->close();
}

void CommControl::setCommPort(int n) {
    if (n < kMinPort || n > kMaxPort) throw RuntimeError(ErrBadPort, "Invalid port number");
    if (open_) throw RuntimeError(ErrPortOpen, "Port already open");
    commPort_ = n;
}

void CommControl::setSettings(std::string s) {
    if (!parseSerialSettings(s)) throw invalidProperty();
    settings_ = std::move(s);
}

void CommControl::setHandshaking(int h) {
    if (h < HandshakeNone || h > HandshakeRtsXonXoff) throw invalidProperty();
    handshaking_ = h;
}

void CommControl::setRThreshold(int n) {
    if (n < 0) throw invalidProperty();
    rThreshold_ = n;
    // Counting starts afresh from what is buffered: with 200 characters waiting, a new threshold
    // of 160 raises an event from inside this setter, unless a handler is already running.
    eventMark_ = 0;
    raisePending();
    tellAwaiting();
}

void CommControl::setInputLen(int n) {
    if (n < 0) throw invalidProperty();
    inputLen_ = n;
}

void CommControl::setSThreshold(int n) {
    if (n < 0) throw invalidProperty();
    sThreshold_ = n;
}

void CommControl::setRTSEnable(bool b) {
    rtsEnable_ = b;
    if (backend_) backend_->setRts(b);
}

void CommControl::setReceiveDelayMs(int ms) {
    receiveDelayMs_ = ms < 0 ? 0 : ms;
    if (backend_) backend_->setReceiveDelay(receiveDelayMs_);
}

void CommControl::setReceiveLookAhead(int chars) {
    receiveLookAhead_ = chars < 0 ? 0 : chars;
    // The backend learns the look-ahead only through awaiting(), so a new value has to be sent
    // along with the count.
    tellAwaiting();
}

void CommControl::setInBufferSize(int n) {
    if (n < 1) throw invalidProperty();
    if (open_) throw RuntimeError(ErrPortOpen, "Port already open");
    inBufferSize_ = n;
}

void CommControl::setDeviceHoldSize(int n) {
    if (n < 0) throw invalidProperty();
    // A size below what is already held drops nothing; it only leaves no room for more.
    deviceHoldSize_ = n;
}

void CommControl::setPortOpen(bool open) {
    if (open == open_) {
        if (open) throw RuntimeError(ErrPortOpen, "Port already open");
        return;
    }
    if (!open) {
        // The backend is taken out and the port marked closed before close() runs, so a callback
        // made during closing finds a closed port and is ignored. The device is destroyed when
        // this scope ends.
        auto backend = std::move(backend_);
        open_ = false;
        buffer_.clear();
        held_.clear();
        eventMark_ = 0;
        overflowPending_ = sendPending_ = false;
        backend->close();
        return;
    }

    const std::string port = "COM" + std::to_string(commPort_);
    lastError_.clear();
    std::unique_ptr<SerialBackend> backend;
    std::string reason;
    // A port number outside 1..14 never reaches a device.
    if (commPort_ < kMinPort || commPort_ > kMaxPort) reason = "invalid port number";
    else if (!serialBackendFactory()) reason = "no serial ports on this station";
    else if (!(backend = serialBackendFactory()(commPort_))) reason = "no such device";
    if (backend) {
        // The callbacks are in place before open(), but bytes handed over during it are dropped,
        // since open_ is still false.
        backend->sink = [this](const std::string& bytes, long long firstMs, long long lateMs) {
            deliver(bytes, firstMs, lateMs);
        };
        backend->sent = [this] { outputDrained(); };
        reason = backend->open(settings_, handshaking_);
    }
    // Nothing but lastError_ has changed so far; the local backend is destroyed as the error is
    // thrown.
    if (!reason.empty()) {
        lastError_ = port + ": " + reason;
        throw RuntimeError(ErrBadPort, lastError_);
    }
    backend_ = std::move(backend);
    buffer_.clear();
    held_.clear();
    eventMark_ = 0;
    overflowPending_ = sendPending_ = false;
    open_ = true;
    backend_->setRts(rtsEnable_);
    backend_->setReceiveDelay(receiveDelayMs_);
    tellAwaiting();
}

std::string CommControl::input() {
    if (!open_) throw RuntimeError(ErrPortNotOpen, "Operation valid only when the port is open");
    const std::size_t n = inputLen_ > 0 ? std::min(buffer_.size(), static_cast<std::size_t>(inputLen_))
                                        : buffer_.size();
    std::string taken = buffer_.substr(0, n);
    buffer_.erase(0, n);
    // Must follow the erase, which makes the room. With a full buffer, InputLen 10 and 100
    // characters held, ten move in and 90 stay held.
    if (!held_.empty()) takeHeld();
    // A read that found nothing does not count as a read, so the mark of an ignored event still
    // advances.
    if (n > 0) {
        eventMark_ = 0;
        readDuringEvent_ = true;
        tellAwaiting();
    }
    return taken;
}

void CommControl::fetchArrived() {
    if (open_ && backend_) backend_->fetch();
}

void CommControl::setInBufferCount(int n) {
    if (n != 0) throw invalidProperty();
    buffer_.clear();
    held_.clear();
    eventMark_ = 0;
    // Emptying counts as reading, so the event in progress does not move the mark past an empty
    // buffer.
    readDuringEvent_ = true;
    tellAwaiting();
}

void CommControl::output(const std::string& bytes) {
    if (!open_) throw RuntimeError(ErrPortNotOpen, "Operation valid only when the port is open");
    if (bytes.empty()) return;
    if (!backend_->write(bytes))
        throw RuntimeError(ErrCommWrite, "COM" + std::to_string(commPort_) + ": the device refused the output");
}

void CommControl::deliver(const std::string& bytes, long long firstMs, long long lateMs) {
    if (!open_ || bytes.empty()) return;
    receivedLateMs_ = std::max<long long>(lateMs, 0);
    // Older characters go in first; if some remain held, the buffer is full and the new bytes must
    // queue behind them.
    if (!held_.empty()) takeHeld();
    const std::size_t cap = static_cast<std::size_t>(inBufferSize_);
    const std::size_t room = cap > buffer_.size() ? cap - buffer_.size() : 0;
    if (bytes.size() <= room && held_.empty()) {
        buffer_ += bytes;
    } else {
        // After what the device keeps already, as far as it keeps them.
        const std::size_t into = held_.empty() ? std::min(room, bytes.size()) : 0;
        buffer_.append(bytes, 0, into);
        const std::size_t holdCap = static_cast<std::size_t>(deviceHoldSize_);
        const std::size_t holdRoom = holdCap > held_.size() ? holdCap - held_.size() : 0;
        // With a buffer of 1024 holding 1000 and a hold size of 50, 100 new bytes split into 24
        // buffered, 50 held and 26 lost, and the loss is flagged.
        const std::size_t rest = bytes.size() - into;
        held_.append(bytes, into, std::min(rest, holdRoom));
        if (rest > holdRoom) overflowPending_ = true;
    }
    if (onArrival) {
        auto notice = onArrival;  // a copy: the watcher may replace it
        try {
            // A failing watcher is reported and not passed on, so the events for these bytes are
            // still raised below.
            notice(static_cast<int>(bytes.size()), firstMs);
        } catch (const std::exception& e) {
            HandlerError error = handlerSite("Arrival");
            error.message = e.what();
            EventLoop::current().reportHandlerError(error);
        }
    }
    raisePending();
    // Comes after the events, because their handlers may have read the buffer or changed the
    // threshold.
    tellAwaiting();
}

// What the device keeps moves into the room the buffer has now.
void CommControl::takeHeld() {
    const std::size_t cap = static_cast<std::size_t>(inBufferSize_);
    const std::size_t room = cap > buffer_.size() ? cap - buffer_.size() : 0;
    const std::size_t n = std::min(room, held_.size());
    buffer_.append(held_, 0, n);
    held_.erase(0, n);
}

void CommControl::outputDrained() {
    if (!open_ || sThreshold_ <= 0) return;
    // A flag, not a count: several drains while a handler runs give one send event.
    sendPending_ = true;
    raisePending();
}

// Characters the buffer holds short of the next receive event: what the
// device may fetch lazily. None held, none are on the way.
void CommControl::tellAwaiting() {
    if (!open_ || !backend_) return;
    const std::size_t due = eventMark_ + static_cast<std::size_t>(rThreshold_);
    // Threshold 160, mark 0 and 100 buffered give 60 to wait for. Requiring due to exceed the size
    // also keeps the unsigned subtraction from wrapping.
    const bool partial = !buffer_.empty() && rThreshold_ > 0 && due > buffer_.size();
    backend_->awaiting(partial ? static_cast<int>(due - buffer_.size()) : 0, receiveLookAhead_);
}

bool CommControl::receiveDue() const {
    return open_ && rThreshold_ > 0 && buffer_.size() >= eventMark_ + static_cast<std::size_t>(rThreshold_);
}

// Raises the events that are due, one at a time and never inside the
// handler: while it runs, new bytes only fill the buffer, and this loop
// looks again when it returns. A handler that reads nothing gets one event
// per RThreshold characters buffered (at 160, 320, 480 ...), however the
// characters came, and not an endless series.
void CommControl::raisePending() {
    if (inEvent_) return;
    for (;;) {
        if (overflowPending_) {
            // Each flag is cleared before its event, so that the same condition arising during the
            // handler gets another round. Overflow goes before receive, and receive before send.
            overflowPending_ = false;
            raise(CommEventRxOver);
        } else if (receiveDue()) {
            readDuringEvent_ = false;
            raise(CommEvReceive);
            // A handler that read has already put the mark at 0. At threshold 160 with 400
            // buffered, one that takes 160 each time is called twice and leaves 80. With no
            // handler set the mark advances as well, which ends the loop.
            if (!readDuringEvent_) eventMark_ += static_cast<std::size_t>(rThreshold_);
        } else if (sendPending_) {
            sendPending_ = false;
            raise(CommEvSend);
        } else {
            break;
        }
    }
}

void CommControl::raise(int event) {
    // Set even when no handler is installed, so commEvent() tells the latest event either way.
    commEvent_ = event;
    if (!onComm) return;
    inEvent_ = true;
    // The event is the line's, never a statement's: its error is reported
    // here even when it was raised while another handler ran.
    try {
        fire(onComm, "OnComm");
    } catch (const std::exception& e) {
        HandlerError error = handlerSite("OnComm");
        error.message = e.what();
        EventLoop::current().reportHandlerError(error);
    }
    // Reached after a reported error too; left true, it would keep raisePending() from raising
    // anything more.
    inEvent_ = false;
}

}  // namespace le
