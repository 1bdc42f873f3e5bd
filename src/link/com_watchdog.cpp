#include "link/com_watchdog.h"

#include <array>
#include <string>

#include "link/port_activation.h"
#include "shell/configuration_rs232_form.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

std::string WatchdogStatusLine(int frameValidMarker, int active, int engineNumber, bool silent) {
    const std::string marker = "000" + std::to_string(frameValidMarker);
    return " " + marker.substr(marker.size() - 3) + "   COM(i) = " + std::to_string(active) + "   LE-" +
           std::to_string(engineNumber) + "   " + (silent ? " <---  ? " : "");
}

void ComWatchdogCheck(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    log.List3.clear();

    // Engines to close and reopen: active (or activated with a port that
    // did not open), silent, and not given up at this check.
    std::array<bool, EngineCount> retry{};
    for (int i = 0; i < EngineCount; ++i) {
        int active = s.PortActive[i] == 1 ? 1 : 0;
        const bool watched = active == 1 || s.PortOpenFailed[i] == 1;
        // A board that delivered a frame since the last check is talking,
        // whatever the marker says now and however late it was read.
        LineFraming& f = s.Framing[i];
        const bool framesSince = f.framesTaken != f.framesSeenByComWatchdog;
        f.framesSeenByComWatchdog = f.framesTaken;
        const bool silent = watched && s.FrameValidMarker[i] == 0 && !framesSince;
        if (silent) {
            if (s.WatchdogMisses[i] < WatchdogRetries) {
                s.WatchdogMisses[i] = s.WatchdogMisses[i] + 1;
                retry[static_cast<std::size_t>(i)] = true;
            } else {
                // Given up: the next confirmation of the COM-port window
                // deactivates the engine (touching the box loads the window
                // hidden when it is not loaded).
                active = 0;
                resumeNext([&] { st.ConfigurationRS232().Check1[i].setValue(0); });
            }
        }
        log.List3.addItem(WatchdogStatusLine(s.FrameValidMarker[i], active, i + 1, silent));
    }

    bool anyRetry = false;
    for (int i = 0; i < EngineCount; ++i) {
        if (!retry[static_cast<std::size_t>(i)]) continue;
        // A port that never opened has nothing to close; the retry tries
        // the open again.
        if (log.MSComm(i).portOpen()) {
            CloseEnginePort(st, i, true);
            log.answerTimer(i).setEnabled(false);
        }
        anyRetry = true;
    }
    if (anyRetry) log.Timer58.setEnabled(true);
    log.Timer60.setEnabled(true);
    log.Timer57.setEnabled(false);
}

void CloseGonePorts(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    bool anyGone = false;
    for (int i = 0; i < EngineCount; ++i) {
        CommControl& port = log.MSComm(i);
        if (!port.deviceGone()) continue;
        CloseEnginePort(st, i, true);
        log.answerTimer(i).setEnabled(false);
        // Watched anew, as after a confirmation of the COM-port window: no
        // valid frame since, none counted before, and its port to be opened
        // again.
        s.FrameValidMarker[i] = 0;
        s.Framing[i].framesSeenByComWatchdog = s.Framing[i].framesTaken;
        s.PortOpenFailed[i] = 1;
        log.List3.addItem(" LE-" + std::to_string(i + 1) + "   COM" + std::to_string(port.commPort()) +
                          ": the device has gone");
        anyGone = true;
    }
    // A check already due keeps its time.
    if (anyGone) log.Timer57.setEnabled(true);
}

void ComWatchdogRetry(Station& st) {
    ActivationCOM(st);
    LogForm& log = st.Log();
    log.Timer59.setEnabled(true);
    log.Timer58.setEnabled(false);
}

void ComWatchdogNotice(Station& st) {
    LogForm& log = st.Log();
    log.List3.addItem(" Re-test ComX full");
    log.Timer57.setEnabled(true);
    log.Timer59.setEnabled(false);
}

void ComWatchdogClearList(Station& st) {
    LogForm& log = st.Log();
    log.List3.clear();
    log.Timer60.setEnabled(false);
}

}  // namespace le
