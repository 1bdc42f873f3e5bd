#pragma once
// The engine the operator selected: `SelectedLE`, and the main window's
// "Selected LE = n" that shows it. Every "selected engine" command (the power
// slider with "Single LE", "Reset Stelvane", the motor speed, the hardware
// tests, the parameter window) acts on that engine, so the two change
// together and only on the operator's choice: a name tile, the engine of the
// hardware-test window, a read button of the read-settings window, the marked
// tile the parameter window takes. A parameter transfer keeps its own engine
// (`TransferLE`) and never changes the selection. A loaded hardware-test
// window is told at once, so that it shows the engine selected.
namespace le {

class Station;

// Engine number 1..8.
void SelectEngine(Station& st, int engineNumber);

}  // namespace le
