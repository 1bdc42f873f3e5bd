#include "dayplan/bar_menu.h"

#include "common/board_phase.h"
#include "common/day_bar_occupation.h"
#include "dayplan/handle_editing.h"
#include "dayplan/profiles.h"
#include "dayplan/sym_setting.h"
#include "scheduler/operation_duration_form.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int SingleBorder = 1;

const std::string& modeOf(Station& st, int i) { return st.SelectionStart().modeLabel(i).caption(); }

}  // namespace

void PopUpBarMenu(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    st.s.SelectedBarLE = static_cast<Byte>(i);
    w.popupMenu(w.mnu3Liste);
}

void EnableCopyTargets(Station& st) {
    for (int n = 0; n < EngineCount; ++n) st.SelectionStart().pasteEntry(n).setEnabled(true);
}

void CopyClick(Station& st) {
    SharedState& s = st.s;
    const int i = s.SelectedBarLE;
    EnableCopyTargets(st);
    st.SelectionStart().pasteEntry(i).setEnabled(false);
    if (modeOf(st, i) != "Plan") return;
    for (int k = 0; k < PlanHandleCount; ++k) s.PlanCopyBuffer[k] = s.PlanHandleX(k, i);
}

void PasteClick(Station& st, int n) {
    SharedState& s = st.s;
    long copied[PlanHandleCount];
    for (int k = 0; k < PlanHandleCount; ++k) copied[k] = s.PlanCopyBuffer[k];
    // Nothing copied yet (the buffer starts all zero) is no set of windows.
    if (modeOf(st, n) == "Plan" && HandlesInOrder(copied, PlanHandleCount)) {
        for (int k = 0; k < PlanHandleCount; ++k) s.PlanHandleX(k, n) = copied[k];
        // The pasted windows are this row's handles now: the next move over
        // the bar keeps them instead of placing the defaults.
        s.PlanHandlesSet[n] = 1;
        PictureBox& bar = st.SelectionStart().dayBar(n);
        RepaintDayBar(bar, bar.backColor());
        DrawPlanProfile(st, n);
    }
    EnableCopyTargets(st);
}

void ClearClick(Station& st) {
    PictureBox& bar = st.SelectionStart().dayBar(st.s.SelectedBarLE);
    bar.removePicture();
    bar.cls();
    bar.setBackColor(ColorBarIdle);
    bar.setBorderStyle(SingleBorder);
}

void MoveClick(Station& st) {
    SharedState& s = st.s;
    st.SelectionStart().Text1.setEnabled(true);
    if (modeOf(st, s.SelectedBarLE) == "Sym") s.SymArmed[s.SelectedBarLE] = 0;
}

void RedrawClick(Station& st) {
    SharedState& s = st.s;
    const int i = s.SelectedBarLE;
    PictureBox& bar = st.SelectionStart().dayBar(i);
    const std::string& mode = modeOf(st, i);
    if (mode == "Sym") {
        DrawCycleMarks(bar, s.SymCycleEndX[i]);
    } else if (mode == "Asym") {
        RepaintDayBar(bar, ColorBarIdle);
        DrawGateProfile(st, i);
    } else if (mode == "Plan") {
        RepaintDayBar(bar, ColorBarIdle);
        DrawPlanProfile(st, i);
    }
}

void OperationDurationClick(Station& st) {
    SharedState& s = st.s;
    // Off as the board's frames agree: one frame read as another phase
    // neither keeps the operator from a timed run nor offers one on an
    // engine that runs.
    if (s.OpDurationLE >= EngineCount || AgreedOrLastPhase(s, s.OpDurationLE) != 0) return;
    // A value typed in an open dialog is dropped: it opens again for this
    // engine.
    if (st.OperationDuration.loaded()) st.OperationDuration.unload();
    st.OperationDuration().show();
}

}  // namespace le
