/*
 * Keeps an engine row's mode in StartModeTable and its caption in step: SetRowMode writes the
 * columns, then ShowRowMode derives the caption from the table, not from the argument.
 */
#include "common/row_mode.h"

#include "scheduler/selection_start_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int LastCaptionColumn = 7;

}  // namespace

const char* ModeCaption(int column) {
    static const char* const captions[] = {"", "Normal", "Sym", "Asym", "Plan", "Stop", "Normal", ""};
    return column >= 0 && column <= LastCaptionColumn ? captions[column] : "";
}

void ShowRowMode(Station& st, int i) {
    const SharedState& s = st.s;
    SelectionStartForm& w = st.SelectionStart();
    // No break at the first match: with columns 1 and 5 both set, "Stop" is written last and
    // stays.
    for (int j = 0; j <= LastCaptionColumn; ++j)
        if (s.StartModeTable(i, j) == 1) w.modeLabel(i).setCaption(ModeCaption(j));
}

void SetRowMode(Station& st, int i, int column) {
    SharedState& s = st.s;
    for (int c = 0; c <= LastCaptionColumn; ++c) s.StartModeTable(i, c) = c == column ? 1 : 0;
    ShowRowMode(st, i);
}

void LeaveCollectiveStart(Station& st, int i) {
    SetRowMode(st, i, ModeStop);
    st.s.NormalRestartWatch[i] = 0;
}

}  // namespace le
