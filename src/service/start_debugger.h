#pragma once
// The start-sequence debugger EspionStart: every 330 ms it looks at the step
// of the engine SelectedLE and, while it follows a start (from the first tick
// that finds a green name tile), lists each new step with its text, or with
// the engine's raw LPC, LFC and MAT readings when the step has no text, and
// the fixed lines after the first phase-1 step and after the phase-5 step.
// The list can be emptied and printed in documents of 76 lines.
#include <optional>
#include <string>

#include "platform/byte.h"

namespace le {

class Station;
class EspionStartForm;
struct SharedState;

// What one loaded debugger window keeps; a new one with each load.
struct StartDebuggerSession {
    bool printing = false;  // a printout is running (it lets events run)
};

// Lines printed on each document: the header, then at most this many list
// lines.
inline constexpr int DebuggerLinesPerDocument = 76;

// The trace state back to idle: not following, no step seen, the texts of
// steps 1 and 2 from their first pass. The window's load and "Empty list".
void ResetStartTrace(SharedState& s);

// "Empty list".
void EmptyDebuggerList(Station& st, EspionStartForm& w);

// Timer1, every 330 ms.
void StartDebuggerTick(Station& st, EspionStartForm& w);

// The window's decoder: the step texts in the window's language, with the
// speeds of the engine SelectedLE and the program-wide TraceSubState.
void DecodageTexteFrancais(Station& st, EspionStartForm& w, Byte Tim, std::string& Champ, Byte Ret, Byte& Pas,
                           Byte z1, Byte z2, Byte z3);

// " LE-<n>   Step= <step, three digits>    ": the start of every list line.
std::string DebuggerLinePrefix(int engineNumber, int step);

// A register value as the parameter window shows it, when it is a number
// that fits a byte.
std::optional<int> RegisterCaptionValue(const std::string& caption);

// "Print List": the header, then the list lines as they stand when printing
// starts, 76 to a document.
void PrintDebuggerList(EspionStartForm& w, StartDebuggerSession& d);

}  // namespace le
