/*
 * Switches every control in the window's symPanel() list through one loop, so the panel appears or
 * disappears whole.
 */
#include "dayplan/sym_panel.h"

#include "scheduler/selection_start_form.h"
#include "station/station.h"

namespace le {

namespace {

void showPanel(Station& st, bool shown) {
    for (Control* c : st.SelectionStart().symPanel()) c->setVisible(shown);
}

}  // namespace

void ConfigSym(Station& st) { showPanel(st, true); }
void ConfigNormal(Station& st) { showPanel(st, false); }

}  // namespace le
