#include "common/start_life.h"

#include <algorithm>

#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/history.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/numbers.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr int CommandStart = 1;
constexpr int CommandStop = 2;
constexpr int PhaseStopping = 6;
// How long past its bound a start whose frames agreed just then may still
// wait for the event loop to carry it out.
constexpr long long CarryOutGraceMs = 1000;

std::string engineName(int i) { return "LE" + std::to_string(i + 1); }

long long nowMs() { return EventLoop::current().nowMs(); }

// Why the board's phase is not known for a start.
std::string whyNotKnown(Station& st, int i) {
    const SharedState& s = st.s;
    if (PortClosedForGood(st, i)) return "Port closed";
    if (LineSilent(s, i) || !st.Log().MSComm(i).portOpen()) return "No communication";
    if (s.FrameValidMarker[i] != FrameSyncValue) return "Frames out of step";
    return "Phase not known yet";
}

std::string endText(Station& st, int i, StartEnd why, bool carried, int phase) {
    switch (why) {
    case StartEnd::Stop: return "Stopped before the start went ";
    case StartEnd::Cancel: return "Start cancelled, LE not started ";
    case StartEnd::ListMode: return "Mode changed, LE not started ";
    case StartEnd::PortClosed: return carried ? "Port closed, start not confirmed " : "Port closed, LE not started ";
    case StartEnd::Silence: return carried ? "Link lost, start not confirmed " : "No communication, LE not started ";
    case StartEnd::Bound: return whyNotKnown(st, i) + ", LE not started ";
    case StartEnd::NotTaken: return "Start not taken, LE not started ";
    case StartEnd::Locked: return "Station locked, LE not started ";
    case StartEnd::InPhase: return "In phase " + std::to_string(phase) + ", LE not started ";
    case StartEnd::ReadFailed: return "Settings not read, LE not started ";
    case StartEnd::HeldTooLong: return "Start held too long, LE not started ";
    case StartEnd::ModeRefused: return "Phase not known yet, mode not chosen ";
    case StartEnd::Ending: break;
    }
    return {};
}

// The operator's own act (a stop, a Cancel, a list mode) is no fault: the
// history keeps it, the error list is for what went wrong.
bool operatorsOwnAct(StartEnd why) {
    return why == StartEnd::Stop || why == StartEnd::Cancel || why == StartEnd::ListMode ||
           why == StartEnd::ModeRefused;
}

// The row of engine i and its tile show that the start was not made; a Sym
// row's cycle stops, as its Cancel stops it, so that no day half starts the
// engine from a row shown not started.
void showNotStarted(Station& st, int i) {
    st.Log().Label26[i].setBackColor(ColorIdle);
    if (!st.SelectionStart.loaded()) return;
    SelectionStartForm& w = st.SelectionStart();
    bool wasStarted = false;
    for (Label* l : {&w.nameLabel(i), &w.modeLabel(i)})
        if (l->backColor() == ColorStarted) {
            l->setBackColor(ColorIdle);
            wasStarted = true;
        }
    if (wasStarted && w.modeLabel(i).caption() == "Sym") w.symTimer(i).setEnabled(false);
}

// A start carried to the board ended before frames showed it taken: the
// board may run it all the same. Noted, so that frames that then agree it
// runs take it back as made (common/start_on_wire.h).
bool mayRunUnconfirmed(StartStage stage, bool carried, StartEnd why) {
    return stage == StartStage::Sent && carried &&
           (why == StartEnd::Silence || why == StartEnd::PortClosed || why == StartEnd::NotTaken);
}

