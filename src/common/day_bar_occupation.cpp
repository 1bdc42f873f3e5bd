#include "common/day_bar_occupation.h"

#include <vector>

#include "platform/canvas.h"
#include "platform/picture_box.h"
#include "state/colors.h"

namespace le {

namespace {

// The heights a column is read at: above the handle labels and at the
// viewer's line, so that a label or a profile line across one of them does
// not hide the occupation under it. The Sym cycle's progress (lower band)
// is the cycle's, not the day's, and is not read.
constexpr double ReadTop = 20;
constexpr double ReadViewerLine = 150;

bool kept(Color c) { return c == ColorRunning || c == ColorStopping; }

struct Stretch {
    int from;
    int to;
    Color colour;
};

std::vector<Stretch> occupationOf(const PictureBox& bar) {
    std::vector<Stretch> out;
    const int columns = bar.canvas().pixelWidth();
    for (int px = 0; px < columns; ++px) {
        const double x = px * TwipsPerPixel;
        Color c = bar.point(x, ReadViewerLine);
        if (!kept(c)) c = bar.point(x, ReadTop);
        if (!kept(c)) continue;
        if (!out.empty() && out.back().colour == c && out.back().to == px - 1)
            out.back().to = px;
        else
            out.push_back({px, px, c});
    }
    return out;
}

}  // namespace

void RepaintDayBar(PictureBox& bar, Color back, bool dropPicture) {
    const std::vector<Stretch> occupation = occupationOf(bar);
    if (dropPicture) bar.removePicture();
    bar.cls();
    bar.setBackColor(back);
    for (const Stretch& s : occupation)
        bar.box(s.from * TwipsPerPixel, OccupationTop, s.to * TwipsPerPixel + TwipsPerPixel - 1, OccupationBottom,
                s.colour, true);
}

}  // namespace le
