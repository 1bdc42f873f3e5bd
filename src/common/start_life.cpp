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
    case StartEnd::Ending: break;
    }
    return {};
}

// The operator's own act (a stop, a Cancel, a list mode) is no fault: the
// history keeps it, the error list is for what went wrong.
bool operatorsOwnAct(StartEnd why) {
    return why == StartEnd::Stop || why == StartEnd::Cancel || why == StartEnd::ListMode;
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

void say(Station& st, int i, StartBy by, StartEnd why, bool carried, int phase) {
    if (why == StartEnd::Ending || (why == StartEnd::Stop && carried)) return;
    SharedState& s = st.s;
    const std::string line = engineName(i) + "  " + endText(st, i, why, carried, phase);
    if (operatorsOwnAct(why)) {
        s.HistoLine = line;
        WriteHisto(st);
        s.HistoCode = "0";
    } else {
        ListAndHistoryLine(st, ColorRed, line);
    }
    if (by == StartBy::Schedule) return;
    // The operator's start that was not made goes: no order stands for it.
    if (s.StartStopCommand[i] == CommandStart) s.StartStopCommand[i] = CommandNone;
    showNotStarted(st, i);
    if (by == StartBy::Operator && !operatorsOwnAct(why)) MsgBox(line, BoxExclamation, " Warning!");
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
    return why == StartEnd::Cancel || why == StartEnd::ListMode || why == StartEnd::Locked;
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

StartBy StartGivenBy(const SharedState& s, int i) { return byOf(s.StartLives[i]); }

namespace {

// A new life in `stage`, numbered after the one it replaces.
unsigned beginLife(StartLife& life, StartStage stage, StartBy by) {
    const unsigned serial = life.serial + 1;
    life = StartLife{};
    life.stage = stage;
    life.by = static_cast<unsigned char>(by);
    life.sinceMs = nowMs();
    life.serial = serial;
    return serial;
}

}  // namespace

void BeginWaiting(Station& st, int i, StartBy by) {
    beginLife(st.s.StartLives[i], StartStage::Waiting, by);
    watchOn(st);
}

unsigned BeginReading(Station& st, int i, StartBy by) {
    StartLife& life = st.s.StartLives[i];
    if (life.stage == StartStage::Waiting) {
        life.stage = StartStage::Reading;
        return life.serial;
    }
    return beginLife(life, StartStage::Reading, by);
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
    watchOn(st);
}

void StartFoundRunning(Station& st, int i) {
    SharedState& s = st.s;
    const unsigned serial = s.StartLives[i].serial;
    s.StartLives[i] = StartLife{};
    s.StartLives[i].serial = serial;
    if (s.StartStopCommand[i] != CommandStart) return;
    s.StartsOnWire[i] = StartOnWire{};
    s.StartsOnWire[i].taken = true;
}

void EndStart(Station& st, int i, StartEnd why) {
    StartLife& life = st.s.StartLives[i];
    if (life.stage == StartStage::None) return;
    if (endsBeforeWireOnly(why) && life.stage == StartStage::Sent) return;
    const StartBy by = byOf(life);
    const bool carried = life.carried;
    const unsigned serial = life.serial;
    life = StartLife{};
    life.serial = serial;
    say(st, i, by, why, carried, KnownPhase(st.s, i));
}

void EndOperatorStartsBeforeWire(Station& st, StartEnd why) {
    for (int i = 0; i < EngineCount; ++i)
        if (StartBeforeWire(st.s, i) && StartGivenBy(st.s, i) != StartBy::Schedule) EndStart(st, i, why);
}

void RefuseStart(Station& st, int i, StartBy by, StartEnd why) {
    if (StartUnderWay(st.s, i))
        EndStart(st, i, why);
    else
        say(st, i, by, why, false, KnownPhase(st.s, i));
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
    // Taken once the frames since it went on the wire agree that the board
    // runs with it: any phase of a run (a board may pass its start phases a
    // frame each), with the start echoed.
    const bool taken = FramesAgree(b, life.framesSince, [](const ReportedFrame& f) {
        return RunPhase(f.phase) && f.startStop == CommandStart;
    });
    if (!taken) return;
    const unsigned serial = life.serial;
    life = StartLife{};
    life.serial = serial;
    s.StartsOnWire[i] = StartOnWire{};
    s.StartsOnWire[i].taken = true;
}

void NoteStartCarried(Station& st, int i) {
    SharedState& s = st.s;
    StartLife& life = s.StartLives[i];
    if (life.stage != StartStage::Sent || life.carried) return;
    life.carried = true;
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
    bool watching = false;
    for (int i = 0; i < EngineCount; ++i) {
        const StartLife& life = s.StartLives[i];
        if (life.stage == StartStage::Waiting) {
            const long long waited = now - life.sinceMs;
            if (waited < StartWaitLimitMs) {
                watching = true;
            } else if (waited < StartWaitLimitMs + CarryOutGraceMs && KnownPhase(s, i) != NoKnownPhase &&
                       st.Log().MSComm(i).portOpen() && s.FrameValidMarker[i] == FrameSyncValue) {
                // The frames agreed at the bound: carried out as they would
                // have been a moment earlier.
                st.waitingStartReady(i);
                watching = true;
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
            else
                watching = true;
        }
    }
    if (!watching) st.Log().StartWatch.setEnabled(false);
}

}  // namespace le