void noteUnconfirmed(Station& st, int i, StartBy by) {
    StartOnWire& w = st.s.StartsOnWire[i];
    w = StartOnWire{};
    w.unconfirmed = true;
    w.unconfirmedSinceMs = nowMs();
    w.unconfirmedTalkSinceMs = w.unconfirmedSinceMs;
    st.Log().StartWatch.setEnabled(true);
    if (by == StartBy::Schedule || !st.SelectionStart.loaded()) return;
    SelectionStartForm& row = st.SelectionStart();
    w.unconfirmedRowStarted = row.nameLabel(i).backColor() == ColorStarted;
    w.unconfirmedSymCycle = w.unconfirmedRowStarted && row.symTimer(i).enabled();
}

// How a start that ended unmade is said: `orderBefore` is the start order
// that stood before it was given.
struct Ended {
    StartBy by;
    StartEnd why;
    bool carried;
    int orderBefore;
    bool mayRun;
};

void say(Station& st, int i, const Ended& e) {
    if (e.mayRun) noteUnconfirmed(st, i, e.by);
    if (e.why == StartEnd::Ending || (e.why == StartEnd::Stop && e.carried)) return;
    SharedState& s = st.s;
    const std::string line = engineName(i) + "  " + endText(st, i, e.why, e.carried, KnownPhase(s, i));
    if (operatorsOwnAct(e.why)) {
        s.HistoLine = line;
        WriteHisto(st);
        s.HistoCode = "0";
    } else {
        ListAndHistoryLine(st, ColorRed, line);
    }
    if (e.by == StartBy::Schedule) {
        if (!e.mayRun) st.startNotMade(i);
        return;
    }
    // The operator's start that was not made takes away what it added: the
    // order that stood before it (a schedule's, a stop) stands again, and
    // with a schedule's order the row keeps the marks of its schedule. A
    // stop is not put back over a start the board may have heard: its watch
    // takes the run back, or forgets it, as the board's frames tell.
    if (s.StartStopCommand[i] == CommandStart) {
        const int before = std::max(e.orderBefore, 0);
        s.StartStopCommand[i] = e.mayRun && before == CommandStop ? CommandNone : before;
    }
    if (s.StartStopCommand[i] != CommandStart) showNotStarted(st, i);
    if (e.by == StartBy::Operator && !operatorsOwnAct(e.why)) {
        MsgBox(line, BoxExclamation, " Warning!");
        // Taken down should the start be taken back after all.
        if (e.mayRun) s.StartsOnWire[i].unconfirmedBox = Dialogs::instance().lastSerial();
    }
    if (!e.mayRun) st.startNotMade(i);
}

void watchOn(Station& st) { st.Log().StartWatch.setEnabled(true); }

// The board has been silent since a start went on the wire: no frame for
// longer than a silence since the later of its last frame and the moment
// the start went out (a start let out while the board was not heard yet
// belongs to the stretch of the link that comes).
bool silentSinceSent(const StartLife& life, long long lastFrameMs) {
    return nowMs() - std::max(lastFrameMs, life.sinceMs) > SilentAfterMs;
}

StartBy byOf(const StartLife& life) {
    return life.by == 0 ? StartBy::Schedule : static_cast<StartBy>(life.by);
}

// A start that can only be ended before it went (a Cancel, a list mode, the
// login pane).
bool endsBeforeWireOnly(StartEnd why) {
    return why == StartEnd::Cancel || why == StartEnd::ListMode || why == StartEnd::ModeRefused ||
           why == StartEnd::Locked;
}

}  // namespace

bool PortClosedForGood(Station& st, int i) {
    return !st.Log().MSComm(i).portOpen() && val(st.s.ComPortEnabled[i]) != 1;
}

bool StartUnderWay(const SharedState& s, int i) { return s.StartLives[i].stage != StartStage::None; }

bool StartWaitsForFrames(const SharedState& s, int i) { return s.StartLives[i].stage == StartStage::Waiting; }

bool StartBeforeWire(const SharedState& s, int i) {
    const StartStage stage = s.StartLives[i].stage;
    return stage == StartStage::Waiting || stage == StartStage::Reading;
}

bool StartOnTheWire(const SharedState& s, int i) { return s.StartLives[i].stage == StartStage::Sent; }

