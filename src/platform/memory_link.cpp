/*
 * Simulates a serial line in memory, with the time each character takes. Both ends put their bytes
 * on the line through transmit, which gives each character an arrival time behind what that
 * direction still carries, and then post events on the loop that hand the bytes over when due. The
 * link is the state both ends share; the events hold it only weakly, so a delivery that runs after
 * the link is gone does nothing.
 */
#include "platform/memory_link.h"

#include <algorithm>

#include "platform/event_loop.h"

namespace le {

namespace {

long long ceilDiv(long long a, long long b) { return (a + b - 1) / b; }

const MemoryLinkRegistry* g_installed = nullptr;

}  // namespace

long long MemoryLink::lineMicros(std::size_t chars) const {
    // Rounded up once over the whole count, so the error does not add up: at 19200 baud and 10
    // bits, 1 character takes 521 us and 10 take 5209, not 5210.
    return ceilDiv(static_cast<long long>(chars) * bitsPerChar_ * 1000000LL, baud_);
}

std::vector<long long> MemoryLink::transmit(Direction d, std::size_t n, long long fromUs, bool mayBePast) {
    const long long nowUs = EventLoop::current().nowMs() * 1000;
    // The latest limit wins. With mayBePast the present is no limit: at 100 ms, a write begun at
    // 90 ms starts at 90 on a free line, otherwise at 100.
    const long long start = std::max({mayBePast ? fromUs : nowUs, fromUs, lineFreeUs_[d]});
    std::vector<long long> arrival(n);
    for (std::size_t k = 0; k < n; ++k) arrival[k] = start + lineMicros(k + 1);
    if (n > 0) lineFreeUs_[d] = arrival.back();
    return arrival;
}

void MemoryLink::setChunkSizes(std::vector<int> sizes) {
    chunkSizes_.clear();
    // A size of 0 would keep deviceSend's loop from moving on.
    for (int s : sizes)
        if (s > 0) chunkSizes_.push_back(s);
    nextChunk_ = 0;
}

void MemoryLink::deviceWrite(const std::string& bytes) { deviceWriteAt(0, bytes); }

void MemoryLink::deviceWriteAt(long long atMs, const std::string& bytes) { deviceSend(atMs, bytes, false); }

void MemoryLink::deviceWroteAt(long long atMs, const std::string& bytes) { deviceSend(atMs, bytes, true); }

void MemoryLink::deviceSend(long long atMs, const std::string& bytes, bool mayBePast) {
    if (bytes.empty()) return;
    const std::vector<long long> arrival = transmit(ToStation, bytes.size(), atMs * 1000, mayBePast);
    std::weak_ptr<MemoryLink> weak = weak_from_this();
    // Both queues must stay in step, one time for each byte. The times never fall, which the
    // upper_bound searches need.
    undelivered_.insert(undelivered_.end(), arrival.begin(), arrival.end());
    undeliveredBytes_ += bytes;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t size = bytes.size() - from;
        if (!chunkSizes_.empty()) {
            size = std::min(size, static_cast<std::size_t>(chunkSizes_[nextChunk_]));
            nextChunk_ = (nextChunk_ + 1) % chunkSizes_.size();
        }
        // Rounded up, so that no piece is due before its last character is complete: 5209 us
        // becomes 6 ms.
        const long long lastMs = ceilDiv(arrival[from + size - 1], 1000);
        // The first character's arrival, however late a busy station runs
        // the delivery.
        const long long firstMs = (arrival[from] - lineMicros(1)) / 1000;
        const bool held = holdMs_ > 0;
        EventLoop::current().postAt(lastMs + holdMs_, [weak, first = firstMs, lastMs, held,
                                                      chunk = bytes.substr(from, size)]() mutable {
            auto link = weak.lock();
            if (!link) return;
            if (link->takesAll_) {
                // Every character come by now, from the oldest not handed
                // over (none: an earlier delivery took this one's).
                const long long nowUs = EventLoop::current().nowMs() * 1000;
                const auto& u = link->undelivered_;
                const std::size_t n = static_cast<std::size_t>(std::upper_bound(u.begin(), u.end(), nowUs) - u.begin());
                if (n == 0) return;
                first = (u.front() - link->lineMicros(1)) / 1000;
                chunk = link->undeliveredBytes_.substr(0, n);
            }
            // Taken off before the handler runs, so that held() called from it no longer counts
            // these characters.
            link->undelivered_.erase(link->undelivered_.begin(),
                                     link->undelivered_.begin() + static_cast<std::ptrdiff_t>(chunk.size()));
            link->undeliveredBytes_.erase(0, chunk.size());
            const long long late = held ? EventLoop::current().latestNowMs() - lastMs : 0;
            // The station is looked at now, not when the device sent, so a port opened in between
            // still gets the bytes.
            if (link->station_ && !link->station_->hungUp_) link->station_->receive(chunk, first, late);
            else link->lost_ += static_cast<long long>(chunk.size());
        });
        from += size;
    }
}

