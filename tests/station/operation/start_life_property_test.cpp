// A command acts when it is given, or is said, on generated operators' days:
// two engines on simulated boards, and at random moments the operator's
// starts (a Normal row's Start, the hardware-test window's Start, "Start All
// LE" from the row menu), stops ("Stop All LE", the row menu's "Stop", the
// trace menu's "Stop LE", the hardware-test "Stop"), a row's Cancel, a port
// unticked and ticked again, silences of a second to two minutes (the board
// reset during some of them), and stops of a board's own; boards that fail
// their next start or every start within their first frames, silences that
// begin just after an answer carried a start, takes delayed toward the
// bound (every second frame read as phase 0), one engine stopped from any
// control while "Start All LE" walks, "Start All LE" with ports closed,
// stops from every control given while a board is silent, its port closed
// or its start said not confirmed, boards that stop on their own keeping
// 1 in their start/stop slot in phase 0, and boards that latch a start and
// take it 5 to 20 s late (deaf to the answers that carry it again, or across
// a silence), with "Stop All LE" and one-engine stops given in that window.
// Judged by the boards' true state and the answers they received:
//  - no start reaches a board later than a start's whole life after the
//    last start given to it, nor after a stop, a closed port or a silence
//    that came since, nor after a Cancel of a start that had not gone yet;
//  - every stop given on an open port is followed by the board's stop,
//    unless a start was given after it;
//  - every start given is made or said (a history line or a box naming the
//    engine), unless one was under way already or the board ran;
//  - one press (or one restart of the supervision) starts a board at most
//    once;
//  - no board runs on an open port, talking, while the station holds no
//    order for it and no start under way (its start said not made, or a
//    start it took late never said), unless the operator cancelled or
//    stopped its row since;
//  - no board runs, talking on an open port, after a stop the operator gave,
//    unless a press started it after that stop;
//  - no supervision restarts an engine after a stop the operator gave, but
//    after a new press.
// The supervision's restarts of an engine that stopped on its own are starts
// given by the station.
//
// Days that ever failed are kept in kFailedSeeds and run first. With
// LE_START_LIFE_SEED=<seed> set, that day runs alone and tells what went on.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/board_silence.h"
#include "common/start_life.h"
#include "operation/engine_start.h"
#include "service/tests_materiel_form.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
constexpr int kEngines = 2;
constexpr long long kDayMs = 8 * 60 * 1000;
// The longest a start may live: its wait for agreeing frames, its read (the
// slot, the reply, the notice), then on the wire until the board takes it.
constexpr long long kLifeMs = StartWaitLimitMs + ReadSlotLimitMs + ReadReplyLimitMs + NoticeLimitMs +
                              StartTakeLimitMs + 1000;
// How long a stop may take to reach a talking board and stop it.
constexpr long long kStopWithinMs = 8000;
// How long an answer (34 bytes of 10 bits at 19200 baud) takes on the line.
constexpr long long kAnswerOnLineMs = 34 * 10 * 1000 / 19200;
// What the station takes as a silence, give or take a frame.
constexpr long long kSilenceMs = SilentAfterMs + 600;

