/*
 * Sets the channel tick boxes for the viewer's buttons and redraws the curves from them. The
 * presets clear, untick, tick and draw in that order, since AffichageCourbes reads the boxes;
 * TickGroupChannels, TickAllChannels and UntickChannels call no drawing themselves.
 */
#include "traces/day_presets.h"

#include <initializer_list>

#include "platform/event_loop.h"
#include "station/station.h"
#include "traces/day_curves.h"
#include "traces/lecture_datalogger2_form.h"

namespace le {

namespace {

constexpr int GroupChannels[] = {0, 1, 2, 3, 4, 5, 9, 11, 12, 13, 14, 15, 16, 17};
constexpr int LfcChannel = 2, Lfc2Channel = 3;

void preset(LectureDatalogger2Form& w, std::initializer_list<int> channels) {
    ClearCurveArea(w);
    UntickChannels(w);
    for (int k : channels) w.Check1[k].setValue(1);
    AffichageCourbes(w);
    // A move with the button still down then starts a new drag at its own record.
    w.view.dragging = false;
    w.view.zoomSpan = 0;
}

}  // namespace

// Adds to the boxes already ticked; channels 6, 7, 8 and 10 are left as they are.
void TickGroupChannels(LectureDatalogger2Form& w) {
    for (int k : GroupChannels) w.Check1[k].setValue(1);
}

void TickAllChannels(LectureDatalogger2Form& w) {
    for (int k = 0; k < CurveChannels; ++k) w.Check1[k].setValue(1);
}

// Goes past the drawn channels, as ReadoutMode counts those boxes too.
void UntickChannels(LectureDatalogger2Form& w) {
    for (int k = 0; k < LectureDatalogger2Form::ChannelCount; ++k) w.Check1[k].setValue(0);
}

void PresetArtificialLight(LectureDatalogger2Form& w) { preset(w, {LfcChannel}); }
void PresetSolarLight(LectureDatalogger2Form& w) { preset(w, {Lfc2Channel}); }
void PresetSolarPlusArtificial(LectureDatalogger2Form& w) { preset(w, {LfcChannel, Lfc2Channel}); }

void Redraw(LectureDatalogger2Form& w) {
    AffichageCourbes(w);
    w.view.dragging = false;
    w.view.zoomSpan = 0;
}

void ClearCurveArea(LectureDatalogger2Form& w) {
    w.Picture1.removePicture();
    w.Picture1.cls();
}

void TickBoxReleased(LectureDatalogger2Form& w) {
    Station& st = w.station();
    // Holds the station, not the form, as the form may be gone when this runs, hence the test on
    // peek.
    EventLoop::current().post([&st] {
        if (LectureDatalogger2Form* now = st.LectureDatalogger2.peek()) AffichageCourbes(*now);
    });
}

}  // namespace le
