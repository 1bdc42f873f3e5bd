/*
 * Runs timers and posted functions from one queue, ordered by due time and then by sequence
 * number, on the real clock or on a simulated one. Posting and arming insert entries; runDueEvents
 * takes them out through run, which calls the function or ticks the timer inside a HandlerScope
 * and hands an escaped std::exception to reportHandlerError. In real mode slack and lead let ticks
 * gather on a common beat, and a poll that has seen the latest activity count is left out. Retired
 * objects are freed only at depth zero, when no handler is on the stack.
 */
#include "platform/event_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/screen_changes.h"

namespace le {

namespace {
EventLoop* g_current = nullptr;

long long steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Days from 1970-01-01 for a civil date, and back (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // year's end. For 1970-01-01 the year becomes 1969, era 4, year 369 of the era and day 306 of
    // that year; doe is 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Undoes daysFromCivil. Day 0 becomes 719468, so era 4 and doe 135080, then yoe 369, doy 306 and
// mp 10, which is day 1 of month 1; a month up to 2 adds the year back, giving 1970.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Works in whole seconds: ms / 1000 drops the fraction, so 1999 ms moves the time by one second.
WallTime addMs(const WallTime& base, long long ms) {
    long long secs = daysFromCivil(base.year, base.month, base.day) * 86400 + base.hour * 3600 +
                     base.minute * 60 + base.second + ms / 1000;
    WallTime t;
    long long days = secs / 86400;
    long long rem = secs % 86400;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder: second -1
    // gives day 0 and remainder -1, put right here to day -1 at 23:59:59.
    if (rem < 0) { rem += 86400; --days; }
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem / 60 % 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}
}  // namespace

// The first loop built becomes the current one; later ones leave it in place until setCurrent is
// called.
EventLoop::EventLoop(Mode mode) : mode_(mode), realStart_(steadyMs()) {
    if (!g_current) g_current = this;
}

// Timers may outlive the loop: those still queued are detached so that they keep no pointer to it.
EventLoop::~EventLoop() {
    for (auto& [key, e] : queue_)
        if (e.timer) {
            e.timer->loop_ = nullptr;
            e.timer->queued_ = false;
        }
    if (g_current == this) g_current = nullptr;
}

EventLoop& EventLoop::current() {
    if (!g_current) {
        static EventLoop fallback(Mode::Real);
        // Needed although the constructor claims an empty g_current: the fallback is built once,
        // and on a later call, after g_current was cleared, no constructor runs.
        g_current = &fallback;
    }
    return *g_current;
}
bool EventLoop::hasCurrent() { return g_current != nullptr; }
void EventLoop::setCurrent(EventLoop* loop) { g_current = loop; }

long long EventLoop::nowMs() const {
    return mode_ == Mode::Simulated ? simNow_ : steadyMs() - realStart_;
}

WallTime EventLoop::wallNow() const {
    if (mode_ == Mode::Simulated) return addMs(wallBase_, simNow_ - wallBaseMs_);
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return WallTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string EventLoop::dateText() const {
    WallTime t = wallNow();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", t.day, t.month, t.year);
    return b;
}

std::string EventLoop::timeText() const {
    WallTime t = wallNow();
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return b;
}

// Ties the given wall time to the present simulated instant; wallNow adds the simulated time
// elapsed since. In real mode wallNow reads the system's local time and ignores this base.
void EventLoop::setWallClock(const WallTime& t) {
    wallBase_ = t;
    wallBaseMs_ = simNow_;
}

void EventLoop::changed() {
    if (onScheduleChanged) onScheduleChanged();
}

// Reuses a spare map node where there is one, so that timers re-armed again and again need no new
// allocation. A node's key may be changed only while it is outside the map.
void EventLoop::insert(const Key& key, Entry&& e) {
    if (spare_.empty()) {
        queue_.emplace(key, std::move(e));
        return;
    }
    Queue::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = std::move(e);
    queue_.insert(std::move(node));
}

void EventLoop::release(Queue::iterator it) {
    constexpr std::size_t kSpareNodes = 32;
    Queue::node_type node = queue_.extract(it);
    if (spare_.size() >= kSpareNodes) return;
    // Emptied now, so that whatever the function captured is freed here and not when the node is
    // next used.
    node.mapped() = Entry{};
    spare_.push_back(std::move(node));
}

EventLoop::Id EventLoop::post(std::function<void()> fn) { return postAt(nowMs(), std::move(fn)); }

// The sequence number is both the id and the tie-break: events due at the same millisecond run in
// the order they were posted.
EventLoop::Id EventLoop::postAt(long long dueMs, std::function<void()> fn) {
    Key key{dueMs, ++seq_};
    Entry e;
    e.fn = std::move(fn);
    e.id = key.second;
    insert(key, std::move(e));
    byId_[key.second] = key;
    changed();
    return key.second;
}

// An id that has run or was cancelled is no longer in byId_, so nothing happens. run erases it
// before the call, so a function that cancels itself has no effect.
void EventLoop::cancel(Id id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    if (auto q = queue_.find(it->second); q != queue_.end()) release(q);
    byId_.erase(it);
}

bool EventLoop::onBeat(const Timer* t) const {
    return mode_ == Mode::Real && t->onBeats() && t->interval() > 0 && t->interval() % kBeatMs == 0;
}

long long EventLoop::timerDue(const Timer* t, std::optional<long long> tickDue) const {
    // The beat, and how early a tick may come: a periodic tick ends a little
    // after its beat, so without this the next one would always slip to the
    // beat after.
    constexpr long long kEarlyMs = 5;
    const long long due = nowMs() + t->interval();
    if (!onBeat(t)) return due;
    // A tick that waited out its slack (or a few milliseconds more, as the
    // host wakes) keeps the timer on its beats.
    if (tickDue && *tickDue % kBeatMs == 0 && *tickDue + t->interval() >= due - kEarlyMs - kBeatSlackMs)
        return *tickDue + t->interval();
    // Rounds up to a beat. Were kBeatMs 100, a due time of 1203 would become 1198 and then 1200;
    // without the 5 ms allowance it would slip to 1300.
    return (due - kEarlyMs + kBeatMs - 1) / kBeatMs * kBeatMs;
}

// Leaves the timer's key in queuedDue_ and queuedSeq_, the only way unqueue finds its entry again.
// In real mode the lead is capped at half the interval: 50 ms allows at most 25.
void EventLoop::scheduleTimer(Timer* t, long long due, std::uint64_t seq) {
    Key key{due, seq};
    Entry e;
    e.timer = t;
    if (mode_ == Mode::Real) {
        e.slackMs = t->slackMs();
        e.leadMs = t->leadMs();
        if (onBeat(t)) {
            e.leadMs = std::max(e.leadMs, kBeatLeadMs);
            e.slackMs = std::max<long long>(e.slackMs, kBeatSlackMs);
        }
        // A tick taken early must not be due again at once.
        e.leadMs = std::min<long long>(e.leadMs, t->interval() / 2);
    }
    insert(key, std::move(e));
    t->queued_ = true;
    t->queuedDue_ = due;
    t->queuedSeq_ = seq;
    changed();
}

// A restart keeps the sequence number and counts the interval from now; a timer that was not
// queued takes a new number. A timer in its tick is not queued, so arming it there queues it, and
// tickTimer then leaves that entry alone.
void EventLoop::armTimer(Timer* t, bool restart) {
    if (t->queued_) {
        if (!restart) return;  // running: countdown unchanged
        unqueue(t);
    } else {
        t->armSeq_ = ++seq_;
    }
    t->loop_ = this;
    scheduleTimer(t, timerDue(t), t->armSeq_);
}

void EventLoop::disarmTimer(Timer* t) {
    // settlePolls may be walking this list by index: the pointer is nulled in place, since erasing
    // it would shift the entries still to come.
    if (settling_) std::replace(settling_->begin(), settling_->end(), t, static_cast<Timer*>(nullptr));
    if (t->queued_) unqueue(t);
}

void EventLoop::unqueue(Timer* t) {
    if (auto q = queue_.find(Key{t->queuedDue_, t->queuedSeq_}); q != queue_.end()) release(q);
    t->queued_ = false;
}

std::optional<long long> EventLoop::nextDueMs() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.first;
}

// The earliest time by which some event must run, slack included. With one event due at 100 with
// slack 30 and another at 110 with none, the wake is 110, and entries due after that are not
// looked at. Empty when only idle polls are queued.
std::optional<long long> EventLoop::nextWakeMs() const {
    std::optional<long long> wake;
    // Only events due before the first one's wake can end their slack
    // earlier; a poll with nothing to catch up never wakes the host.
    for (auto it = queue_.begin(); it != queue_.end() && (!wake || it->first.first <= *wake); ++it) {
        if (idlePoll(it->second)) continue;
        const long long w = it->first.first + it->second.slackMs;
        wake = wake ? std::min(*wake, w) : w;
    }
    return wake;
}

bool EventLoop::idlePoll(const Entry& e) const {
    return e.timer && e.timer->poll() != Timer::Poll::No && e.timer->pollSeen_ == activity_;
}

// activity_ tells polls that there is something to catch up on; events_ counts only real events. A
// State poll's echo passes false, or each echo would cause another.
void EventLoop::bump(bool real) {
    ++activity_;
    if (real) ++events_;
    // A poll that was up to date left its wake out: the host's wake time
    // changes.
    if (pollIdle_) {
        pollIdle_ = false;
        changed();
    }
}

void EventLoop::pollRan(Timer* t) {
    // A State poll's first tick after an event may change what the other
    // polls read: it counts for them, once.
    if (t->poll() == Timer::Poll::State && t->pollEchoed_ != events_) {
        t->pollEchoed_ = events_;
        bump(false);
    }
    // Read after the echo's bump, so that the poll counts its own echo as seen and can go idle.
    t->pollSeen_ = activity_;
    t->pollRanMs_ = nowMs();
    pollIdle_ = true;
}

// Ticks the polls that are behind the latest activity without waiting for their times. One that
// ran less than half its interval ago is left to its own time: at 500 ms, one that ran 200 ms ago
// waits.
void EventLoop::settlePolls() {
    // A tick's own pump settles nothing more.
    if (mode_ != Mode::Real || settling_) return;
    const long long now = nowMs();
    std::vector<Timer*> due;
    // A tick may unload a window and its timers with it (disarmTimer takes
    // them off this list).
    struct Settling {
        // Declared after the list, so it is destroyed first: settling_ is cleared before the list
        // it points to goes, on an exception too.
        EventLoop& l;
        ~Settling() { l.settling_ = nullptr; }
    } settling{*this};
    settling_ = &due;
    // Candidates are gathered before any tick, because ticks add and remove queue entries and
    // would upset this walk.
    for (auto& [key, e] : queue_) {
        Timer* t = e.timer;
        if (!t || t->poll() == Timer::Poll::No || t->pollSeen_ == activity_ || t->inTick()) continue;
        if (now - t->pollRanMs_ < t->interval() / 2) continue;
        due.push_back(t);
    }
    if (due.empty()) return;
    // State polls go first, so that their echo mostly comes before the others read; the stable
    // partition keeps due order within each group.
    std::stable_partition(due.begin(), due.end(), [](const Timer* t) { return t->poll() == Timer::Poll::State; });
    // A State poll's echo concerns the polls that ran before it: they run
    // once more (a second tick echoes nothing, so two passes settle).
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < due.size(); ++k) {
            Timer* t = due[k];
            // Checked again at each turn: an earlier tick may have nulled, stopped or already
            // satisfied this one.
            if (!t || !t->queued_ || t->pollSeen_ == activity_ || t->inTick()) continue;
            unqueue(t);
            tickTimer(t, std::nullopt);
        }
    }
}

