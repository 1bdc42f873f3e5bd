#include "scheduler/lfc3_regulation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/power_setpoints.h"
#include "common/stop_orders.h"
#include "operation/engine_start.h"
#include "platform/numbers.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/scheduler_tick.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int LE1 = 0;
constexpr int PhaseOff = 0;
constexpr int PhaseRunning = 5;
constexpr int Noon = 12;
constexpr int LevelCap = 130;
constexpr long NormalisedCap = 110;
constexpr long WattsAtFullScale = 1100;  // a normalised difference of 100 %
constexpr long SetpointBeforeRunning = 500;
constexpr long SetpointFloor = 500;      // below it: 510
constexpr long SetpointRaisedFloor = 510;
constexpr long SetpointCeiling = 1100;   // above it: 1050
constexpr long SetpointLoweredCeiling = 1050;
constexpr int StartedEvent = 128;
constexpr int StoppedEvent = 0;

// The board's LFC-3 byte as LE1's cell shows it; "---" (no frame yet) and
// any other text that is no number read as 0, darkness.
int levelOf(const std::string& caption) {
    const double v = val(caption);
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(roundHalfEven(std::clamp(v, 0.0, 255.0)));
}

void writeLog(Station& st, const char* message) {
    SharedState& s = st.s;
    s.StartLogMessage = message;
    s.HistoCode = "0";
    WriteLog(st);
}

// The start can be asked for now: LE1's port open, its frames in step, no
// start of it already waiting for its read, and no alarm holding it off. Until then the regulation
// keeps waiting to start LE1, tick after tick.
bool startPossible(Station& st) {
    const SharedState& s = st.s;
    return st.Log().MSComm(LE1).portOpen() && s.FrameValidMarker[LE1] == FrameSyncValue &&
           !StartUnderWay(s, LE1) && !AutomaticRestartsDisarmed(s, LE1);
}

}  // namespace

void Lfc3GateEdge(SharedState& s) { s.RegulationStopped[LE1] = 0; }

long Lfc3Candidate(long normalised) { return std::min(normalised, NormalisedCap) * WattsAtFullScale / 100; }

long Lfc3Setpoint(int phase, long candidate, long last) {
    long setpoint = last;
    if (phase == PhaseRunning)
        setpoint = candidate;
    else if (phase < PhaseRunning)
        setpoint = SetpointBeforeRunning;
    if (setpoint < SetpointFloor) return SetpointRaisedFloor;
    if (setpoint > SetpointCeiling) return SetpointLoweredCeiling;
    return setpoint;
}

void RegulationLFC3LE1(Station& st) {
    SharedState& s = st.s;
    RefLevelTrigLFC3Form& d = st.RefLevelTrigLFC3();
    LogForm& log = st.Log();

    // Level, reference, difference, normalised difference, candidate.
    int level = levelOf(log.Label42[LE1].caption());
    d.Label16.setCaption(std::to_string(level));
    level = std::min(level, LevelCap);
    const int reference = s.CalReference[LE1] == 0 ? 1 : static_cast<int>(s.CalReference[LE1]);
    d.Label17.setCaption(std::to_string(reference));
    const int difference = std::abs(reference - level);
    d.Label18.setCaption(std::to_string(difference));
    const long normalised = static_cast<long>(roundHalfEven(difference * 100.0 / reference));
    d.Label19.setCaption(std::to_string(normalised));
    const long candidate = Lfc3Candidate(normalised);
    d.Label20.setCaption(std::to_string(candidate));
    // The setpoint follows the phase as frames agree on it.
    const int phase = KnownPhase(s, LE1);
    s.Lfc3PowerSetpoint = Lfc3Setpoint(phase, candidate, s.Lfc3PowerSetpoint);

    // The threshold of the time of day; none above 0 neither stops nor
    // starts LE1.
    const bool afternoon = val(s.CurrentHourText) >= Noon;
    const double threshold = val(afternoon ? d.Text2.text() : d.Text1.text());
    Label& onOff = afternoon ? d.Label34 : d.Label33;
    if (threshold > 0) {
        if (threshold < level) {
            if (s.RegulationStopped[LE1] == 0 && KnownPhase(s, LE1) == PhaseRunning) {
                StopEngine(st, LE1, StopBy::Schedule);
                s.SetpointLoaded[LE1] = 0;
                s.RegulationStopped[LE1] = 1;
                onOff.setCaption("OFF");
                onOff.setBackColor(ColorFlash);
                s.LastStartStopEvent = StoppedEvent;
                writeLog(st, "LE1  Stop LE (auto)");
            }
        } else if (s.RegulationStopped[LE1] == 1 && KnownPhase(s, LE1) == PhaseOff && startPossible(st)) {
            // A start whose read went unanswered, or that a stop overtook,
            // is not made again by the regulation; only a start made is
            // shown and logged as one.
            const bool started = LectParamStamp(st, LE1);
            if (st.ended) return;
            s.RegulationStopped[LE1] = 0;
            if (started) {
                // Windows are reached afresh after the read's wait.
                Label& shown = afternoon ? st.RefLevelTrigLFC3().Label34 : st.RefLevelTrigLFC3().Label33;
                shown.setCaption("ON");
                shown.setBackColor(ColorStarted);
                s.LastStartStopEvent = StartedEvent;
                writeLog(st, "LE1  Starting LE (auto)");
            }
        }
    }

    // Outputs.
    RefLevelTrigLFC3Form& panel = st.RefLevelTrigLFC3();
    LogForm& main = st.Log();
    const std::string watts = std::to_string(s.Lfc3PowerSetpoint);
    panel.Label27.setCaption(watts);
    if (s.SelectedBarLE == LE1) main.Label3.setCaption(watts);
    main.Label15[LE1].setCaption(watts);
    SetPowerCommand(s, LE1, static_cast<int>(roundHalfEven(s.Lfc3PowerSetpoint / 10.0)));
    const int command = s.PowerCommand[LE1];
    panel.Label22.setCaption(std::to_string(command));
    panel.Label25.setCaption(std::to_string(command * 10) + " We");
    if (s.SelectedBarLE == LE1) main.VScroll1.setValue(command);
}

}  // namespace le
