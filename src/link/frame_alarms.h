#pragma once
// The two alarms a running engine's own frame can raise: the board-side SHT
// alarm (sample-holder temperature above the board's limit) and the LFC
// alarm, raised by the engine the LFC alarm window finds out of its band.
// Each is raised at most once per engine until the next start, and starts the
// collective stop.
namespace le {

class Station;

void CheckShtBoardAlarm(Station& st, int i);
void CheckLfcAlarm(Station& st, int i);

}  // namespace le