bool EventLoop::runOne(long long upTo) {
    if (queue_.empty()) return false;
    auto it = queue_.begin();
    if (it->first.first > upTo) return false;
    run(it);
    return true;
}

// Runs one timer whose lead reaches now, then returns, because run removes the entry and its
// handler may change the queue. Entries due later than kMaxLeadMs from now are not searched.
bool EventLoop::runEarly(long long now) {
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now + Timer::kMaxLeadMs; ++it) {
        if (it->second.leadMs > 0 && it->first.first - it->second.leadMs <= now) {
            run(it);
            return true;
        }
    }
    return false;
}

bool EventLoop::inBeatWake() const {
    if (mode_ != Mode::Real) return false;
    // The beat's timers end within a few milliseconds.
    constexpr long long kBeatWakeMs = 5;
    const long long inBeat = nowMs() % kBeatMs;
    return inBeat < kBeatSlackMs + kBeatWakeMs || inBeat >= kBeatMs - kBeatLeadMs;
}

// The entry is moved out and its node released before any handler runs, so the handler may post,
// cancel or arm freely.
void EventLoop::run(Queue::iterator it) {
    Key key = it->first;
    Entry e = std::move(it->second);
    release(it);
    // Simulated time jumps forward to the due time but never back: an event made overdue by
    // busyFor runs at the later time.
    if (mode_ == Mode::Simulated && key.first > simNow_) simNow_ = key.first;
    if (e.timer) {
        Timer* t = e.timer;
        t->queued_ = false;
        if (t->inTick()) {
            // Never re-enter a tick: the due tick waits one more interval.
            scheduleTimer(t, timerDue(t), key.second);
            return;
        }
        if (idlePoll(e)) {
            // Nothing to catch up: the tick is left out, the times go on.
            if (t->enabled() && t->interval() > 0 && t->live_) scheduleTimer(t, timerDue(t, key.first), t->armSeq_);
            return;
        }
        tickTimer(t, key.first);
    } else {
        byId_.erase(e.id);
        {
            HandlerScope scope(*this);
            try {
                e.fn();
            } catch (const std::exception& ex) {
                reportHandlerError({"", "posted event", ex.what()});
            }
        }
        bump(true);
    }
}

