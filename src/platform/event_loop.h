#pragma once
// The one event loop of the station: timers, posted events and the clock.
//
// Timer rules:
//  - arming a timer that is already running leaves its countdown unchanged;
//  - arming a stopped timer starts a full interval;
//  - setting the interval of an armed timer restarts its countdown;
//  - after a tick the next one is due one interval after the tick's end
//    (no catch-up of missed ticks);
//  - on the real clock, a timer whose interval is a whole number of beats
//    (50 ms) is due on a beat: at most a few milliseconds early, never more
//    than one beat late. The station's periodic timers then share their
//    wakes (one wake a beat, not one for each timer), which is most of what
//    an idle station costs. A beat's timers have a slack of kBeatSlackMs, so
//    that a frame or an answer just after the beat takes them along; a
//    periodic one stays on its beats. The simulated clock keeps exact times;
//  - on the real clock, a timer given a slack may tick that much later than
//    due, when that lets it share a wake with other due events; whatever is
//    due runs at each wake, in due order;
//  - on the real clock, a timer given a lead may tick that much earlier than
//    due when the program is awake anyway (after what is due); timers on the
//    beat have a lead of kBeatLeadMs, so a beat that falls just after a
//    frame's wake is run in it instead of waking the program again;
//  - a timer never re-enters its own tick: while its handler runs (and pumps
//    events), its due ticks are postponed;
//  - events due at the same moment run in the order they were armed (posted
//    callbacks and timers share one sequence; a periodic timer keeps the
//    sequence number of its arming);
//  - a poll timer (Timer::setPoll) ticks only when something happened since
//    its last tick: an event the loop ran (a posted callback, a timer that is
//    not a poll, a State poll's first tick after an event), a handler run
//    from outside every handler (a user's action), a pump called by a
//    handler or a test (noteActivity). Its tick due with nothing happened is
//    left out, on its times as ever, and the real clock does not wake for
//    it. On the real clock, the polls that something concerned run at the
//    end of that wake when their last tick is half an interval old or more
//    (State polls first, and once more those that a later State poll's
//    first tick concerned), instead of waking the program again; the
//    simulated clock keeps them on their times.
//
// Two clocks: the real one (steady clock and the machine's date and time,
// driven by the host loop in the application) and a simulated one whose
// time only moves when a test advances it or when a pump waits.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"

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

    // The real clock's beat (see the timer rules above).
    static constexpr long long kBeatMs = 50;
    // How early a beat's timers may run in a wake that comes just before it,
    // and how late in one that comes just after it (when nothing comes, the
    // host wakes that late).
    static constexpr long long kBeatLeadMs = 8;
    static constexpr long long kBeatSlackMs = 10;
    // Whether the real clock is now in the wake of a beat: just before it
    // (its timers ran early) or within the few milliseconds after it.
    bool inBeatWake() const;
    // The count of screen changes (screenChanges()) after the last tick of a
    // timer on the beat that changed the screen: what a beat's timers change
    // is drawn in their own wake, so that a timer that blinks on the beat is
    // seen to blink, while what frames change may wait for a later beat.
    std::uint64_t lastBeatChange() const { return lastBeatChange_; }

    Mode mode() const { return mode_; }
    bool simulated() const { return mode_ == Mode::Simulated; }

    // Monotonic milliseconds since the loop was created.
    long long nowMs() const;
    // The latest moment it can be now, on the same count: the simulated
    // clock's moments are exact; the real clock counts whole milliseconds,
    // so a moment counted t lies before t + 1. What must not come sooner
    // than a time after something that happened now (an answer after a
    // frame's last character) is timed from here.
    long long latestNowMs() const { return mode_ == Mode::Simulated ? nowMs() : nowMs() + 1; }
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

    // Runs every event due now, in order. Returns how many ran. Called by a
    // handler or a test, it counts as activity (noteActivity).
    int runDue();
    // The host's wake: runs every event due now and, on the real clock, the
    // poll timers that what ran concerned.
    int runWake();
    // Something outside the loop's own events may have changed the station
    // (a user's action, a test's statement): every poll timer ticks again.
    void noteActivity() { bump(true); }
    // Simulated: runs every event due up to now+ms, moving the clock to each
    // event's time, and ends at now+ms. Real: pumps until that time.
    void advance(long long ms);
    void advanceTo(long long ms);
    // Simulated only: the program is busy for ms (a long handler, a loaded
    // machine): the clock moves on and nothing runs; what fell due
    // meanwhile runs late, at the next advance or pump, in due order.
    void busyFor(long long ms);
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
    // When the host must wake at the latest: the earliest due time plus the
    // slack of its timer, or earlier when another event's slack ends first.
    std::optional<long long> nextWakeMs() const;

    // Host integration (real mode): pump the host's own events (may wait up
    // to the given milliseconds), and learn when the next due time changes.
    std::function<void(long long maxWaitMs)> hostPump;
    std::function<void()> onScheduleChanged;
    // An error that escapes a handler ends that handler only; the loop goes
    // on. Every such error of the platform goes through this one hook: the
    // station installs its error log there, tests collect what they plant.
    // Without a hook: a line on standard error.
    std::function<void(const HandlerError&)> onHandlerError;
    void reportHandlerError(const HandlerError& error);
    static void printHandlerError(const HandlerError& error);

    // Runs a handler that the loop does not dispatch itself: a control's
    // event (a user's action, or a property set that raises it), a window's
    // load, activation or unload events. Run from outside every handler (a
    // user's action, the program's start, a test's statement), an error that
    // escapes it ends it and is reported with where() (a HandlerError naming
    // the window and the handler). Run from within a handler, the error goes
    // back to the statement that raised the event, whose routine may trap it.
    template <class F, class W>
    void runHandler(F&& handler, W&& where) {
        const bool outermost = depth_ == 0;
        HandlerScope scope(*this);
        if (!outermost) {
            handler();
            return;
        }
        try {
            handler();
        } catch (const std::exception& ex) {
            HandlerError error = where();
            error.message = ex.what();
            reportHandlerError(error);
        }
        noteActivity();
    }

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
        long long slackMs = 0;
        long long leadMs = 0;
    };
    using Key = std::pair<long long, std::uint64_t>;
    using Queue = std::map<Key, Entry>;
    // The queue's nodes are kept for reuse: a periodic timer leaves the
    // queue and comes back at every tick, which would otherwise cost an
    // allocation and a release each time.
    void insert(const Key& key, Entry&& e);
    void release(Queue::iterator it);
    int runDueEvents();
    bool runOne(long long upTo);
    // A poll timer with nothing happened since its last tick.
    bool idlePoll(const Entry& e) const;
    void tickTimer(Timer* t, std::optional<long long> tickDue);
    void pollRan(Timer* t);
    void settlePolls();
    void bump(bool real);
    bool runEarly(long long now);  // the first timer whose lead reaches now
    void run(Queue::iterator it);
    void scheduleTimer(Timer* t, long long due, std::uint64_t seq);
    void unqueue(Timer* t);  // takes a queued timer out of the queue
    // One interval from now, on a beat when it applies; after a tick due at
    // tickDue, the beat one interval after that one when the tick came
    // within its slack.
    long long timerDue(const Timer* t, std::optional<long long> tickDue = std::nullopt) const;
    bool onBeat(const Timer* t) const;  // real clock, an interval of whole beats
    void changed();

    Mode mode_;
    long long simNow_ = 0;
    long long realStart_ = 0;
    WallTime wallBase_;
    long long wallBaseMs_ = 0;
    std::uint64_t seq_ = 0;
    Queue queue_;
    std::vector<Queue::node_type> spare_;
    std::map<Id, Key> byId_;
    int depth_ = 0;
    std::vector<std::shared_ptr<void>> retired_;
    std::uint64_t lastBeatChange_ = 0;
    // Poll timers: every event and every State poll's echo counts in
    // activity_, events alone in events_; pollIdle_ is set while a poll may
    // be up to date (its wake is left out until the next count).
    std::uint64_t activity_ = 1;
    std::uint64_t events_ = 1;
    bool pollIdle_ = false;
    std::vector<Timer*>* settling_ = nullptr;  // the polls a settle runs
};

}  // namespace le
