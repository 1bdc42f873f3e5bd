// The trace grid, until the trace area's own routines take it over.
#include "traces/trace_area.h"

#include "platform/color.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

void DrawTraceGrid(Station& st) {
    LogForm& log = st.Log();
    if (log.mnuMonoEcran.checked()) return;
    PictureBox& p = log.Picture13;
    p.line(0, 2107, 9340, 2107, ColorWhite);
    for (int x : {2335, 4670, 7005}) p.line(x, 0, x, 4215, ColorWhite);
}

// Added for engine operation (the collective start erases each engine's
// strip before it starts it), until the trace area's own routines take it over.
void ColorRetard(Station& st) {
    constexpr int StripWidth = 2335;
    constexpr int StripHeight = 2107;
    const int i = st.s.TracedLE;
    if (i < 8) {
        const int x = (i % 4) * StripWidth;
        const int y = (i / 4) * StripHeight;
        st.Log().Picture13.box(x, y, x + StripWidth, y + StripHeight, ColorBlack, true);
        st.s.TraceCursor[i] = 1;
    }
    DrawTraceGrid(st);
}

}  // namespace le