// The timer is read again after its tick, so it must outlive the tick. An ordinary timer's tick
// counts as a real event; a poll's does not, or polls would keep waking one another and never go
// idle.
void EventLoop::tickTimer(Timer* t, std::optional<long long> tickDue) {
    const std::uint64_t changesBefore = screenChanges();
    bool failed = false;
    {
        HandlerScope scope(*this);
        try {
            t->tick();
        } catch (const std::exception& ex) {
            failed = true;
            reportHandlerError({t->form() ? t->form()->name() : std::string(), t->fullName() + ".Timer", ex.what()});
        }
    }
    if (mode_ == Mode::Real && screenChanges() != changesBefore && (onBeat(t) || !t->onBeats()))
        lastBeatChange_ = screenChanges();
    // A poll whose tick failed has not caught up: it ticks on its times.
    if (t->poll() == Timer::Poll::No) bump(true);
    else if (!failed) pollRan(t);
    // Re-arm after the tick unless the handler stopped or re-armed it.
    if (t->enabled() && t->interval() > 0 && t->live_ && !t->queued_) scheduleTimer(t, timerDue(t, tickDue), t->armSeq_);
}

int EventLoop::runDue() {
    noteActivity();
    return runDueEvents();
}

int EventLoop::runWake() { return runDueEvents(); }

