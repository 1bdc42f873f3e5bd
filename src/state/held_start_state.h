#pragma once
// What the station keeps of one engine's start command on the wire
// (common/held_start.h works on it): whether the start has run, whether the
// answers hold it back now, and the frames that tell a board running again.
namespace le {

struct HeldStart {
    // The board has reported a phase of a run (1 to 5) since the engine's
    // start command was given: the start has run.
    bool ran = false;
    // The board was in phase 0 when the start was given, as far as the
    // station knew, or has reported phase 0 since: then one frame of a run
    // tells the start ran. Otherwise (it was still stopping from before, or
    // a fault hid where it stood) only frames that agree tell it.
    bool sawPhase0 = false;
    // Its link was lost since it ran (its port closed, or a silence as long
    // as the lost-link watchdog waits).
    bool linkLost = false;
    // Status frames reporting phase 0 since it ran, counted until the
    // board is seen running again; from the first the answers carry no
    // start.
    int phase0Frames = 0;
    // The board reported its stopping phase (6) since it ran: the answers
    // carry no start either, so that none reaches it once it is back in 0.
    bool stopping = false;
    // The phase of a run last reported before phase 0: 6 when the board
    // stopped on its own through its stopping phase.
    int lastRunPhase = 0;
    // The line saying the start is not carried over was written for this
    // hold (it is said once, and the engine shown stopped).
    bool said = false;
    // Status frames in a row reporting the same phase of a run (1 to 5),
    // the same start/stop slot and the same error code; three of them show
    // the board running whatever came before.
    int runFrames = 0;
    int lastPhase = -1;
    int lastStartStop = -1;
    int lastErrorCode = -1;
};

}  // namespace le
