#pragma once
// The timers that steer the strips from outside a sampling tick: the 100 ms
// switch (Log.Timer56) that runs each engine's 500 ms sampling timer only
// while the engine is out of phase 0 and its link is not lost, and the 30 ms
// one-shots that restart a strip's cursor at sample 6 after a start.
namespace le {

class Station;

// One tick of Log.Timer56. LE1's timer keeps its state in phase 0 while the
// single-screen mode is on, so that its trace runs on after LE1 stops. The
// same tick shows the QTH menu items exactly when the QTH option is ticked
// and hides "QTH-Start" when it is not.
void SwitchSamplingTimers(Station& st);

// Tick of engine i's cursor-restart timer: cursor 6, timer off.
void RestartTraceCursor(Station& st, int i);

}  // namespace le
