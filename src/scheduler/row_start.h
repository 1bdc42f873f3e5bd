#pragma once
// Start and Cancel of a row of the start-selection window. Start acts only
// on a row that a list mode marked (name label ColorSelected), by the row's
// mode caption: "Normal" starts the engine, "Sym" arms a day/night cycle and
// starts it, "Asym" and "Plan" take the handle times of the day bar as the
// schedule and arm it (the tick starts and stops the engine). Cancel unmarks
// the row and clears its automation through BlocB; it sends no stop.
namespace le {

class Station;

void StartRowClick(Station& st, int i);   // StartLE1..StartLE8, engine index i
void CancelRowClick(Station& st, int i);  // Cancel1..Cancel8
// Clears the automation of the engine in CurrentLE; the row becomes "Stop"
// at the next opening.
void BlocB(Station& st);

}  // namespace le
