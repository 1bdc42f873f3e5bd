#pragma once
// The 24-hour scale of the start-selection window: where a time of day
// stands on the day bars and on the scale box Picture1, the scale redraw
// (Timer2) with its current-time cursor and time box, and the heartbeat
// square Picture10 that flashes with every scheduler tick.
#include <string>

#include "platform/color.h"

namespace le {

class Station;

// Day bars: HH:MM stands at HH x 480 + MM x 8 twips from the bar's left edge
// (0 to 11520 for 00:00 to 24:00). On the scale box hour h stands at
// 720 + 480 x h, in line with the bars, whose left edges are at x 720.
constexpr int TwipsPerHour = 480;
constexpr int TwipsPerMinute = 8;
constexpr int DayBarsLeft = 720;
constexpr long DayBarX(int hour, int minute) { return hour * TwipsPerHour + minute * TwipsPerMinute; }

// Colours of the scale.
constexpr Color ColorHourLines = 8388608;  // dark blue RGB(0, 0, 128)
constexpr Color ColorCursor = 16711680;    // blue RGB(0, 0, 255)
constexpr Color ColorTimeBox = 16752800;   // RGB(160, 160, 255)

// The hour and the minute of a time text hh:mm:ss: the numbers its first
// two and its fourth and fifth characters begin with (0 when none).
int TimeTextHour(const std::string& timeText);
int TimeTextMinute(const std::string& timeText);

// x of the current-time cursor on the scale box for a time text:
// (hour + 1) x 480 + 235 + minute x 8, 5 twips left of the scale position
// of the minute (715 at 00:00).
long TimeCursorXOf(const std::string& timeText);

// The time box at the cursor x, filled, and the time text printed in it.
void DrawTimeBox(Station& st, long cursorX);

// Tick of Timer2, the scale redraw: clears the scale box, prints the hour
// numbers 0 to 24 and draws the dotted hour lines, recomputes TimeCursorX
// from CurrentTimeText, draws the cursor and the time box, and switches
// Timer2 off. A request while one is pending gives a single redraw, since
// arming a running timer keeps its countdown.
void ScaleRedraw(Station& st);

// The heartbeat: every scheduler tick flashes the square and arms Timer19,
// whose tick puts it back to the button face 500 ms later.
void HeartbeatFlash(Station& st);
void HeartbeatEnd(Station& st);

}  // namespace le
