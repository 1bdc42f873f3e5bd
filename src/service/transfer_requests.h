#pragma once
// What the parameter windows check before they put a request into the
// station's one transfer slot, and the messages that refuse it.
#include <string>

namespace le {

class Station;

// True when the serial port of engine `engineNumber` (1..8) is open.
bool enginePortOpen(Station& st, int engineNumber);

// "The Port Com<n> is not activated ! " (n is the engine's number, not its
// port's), with the exclamation icon and the title " Warning ! ".
void refusePortClosed(int engineNumber);

// Why engine `engineNumber` (1..8), in `phase` (not 0), must wait: which
// engine, its phase, and that it must be stopped first.
std::string notInPhase0Reason(int engineNumber, int phase);

// "LE is not in phase 0 " followed by the reason above, critical icon,
// title " Warning!".
void refuseNotInPhase0(int engineNumber, int phase);

// "The read of LE<m> still waits for its answer: try again in a moment. ",
// exclamation icon, title " Warning ! ": the transfer slot holds engine m's
// read request, which no other request replaces.
void refuseReadWaiting(int waitingEngine);

// "LE<n> sends no valid frame ! ", critical icon, title " Warning!".
void refuseNotInStep(int engineNumber);

// Every name tile to the idle colour but engine n's, which takes the colour
// of the engine chosen for a read; the parameter window names the engine.
void markReadTarget(Station& st, int engineNumber);

}  // namespace le
