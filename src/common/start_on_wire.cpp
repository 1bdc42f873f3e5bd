#include "common/start_on_wire.h"

#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/history.h"
#include "common/start_life.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr int CommandStart = 1;
constexpr int CommandStop = 2;
constexpr int PhaseOff = 0;
constexpr int PhaseStopping = 6;

// The start from before is not carried: said once, and the engine shown
// stopped in the main window's tile and in its start-selection row.
void sayNotRestarted(Station& st, int i) {
    SharedState& s = st.s;
    StartOnWire& w = s.StartsOnWire[i];
    w.said = true;
    const std::string line = w.linkLost ? LinkLostNotRestartedLine(i + 1) : BackInPhase0NotRestartedLine(i + 1);
    ListAndHistoryLine(st, ColorRed, line);
    st.Log().Label26[i].setBackColor(ColorIdle);
    SelectionStartForm& row = st.SelectionStart();
    w.rowWasStarted = row.nameLabel(i).backColor() == ColorStarted;
    for (Label* l : {&row.nameLabel(i), &row.modeLabel(i)})
        if (l->backColor() == ColorStarted) l->setBackColor(ColorIdle);
    row.startButton(i).setBackColor(ColorIdle);
}

// The board runs again under the same start: its start-selection row shows
// it started again, where nothing else has painted it since (the main
// window's tile follows the board's phase by itself).
void showRunningAgain(Station& st, int i) {
    StartOnWire& w = st.s.StartsOnWire[i];
    w.said = false;
    if (!w.rowWasStarted) return;
    SelectionStartForm& row = st.SelectionStart();
    for (Label* l : {&row.nameLabel(i), &row.modeLabel(i)})
        if (l->backColor() == ColorIdle) l->setBackColor(ColorStarted);
}

// A start carried to the board that ended unconfirmed: frames now agree
// that the board runs it. Taken back as made: said, its
// order standing again, its tile and row shown started and a Sym row's
// cycle running again, so that its schedule watches it and every rule that
// stops a run stops it.
void takeBack(Station& st, int i) {
    SharedState& s = st.s;
    const StartOnWire was = s.StartsOnWire[i];
    s.StartsOnWire[i] = StartOnWire{};
    s.StartsOnWire[i].taken = true;
    s.StartStopCommand[i] = CommandStart;
    ListAndHistoryLine(st, ColorSelected, StartConfirmedLateLine(i + 1));
    // The box that said the start not confirmed, or not taken, is
    // contradicted now: it goes, as the station's own word.
    Dialogs::instance().closeBox(was.unconfirmedBox);
    st.Log().Label26[i].setBackColor(ColorRunning);
    if (!was.unconfirmedRowStarted) return;
    SelectionStartForm& row = st.SelectionStart();
    for (Label* l : {&row.nameLabel(i), &row.modeLabel(i)}) l->setBackColor(ColorStarted);
    if (was.unconfirmedSymCycle) row.symTimer(i).setEnabled(true);
}

// A start that ended unconfirmed, after each frame of its watch: taken back
// when the frames that came since its end (none from before it, none from
// before a silence) agree that the board runs it; the watch ends when they
// agree on the stopping phase (the board took it and stopped). Frames that
// agree on phase 0 decide nothing: a slow board may take its start later.
// A stop or a new start forgets it, and so does its bound
// (StartWatchTick).
void checkUnconfirmed(Station& st, int i) {
    SharedState& s = st.s;
    StartOnWire& w = s.StartsOnWire[i];
    if (StartUnderWay(s, i) || s.StartStopCommand[i] == CommandStop) {
        w = StartOnWire{};
        return;
    }
    const BoardPhase& b = s.BoardPhases[i];
    // Back after a silence: its bound runs again from now.
    if (b.silenceBefore > SilentAfterMs) {
        w.unconfirmedFrames = 0;
        w.unconfirmedTalkSinceMs = EventLoop::current().nowMs();
    }
    const int since = ++w.unconfirmedFrames;
    // Its board runs: the start carried to it is what runs it (a board that
    // echoes the last answer's command echoes the start no more).
    if (FramesAgree(b, since, [](const ReportedFrame& f) { return RunPhase(f.phase); }))
        takeBack(st, i);
    else if (FramesAgree(b, since, [](const ReportedFrame& f) { return f.phase == PhaseStopping; }))
        EndUnconfirmedWatch(st, i);
}