// In real mode the time is read again after each event, so what fell due meanwhile runs too; in
// simulated mode the limit stays at the starting time. The count returned leaves out ticks made by
// settlePolls.
int EventLoop::runDueEvents() {
    int n = 0;
    long long now = nowMs();
    // What is due, in due order; then, awake anyway, the timers whose lead
    // reaches now.
    while (runOne(now) || (mode_ == Mode::Real && runEarly(now))) {
        ++n;
        if (mode_ == Mode::Real) now = nowMs();
    }
    settlePolls();
    if (depth_ == 0) collectRetired();
    return n;
}

void EventLoop::advanceTo(long long ms) {
    noteActivity();
    if (mode_ == Mode::Simulated) {
        // Each event runs at its own due time, including those posted on the way that are due by
        // ms; only then does the clock move to ms.
        while (runOne(ms)) {
            if (depth_ == 0) collectRetired();
        }
        if (ms > simNow_) simNow_ = ms;
        if (depth_ == 0) collectRetired();
        return;
    }
    while (nowMs() < ms) {
        runDueEvents();
        long long wait = ms - nowMs();
        // Sleeps no longer than the next wake: with 100 ms left and a wake in 30, the wait is 30;
        // an overdue wake gives 0.
        if (auto next = nextWakeMs()) wait = std::min(wait, *next - nowMs());
        if (wait < 0) wait = 0;
        if (hostPump) hostPump(wait);
    }
    runDueEvents();
}

