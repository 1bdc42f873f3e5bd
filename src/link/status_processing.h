#pragma once
// A StatusFrame or WearCounterReply of one engine, taken into the shared
// state and the engine's row: phase, rest start, the board's stop request,
// the phase-5 setpoint, step, error code, temperatures, the alarms the frame
// reveals, readings or wear counters, version, speeds and the service
// acknowledge. Every step runs on every frame: a step that fails (a setpoint
// file that cannot be read, an error code that cannot be reported, a window
// that cannot be reached) is passed over and the next one runs.
//
// What the frame makes the station do beyond showing it (a stop the board
// asks for, an error code's stop and report, the SHT and LFC alarms' stop of
// every engine) is done only for a frame whose place is known
// (`commandsAgreed`): one whose place the line showed, or one that agrees
// with the frame before it (link/receive_handler.h). A place known says
// nothing of the digits: the board's stop request and its error codes act
// only once the board's frames agree on them (common/board_phase.h).
#include "link/frame_conversion.h"

namespace le {

class Station;

void ProcessStatusFrame(Station& st, int i, const FrameValues& v, bool commandsAgreed);

}  // namespace le
