#pragma once
// The behaviour of the LFC-2 reference dialog RefCapteurLFC2: its opening
// tick, "Valide " and "Cancel".
//
// The CAL reference typed is "---" (no reference, level 0) or a number from 0
// to 255, a point as the decimal point, taken to the nearest whole number (a
// half to the even neighbour). Anything else is refused with a message naming
// the field and the dialog stays open; nothing is stored.
namespace le {

class Station;

// Timer1, 20 ms after the dialog is created or started again: placed beside
// the pressed cell (lower for each engine further down), the engine number,
// its reference text as held in memory, then the file read again into the
// references of all engines.
void Lfc2DialogOpening(Station& st);
// "Valide ": the reference of the dialog's engine stored in memory and the
// file rewritten whole (16 lines), then the dialog unloaded.
void Lfc2Valide(Station& st);
// "Cancel": the dialog unloaded; nothing stored.
void Lfc2Cancel(Station& st);

}  // namespace le