std::string MemoryStationEnd::open(const std::string& settings, int handshaking) {
    MemoryLink& l = *link_;
    const auto parsed = parseSerialSettings(settings);
    ++l.openAttempts_;
    if (!parsed) return "invalid settings \"" + settings + "\"";
    if (!l.openError_.empty()) return l.openError_;
    if (l.unplugged_) return "no such device";
    if (l.station_) return "the port is in use";
    l.station_ = this;
    l.settings_ = settings;
    l.baud_ = parsed->baud;
    l.bitsPerChar_ = parsed->bitsPerChar();
    l.handshaking_ = handshaking;
    ++l.opens_;
    // A fresh token for each open: "sent" notices from an earlier open watch the old one, which
    // close let go.
    alive_ = std::make_shared<int>(0);
    return {};
}

void MemoryLink::unplug() {
    unplugged_ = true;
    // The end stays attached, so even after plugIn a new open is refused as in use until this one
    // closes.
    if (station_) station_->hungUp_ = true;
}

void MemoryStationEnd::close() {
    // An end whose open was refused must not detach the one that holds the port; the destructor
    // comes through here too.
    if (link_->station_ != this) return;
    link_->station_ = nullptr;
    link_->rts_ = false;
    alive_.reset();
}

void MemoryStationEnd::receive(const std::string& bytes, long long firstMs, long long lateMs) {
    // A copy: the control may close (and destroy) this end from its handler.
    if (auto s = sink) s(bytes, firstMs, lateMs);
}

bool MemoryStationEnd::write(const std::string& bytes) {
    MemoryLink& l = *link_;
    if (l.station_ != this || hungUp_) return false;
    l.written_ += bytes;
    l.writtenAt_.push_back(EventLoop::current().nowMs());
    const long long lastUs = l.transmit(MemoryLink::ToDevice, bytes.size()).back();
    const long long dueMs = ceilDiv(lastUs, 1000);
    std::weak_ptr<MemoryLink> weak = link_;
    // Needs the link alone, so the device gets the bytes even when the station has closed since.
    EventLoop::current().postAt(dueMs, [weak, bytes, dueMs] {
        auto link = weak.lock();
        if (!link || !link->onDeviceReceive) return;
        link->deviceReceivedMs_ = dueMs;
        auto receive = link->onDeviceReceive;
        receive(bytes);
    });
    // The notice holds a bare this, which may be destroyed by then; the expired token tells it
    // before this is touched.
    std::weak_ptr<int> alive = alive_;
    EventLoop::current().postAt(dueMs, [this, alive] {
        if (alive.expired()) return;
        if (auto s = sent) s();
    });
    return true;
}

int MemoryStationEnd::held() const {
    if (link_->station_ != this) return 0;
    const long long nowUs = EventLoop::current().nowMs() * 1000;
    const auto& u = link_->undelivered_;
    return static_cast<int>(std::upper_bound(u.begin(), u.end(), nowUs) - u.begin());
}

void MemoryStationEnd::setRts(bool on) {
    if (link_->station_ == this) link_->rts_ = on;
}

MemoryLinkRegistry::~MemoryLinkRegistry() {
    // The factory captures this registry, so it must go too, unless a later install has put
    // another registry in its place.
    if (g_installed == this) {
        serialBackendFactory() = nullptr;
        g_installed = nullptr;
    }
}

MemoryLink& MemoryLinkRegistry::add(int port) {
    auto& link = links_[port];
    if (!link) link = std::make_shared<MemoryLink>(port);
    return *link;
}

MemoryLink* MemoryLinkRegistry::find(int port) const {
    auto it = links_.find(port);
    return it == links_.end() ? nullptr : it->second.get();
}

void MemoryLinkRegistry::install() {
    g_installed = this;
    // The links are searched at each call, so a link added after install is found as well. The end
    // shares ownership of its link, which therefore outlives the registry while the end exists.
    serialBackendFactory() = [this](int port) -> std::unique_ptr<SerialBackend> {
        auto it = links_.find(port);
        if (it == links_.end()) return nullptr;
        return std::make_unique<MemoryStationEnd>(it->second);
    };
}

}  // namespace le
