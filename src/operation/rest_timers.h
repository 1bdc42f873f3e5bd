#pragma once
// Timers that end something: each engine's rest countdown after a stop
// (Log.Timer36..41, 53, 69 counting down in the rest boxes Log.Picture4),
// and the end of the freeze (Log.Timer63).
#include <string>

namespace le {

class Station;

inline constexpr int RestPeriodSeconds = 90;

// " Rest 89 sec." for 89.
std::string RestText(int seconds);

// One tick of the rest timer of engine index i: one second less on the
// magenta box, or, once the count is 0, the box grey, the count back to 90
// and the timer stopped.
void RestTick(Station& st, int i);

// Ends a running countdown of engine index i at the next tick (a start
// does it): the count set to 0, the timer armed, the box cleared grey.
void EndRestCountdown(Station& st, int i);

// Log.Timer63, thirty seconds after "Freeze": every engine in phase 5 is
// asked to end its freeze (at once, or as soon as its service slot is free:
// the end is never lost); an engine that left phase 5 meanwhile loses its
// freeze request and code; "Freeze" is unticked; the timer stops.
void FreezeEndTick(Station& st);

}  // namespace le