void EventLoop::advance(long long ms) { advanceTo(nowMs() + ms); }

// Moves the simulated clock without running anything, as a long computation would; events passed
// over become overdue and run at the next pass.
void EventLoop::busyFor(long long ms) {
    if (mode_ == Mode::Simulated && ms > 0) simNow_ += ms;
}

void EventLoop::doEvents() {
    noteActivity();
    if (mode_ == Mode::Real) {
        if (hostPump) hostPump(0);
        runDueEvents();
        return;
    }
    // If nothing was due, the simulated clock jumps to the next event, so code that waits by
    // calling this makes progress: at 100 with the next event at 350, the clock becomes 350 and
    // that event runs.
    if (runDueEvents() > 0) return;
    if (auto next = nextDueMs()) {
        simNow_ = std::max(simNow_, *next);
        runDueEvents();
    }
}

// Unlike doEvents, runs only what is due and never moves the simulated clock forward to reach an
// event.
void EventLoop::processPending() {
    noteActivity();
    if (mode_ == Mode::Real && hostPump) hostPump(0);
    runDueEvents();
}

// The condition is tested first, so one already met returns true with nothing run. Simulated mode
// gives up when the queue is empty, since nothing more could change, or once more than limitMs has
// passed.
bool EventLoop::runUntil(const std::function<bool()>& done, long long limitMs) {
    noteActivity();
    const long long start = nowMs();
    while (!done()) {
        if (mode_ == Mode::Simulated) {
            if (!nextDueMs()) return false;
            if (nowMs() - start > limitMs) return false;
            doEvents();
        } else {
            runDueEvents();
            if (done()) break;
            // At most 50 ms between looks at the condition, which something other than a queued
            // event may have met.
            long long wait = 50;
            if (auto next = nextWakeMs()) wait = std::max(0LL, std::min(wait, *next - nowMs()));
            if (hostPump) hostPump(wait);
        }
    }
    return true;
}

void EventLoop::reportHandlerError(const HandlerError& error) {
    if (onHandlerError) onHandlerError(error);
    else printHandlerError(error);
}

void EventLoop::printHandlerError(const HandlerError& error) {
    std::fprintf(stderr, "le-station: run-time error in a handler: %s\n", error.text().c_str());
}

// Also runs when an exception leaves the handler, so depth_ comes back down and retired objects
// can be collected.
EventLoop::HandlerScope::~HandlerScope() { --l_.depth_; }

void EventLoop::retire(std::shared_ptr<void> obj) { retired_.push_back(std::move(obj)); }

// Destroying a batch may retire further objects: they land in the emptied list, and the loop goes
// on until none is left.
void EventLoop::collectRetired() {
    while (!retired_.empty()) {
        auto batch = std::move(retired_);
        retired_.clear();
        batch.clear();
    }
}

}  // namespace le
