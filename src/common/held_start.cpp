#include "common/held_start.h"

#include "common/board_silence.h"
#include "common/history.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandStart = 1;
constexpr int PhaseStopping = 6;
// Status frames in a row that agree on a phase of a run (the same phase 1
// to 5, start/stop slot and error code) to show a board running whatever
// came before: more than a line fault writes (one or two frames whose phase
// digit it hit, even alike).
constexpr int AgreeingFrames = 3;

// Phases of a start that ran: starting (1 to 4) and running (5). A board
// still stopping (6) from before shows no start run.
bool running(int phase) { return phase >= 1 && phase <= 5; }

// A new start, or none: nothing of the run before counts.
void forget(HeldStart& h) {
    h.ran = false;
    h.sawPhase0 = false;
    h.linkLost = false;
    h.phase0Frames = 0;
    h.stopping = false;
    h.lastRunPhase = 0;
    h.said = false;
}

// The answers carry no start now.
bool holding(const HeldStart& h) { return h.ran && (h.phase0Frames > 0 || h.stopping); }

// The start from before is not carried: said once, and the engine shown
// stopped in the main window's row and in its start-selection row.
void sayHeld(Station& st, int i) {
    SharedState& s = st.s;
    HeldStart& h = s.HeldStarts[i];
    h.said = true;
    const std::string line = h.linkLost ? LinkLostNotRestartedLine(i + 1) : BackInPhase0NotRestartedLine(i + 1);
    LogForm& log = st.Log();
    log.List4.setForeColor(ColorRed);
    log.List4.addItem(line);
    s.HistoLine = line;
    WriteHisto(st);
    s.HistoCode = "0";
    log.Label26[i].setBackColor(ColorIdle);
    SelectionStartForm& w = st.SelectionStart();
    for (Label* l : {&w.nameLabel(i), &w.modeLabel(i)})
        if (l->backColor() == ColorStarted) l->setBackColor(ColorIdle);
    w.startButton(i).setBackColor(ColorIdle);
}

}  // namespace

std::string LinkLostNotRestartedLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Link lost: LE not restarted ";
}

std::string BackInPhase0NotRestartedLine(int engineNumber) {
    return "LE" + std::to_string(engineNumber) + "  Back in phase 0: LE not restarted ";
}

void GiveStartCommand(SharedState& s, int engineIndex) {
    s.StartStopCommand[engineIndex] = CommandStart;
    HeldStart& h = s.HeldStarts[engineIndex];
    forget(h);
    h.sawPhase0 = s.LEPhase[engineIndex] == 0;
}

void NoteLinkLost(SharedState& s, int engineIndex) {
    HeldStart& h = s.HeldStarts[engineIndex];
    if (h.ran) h.linkLost = true;
}

void CheckHeldStart(Station& st, int engineIndex, int phase, int startStop, int errorCode) {
    SharedState& s = st.s;
    const int i = engineIndex;
    HeldStart& h = s.HeldStarts[i];
    const bool agrees = h.lastPhase == phase && h.lastStartStop == startStop && h.lastErrorCode == errorCode;
    h.lastPhase = phase;
    h.lastStartStop = startStop;
    h.lastErrorCode = errorCode;
    h.runFrames = running(phase) ? (agrees ? h.runFrames + 1 : 1) : 0;

    if (s.StartStopCommand[i] != CommandStart) {
        forget(h);
        return;
    }
    if (SilentForMs(s, i) > LinkLostAfterMs) NoteLinkLost(s, i);
    if (running(phase)) {
        // One frame never ends a hold, nor tells a run that did not begin
        // in phase 0.
        if ((holding(h) || !h.sawPhase0) && h.runFrames < AgreeingFrames) return;
        // The start has run; a board seen running again (or back from a
        // loss still running) keeps it.
        h.ran = true;
        h.linkLost = false;
        h.phase0Frames = 0;
        h.stopping = false;
        h.said = false;
        h.lastRunPhase = phase;
    } else if (phase == PhaseStopping) {
        // Stopping on its own: its start is not carried from here on.
        h.stopping = h.ran;
        if (h.ran && h.phase0Frames == 0) h.lastRunPhase = phase;
    } else if (phase == 0) {
        h.sawPhase0 = true;
        if (!h.ran) return;
        // Back in phase 0 without a stop: held back from now on; said once a
        // second frame says so, unless the board stopped through phase 6.
        ++h.phase0Frames;
        const bool stoppedOnItsOwn = h.lastRunPhase == PhaseStopping && !h.linkLost;
        if (h.phase0Frames >= 2 && !h.said && !stoppedOnItsOwn) sayHeld(st, i);
    }
}

int StartStopToSend(const SharedState& s, int engineIndex, bool failedFrame) {
    const int i = engineIndex;
    const int command = s.StartStopCommand[i];
    const HeldStart& h = s.HeldStarts[i];
    if (command != CommandStart || !h.ran) return command;
    return failedFrame || holding(h) ? 0 : CommandStart;
}

bool StartSaidHeld(const SharedState& s, int engineIndex) {
    const HeldStart& h = s.HeldStarts[engineIndex];
    return s.StartStopCommand[engineIndex] == CommandStart && holding(h) && h.said;
}

}  // namespace le