// A board whose start's watch ended without taking it back, found running
// with no order of the station's (it took that start later still, or was
// started by other means): said once, shown as its frames say, never taken
// over. Nothing when the station holds an order or a start for it.
void checkAfterWatch(Station& st, int i) {
    SharedState& s = st.s;
    StartOnWire& w = s.StartsOnWire[i];
    if (s.StartStopCommand[i] != CommandNone || StartUnderWay(s, i)) {
        w = StartOnWire{};
        return;
    }
    if (!RunPhase(KnownPhase(s, i))) return;
    w = StartOnWire{};
    ListAndHistoryLine(st, ColorRed, RunningWithoutOrderLine(i + 1));
}

// A start taken by frames that agreed the board left phase 0 though they
// agreed on no one phase of it (a run of a frame or two, then a stopping
// phase too short to agree on, at two frames a second): no supervision saw
// its stop. Once frames agree on a phase, the usual account takes over;
// frames that agree it is back in phase 0 say it is not restarted, unless a
// schedule will start it again.
void checkShortRun(Station& st, int i) {
    SharedState& s = st.s;
    StartOnWire& w = s.StartsOnWire[i];
    const BoardPhase& b = s.BoardPhases[i];
    if (b.phase != PhaseOff && b.phase != NoKnownPhase) {
        w.leftUnseen = false;
        return;
    }
    const int since = ++w.framesSinceTaken;
    if (!FramesAgree(b, since, [](const ReportedFrame& f) { return f.phase == PhaseOff; })) return;
    w.leftUnseen = false;
    if (!w.said && !st.scheduleRestarts(i)) sayNotRestarted(st, i);
}

}  // namespace

std::string StartConfirmedLateLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Start confirmed late, LE running ";
}

std::string RunningWithoutOrderLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Running with no order of the station ";
}

std::string LinkLostNotRestartedLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Link lost: LE not restarted ";
}

std::string BackInPhase0NotRestartedLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Back in phase 0: LE not restarted ";
}

void GiveStartCommand(SharedState& s, int engineIndex) {
    NoteOrderBeforeStart(s, engineIndex);
    s.StartStopCommand[engineIndex] = CommandStart;
    s.StartsOnWire[engineIndex] = StartOnWire{};
}

void WithdrawStartOrder(Station& st, int engineIndex) {
    st.s.StartStopCommand[engineIndex] = CommandNone;
    EndStart(st, engineIndex, StartEnd::ListMode);
    ForgetUnconfirmedStart(st, engineIndex);
}

void NoteLinkLost(Station& st, int engineIndex, bool reopening) {
    SharedState& s = st.s;
    ForgetBoardPhase(s, engineIndex);
    if (!reopening)
        EndStart(st, engineIndex, StartEnd::PortClosed);
    else if (!StartWaitsForFrames(s, engineIndex))
        EndStart(st, engineIndex, StartEnd::Silence);
    StartOnWire& w = s.StartsOnWire[engineIndex];
    if (w.taken) w.linkLost = true;
}

void CheckStartOnWire(Station& st, int engineIndex) {
    SharedState& s = st.s;
    const int i = engineIndex;
    // The start on the wire is taken, or ended, by this frame.
    if (StartOnTheWire(s, i)) {
        CheckSentStart(st, i);
        return;
    }
    StartOnWire& w = s.StartsOnWire[i];
    if (w.unconfirmed) {
        checkUnconfirmed(st, i);
        return;
    }
    if (w.watchEnded) {
        checkAfterWatch(st, i);
        return;
    }
    if (s.StartStopCommand[i] != CommandStart) {
        w = StartOnWire{};
        return;
    }
    if (!w.taken) return;
    const BoardPhase& b = s.BoardPhases[i];
    if (b.silenceBefore > LinkLostAfterMs) w.linkLost = true;
    if (w.leftUnseen) {
        checkShortRun(st, i);
        return;
    }
    if (!b.changed) return;
    if (RunPhase(b.phase)) {
        // Seen running again: the loss is over, and a stop said is withdrawn.
        w.linkLost = false;
        if (w.said) showRunningAgain(st, i);
    } else if (b.phase == PhaseOff && !w.said && (w.linkLost || RunPhase(b.left)) && !st.scheduleRestarts(i)) {
        sayNotRestarted(st, i);
    }
}

int StartStopToSend(const SharedState& s, int engineIndex) {
    if (s.StartStopCommand[engineIndex] == CommandStop) return CommandStop;
    return StartCarried(s, engineIndex) ? CommandStart : CommandNone;
}

bool StartSaidHeld(const SharedState& s, int engineIndex) {
    return s.StartStopCommand[engineIndex] == CommandStart && s.StartsOnWire[engineIndex].said;
}

}  // namespace le
