#include "traces/day_readout.h"

#include <algorithm>
#include <cmath>

#include "platform/control.h"
#include "traces/day_curves.h"
#include "traces/day_table.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

constexpr int MatChannel = 9, ShtChannel = 10, PowerInputChannel = 11;

// Power bands: above 1300 We and below 300 We.
constexpr double BandRight = 10150;
constexpr double PowerHighBottom = 1690;
constexpr double PowerLowTop = 3180, PowerLowBottom = 3584;
constexpr Color BandOrange = rgb(255, 128, 0);
// Temperature band: above 115 °C.
constexpr double TempBottom = 1965;
constexpr Color BandPale = rgb(255, 255, 190);
constexpr int TempLimit = 115;

// floor(v), held within the range of a 32-bit number.
long floorLong(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<long>(std::clamp(std::floor(v), -2147483648.0, 2147483647.0));
}

// The first five characters of a time text: hours and minutes.
std::string hoursMinutes(const std::string& time) { return time.substr(0, 5); }

// The row of the table drawn at x in the view drawn last, full or zoomed.
long drawnRow(const DayViewerState& v, double x) {
    const long scale = v.xScale > 0 ? v.xScale : FullViewXScale;
    return v.rowOffset + floorLong(x / scale);
}

}  // namespace

int ReadoutMode(LectureDatalogger2Form& w) {
    int ticked = -1;
    for (int k = 0; k < LectureDatalogger2Form::ChannelCount; ++k) {
        if (w.Check1[k].value() != 1) continue;
        if (ticked >= 0) return 0;
        ticked = k;
    }
    switch (ticked) {
        case MatChannel: return 2;
        case ShtChannel: return 3;
        case PowerInputChannel: return 1;
        default: return 0;
    }
}

void CurvePointerMove(LectureDatalogger2Form& w, const MouseEvent& e) {
    DayViewerState& v = w.view;
    PictureBox& p = w.Picture1;
    const DayTable& t = v.table;

    // The record under the pointer is the row drawn there, in the full view
    // as in the zoomed one; the zoomed record counts from the zoom's first
    // row and is 0 in the full view. A drag always works on the full view
    // (each of its moves draws it), so it takes its records at 7 twips.
    v.pointerRecord = floorLong(e.x / FullViewXScale);
    const long row = drawnRow(v, e.x);
    w.Label13.setCaption(std::to_string(row));
    v.zoomPointerRecord = v.zoomedView && v.zoomFactor > 0 ? floorLong(e.x / v.zoomFactor) : 0;
    w.Label24.setCaption(std::to_string(v.zoomPointerRecord));
    // A 16-bit level.
    v.pointerLevel = static_cast<int>(std::clamp(floorLong(256 - e.y / LevelYScale), -32768L, 32767L));
    w.Label14.setCaption(std::to_string(std::clamp(v.pointerLevel, 0, 255)));

    if (TableCell(t, row, 0).empty()) {
        p.setToolTipText("[" + std::to_string(row) + "],[" + std::to_string(v.pointerLevel) + "]");
    } else {
        const std::string at = hoursMinutes(TableCell(t, row, 0));
        switch (ReadoutMode(w)) {
            case 1:
                if (v.pointerLevel * 10 > 1300) {
                    v.pointerLevel = 130;
                    p.box(0, 0, BandRight, PowerHighBottom, BandOrange, true);
                } else {
                    p.box(0, 0, BandRight, PowerHighBottom, ColorBlack, true);
                }
                if (v.pointerLevel < 30) {
                    v.pointerLevel = 30;
                    p.box(0, PowerLowTop, BandRight, PowerLowBottom, BandOrange, true);
                } else {
                    p.box(0, PowerLowTop, BandRight, PowerLowBottom, ColorBlack, true);
                }
                p.setToolTipText(at + "  [" + std::to_string(v.pointerLevel * 10) + " We]");
                break;
            case 2:
            case 3:
                if (v.pointerLevel > TempLimit) {
                    p.setToolTipText(at + "  [> 115 °C]");
                    p.box(0, 0, BandRight, TempBottom, BandPale, true);
                    v.tempBandShown = true;
                } else {
                    p.setToolTipText(at + "  [" + std::to_string(v.pointerLevel) + " °C]");
                    if (v.tempBandShown) {
                        p.box(0, 0, BandRight, TempBottom, ColorBlack, true);
                        v.tempBandShown = false;
                    }
                }
                break;
            default:
                p.setToolTipText(at + "  [" + std::to_string(v.pointerLevel) + "]");
                break;
        }
    }

    // The drag, with the level as the read-out left it.
    if (e.button != 1) {
        v.dragging = false;
        v.dragStartRecord = v.dragRecord = 0;
        v.dragStartLevel = v.dragLevel = 0;
    } else if (!v.dragging) {
        v.dragStartRecord = v.dragRecord = v.pointerRecord;
        v.dragStartLevel = v.dragLevel = v.pointerLevel;
        v.dragging = true;
        v.zoomSpan = 0;
    } else {
        v.dragRecord = v.pointerRecord;
        v.dragLevel = v.pointerLevel;
        v.zoomStart = v.dragStartRecord;
        v.zoomEnd = v.pointerRecord;
        AffichageCourbes(w);
        p.setDrawStyle(DrawStyle::Dot);
        p.box(double(FullViewXScale) * v.dragStartRecord, 3584.0 - LevelYScale * v.dragStartLevel,
              double(FullViewXScale) * v.dragRecord, 3584.0 - LevelYScale * v.dragLevel, ColorWhite, false);
        p.setDrawStyle(DrawStyle::Solid);
    }
}

void CurvePointerRelease(LectureDatalogger2Form& w) {
    DayViewerState& v = w.view;
    v.zoomSpan = v.zoomEnd - v.zoomStart;
    if (v.zoomSpan > 0 && v.dragStartRecord != v.dragRecord) {
        v.zoomRequest = true;
        AffichageCourbes(w);
        v.zoomRequest = false;
    }
}

}  // namespace le
