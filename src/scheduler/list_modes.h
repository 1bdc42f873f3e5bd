#pragma once
// The list modes of the row menu: how the selected engine is to be started
// by the start-selection window. A mode records itself in StartModeTable,
// resets the engine's scheduler state while the engine is off, marks its row
// and opens the window; it starts nothing (the row's Start button does).
// "Stop" clears the row's marks and the engine's automation and stops the
// engine at once.
namespace le {

class Station;

// The five items, acting on SelectedLE ("normal", "symmetric",
// "asymmetric", "planing", "Stop").
void ListModeNormal(Station& st);
void ListModeSymmetric(Station& st);
void ListModeAsymmetric(Station& st);
void ListModePlanning(Station& st);
void ListModeStop(Station& st);

}  // namespace le
