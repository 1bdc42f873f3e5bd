#include "platform/port_watcher.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>

namespace le {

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
    }
    notifier_->setEnabled(true);
    return id;
}

void PortWatcher::unwatch(Id id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    ::epoll_ctl(epfd_, EPOLL_CTL_DEL, it->second.fd, nullptr);
    entries_.erase(it);
    if (entries_.empty() && notifier_) {
        // No port left: Qt's loop stops polling the set. The notifier goes
        // on the loop's next pass (this may run within its own signal).
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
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
