#include "platform/port_watcher.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <chrono>

namespace le {

namespace {

long long steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A wake that slept less than this did not wait for its input: it was there
// when the loop looked.
constexpr long long kSleptMicros = 500;

}  // namespace

PortWatcher& PortWatcher::forThisThread() {
    thread_local PortWatcher watcher;
    return watcher;
}

PortWatcher::~PortWatcher() {
    // Only at the thread's end: Qt's loop may be gone, so the notifier is
    // left to it.
    if (epfd_ >= 0) ::close(epfd_);
}

PortWatcher::Id PortWatcher::watch(int fd, std::function<void()> readable) {
    if (epfd_ < 0) {
        epfd_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epfd_ < 0) return 0;
    }
    const Id id = next_++;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = id;
    if (::epoll_ctl(epfd_, EPOLL_CTL_ADD, fd, &ev) != 0) return 0;
    entries_[id] = Entry{fd, std::move(readable)};
    if (!notifier_) {
        notifier_ = new QSocketNotifier(epfd_, QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { dispatch(); });
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
            QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, notifier_,
                             [this] { asleepUs_ = steadyMicros(); });
            QObject::connect(d, &QAbstractEventDispatcher::awake, notifier_, [this] { awakeUs_ = steadyMicros(); });
        }
    }
    notifier_->setEnabled(true);
    return id;
}

// Qt's loop says when it is about to wait, and when it is awake at the start
// of its next pass; between the two, the input it dispatches came while it
// waited, unless it had waited for no time at all (the input was there).
bool PortWatcher::wokeForInput() const {
    return asleepUs_ > awakeUs_ && steadyMicros() - asleepUs_ >= kSleptMicros;
}

void PortWatcher::unwatch(Id id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    ::epoll_ctl(epfd_, EPOLL_CTL_DEL, it->second.fd, nullptr);
    entries_.erase(it);
    // No port watched: Qt's loop stops polling the set (until the next
    // watch, often a few milliseconds later: a port's input is watched only
    // while nothing is on the way).
    if (entries_.empty() && notifier_) notifier_->setEnabled(false);
}

void PortWatcher::dispatch() {
    std::array<epoll_event, 16> ready{};
    int n;
    do {
        n = ::epoll_wait(epfd_, ready.data(), static_cast<int>(ready.size()), 0);
    } while (n < 0 && errno == EINTR);
    for (int i = 0; i < n; ++i) {
        // A handler may unwatch any port, its own included: look each up.
        auto it = entries_.find(ready[static_cast<std::size_t>(i)].data.u64);
        if (it == entries_.end()) continue;
        auto readable = it->second.readable;  // a copy: unwatch erases the entry
        readable();
    }
}

}  // namespace le