bool StartCarried(const SharedState& s, int i) { return StartOnTheWire(s, i) && !s.StartLives[i].heard; }

StartBy StartGivenBy(const SharedState& s, int i) { return byOf(s.StartLives[i]); }

namespace {

// The order that stood before the start now given: the one its press noted
// before it wrote its own, else the one that stands.
int orderBefore(const SharedState& s, int i) {
    const signed char noted = s.StartLives[i].orderBefore;
    return noted >= 0 ? static_cast<int>(noted) : static_cast<int>(s.StartStopCommand[i]);
}

// A new life in `stage`, numbered after the one it replaces. A start that
// ran unconfirmed before is forgotten: this one decides now.
unsigned beginLife(SharedState& s, int i, StartStage stage, StartBy by) {
    StartLife& life = s.StartLives[i];
    const unsigned serial = life.serial + 1;
    const int before = orderBefore(s, i);
    life = StartLife{};
    life.stage = stage;
    life.by = static_cast<unsigned char>(by);
    life.sinceMs = nowMs();
    life.serial = serial;
    life.orderBefore = static_cast<signed char>(before);
    s.StartsOnWire[i] = StartOnWire{};
    return serial;
}

// Engine i's life ends: none lives, its number kept.
void clearLife(StartLife& life) {
    const unsigned serial = life.serial;
    life = StartLife{};
    life.serial = serial;
}

}  // namespace

void NoteOrderBeforeStart(SharedState& s, int i) {
    if (!StartUnderWay(s, i)) s.StartLives[i].orderBefore = static_cast<signed char>(s.StartStopCommand[i]);
}

bool StartUnconfirmed(const SharedState& s, int i) { return s.StartsOnWire[i].unconfirmed; }

void ForgetUnconfirmedStart(Station& st, int i) {
    StartOnWire& w = st.s.StartsOnWire[i];
    if (w.unconfirmed || w.watchEnded) w = StartOnWire{};
}

void EndUnconfirmedWatch(Station& st, int i) {
    StartOnWire& w = st.s.StartsOnWire[i];
    if (!w.unconfirmed) return;
    w = StartOnWire{};
    w.watchEnded = true;
    st.startNotMade(i);
}

void BeginWaiting(Station& st, int i, StartBy by) {
    beginLife(st.s, i, StartStage::Waiting, by);
    watchOn(st);
}

unsigned BeginReading(Station& st, int i, StartBy by) {
    StartLife& life = st.s.StartLives[i];
    if (life.stage == StartStage::Waiting) {
        life.stage = StartStage::Reading;
        return life.serial;
    }
    return beginLife(st.s, i, StartStage::Reading, by);
}

bool StillReading(const SharedState& s, int i, unsigned serial) {
    const StartLife& life = s.StartLives[i];
    return life.stage == StartStage::Reading && life.serial == serial;
}

void ReleaseStartToWire(Station& st, int i) {
    SharedState& s = st.s;
    s.StartStopCommand[i] = CommandStart;
    s.StartsOnWire[i] = StartOnWire{};
    StartLife& life = s.StartLives[i];
    life.stage = StartStage::Sent;
    life.sinceMs = nowMs();
    life.framesSince = 0;
    life.carried = false;
    life.heard = false;
    life.echoBefore = false;
    life.phaseBefore = NoKnownPhase;
    watchOn(st);
}

