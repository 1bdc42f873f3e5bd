#pragma once
// The two alarms a running engine's own frame can raise: the board-side SHT
// alarm (sample-holder temperature above the board's limit) and the LFC
// alarm. Each is raised at most once per engine until the next start.
namespace le {

class Station;

void CheckShtBoardAlarm(Station& st, int i);
void CheckLfcAlarm(Station& st, int i);

}  // namespace le