unsigned toldSeed() {
    const char* e = std::getenv("LE_START_LIFE_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}

enum class Kind { Start, Stop, Cancel, PortClosed, PortOpened, SilenceFrom, SilenceTo, OwnStop, Fault };

struct Event {
    Kind kind;
    int engine;          // -1: every engine
    long long atMs;
    bool counts = true;  // a start that must be made or said; a Cancel of a start not gone yet
    std::string what;
    bool restart = false;  // a start of the supervision's, not a press
};

struct StartLifeDay : ScheduleModesTest {
    std::mt19937 rng;
    std::vector<Event> events;
    std::vector<std::vector<std::pair<long long, int>>> phases{kEngines};  // true phase samples
    bool silent[kEngines] = {false, false};
    bool waitingFor[kEngines] = {false, false};
    bool open[kEngines] = {true, true};
    // Faults of the boards: 1 fails its next start, 2 every start (it stops
    // on its own as it enters phase 2); what befalls the next answer that
    // carries a start (1 a silence, 2 every second frame read as phase 0).
    int failing[kEngines] = {0, 0};
    int afterCarry[kEngines] = {0, 0};
    // How late each board takes a start (0: at once).
    long long late[kEngines] = {0, 0};
    bool noisy[kEngines] = {false, false};
    // Starts each board obeyed (an answer carrying a start that found it in
    // phase 0), and since when it runs and talks on an open port.
    std::vector<long long> obeyed[kEngines];
    long long runsSince[kEngines] = {-1, -1};
    long long talksSince[kEngines] = {0, 0};
    std::string unwatched;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    long long between(long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(rng); }
    void note(Kind k, int i, std::string what, bool counts = true) {
        events.push_back({k, i, loop.nowMs(), counts, std::move(what)});
    }
    std::vector<int> openEngines() {
        std::vector<int> out;
        for (int i = 0; i < kEngines; ++i)
            if (open[i]) out.push_back(i);
        return out;
    }

    void act() {
        // Half the acts go to a board that is silent, when one is: what the
        // operator does then is what a start's bound is for.
        // An operator who pressed a start on a silent board may wait for it,
        // leaving that engine alone until it talks again.
        int i = pick(kEngines);
        for (int k = 0; k < kEngines; ++k)
            if (silent[k] && pick(2) == 0) i = k;
        if (waitingFor[i]) i = 1 - i;
        if (waitingFor[i]) return;
        const std::string n = std::to_string(i + 1);
        const int a = pick(19);
        // Nor does it act on every engine while it waits.
        if ((a == 3 || a == 4) && (waitingFor[0] || waitingFor[1])) return;
        switch (a) {
        case 0:
        case 1: {  // a Normal row's Start
            if (w().modeLabel(i).caption() != "Normal" || w().nameLabel(i).backColor() != ColorSelected)
                ChooseListMode(station(), i, ModeNormal);
            advance(60);
            const bool acts = w().modeLabel(i).caption() == "Normal" &&
                              w().nameLabel(i).backColor() == ColorSelected && !StartUnderWay(s(), i) &&
                              w().startButton(i).takesUserInput();
            note(Kind::Start, i, "Start LE-" + n, acts);
            w().startButton(i).userClick();
            if (silent[i] && pick(2) == 0) waitingFor[i] = true;
            break;
        }
        case 2: {  // the hardware-test window's Start
            const bool acts = !StartUnderWay(s(), i) && station().TestsMateriel().StartTestLE.takesUserInput();
            note(Kind::Start, i, "hardware-test Start LE" + n, acts);
            s().SelectedLE = i + 1;
            station().TestsMateriel().StartTestLE.userClick();
            break;
        }
        case 3:
            log().Label26[i].userMouseDown(MouseEvent{});
            if (!log().MListeStartAllLE.takesUserInput()) break;
            note(Kind::Start, -1, "Start All LE", false);
            // Half the time one engine is stopped while the walk goes on.
            if (pick(2) == 0) {
                const int e = pick(kEngines);
                loop.postAt(loop.nowMs() + between(100, 4000), [this, e] {
                    if (!dayOver_) stopOne(e, pick(3));
                });
            }
            log().MListeStartAllLE.userClick();
            break;
        case 4:
            note(Kind::Stop, -1, "Stop All LE");
            log().StoptAllLE.userClick();
            break;
        case 5:
        case 6:
        case 7:
            stopOne(i, a - 5);
            break;
        case 12:  // a board that fails its next start, or every start
            failing[i] = failing[i] == 2 ? 0 : 1 + pick(2);
            note(Kind::Fault, i, "LE" + n + (failing[i] == 0 ? " starts well" : failing[i] == 1 ? " fails its next start" : " fails every start"), false);
            break;
        case 14:
        case 15: {  // a stop of an engine whose board is silent, whose port is closed, or whose start is said not confirmed
            int e = -1;
            for (int k = 0; k < kEngines; ++k)
                if (silent[k] || !open[k] || StartUnconfirmed(s(), k)) e = k;
            if (e < 0) break;
            if (pick(4) == 0) {
                note(Kind::Stop, -1, "Stop All LE (LE" + std::to_string(e + 1) + " not heard)");
                log().StoptAllLE.userClick();
            } else {
                stopOne(e, pick(3));
            }
            break;
        }
        case 16:
        case 17:  // a board that takes its starts late, or at once again
            if (late[i] != 0 && pick(3) != 0) break;
            late[i] = late[i] != 0 ? 0 : between(5000, 20000);
            engineBoard(i).setStartLatch(late[i]);
            note(Kind::Fault, i, "LE" + n + " takes its starts " + (late[i] != 0 ? std::to_string(late[i]) + " ms late" : "at once"), false);
            break;
        case 13:  // what befalls the next answer that carries a start
            afterCarry[i] = 1 + pick(2);
            note(Kind::Fault, i, "LE" + n + (afterCarry[i] == 1 ? " silent after its next carry" : " noisy after its next carry"), false);
            break;
        case 8:
            // Under the transfer notice the Cancel takes no click.
            if (!w().cancelButton(i).takesUserInput()) break;
            note(Kind::Cancel, i, "Cancel LE-" + n, StartBeforeWire(s(), i));
            w().cancelButton(i).userClick();
            break;
        case 9: {  // the port unticked, or ticked again, when the button takes the click
            if (!log().ActiveDesactiveRS232.takesUserInput()) break;
            open[i] = !open[i];
            note(open[i] ? Kind::PortOpened : Kind::PortClosed, i, (open[i] ? "port opened LE" : "port closed LE") + n);
            std::vector<int> engines = openEngines();
            if (engines.size() == 2) connect({0, 1});
            else if (engines.size() == 1) connect({engines[0]});
            else connect({});
            break;
        }
        case 10: {  // a silence, the board reset during some
            if (silent[i]) break;
            const long long ms = pick(2) ? between(1000, 8000) : between(30000, 180000);
            const bool reset = pick(3) == 0;
            silent[i] = true;
            engineBoard(i).advanceTo(loop.nowMs());
            engineBoard(i).setSilent(true);
            note(Kind::SilenceFrom, i, "silent LE" + n + " for " + std::to_string(ms) + " ms" + (reset ? ", reset" : ""));
            loop.postAt(loop.nowMs() + ms, [this, i, reset] {
                silent[i] = false;
                waitingFor[i] = false;
                note(Kind::SilenceTo, i, "talks again LE" + std::to_string(i + 1));
                if (reset) {
                    resetBoard(i);
                    watchBoard(i);
                } else
                    engineBoard(i).setSilent(false);
            });
            break;
        }
        default:  // a stop of its own, when it runs
            if (engineBoard(i).phase() == 5) {
                const bool reported = pick(2) == 0;
                note(Kind::OwnStop, i, "stops on its own LE" + n + (reported ? "" : ", its start kept in slot 2"));
                stopsOnItsOwn(i, reported);
            }
            break;
        }
    }

    // A stop of engine i from the row menu (0, when the menu offers it),
    // the trace menu (1) or the hardware-test window (2).
    void stopOne(int i, int control) {
        const std::string n = std::to_string(i + 1);
        if (control == 0) {
            const std::size_t at = events.size();
            note(Kind::Stop, i, "row menu Stop LE" + n);
            if (!ChooseListMode(station(), i, ModeStop)) events.erase(events.begin() + static_cast<long>(at));
        } else if (control == 1) {
            note(Kind::Stop, i, "trace menu Stop LE" + n);
            s().TracedLE = i;
            log().mnuStopLEx.userClick();
        } else {
            note(Kind::Stop, i, "hardware-test Stop LE" + n);
            s().SelectedLE = i + 1;
            station().TestsMateriel().StoptTestLE.userClick();
        }
    }

    // Engine i's board as the day's faults make it: the answers it obeys,
    // its start failing, what befalls it after a carried start.
    void watchBoard(int i) {
        sim::Board& b = engineBoard(i);
        b.setStartLatch(late[i]);
        b.onAnswer = [this, i, &b](const sim::AnswerBytes& a) {
            answers[i].push_back({loop.nowMs(), a});
            if (a[2] != 1) return;
            // A board that latched a start is deaf to the answers that carry
            // it again: the one it latched is the start it obeys.
            if (b.phase() == 0 && !b.latchedStartAt()) {
                // A latched start counts once the board takes it (a stop or a
                // reset may drop it first), as the press that carried it.
                if (late[i] == 0) obeyed[i].push_back(loop.nowMs());
                else latchedAt_[i] = loop.nowMs();
                // Half the time the operator stops it, or every engine,
                // while the board holds the start it shows nothing of.
                if (late[i] != 0 && !dayOver_ && pick(2) == 0)
                    loop.postAt(loop.nowMs() + between(0, late[i] + 2000), [this, i] {
                        if (dayOver_) return;
                        if (pick(3) == 0) {
                            note(Kind::Stop, -1, "Stop All LE (LE" + std::to_string(i + 1) + " latched)");
                            log().StoptAllLE.userClick();
                        } else {
                            stopOne(i, pick(3));
                        }
                    });
            }
            const int fault = afterCarry[i];
            if (fault == 0 || silent[i]) return;
            afterCarry[i] = 0;
            const std::string n = std::to_string(i + 1);
            if (fault == 1) {
                const long long ms = between(1000, 8000);
                silent[i] = true;
                b.setSilent(true);
                note(Kind::SilenceFrom, i, "silent LE" + n + " for " + std::to_string(ms) + " ms after a carry");
                loop.postAt(loop.nowMs() + ms, [this, i, &b] {
                    silent[i] = false;
                    waitingFor[i] = false;
                    note(Kind::SilenceTo, i, "talks again LE" + std::to_string(i + 1));
                    b.setSilent(false);
                });
            } else {
                noisy[i] = true;
                loop.postAt(loop.nowMs() + between(StartTakeLimitMs - 4000, StartTakeLimitMs + 1000),
                            [this, i] { noisy[i] = false; });
            }
        };
        b.send = [this, i, &b, forward = b.send](std::string bytes) {
            forward(std::move(bytes));
            if (noisy[i] && b.framesSent() % 2 == 0) b.injectSlotValue(sim::SlotPhase, 0);
        };
    }
    void failStarts() {
        // The walk gives each engine's start at its turn: the start that
        // then waits for a silent board was given then, not at the click.
        for (int i = 0; i < kEngines; ++i) {
            const bool underWay = StartUnderWay(s(), i);
            if (underWay && !underWay_[i] && s().CollectiveStartWalking == 1)
                note(Kind::Start, i, "the walk's turn of LE" + std::to_string(i + 1), false);
            underWay_[i] = underWay;
        }
        // Boards that take a start they latched: when, to judge that it is
        // said.
        for (int i = 0; i < kEngines; ++i) {
            const bool latched = engineBoard(i).latchedStartAt().has_value();
            if (latched_[i] && !latched && engineBoard(i).phase() == 1) {
                lateTakes[i].push_back(loop.nowMs());
                obeyed[i].push_back(latchedAt_[i]);
            }
            latched_[i] = latched;
        }
        for (int i = 0; i < kEngines; ++i)
            if (failing[i] != 0 && engineBoard(i).phase() == 2) {
                note(Kind::OwnStop, i, "fails its start LE" + std::to_string(i + 1), false);
                stopsOnItsOwn(i, pick(2) == 0);
                if (failing[i] == 1) failing[i] = 0;
            }
        if (!dayOver_) loop.postAt(loop.nowMs() + 20, [this] { failStarts(); });
    }

    // The next act is due before this one runs, so that it may come while
    // this one waits. Half come on the heels of the last, half after a while.
    void nextAct(long long end) {
        const long long at = loop.nowMs() + (pick(2) ? between(50, 3000) : between(3000, 15000));
        if (at >= end) return;
        loop.postAt(at, [this, end] {
            if (dayOver_) return;
            nextAct(end);
            act();
        });
    }
    bool dayOver_ = false;
    bool underWay_[kEngines] = {false, false};
    bool latched_[kEngines] = {false, false};
    long long latchedAt_[kEngines] = {0, 0};
    std::vector<long long> lateTakes[kEngines];

    void sample() {
        const long long now = loop.nowMs();
        for (int i = 0; i < kEngines; ++i) {
            const int phase = engineBoard(i).phase();
            phases[i].push_back({now, phase});
            const bool running = phase >= 1 && phase <= 5;
            if (!running) runsSince[i] = -1;
            else if (runsSince[i] < 0) runsSince[i] = now;
            if (silent[i] || !open[i]) talksSince[i] = now;
            // Long enough for frames to agree and any start's bound to end.
            constexpr long long settled = 20000;
            if (!unwatched.empty() || runsSince[i] < 0 || now - runsSince[i] < settled || now - talksSince[i] < settled)
                continue;
            if (const Event* stop = stopNotUndone(i, now - settled))
                unwatched = "LE" + std::to_string(i + 1) + " runs at " + std::to_string(now) + " ms after \"" +
                            stop->what + "\" at " + std::to_string(stop->atMs) + " ms";
            if (s().StartStopCommand[i] != 0 || StartUnderWay(s(), i) || operatorLeftIt(i, runsSince[i] - kLifeMs))
                continue;
            if (unwatched.empty())
                unwatched = "LE" + std::to_string(i + 1) + " runs with no order at " + std::to_string(now) + " ms";
        }
    }
    // The last stop the operator gave engine i before `by` when no press
    // came after it (the board must be stopped by then), else nullptr.
    const Event* stopNotUndone(int i, long long by) const {
        const Event* stop = nullptr;
        for (const Event& e : events) {
            if (e.atMs > by || (e.engine != i && e.engine != -1)) continue;
            if (e.kind == Kind::Stop) stop = &e;
            if (e.kind == Kind::Start && !e.restart) stop = nullptr;
        }
        return stop;
    }
    // The operator cancelled or stopped engine i's row since `from`: a
    // cancelled row's engine runs on, and a stop on a closed port is said.
    bool operatorLeftIt(int i, long long from) const {
        for (const Event& e : events)
            if ((e.engine == i || e.engine == -1) && e.atMs >= from && (e.kind == Kind::Cancel || e.kind == Kind::Stop))
                return true;
        return false;
    }
    int phaseAt(int i, long long t) const {
        int p = 0;
        for (const auto& [at, phase] : phases[i])
            if (at <= t) p = phase;
        return p;
    }

    // The first broken property, else "".
    std::string check() {
        auto on = [](const Event& e, int i) { return e.engine == i || e.engine == -1; };
        if (!unwatched.empty()) return unwatched;
        for (int i = 0; i < kEngines; ++i) {
            std::map<const Event*, int> startsBy;
            for (long long at : obeyed[i]) {
                const Event* given = nullptr;
                for (const Event& e : events)
                    if (e.kind == Kind::Start && on(e, i) && e.atMs <= at) given = &e;
                if (given && ++startsBy[given] > 1)
                    return "\"" + given->what + "\" at " + std::to_string(given->atMs) + " ms started LE" +
                           std::to_string(i + 1) + " again at " + std::to_string(at) + " ms";
            }
            for (const Answer& a : answers[i]) {
                if (a.bytes[2] != 1) continue;
                // The answer was written a line's time before the board had
                // it whole: what came after that came after the answer.
                const long long written = a.atMs - kAnswerOnLineMs;
                const Event* given = nullptr;
                for (const Event& e : events)
                    if (e.kind == Kind::Start && on(e, i) && e.atMs <= written) given = &e;
                const std::string at = " at " + std::to_string(a.atMs) + " ms to LE" + std::to_string(i + 1);
                if (!given) return "a start nobody gave" + at;
                if (a.atMs - given->atMs > kLifeMs) return "a start past its life" + at;
                long long silentFrom = -1;
                for (const Event& e : events) {
                    if (!on(e, i) || e.atMs <= given->atMs || e.atMs >= written) continue;
                    if (e.kind == Kind::Stop) return "a start after the stop \"" + e.what + "\"" + at;
                    if (e.kind == Kind::PortClosed) return "a start after its port closed" + at;
                    if (e.kind == Kind::Cancel && e.counts) return "a start after its Cancel" + at;
                    if (e.kind == Kind::SilenceFrom) silentFrom = e.atMs;
                    if (e.kind == Kind::SilenceTo && silentFrom >= 0 && e.atMs - silentFrom > kSilenceMs)
                        return "a start after a silence" + at;
                }
            }
            for (const Event& e : events) {
                if (e.kind != Kind::Stop || !on(e, i) || !openAt(i, e.atMs)) continue;
                const long long by = e.atMs + kStopWithinMs;
                if (by > loop.nowMs()) continue;
                bool quiet = true;
                for (const Event& f : events) {
                    if (!on(f, i) || f.atMs < e.atMs || f.atMs > by) continue;
                    if (f.kind == Kind::Start || f.kind == Kind::PortClosed || f.kind == Kind::SilenceFrom ||
                        f.kind == Kind::SilenceTo)
                        quiet = false;
                }
                if (quiet && silentAt(i, e.atMs)) quiet = false;
                if (quiet && phaseAt(i, by) >= 1 && phaseAt(i, by) <= 5)
                    return "LE" + std::to_string(i + 1) + " runs " + std::to_string(kStopWithinMs) +
                           " ms after \"" + e.what + "\" at " + std::to_string(e.atMs) + " ms";
            }
        }
        // A board that takes late a start the station said ended is said:
        // taken back, or running with no order of the station's; or a stop
        // reached it.
        for (int i = 0; i < kEngines; ++i)
            for (long long at : lateTakes[i]) {
                const long long by = at + 8000;
                if (by > loop.nowMs() || !openAt(i, at) || silentAt(i, at) || silentAt(i, by)) continue;
                // The station sees the board all along.
                bool seen = true;
                for (const Event& e : events)
                    if (e.engine == i && e.atMs >= at && e.atMs <= by &&
                        (e.kind == Kind::PortClosed || e.kind == Kind::SilenceFrom))
                        seen = false;
                if (!seen) continue;
                if (!(phaseAt(i, by) >= 1 && phaseAt(i, by) <= 5)) continue;
                const std::string le = "LE" + std::to_string(i + 1) + "  ";
                bool saidEnded = false, saidRun = false;
                long long saidEndedAt = 0;
                for (const auto& [t, line] : historyTimes()) {
                    if (line.find("000    " + le) != 0 || t > by) continue;
                    if (t <= at + 1000 && t >= at - kLifeMs &&
                        (line.find("Start not taken") != std::string::npos || line.find("not confirmed") != std::string::npos)) {
                        saidEnded = true;
                        saidEndedAt = t;
                    }
                    if (t >= at - 2000 && (line.find("Start confirmed late") != std::string::npos ||
                                           line.find("Running with no order") != std::string::npos))
                        saidRun = true;
                }
                // A press since then gave a start of its own, which the
                // board's run answers to (made, or said not made).
                for (const Event& e : events)
                    if (e.kind == Kind::Start && (e.engine == i || e.engine == -1) && e.atMs >= saidEndedAt - 1000 &&
                        e.atMs <= at)
                        saidEnded = false;
                if (saidEnded && !saidRun)
                    return "LE" + std::to_string(i + 1) + " took at " + std::to_string(at) +
                           " ms a start said ended, and runs unsaid";
            }
        for (const Event& r : events)
            if (r.restart)
                if (const Event* stop = stopNotUndone(r.engine, r.atMs))
                    return "\"" + r.what + "\" at " + std::to_string(r.atMs) + " ms after the stop \"" + stop->what +
                           "\" at " + std::to_string(stop->atMs) + " ms";
        for (const Event& e : events) {
            if (e.kind != Kind::Start || e.engine < 0 || !e.counts || e.atMs + kLifeMs > loop.nowMs()) continue;
            const int i = e.engine;
            if (phaseAt(i, e.atMs) >= 1 && phaseAt(i, e.atMs) <= 5) continue;  // found running
            if (!saidSince(i, e.atMs))
                return "\"" + e.what + "\" at " + std::to_string(e.atMs) + " ms neither made nor said";
        }
        return "";
    }
    bool openAt(int i, long long t) const {
        bool o = true;
        for (const Event& e : events)
            if (e.engine == i && e.atMs <= t && (e.kind == Kind::PortClosed || e.kind == Kind::PortOpened))
                o = e.kind == Kind::PortOpened;
        return o;
    }
    bool silentAt(int i, long long t) const {
        bool quiet = false;
        for (const Event& e : events)
            if (e.engine == i && e.atMs <= t && (e.kind == Kind::SilenceFrom || e.kind == Kind::SilenceTo))
                quiet = e.kind == Kind::SilenceFrom;
        return quiet;
    }
    // A line of the history (since the start at `from`) or a box that says
    // how engine i's start went.
    bool saidSince(int i, long long from) {
        (void)from;
        const std::string le = "LE" + std::to_string(i + 1);
        const std::string com = "Com" + std::to_string(i + 1);
        for (const ShownBox& b : boxes())
            if ((b.text.find(le) != std::string::npos || b.text.find(com) != std::string::npos) &&
                saidBoxes_.count(&b) == 0) {
                saidBoxes_.insert(&b);
                return true;
            }
        const std::vector<std::string> h = historyEntries();
        for (std::size_t k = 0; k < h.size(); ++k) {
            if (usedLines_.count(k) != 0) continue;
            const std::string& l = h[k];
            const bool mine = l.find("000    " + le + "  ") == 0;
            const bool outcome = l.find("Starting LE ") != std::string::npos ||
                                 l.find("not started") != std::string::npos ||
                                 l.find("not confirmed") != std::string::npos ||
                                 l.find("Stopped before the start went") != std::string::npos;
            if (mine && outcome) {
                usedLines_.insert(k);
                return true;
            }
        }
        return false;
    }
    // Each history line with the day's time it was written at, as ms of the
    // loop (the history writes whole seconds of the station's clock, which
    // the status refresh moves once a second).
    std::vector<std::pair<long long, std::string>> historyTimes() {
        std::vector<std::pair<long long, std::string>> out;
        const std::string h = history();
        std::size_t pos = 0;
        while (pos < h.size()) {
            std::size_t end = h.find("\r\n", pos);
            if (end == std::string::npos) end = h.size();
            const std::string line = h.substr(pos, end - pos);
            pos = end + 2;
            if (line.size() <= 28) continue;
            const long long second = std::stoll(line.substr(2, 2)) * 3600 + std::stoll(line.substr(5, 2)) * 60 +
                                     std::stoll(line.substr(8, 2)) - 10 * 3600;
            out.push_back({clockSetAtMs_ + second * 1000, line.substr(28)});
        }
        return out;
    }
    long long clockSetAtMs_ = 0;
    std::set<const ShownBox*> saidBoxes_;
    std::set<std::size_t> usedLines_;

    std::string runDay(unsigned seed) {
        rng.seed(seed);
        startUp();
        for (int i = 0; i < kEngines; ++i) {
            addModeEngine(i);
            watchBoard(i);
        }
        connect({0, 1});
        setClock(2026, 12, 14, 10, 0, 0);
        clockSetAtMs_ = loop.nowMs();
        station().TestsMateriel().show();
        // The supervision's restarts of engines that stopped on their own
        // are starts too, given by the tick that writes their line.
        w().Timer25.onTimer = [this, inner = w().Timer25.onTimer] {
            const int before = log().List4.listCount();
            const long long at = loop.nowMs();
            inner();
            for (int k = before; k < log().List4.listCount(); ++k) {
                const std::string l = log().List4.list(k);
                for (int i = 0; i < kEngines; ++i)
                    if (l.find("------>") != std::string::npos && l.find("LE-" + std::to_string(i + 1)) != std::string::npos)
                        events.push_back({Kind::Start, i, at, false, "supervision's restart of LE" + std::to_string(i + 1), true});
            }
        };
        const long long end = loop.nowMs() + kDayMs;
        // The acts come from the event loop, as a user's clicks do: one may
        // come while another waits (a read, its notice, a walk).
        nextAct(end);
        failStarts();
        while (loop.nowMs() < end) {
            advance(250);
            sample();
        }
        dayOver_ = true;
        for (int i = 0; i < kEngines; ++i) {
            engineBoard(i).setSilent(false);
            silent[i] = false;
            noisy[i] = false;
            failing[i] = 0;
        }
        for (int k = 0; k < kLifeMs / 250; ++k) {
            advance(250);
            sample();
        }
        return check();
    }

    void tell(unsigned seed) {
        std::printf("seed %u\n", seed);
        for (const Event& e : events) std::printf("  %7lld  %s%s\n", e.atMs, e.what.c_str(), e.counts ? "" : " (-)");
        for (int i = 0; i < kEngines; ++i)
            for (const Answer& a : answers[i])
                if (a.bytes[2] != 0) std::printf("  %7lld  answer LE%d slot 2 = %d\n", a.atMs, i + 1, a.bytes[2]);
        for (const std::string& l : historyEntries()) std::printf("  history %s\n", l.c_str());
        for (const ShownBox& b : boxes()) std::printf("  box %s\n", b.text.c_str());
    }
};

struct StartLifePropertyTest : StartLifeDay, ::testing::WithParamInterface<unsigned> {};

TEST_P(StartLifePropertyTest, ACommandActsWhenGivenOrIsSaid) {
    unsigned seed = GetParam();
    if (const unsigned told = toldSeed()) {
        if (seed != 1) GTEST_SKIP() << "LE_START_LIFE_SEED runs one day alone";
        seed = told;
    } else if (seed == 0) {
        if (kFailedSeeds[0] == 0) GTEST_SKIP() << "no day ever failed";
    }
    const std::string broken = runDay(seed);
    if (toldSeed() != 0) tell(seed);
    EXPECT_EQ(broken, "") << "seed " << seed << " (LE_START_LIFE_SEED=" << seed << " tells the day)";
}

INSTANTIATE_TEST_SUITE_P(Days, StartLifePropertyTest, ::testing::Range(1u, 41u));

}  // namespace
}  // namespace le
