#include "traces/trace_area.h"

#include <array>
#include <cmath>
#include <limits>

#include "common/access_rights.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/control.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "traces/strip_layout.h"

namespace le {

namespace {

constexpr Color DarkBlue = 8388608;  // colour 1 of the 16-colour palette
constexpr int GridRowY = 2107;
constexpr int GridColumnX[] = {2335, 4670, 7005};

// The erase rectangle of strip i filled in a colour, its cursor back at 1;
// nothing for an index outside the eight strips.
void fillStrip(Station& st, int i, Color colour) {
    if (i < 0 || i >= EngineCount) return;
    const StripRect& r = StripLayouts[static_cast<std::size_t>(i)].erase;
    st.Log().Picture13.box(r.left, r.top, r.right, r.bottom, colour, true);
    st.s.TraceCursor[i] = 1;
}

// The items of the trace menu that change something other than an engine's
// run; "Stop LE" and "Cancel" are not among them.
std::array<MenuItem*, 10> traceMenuChanges(LogForm& log) {
    return {&log.mnuScroll,      &log.mnuAutoSaveScreen, &log.mnuFrozen,    &log.mnuTraceSHT,
            &log.mnuClearScreen, &log.mnuClearScreenAll, &log.mnuMultiEcran, &log.mnuMonoEcran,
            &log.mnuDatalogger,  &log.mnuEraseListe4};
}

}  // namespace

bool SingleScreenOn(Station& st) { return st.Log().mnuMonoEcran.checked(); }

void DrawTraceGrid(Station& st) {
    if (SingleScreenOn(st)) return;
    PictureBox& p = st.Log().Picture13;
    p.line(0, GridRowY, TraceAreaWidth, GridRowY, ColorWhite);
    for (int x : GridColumnX) p.line(x, 0, x, TraceAreaHeight, ColorWhite);
}

StripRect StripDrawingArea(int i) {
    constexpr int open = std::numeric_limits<int>::max() / 2;
    const int column = i % 4, row = i / 4;
    // The first twip after a grid line's pixel, and the last one before it.
    auto after = [](int line) { return (twipsToPixel(line) + 1) * TwipsPerPixel; };
    auto before = [](int line) { return twipsToPixel(line) * TwipsPerPixel - 1; };
    return StripRect{column == 0 ? -open : after(GridColumnX[column - 1]), row == 0 ? -open : after(GridRowY),
                     column == 3 ? open : before(GridColumnX[column]), row == 0 ? before(GridRowY) : open};
}

int TraceMenuEngine(const Station& st) { return st.s.TraceMenuLE >= 0 ? st.s.TraceMenuLE : int(st.s.TracedLE); }

void ColorRetard(Station& st) {
    fillStrip(st, st.s.TracedLE, ColorBlack);
    DrawTraceGrid(st);
}

void ClearScreen(Station& st) {
    SharedState& s = st.s;
    LogForm& log = st.Log();
    const int i = TraceMenuEngine(st);
    // Another strip still dark blue, its black fill not yet come: it gets it now.
    if (log.Timer70.enabled() && s.ClearScreenLE != i) fillStrip(st, s.ClearScreenLE, ColorBlack);
    fillStrip(st, i, DarkBlue);
    s.ClearScreenLE = i;
    DrawTraceGrid(st);
    log.mnuFrozen.setChecked(false);
    log.Timer70.setEnabled(true);
}

void ClearScreenEnd(Station& st) {
    SharedState& s = st.s;
    fillStrip(st, s.ClearScreenLE >= 0 ? s.ClearScreenLE : int(s.TracedLE), ColorBlack);
    s.ClearScreenLE = -1;
    DrawTraceGrid(st);
    st.Log().Timer70.setEnabled(false);
}

void ToggleScroll(Station& st) {
    MenuItem& scroll = st.Log().mnuScroll;
    scroll.setChecked(!scroll.checked());
}

void TraceAreaMouseDown(Station& st, const MouseEvent& e) {
    if (e.button != 1 && e.button != 2) return;
    // A press is always inside the picture; a position outside it (as a
    // script could send) selects nothing.
    if (!(e.x >= 0 && e.y >= 0 && e.x < TraceAreaWidth && e.y < TraceAreaHeight)) return;
    const int column = static_cast<int>(std::floor(e.x / SelectColumnWidth));
    const int row = static_cast<int>(std::floor(e.y / SelectRowHeight));
    // Row 0 is the upper strips; any other row (the last twip row of the
    // picture gives 2) the lower ones.
    if (column <= 3) st.s.TracedLE = row == 0 ? column : column + 4;
    if (e.button == 1) {
        LogForm& log = st.Log();
        // The menu's items act on this strip, whatever writes TracedLE
        // while the menu is open or before an item is chosen.
        st.s.TraceMenuLE = st.s.TracedLE;
        const bool locked = StationLocked(st.s);
        for (MenuItem* item : traceMenuChanges(log)) item->setEnabled(!locked);
        log.popupMenu(log.mnuFonctions);
    }
}

}  // namespace le
