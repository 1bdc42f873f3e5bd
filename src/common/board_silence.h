#pragma once
// Whether each engine's board is talking. Readings are live only while
// frames come: a board that has sent status frames and then none for a few
// seconds is silent, and no datalogger record, day bar or alarm takes the
// last values it sent as current. The row of the main window keeps showing
// them (the lost-link watchdog blanks it when the COM alarm option is on).
//
// A board that has sent no status frame since the program started is not
// silent: it has no readings to freeze, and the row holds what the station
// started with.
namespace le {

struct SharedState;

// A board is silent once this long has passed since its last status frame:
// a few of its frames missed (a board sends two a second).
inline constexpr long long SilentAfterMs = 3000;

// The lost-link watchdog's wait: it counts this many ticks of the monitor
// tick (Log.Timer12, every MonitorTickMs) without an answer before the next
// declares the link lost. A silence this long is a lost link.
inline constexpr int LostLinkTicks = 25;
inline constexpr long long MonitorTickMs = 500;
inline constexpr long long LinkLostAfterMs = LostLinkTicks * MonitorTickMs;

// What LivePhase gives for a silent board: no phase at all.
inline constexpr int NoLivePhase = -1;

// A status frame of engine index i has just been taken.
void NoteStatusFrame(SharedState& s, int engineIndex);

// How long engine i's board has sent no status frame, in ms; -1 when it
// never sent one.
long long SilentForMs(const SharedState& s, int engineIndex);

// True while engine i's board is silent (see above).
bool BoardSilent(const SharedState& s, int engineIndex);

// True while nothing at all comes from engine i's line: no character (a
// frame, a fragment, one out of step) for longer than SilentAfterMs, or none
// since the program started. A board that talks out of step is not silent
// here, though no status frame of it is taken.
bool LineSilent(const SharedState& s, int engineIndex);

// The phase engine i's board reports, or NoLivePhase while it is silent: the
// phase the day bars and the alarms go by.
int LivePhase(const SharedState& s, int engineIndex);

}  // namespace le
