/*
 * Checks and wording shared by windows that want to send a request to an engine. The refusal
 * functions only show a box and return nothing, so the caller itself must then leave the request
 * unsent. Only markReadTarget changes what other windows display.
 */
#include "service/transfer_requests.h"

#include <string>

#include "platform/dialogs.h"
#include "service/dravo_parameters_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int StoppingPhase = 6;

}  // namespace

bool enginePortOpen(Station& st, int engineNumber) {
    if (engineNumber < 1 || engineNumber > EngineCount) return false;
    // Engines count from 1 and the ports from 0. The range test comes first so that a number such
    // as 0 never becomes index -1.
    return st.Log().MSComm(engineNumber - 1).portOpen();
}

void refusePortClosed(int engineNumber) {
    MsgBox("The Port Com" + std::to_string(engineNumber) + " is not activated ! ", BoxExclamation + BoxOkOnly,
           " Warning ! ");
}

std::string notInPhase0Reason(int engineNumber, int phase) {
    const std::string le = "LE" + std::to_string(engineNumber);
    const std::string in = le + " is in phase " + std::to_string(phase);
    // Engine 3 in phase 6 is told to wait, as it is already stopping; in phase 4 the text asks to
    // stop LE3 first.
    if (phase == StoppingPhase) return in + " (stopping): wait until it is in phase 0 ";
    return in + ": stop " + le + " first, then try again ";
}

void refuseNotInPhase0(int engineNumber, int phase) {
    MsgBox("LE is not in phase 0 \n" + notInPhase0Reason(engineNumber, phase), BoxCritical, " Warning!");
}

void refuseReadWaiting(int waitingEngine) {
    MsgBox("The read of LE" + std::to_string(waitingEngine) + " still waits for its answer: try again in a moment. ",
           BoxExclamation + BoxOkOnly, " Warning ! ");
}

void refuseNotInStep(int engineNumber) {
    MsgBox("LE" + std::to_string(engineNumber) + " sends no valid frame ! ", BoxCritical, " Warning!");
}

void markReadTarget(Station& st, int engineNumber) {
    LogForm& log = st.Log();
    // Clearing all tiles first leaves a single one marked. The number is not checked here: it must
    // be 1 to EngineCount.
    for (int i = 0; i < EngineCount; ++i) log.Label26[i].setBackColor(ColorIdle);
    st.DravoParameters().Label64.setCaption("Selected LE : " + std::to_string(engineNumber));
    log.Label26[engineNumber - 1].setBackColor(ColorParamTarget);
}

}  // namespace le