void StartFoundRunning(Station& st, int i, StartBy by) {
    SharedState& s = st.s;
    const int before = StartUnderWay(s, i) ? s.StartLives[i].orderBefore : orderBefore(s, i);
    clearLife(s.StartLives[i]);
    // A start that finds its engine running under a stop (before frames
    // agree on its stopping phase), or an operator's press that gives no
    // order of its own to a running engine, starts nothing: it says so, and
    // a stop that stood before it stands again. An order given to a running
    // engine counts as taken, so that a later return to phase 0 is said as
    // for any start made; the collective start passes over a running engine
    // as started, with its order.
    const bool stopStood = by != StartBy::Schedule && before == CommandStop;
    if (stopStood || (by == StartBy::Operator && s.StartStopCommand[i] != CommandStart)) {
        say(st, i, Ended{by, StartEnd::InPhase, false, before, false});
        return;
    }
    // The collective start marks the running engine started: it holds the
    // order, as every engine the walk started does, so that its account
    // (its row, its supervision, a return to phase 0) follows the board.
    if (by == StartBy::Walk && s.StartStopCommand[i] == CommandNone) s.StartStopCommand[i] = CommandStart;
    if (s.StartStopCommand[i] != CommandStart) return;
    s.StartsOnWire[i] = StartOnWire{};
    s.StartsOnWire[i].taken = true;
}

void EndStart(Station& st, int i, StartEnd why) {
    StartLife& life = st.s.StartLives[i];
    if (life.stage == StartStage::None) return;
    if (endsBeforeWireOnly(why) && life.stage == StartStage::Sent) return;
    const Ended e{byOf(life), why, life.carried, life.orderBefore, mayRunUnconfirmed(life.stage, life.carried, why)};
    const bool inRead = life.stage == StartStage::Reading;
    clearLife(life);
    if (inRead) st.startEndedInRead(i);
    say(st, i, e);
}

void EndOperatorStartsBeforeWire(Station& st, StartEnd why) {
    for (int i = 0; i < EngineCount; ++i)
        if (StartBeforeWire(st.s, i) && StartGivenBy(st.s, i) != StartBy::Schedule) EndStart(st, i, why);
}

void RefuseStart(Station& st, int i, StartBy by, StartEnd why) {
    if (StartUnderWay(st.s, i)) {
        EndStart(st, i, why);
        return;
    }
    const int before = orderBefore(st.s, i);
    st.s.StartLives[i].orderBefore = -1;
    say(st, i, Ended{by, why, false, before, false});
}

void CheckSentStart(Station& st, int i) {
    SharedState& s = st.s;
    StartLife& life = s.StartLives[i];
    if (life.stage != StartStage::Sent) return;
    const BoardPhase& b = s.BoardPhases[i];
    // A start lives for one stretch of the link, the one it went out in:
    // what the board does after a silence is not what it was told before it.
    if (silentSinceSent(life, nowMs() - b.silenceBefore)) {
        EndStart(st, i, StartEnd::Silence);
        return;
    }
    ++life.framesSince;
    // Carried until the first frame, sent after an answer carried it, that
    // shows the board heard it: the start echoed, or the board out of phase
    // 0 (a phase of its run, or already stopping: it was in phase 0 when the
    // start was let out). A board that took it and fell back to phase 0 at
    // once never gets it again. One frame may end its carrying, never renew
    // it; a frame that showed it falsely leaves a start the board never took
    // to its bound, said.
    // A board that showed 1 in its start/stop slot before any answer carried
    // this start (an echo left from an earlier one) shows it heard by its
    // phase only; a board that was not off then, by a phase of a run only.
    const ReportedFrame& newest = b.recent[b.count - 1];
    const bool wasOff = life.phaseBefore == 0;
    auto leftOff = [wasOff](const ReportedFrame& f) {
        return RunPhase(f.phase) || (wasOff && f.phase != 0 && f.phase != NoKnownPhase);
    };
    const bool echoed = newest.startStop == CommandStart && !life.echoBefore;
    if (life.carried && (echoed || leftOff(newest))) life.heard = true;
    // Taken once the board heard it and the frames since it went on the
    // wire agree that the board left phase 0: any phase of a run (a board
    // may pass its start phases a frame each), or, off when the start was
    // first carried, its stopping phase (a start that fails in its first
    // frames is a stop of its own, for its supervision), whatever its
    // start/stop slot echoes once no answer carries the start any more.
    const bool taken = life.heard && FramesAgree(b, life.framesSince, leftOff);
    if (!taken) return;
    clearLife(life);
    s.StartsOnWire[i] = StartOnWire{};
    s.StartsOnWire[i].taken = true;
    // Taken though frames agree on no one phase out of 0 (a start that failed
    // within a frame or two): its return to phase 0 is followed by its own
    // frames (common/start_on_wire.h).
    s.StartsOnWire[i].leftUnseen = !RunPhase(b.phase) && b.phase != PhaseStopping;
}

