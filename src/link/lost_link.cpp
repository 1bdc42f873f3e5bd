/*
 * Turns the colour of each engine's "Ready" cell into a count of ticks without an answer and, once
 * that count is full, into blanked cells, one logged line and a warning box. The counts, flags and
 * reported marks live in SharedState, so they carry over from one tick to the next.
 */
#include "link/lost_link.h"

#include <string>

#include "common/board_silence.h"
#include "shell/boite_dialogue_form.h"
#include "common/history.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

// The cells that show "---" while the link is lost: LPC, LFC, VIS, IR, RH,
// Version, MAT and SHT.
void blankValues(LogForm& log, int i) {
    for (ControlArray<Label>* cells : {&log.Label31, &log.Label32, &log.Label33, &log.Label34, &log.Label35,
                                       &log.Label39, &log.Label40, &log.Label41})
        (*cells)[i].setCaption("---");
}

void reportLoss(Station& st, int i, bool outOfStep) {
    ListAndHistoryLine(st, ColorRed,
                       "LE" + std::to_string(i + 1) + "  " + (outOfStep ? OutOfStepMessage : LostLinkMessage));
    // This mark keeps later ticks of the same loss from logging it again.
    st.s.NoCommReported[i] = 1;
}

// All engines share this one box: when several are lost in a tick, the last one's headline stays.
void showLossBox(Station& st, bool outOfStep) {
    const SharedState& s = st.s;
    BoiteDialogueForm& box = st.BoiteDialogue();
    box.setCaption(" Warning !");
    box.Label1.setCaption(outOfStep ? OutOfStepHeadline : LostLinkHeadline);
    box.Label2.setCaption("         System!");
    box.setDetailLines(1);
    box.Label3.setCaption(s.CurrentTimeText + " / " + s.CurrentDateText);
    box.show();
}

}  // namespace

void WatchLostLinks(Station& st) {
    SharedState& s = st.s;
    SoftwareSettingsForm& settings = st.SoftwareSettings();
    if (settings.Check3.value() != 1) return;
    LogForm& log = st.Log();
    for (int i = 0; i < EngineCount; ++i) {
        // A skipped engine keeps its count, which resumes from there once it is ticked again.
        if (settings.Check1[i].value() != 1) continue;
        Label& ready = log.Label21[i];
        // A cell in neither this colour nor the running one leaves the count as it is.
        if (ready.backColor() == ColorIdle) {
            if (s.NoCommTicks[i] < LostLinkTicks) {
                s.NoCommTicks[i] = s.NoCommTicks[i] + 1;
            } else {
                s.NoCommTicks[i] = LostLinkTicks;
                s.NoCommFlag[i] = 1;
                blankValues(log, i);
                // Judged afresh each tick, so the box's wording can change while the logged line
                // keeps the first verdict.
                const bool outOfStep = !LineSilent(s, i);  // its characters come, never in step
                if (s.NoCommReported[i] == 0) reportLoss(st, i, outOfStep);
                showLossBox(st, outOfStep);
            }
        }
        if (ready.backColor() == ColorRunning) {
            s.NoCommTicks[i] = 0;
            s.NoCommFlag[i] = 0;
        }
    }
}

}  // namespace le
