#pragma once
// The one event loop of the station: timers, posted events and the clock.
//
// Timer rules:
//  - arming a timer that is already running leaves its countdown unchanged;
//  - arming a stopped timer starts a full interval;
//  - setting the interval of an armed timer restarts its countdown;
//  - after a tick the next one is due one interval after the tick's end
//    (no catch-up of missed ticks);
//  - a timer never re-enters its own tick: while its handler runs (and pumps
//    events), its due ticks are postponed;
//  - events due at the same moment run in the order they were armed (posted
//    callbacks and timers share one sequence; a periodic timer keeps the
//    sequence number of its arming).
//
// Two clocks: the real one (steady clock and the machine's date and time,
// driven by the host loop in the application) and a simulated one whose
// time only moves when a test advances it or when a pump waits.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace le {

class Timer;

struct WallTime {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class EventLoop {
public:
    enum class Mode { Simulated, Real };
    using Id = std::uint64_t;

    explicit EventLoop(Mode mode);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop the station's code runs on (set by the application or the
    // test fixture). Creating a loop makes it current when none is.
    static EventLoop& current();
    static bool hasCurrent();
    static void setCurrent(EventLoop* loop);

    Mode mode() const { return mode_; }
    bool simulated() const { return mode_ == Mode::Simulated; }

    // Monotonic milliseconds since the loop was created.
    long long nowMs() const;
    // Wall date and time.
    WallTime wallNow() const;
    std::string dateText() const;  // dd/mm/yyyy
    std::string timeText() const;  // hh:mm:ss
    // Simulated clock only: the wall date and time at the current moment.
    void setWallClock(const WallTime& t);

    // Callbacks run by the loop (serial data, deferred work).
    Id post(std::function<void()> fn);                    // due now, FIFO
    Id postAt(long long dueMs, std::function<void()> fn);  // due at a time
    void cancel(Id id);

    // Timers (called by Timer).
    void armTimer(Timer* t, bool restart);
    void disarmTimer(Timer* t);

    // Runs every event due now, in order. Returns how many ran.
    int runDue();
    // Simulated: runs every event due up to now+ms, moving the clock to each
    // event's time, and ends at now+ms. Real: pumps until that time.
    void advance(long long ms);
    void advanceTo(long long ms);
    // The pump of a waiting handler. Real: host events and due events.
    // Simulated: due events; when none is due, the clock jumps to the next
    // due event and runs it, so that every wait can end.
    void doEvents();
    // Runs what is pending now and returns without waiting: the host's
    // pending events (real) and the events due now. The simulated clock
    // does not move.
    void processPending();
    // Nested loop until done() is true. Simulated: gives up (returns false)
    // when nothing is scheduled or the simulated time limit passes.
    bool runUntil(const std::function<bool()>& done, long long limitMs = 24LL * 3600 * 1000);

    std::optional<long long> nextDueMs() const;
    bool hasPending() const { return !queue_.empty(); }

    // Host integration (real mode): pump the host's own events (may wait up
    // to the given milliseconds), and learn when the next due time changes.
    std::function<void(long long maxWaitMs)> hostPump;
    std::function<void()> onScheduleChanged;
    // An error that escapes a handler ends that handler only; the loop goes
    // on. Default: a line on standard error. Tests may make it fail.
    std::function<void(const std::string&)> onHandlerError;
    void reportHandlerError(const std::string& what);

    // Handler nesting, and objects whose destruction must wait until no
    // handler runs (an unloaded window whose handler is still on the stack).
    class HandlerScope {
    public:
        explicit HandlerScope(EventLoop& l) : l_(l) { ++l_.depth_; }
        ~HandlerScope();
    private:
        EventLoop& l_;
    };
    int depth() const { return depth_; }
    void retire(std::shared_ptr<void> obj);
    void collectRetired();

private:
    struct Entry {
        Timer* timer = nullptr;
        std::function<void()> fn;
        Id id = 0;
    };
    using Key = std::pair<long long, std::uint64_t>;
    bool runOne(long long upTo);
    void scheduleTimer(Timer* t, long long due, std::uint64_t seq);
    void changed();

    Mode mode_;
    long long simNow_ = 0;
    long long realStart_ = 0;
    WallTime wallBase_;
    long long wallBaseMs_ = 0;
    std::uint64_t seq_ = 0;
    std::map<Key, Entry> queue_;
    std::map<Id, Key> byId_;
    std::map<Timer*, Key> timerKeys_;
    int depth_ = 0;
    std::vector<std::shared_ptr<void>> retired_;
};

}  // namespace le
