#pragma once
// A StatusFrame or WearCounterReply of one engine, taken into the shared
// state and the engine's row: phase, rest start, the board's stop request,
// the phase-5 setpoint, step, error code, temperatures, the alarms the frame
// reveals, readings or wear counters, version, speeds and the service
// acknowledge. Every step runs on every frame: a step that fails (a setpoint
// file that cannot be read, an error code that cannot be reported, a window
// that cannot be reached) is passed over and the next one runs.
#include "link/frame_conversion.h"

namespace le {

class Station;

void ProcessStatusFrame(Station& st, int i, const FrameValues& v);

}  // namespace le
