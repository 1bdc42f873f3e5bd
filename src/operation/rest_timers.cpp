#include "operation/rest_timers.h"

#include "common/board_phase.h"
#include "common/service_slot.h"
#include "shell/log_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color RestBoxColor = rgb(255, 0, 255);  // light magenta while counting
constexpr int EndOfFreeze = 0;                      // ServiceCode
constexpr int FreezeCode = 1;                       // ServiceCode

void greyRestBox(PictureBox& box) {
    box.cls();
    box.setBackColor(ColorCleared);
}

}  // namespace

std::string RestText(int seconds) { return " Rest " + std::to_string(seconds) + " sec."; }

void RestTick(Station& st, int i) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    PictureBox& box = log.Picture4[i];
    if (s.RestSeconds[i] == 0) {
        s.RestSeconds[i] = RestPeriodSeconds;
        greyRestBox(box);
        log.restTimer(i).setEnabled(false);
        return;
    }
    s.RestSeconds[i] = s.RestSeconds[i] - 1;
    box.cls();
    box.box(0, 0, 5430, 1695, RestBoxColor, true);
    box.setCurrentX(15);
    box.setCurrentY(19);
    box.setDrawForeColor(ColorWhite);
    box.setDrawFontSize(10);
    box.print(RestText(s.RestSeconds[i]));
}

void EndRestCountdown(Station& st, int i) {
    LogForm& log = st.Log();
    st.s.RestSeconds[i] = 0;
    log.restTimer(i).setEnabled(true);
    greyRestBox(log.Picture4[i]);
}

void FreezeEndTick(Station& st) {
    SharedState& s = st.s;
    for (int i = 0; i < EngineCount; ++i) {
        // Running as its frames agree: one noisy frame takes no end of
        // freeze back.
        if (KnownPhase(s, i) == 5) {
            // Never lost: a slot taken by another source holds it back until
            // the slot is free.
            placeOrWaitServiceRequest(s, i, ServiceSource::Freeze, EndOfFreeze);
        } else {
            // Stopped during the freeze: a freeze request of it not answered
            // yet is taken back and its freeze code withdrawn, so that
            // nothing carries it out later.
            withdrawServiceRequest(s, i, ServiceSource::Freeze);
            if (s.ServiceCode[i] == FreezeCode) s.ServiceCode[i] = EndOfFreeze;
        }
    }
    LogForm& log = st.Log();
    log.mnuRegulateActive.setChecked(false);
    log.Timer63.setEnabled(false);
}

}  // namespace le
