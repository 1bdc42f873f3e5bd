#pragma once
// The parameter read that precedes every start: the transfer slot taken for
// one engine, and a bounded wait, pumping events, for that engine's own bank
// reply and then for the transfer notice to close.
#include <functional>

namespace le {

class Station;

enum class ReadOutcome {
    Read,       // the engine's bank reply was stored during the wait
    NoReply,    // no reply in time: the request was withdrawn
    Withdrawn,  // the start it was for ended meanwhile: the request went too
    Abandoned,  // the program is ending
};

// Engine index i (0..7), for as long as `wanted` holds (the start it is
// for still lives).
ReadOutcome ReadEngineParameters(Station& st, int i, const std::function<bool()>& wanted);

// Engine index i's start ended during its read: the transfer notice its
// read raised, armed or standing, closes now, so that it holds back no
// click after the stop that ended the start.
void CloseNoticeOfEndedStart(Station& st, int i);

// Pumps events until `done` holds, the program ends or limitMs have passed.
// True when `done` holds.
bool PumpUntil(Station& st, const std::function<bool()>& done, int limitMs);

}  // namespace le
