#pragma once
// The engine the parameter window works on: the one its caption label
// (DravoParameters.Label64) names, "Selected LE : 2" or "LP Selected : 2".
// The window's values belong to that engine: only its bank replies fill
// them, and its "Read Settings" and "Write Settings" go to it, whatever
// engine the transfer slot served meanwhile.
namespace le {

class Station;

// The engine number 1..8 the window names, 0 when it names none.
int ParameterWindowEngine(Station& st);

}  // namespace le
