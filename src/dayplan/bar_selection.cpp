/*
 * Routes mouse events on a day bar to the cycle setting, the handle editing and the bar menu, in a
 * fixed order. A click or press first records the bar's engine in shared state, which the dialogs
 * and menu items read later.
 */
#include "dayplan/bar_selection.h"

#include <string>

#include "dayplan/bar_menu.h"
#include "dayplan/handle_editing.h"
#include "dayplan/sym_panel.h"
#include "dayplan/sym_setting.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int HeightWithDebugPanel = 12800;
constexpr int HeightWithoutDebugPanel = 9850;

// Label41, OpDurationLE and Label10 follow the bar last used.
void selectionText(Station& st, int i) {
    SelectionStartForm& w = st.SelectionStart();
    // Engines count from 0 in the code and from 1 in this text: index 2 reads LE-3, while Label10
    // shows 2.
    w.Label41.setCaption("Sélection en cours :  LE-" + std::to_string(i + 1));
    st.s.OpDurationLE = static_cast<Byte>(i);
    w.Label10.setCaption(std::to_string(i));
}

}  // namespace

void DayBarClick(Station& st, int i) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    // Set before the panel setup, which is handed only the station and no engine index.
    s.SelectedBarLE = static_cast<Byte>(i);
    selectionText(st, i);
    w.Text1.setText(s.SymMaxCycles[i]);
    if (w.modeLabel(i).caption() == "Sym") ConfigSym(st);
    else ConfigNormal(st);
    // Comes after the panel setup, so these captions stand whatever it wrote. A SymCycleHours of 3
    // shows as 3 and 6.
    if (s.SymMinutesMode[i] == 1) {
        w.Label20.setCaption(std::to_string(s.SymCycleHours[i]));
        w.Label21.setCaption(std::to_string(2 * s.SymCycleHours[i]));
        w.Label33.setCaption(" Minutes");
        w.Label33.setBackColor(ColorFlash);
        w.Label34.setBackColor(ColorFlash);
    }
}

void DayBarMouseDown(Station& st, int i, const MouseEvent& e) {
    selectionText(st, i);
    SymPress(st, i, e);
    HandlePress(st, i, e);
    // Last, because HandlePress has by then ended any drag; the menu also makes this bar
    // SelectedBarLE.
    if (e.button == 2) PopUpBarMenu(st, i);
}

void DayBarMouseMove(Station& st, int i, const MouseEvent& e) {
    SymPreviewStep(st, i, e);       // 1
    MinutesTestModeStep(st, i, e);  // 2
    // Steps 3 and 4 each test the row's mode label, so at most one of them edits the bar.
    GateMoveStep(st, i, e);         // 3
    PlanMoveStep(st, i, e);         // 4
}

void DayBarMouseUp(Station& st, int i, const MouseEvent&) { HandleRelease(st, i); }

void ScaleBoxMouseMove(Station& st) { st.SelectionStart().setMousePointer(PointerNormal); }

void DebugPanelClick(Station& st) {
    SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    const bool show = s.DebugPanelShown == 0;
    for (Label* l : w.debugPanel()) l->setVisible(show);
    w.setHeight(show ? HeightWithDebugPanel : HeightWithoutDebugPanel);
    s.DebugPanelShown = show ? 1 : 0;
}

}  // namespace le
