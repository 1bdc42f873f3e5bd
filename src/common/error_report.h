#pragma once
// Board error reporting: the first occurrence of each controller error code of
// an engine becomes one line of the main window's error list and one history
// line; repetitions are ignored until the engine is started again.
#include <cstdint>
#include <string>

namespace le {

class Station;
struct SharedState;

// numError: the board's error code (0 to 20 are known; a larger code is
// reported once as an unknown code); selIndice: engine index 0 to 7.
void EcrireCodeErreur(Station& st, int numError, int selIndice);

// Forgets the codes reported for one engine (0..20 and the unknown ones), so
// that they are reported again: called when the engine is started.
void ClearErrorReports(SharedState& s, int selIndice);

// The eight bits of b, most significant first, as "0"/"1" digits.
void Dec_Bin(std::uint8_t b, std::string& vSortie);

}  // namespace le
