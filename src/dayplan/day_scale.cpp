/*
 * Draws the hour scale with its current-time cursor on Picture1 and flashes the heartbeat square.
 * The time text is cut up by character position and converted to twips. Timer2 and Timer19 are
 * each switched off by their own tick routine, so one request gives one tick.
 */
#include "dayplan/day_scale.h"

#include "platform/numbers.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le {

namespace {

constexpr int HourNumbersY = 6350;
constexpr int HourDotsTop = 600;
constexpr int HourDotsBottom = 6300;
constexpr int HourDotsStep = 60;

// substr throws when the start lies beyond the end; a short text gives an empty part instead,
// which counts as 0.
std::string part(const std::string& text, std::size_t start, std::size_t length) {
    return start < text.size() ? text.substr(start, length) : std::string();
}

}  // namespace

int TimeTextHour(const std::string& timeText) { return static_cast<int>(val(part(timeText, 0, 2))); }
int TimeTextMinute(const std::string& timeText) { return static_cast<int>(val(part(timeText, 3, 2))); }

long TimeCursorXOf(const std::string& timeText) {
    // 08:30 gives 9 x 480 + 235 + 240 = 4795, against 4800 for that minute on the scale.
    return (TimeTextHour(timeText) + 1) * 480L + 235 + TimeTextMinute(timeText) * 8L;
}

void DrawTimeBox(Station& st, long cursorX) {
    PictureBox& scale = st.SelectionStart().Picture1;
    // The left edge, cursorX + 130, is where the slanted line from the cursor's top ends.
    scale.box(cursorX + 130, 200, cursorX + 880, 405, ColorTimeBox, true);
    scale.setCurrentX(cursorX + 180);
    scale.setCurrentY(210);
    scale.print(st.s.CurrentTimeText);
}

void ScaleRedraw(Station& st) {
    SelectionStartForm& w = st.SelectionStart();
    PictureBox& scale = w.Picture1;
    scale.cls();
    for (int h = 0; h <= 24; ++h) {
        const int x = DayBarsLeft + TwipsPerHour * h;
        // Two-digit numbers start further left to stay centred on their line: 9 is printed from
        // 4965 for the line at 5040, 10 from 5370 for 5520.
        scale.setCurrentX(h <= 9 ? x - 75 : x - 150);
        scale.setCurrentY(HourNumbersY);
        scale.print(" " + std::to_string(h));
        for (int y = HourDotsTop; y <= HourDotsBottom; y += HourDotsStep) scale.pset(x, y, ColorHourLines);
    }
    const long x = TimeCursorXOf(st.s.CurrentTimeText);
    st.s.TimeCursorX = x;
    scale.line(x, 195, x + 130, 330, ColorCursor);
    scale.line(x, 195, x, HourDotsBottom, ColorCursor);
    DrawTimeBox(st, x);
    w.Timer2.setEnabled(false);
}

void HeartbeatFlash(Station& st) {
    SelectionStartForm& w = st.SelectionStart();
    w.Picture10.setBackColor(ColorFlash);
    w.Timer19.setEnabled(true);
}

void HeartbeatEnd(Station& st) {
    SelectionStartForm& w = st.SelectionStart();
    w.Picture10.setBackColor(ColorIdle);
    w.Timer19.setEnabled(false);
}

}  // namespace le
