#pragma once
// Watches the open serial ports for input through one epoll set, which Qt's
// event loop sees as a single descriptor. Every wake of the loop polls its
// descriptors afresh; with the ports in one set, a wake polls two of them
// (the loop's own wake-up and the set) however many ports are open, and a
// port joins the kernel's wait queue once, when it is watched, instead of at
// every pass.
//
// The watcher of a thread serves the descriptors watched from it, with
// that thread's Qt event loop (a QCoreApplication must exist).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace le {

class PortWatcher {
public:
    using Id = std::uint64_t;

    static PortWatcher& forThisThread();

    // Calls readable() each time the descriptor has input or has hung up
    // (level-triggered: until it was read dry or unwatched). Returns 0 when
    // the descriptor cannot be watched.
    Id watch(int fd, std::function<void()> readable);
    // Stops the calls; safe from within readable() itself.
    void unwatch(Id id);

    // Whether the thread's loop has just woken from a wait, and so the
    // input now readable came during that wait, not while the loop was
    // busy: what readable() reads came just now.
    bool wokeForInput() const;

    ~PortWatcher();

private:
    PortWatcher() = default;
    void dispatch();

    struct Entry {
        int fd;
        std::function<void()> readable;
    };
    int epfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::map<Id, Entry> entries_;
    Id next_ = 1;
    // The loop's waits, on the steady clock in microseconds: the last start
    // of a wait, and the last start of a pass of the loop.
    long long asleepUs_ = -1;
    long long awakeUs_ = -1;
};

}  // namespace le
