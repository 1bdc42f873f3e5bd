#pragma once
// The common end of the alarms, and Stop Alarm.
//
// The collective stop (Log.Timer16, once a second while enabled) orders the
// stop of one engine per tick, LE1 first and LE8 last, whatever the engine's
// phase or port, logs the stop of each activated engine once, keeps the
// scheduler from restarting any engine it stops, and disables itself after
// LE8. Enabling it while it runs goes on from the engine it has
// reached.
//
// Stop Alarm is armed from the Alarms menu. Twenty seconds later
// (Log.Timer11) it starts watching LE1..LE6 once a second (Log.Timer54): an
// engine that has been ordered to stop while it still reports phase 5 is
// logged and the collective stop begins.
namespace le {

class Station;

// One tick of Log.Timer16: the engine at CollectiveStopIndex.
void CollectiveStopTick(Station& st);

// One tick of Log.Timer11: the countdown caption, and the watch at 0.
void StopAlarmCountdownTick(Station& st);

// One tick of Log.Timer54: raises Stop Alarm for every watched engine that
// meets the test in this tick.
void StopAlarmWatchTick(Station& st);

}  // namespace le