void NoteStartCarried(Station& st, int i) {
    SharedState& s = st.s;
    StartLife& life = s.StartLives[i];
    if (life.stage != StartStage::Sent || life.carried) return;
    life.carried = true;
    // Where the board stood then, as its frames agree: one noisy frame
    // decides nothing of whether the start is taken.
    const BoardPhase& b = s.BoardPhases[i];
    life.echoBefore =
        FramesAgree(b, AgreementWindow, [](const ReportedFrame& f) { return f.startStop == CommandStart; });
    life.phaseBefore = b.count > 0 ? b.phase : NoKnownPhase;
    // LE1's start is not written to the history while its LFC-2 probe box
    // is ticked.
    if (i == 0 && st.SoftwareSettings().Check4[0].value() == 1) return;
    s.HistoLine = engineName(i) + "  Starting LE ";
    WriteHisto(st);
    s.HistoCode = "0";
}

void StartWatchTick(Station& st) {
    SharedState& s = st.s;
    const long long now = nowMs();
    for (int i = 0; i < EngineCount; ++i) {
        // The watch of a start said not confirmed ends at its bound: so long
        // after its end (or after the board talked again) while the board
        // talks, and at most UnconfirmedWatchLimitMs however long it is
        // silent.
        if (const StartOnWire& w = s.StartsOnWire[i]; w.unconfirmed) {
            const bool talks = st.Log().MSComm(i).portOpen() && s.StatusFrameTaken[i] == 1 && !BoardSilent(s, i);
            if (now - w.unconfirmedSinceMs >= UnconfirmedWatchLimitMs ||
                (talks && now - w.unconfirmedTalkSinceMs >= LateStartWatchMs))
                EndUnconfirmedWatch(st, i);
        }
        const StartLife& life = s.StartLives[i];
        if (life.stage == StartStage::Waiting) {
            const long long waited = now - life.sinceMs;
            if (waited < StartWaitLimitMs) continue;
            if (waited < StartWaitLimitMs + CarryOutGraceMs && KnownPhase(s, i) != NoKnownPhase &&
                st.Log().MSComm(i).portOpen() && s.FrameValidMarker[i] == FrameSyncValue) {
                // The frames agreed at the bound: carried out as they would
                // have been a moment earlier.
                st.waitingStartReady(i);
            } else {
                EndStart(st, i, StartEnd::Bound);
            }
        } else if (life.stage == StartStage::Sent) {
            if (!st.Log().MSComm(i).portOpen())
                EndStart(st, i, StartEnd::PortClosed);
            else if (s.StatusFrameTaken[i] == 1 && silentSinceSent(life, s.LastStatusFrameMs[i]))
                EndStart(st, i, StartEnd::Silence);
            else if (now - life.sinceMs >= StartTakeLimitMs)
                EndStart(st, i, StartEnd::NotTaken);
        }
    }
    // Looked at once every end above is said: an end may have begun a watch
    // (a start not confirmed), and that watch's bound must fire too.
    bool watching = false;
    for (int i = 0; i < EngineCount; ++i)
        watching = watching || s.StartsOnWire[i].unconfirmed || StartWaitsForFrames(s, i) || StartOnTheWire(s, i);
    if (!watching) st.Log().StartWatch.setEnabled(false);
}

}  // namespace le
