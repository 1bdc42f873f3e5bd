#pragma once
// What the supervision of the four schedule modes shares: the times of day
// of the schedules, the restart-wait bar of the main window (one for every
// engine and mode), the restart lines of the error list, the daily restart
// budgets and the bookkeeping of planned stops.
//
// A planned stop (midnight, a gate or plan window closing, a Sym night, the
// end of a timed run) is not a fault: it never starts a supervision count
// and never uses up a restart. Each engine has three automatic restarts a
// day, whatever its mode.
#include <string>

namespace le {

class Station;
struct SharedState;

// The automatic restarts an engine gets in a day.
inline constexpr int RestartsPerDay = 3;

// A time of day as the schedules compare them: the two-digit hour followed
// by the two-digit minute read as a number ("08" "30" gives 830, "10" "60"
// gives 1060, an empty text 0).
double ScheduleTime(const std::string& hour, const std::string& minute);

// The present time as ScheduleTime, from CurrentHourText and CurrentMinuteText.
double ScheduleNow(const SharedState& s);

// Once a tick, before the mode blocks: a new day renews every engine's
// restart budget; an engine seen back in phase 0 has finished its planned
// stop.
void RestartBookkeeping(Station& st);

// True during the minute 00:00 when the midnight reset orders every engine
// to stop (LE1's LFC-2 probe box unticked): no schedule starts an engine
// then; a gate or window that opens at 00:00 starts at 00:01.
bool MidnightStopMinute(Station& st);

// The restart-wait bar of the main window (Log.Picture15): shown with its
// cyan length and "Wait ...", or hidden and blanked.
void DrawWaitBar(Station& st, long length);
void HideWaitBar(Station& st);

// The supervision of a gate or plan window (Asym and Plan rows): the wait
// counts every tick inside the window up to one past the limit (250 s, 700 s
// with a sulphur lamp); the wait bar shows from the 51st second while the
// engine is off. Returns what the caller has to do.
enum class WindowWatchResult { Nothing, Restart, RestartsSpent };
WindowWatchResult WatchWindow(Station& st, int i, long& wait, int restartsMade);

// The line of the error list for a restart of a gate or plan window, and of
// a Normal or Sym row ("count" is the restart's number, 1 to 3).
std::string WindowRestartLine(const SharedState& s, int count, int i);
std::string NormalRestartLine(const SharedState& s, int count, int i);

// TracedLE := i and the engine's trace strip erased.
void ClearTraceOf(Station& st, int i);

}  // namespace le
