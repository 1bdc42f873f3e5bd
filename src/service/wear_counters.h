#pragma once
// The wear-counter window's routines: its layout and enabling pass, the
// engine selection, the counter resets and reads, and the hold after a
// counter-button press. A request for an engine is its ServiceCode (2 S-Lamp,
// 3 H-Lamp, 4 Magnetron reset, 5 read) with SpecialCommand 4, carried by the
// engine's next answer frame; the board's acknowledgement (slot 31 = 5) is
// shown by the serial link and clears SpecialCommand. A request never
// replaces what another source left in the engine's service slot (see
// common/service_slot.h): an engine whose slot holds a hardware test output
// or another request still waiting is refused with a message.
namespace le {

class Station;

constexpr int ServiceResetSLamp = 2;  // + counter index 0..2
constexpr int ServiceReadCounters = 5;

// Layout and enabling pass (Timer5, every 200 ms): columns of the activated
// engines among LE1..LE6 shown; read buttons enabled while the engine is in
// step and not in reset mode; in reset mode ("Activated" ticked) the code
// boxes, the counter buttons (except during the hold) and the selection
// buttons of the activated engines; in read mode all of that hidden or
// disabled, the codes emptied and the selection cleared. Typed codes are
// compared only when a counter button is pressed.
void WearCounterPassTick(Station& st);

// A selection button LE-i (engine index 0..5): selects or deselects it.
void SelectWearEngineClick(Station& st, int i);

// A counter button (0 S-Lamp, 1 H-Lamp, 2 Magnetron): the typed code is
// compared with the configured one, exactly; a missing code or a wrong one
// is refused with a message and sends nothing. With the right code the
// reset, which cannot be undone, goes only to the selected engines that are
// shown, activated and in step, after a confirmation naming them: the press
// returns as the question shows, and its Yes sends the reset to those still
// shown, activated and in step then. Every press, and the answer, starts the
// 2-second hold, during which the counter buttons take no press. An engine whose service slot is taken by something else (a test
// output, another request not yet answered) is left out, and says so.
void CounterResetClick(Station& st, int k);

// "Read" of engine index i (0..5): asks the board for its three counters;
// refused with a message while the engine's service slot is taken by
// something else (a read already waiting is left to go).
void CounterReadClick(Station& st, int i);

// End of the hold (Timer8): the counter buttons idle again.
void CounterHoldEnd(Station& st);

}  // namespace le
