#pragma once
// Stopping one engine, and starting or stopping all of them: the stop is the
// command alone (the board runs its own stop sequence); the collective start
// starts the engines one after another, each after its parameter read.
#include "common/stop_orders.h"

namespace le {

class Station;

// LP_Active: the LE number 1..8, stopped by `by` (common/stop_orders.h):
// the stop stands whatever the port. With the engine's port open: setpoint
// to be taken again, idle name tile, history line; with it closed: the
// "COMx unactivated" box. In every case the QTH lamps go off.
void StopLERoutine(Station& st, int LP_Active, StopBy by);

// Starts LE1..LE8 in order, each whose port is open, through StartLERoutine;
// marks their rows in the start-selection window. An engine that is not in
// phase 0 keeps its command (so "Stop All LE" still stops it). "Stop All LE"
// or an alarm during the walk ends it there.
void DemarrageCollectif(Station& st);

// Stops every engine whose start command stands or that is not in phase 0
// (unless it is already ordered to stop), and disarms every start still
// waiting: all the stop commands are set first, then each engine's stop is
// logged, and only then are closed ports reported.
void ArretCollectif(Station& st);

// The start-selection window's name and mode labels back to the idle colour.
void EffacerSel(Station& st);

// Entries of the main window.
void StartAllButton(Station& st);   // "Start All LE" button: timed start of all engines
void StopAllButton(Station& st);    // "Stop All LE" button
void StopTracedEngine(Station& st); // trace menu "Stop LE": the engine of the strip clicked to open it

}  // namespace le
