#include "common/held_start.h"

#include "common/board_silence.h"
#include "common/history.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int CommandNone = 0;
constexpr int CommandStart = 1;

// Phases of a run: starting (1 to 4), running (5), stopping (6).
bool running(int phase) { return phase >= 1 && phase <= 6; }

void forget(SharedState& s, int i) {
    s.HeldStartRan[i] = 0;
    s.LinkLostSinceRun[i] = 0;
    s.HeldStartPhase0Frames[i] = 0;
}

// The start from before the loss is dropped: said once, and the engine shown
// stopped in the main window's row and in its start-selection row.
void dropHeldStart(Station& st, int i) {
    SharedState& s = st.s;
    const std::string line =
        s.LinkLostSinceRun[i] == 1 ? LinkLostNotRestartedLine(i + 1) : BackInPhase0NotRestartedLine(i + 1);
    s.StartStopCommand[i] = CommandNone;
    forget(s, i);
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
    forget(s, engineIndex);
}

void NoteLinkLost(SharedState& s, int engineIndex) {
    if (s.HeldStartRan[engineIndex] == 1) s.LinkLostSinceRun[engineIndex] = 1;
}

void CheckHeldStart(Station& st, int engineIndex, int phase) {
    SharedState& s = st.s;
    const int i = engineIndex;
    if (s.StartStopCommand[i] != CommandStart) {
        forget(s, i);
        return;
    }
    if (SilentForMs(s, i) > LinkLostAfterMs) NoteLinkLost(s, i);
    if (running(phase)) {
        // The start has run; a board back from a loss still running keeps it.
        s.HeldStartRan[i] = 1;
        s.LinkLostSinceRun[i] = 0;
        s.HeldStartPhase0Frames[i] = 0;
    } else if (phase == 0 && s.HeldStartRan[i] == 1) {
        // Back in phase 0 without a stop: held back from now on, dropped
        // once a second frame says so.
        s.HeldStartPhase0Frames[i] = s.HeldStartPhase0Frames[i] + 1;
        if (s.HeldStartPhase0Frames[i] >= 2) dropHeldStart(st, i);
    }
}

int StartStopToSend(const SharedState& s, int engineIndex, bool failedFrame) {
    const int i = engineIndex;
    const int command = s.StartStopCommand[i];
    if (command != CommandStart || s.HeldStartRan[i] == 0) return command;
    return failedFrame || s.HeldStartPhase0Frames[i] > 0 ? CommandNone : CommandStart;
}

}  // namespace le
