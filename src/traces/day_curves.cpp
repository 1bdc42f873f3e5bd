/*
 * Draws the ticked channels of the loaded day table on Picture1 and looks after the slider, ramp,
 * guide lines and legends around it. AffichageCourbes picks the view from zoomRequest, then takes
 * each cell through CellNumber, ChannelLevel and LevelY to a line. It leaves its scale and row
 * offset in the viewer state, from which the pointer code finds the row under the mouse. A redraw
 * without zoomRequest set brings back the full view.
 */
#include "traces/day_curves.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "traces/day_cells.h"
#include "traces/day_table.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

constexpr Color Curves[CurveChannels] = {
    rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(0, 128, 0),   rgb(192, 192, 192), rgb(255, 0, 0),
    rgb(255, 0, 0),     rgb(192, 192, 192), rgb(255, 100, 100), rgb(0, 170, 250), rgb(255, 255, 0),
    rgb(128, 128, 0),   rgb(255, 128, 0),   rgb(0, 136, 255), rgb(130, 255, 0),   rgb(130, 255, 0),
    rgb(255, 213, 255), rgb(0, 193, 255),   rgb(0, 255, 255),
};

// Channels in the order they are drawn (the on/off curve lies under the others).
constexpr int DrawOrder[CurveChannels] = {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};

constexpr int H1Channel = 13, H2Channel = 14;
// At 7 twips a row, 10080 twips are 1440 rows: H1 spans the left half and H2 the right, in a
// zoomed view too.
constexpr double H1From = 0, H1To = 5035, H2From = 5037, H2To = 10080;

constexpr int RampSteps = 255;
constexpr int RampStepWidth = 8;
constexpr int RampHeight = 220;

constexpr int GuideStep = 60;
constexpr int GuideEnd = 10260;
constexpr int GuideTextX = 350;
constexpr int GuideTextRise = 85;

// A guide line at a level, drawn on the 255 scale: the line labelled 70
// lies at the y of curve level 71.
double guideY(int level) { return LevelYScale * 255 - LevelYScale * level; }

void guideLine(PictureBox& p, int level, Color c, const char* text) {
    const double y = guideY(level);
    for (int x = 0; x <= GuideEnd; x += GuideStep) p.pset(x, y, c);
    p.setDrawForeColor(ColorWhite);
    p.setCurrentX(GuideTextX);
    p.setCurrentY(y - GuideTextRise);
    p.print(text);
}

}  // namespace

Color CurveColor(int k) { return Curves[k]; }

// Channels 4 and 5 share one red for their curves; the legend alone tells them apart.
Color LegendColor(int k) { return k == 4 ? rgb(255, 95, 0) : Curves[k]; }

double ChannelLevel(int k, double value) {
    double v = value;
    if (k == 0) v *= 10;
    if (k == 11) v /= 10;
    // clamp would hand a NaN on unchanged, so it becomes 0 here; for channel 11 a value of 1300
    // ends as level 130.
    if (!std::isfinite(v)) v = v > 0 ? 255 : 0;
    return std::clamp(v, 0.0, 255.0);
}

double LevelY(double level) { return LevelYScale * 256.0 - LevelYScale * level; }

void AffichageCourbes(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    if (v.zoomRequest) {
        v.zoomSpan = v.zoomEnd - v.zoomStart;
        // Records 100 to 400 give a span of 300 and 10140 / 300 = 33.8, so 34 twips a row with row
        // 100 at x 0.
        v.zoomFactor = v.zoomSpan > 0 ? static_cast<long>(roundHalfEven(double(ZoomWidth) / v.zoomSpan)) : 0;
        v.xScale = v.zoomFactor;
        v.rowOffset = v.zoomStart;
    } else {
        // The full view keeps no zoom span: what the pointer reads is the
        // full view's.
        v.zoomSpan = 0;
        v.xScale = FullViewXScale;
        v.rowOffset = 0;
    }
    // Tells the pointer code which view is on screen once zoomRequest has been set back.
    v.zoomedView = v.zoomRequest;
    v.yScale = LevelYScale;
    PictureBox& p = w.Picture1;
    p.cls();

    bool ticked[CurveChannels];
    for (int k = 0; k < CurveChannels; ++k) ticked[k] = w.Check1[k].value() == 1;

    for (long i = 0; i <= v.rowEnd; ++i) {
        const long r = v.rowOffset + i;
        const double x = double(v.xScale) * i;
        for (int k : DrawOrder) {
            if (!ticked[k]) continue;
            const double level = ChannelLevel(k, CellNumber(w, r, 2 + k, "AffichageCourbes"));
            v.curveValue[k] = level;
            if (k == H1Channel || k == H2Channel) {
                // An empty or zero cell gives level 0 and so draws no threshold.
                if (level > 1)
                    p.line(k == H1Channel ? H1From : H2From, LevelY(level), k == H1Channel ? H1To : H2To,
                           LevelY(level), CurveColor(k));
                continue;
            }
            // At i 0 the segment ends at x 0, so a level left in curvePrevious by an earlier
            // drawing stays left of the area.
            p.line(x - v.xScale, LevelY(v.curvePrevious[k]), x, LevelY(level), CurveColor(k));
        }
        // Has to follow the channel loop, which still needs the levels of the row before.
        for (int k = 0; k < CurveChannels; ++k) v.curvePrevious[k] = static_cast<int>(roundHalfEven(v.curveValue[k]));
    }
}

void BackgroundColor(LectureDatalogger2Form& w) {
    const int g = w.HScroll1.value();
    w.Label6.setCaption(std::to_string(g + 1) + "/256");
    w.Picture1.setBackColor(rgb(g, g, g));
    AffichageCourbes(w);
}

void StartGreyRamp(LectureDatalogger2Form& w) {
    w.view.rampStep = 0;
    w.Timer2.setEnabled(true);
}

// 255 ticks draw greys 0 to 254, the last at x 2032; the tick that draws it also stops the timer.
void GreyRampTick(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    if (v.rampStep < RampSteps) {
        const int g = v.rampStep;
        w.Picture2.line(RampStepWidth * g, 0, RampStepWidth * g, RampHeight, rgb(g, g, g));
        ++v.rampStep;
    }
    if (v.rampStep >= RampSteps) w.Timer2.setEnabled(false);
}

// Draws the lines again at each tick because the cls of a redraw wipes them.
void GuideLinesTick(LectureDatalogger2Form& w) {
    if (w.Check2.value() == 1) guideLine(w.Picture1, 70, rgb(255, 0, 255), "70");
    if (w.Check3.value() == 1) guideLine(w.Picture1, 15, rgb(0, 255, 0), "15");
}

void GuideLineBoxClick(LectureDatalogger2Form& w, bool ticked) {
    if (!ticked) AffichageCourbes(w);
}

void LegendsTick(LectureDatalogger2Form& w) {
    for (int k = 0; k < CurveChannels; ++k) w.Check1[k].setBackColor(LegendColor(k));
    w.List2.setHeight(255);
    w.Timer3.setEnabled(false);
}

void ViewerCreated(LectureDatalogger2Form& w) {
    w.Label6.setCaption(std::to_string(w.HScroll1.value() + 1) + "/256");
    w.Label24.setCaption("0");
    StartGreyRamp(w);
}

}  // namespace le
