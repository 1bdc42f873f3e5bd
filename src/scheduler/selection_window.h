#pragma once
// The start-selection window's own handlers: its opening (Timer1) with the
// rows' mode captions and today's saved bars, its closing (it hides and
// keeps running, its position saved in AdressesFenetresStart.ini), a click
// on a row's name, the File menu and the Cancel buttons' restore (Timer18).
#include <string>

namespace le {

class Station;
struct SharedState;

void SelectionStartOpening(Station& st);
// Closing, by the user or the program's exit: rows unmarked, position
// stored and written, window hidden. Returns true: the unload is cancelled.
bool SelectionStartClosing(Station& st);
// Rewrites AdressesFenetresStart.ini from StartWindowLeft and StartWindowTop;
// false when it cannot be written.
bool WriteStartWindowPosition(Station& st);
// ProgramFolder\AdressesFenetresStart.ini.
std::string StartWindowPositionPath(const SharedState& s);
// StartWindowLeft and StartWindowTop from the window's place now.
void TakeStartWindowPosition(Station& st);

void NameLabelClick(Station& st, int i);   // row of engine index i
void VisualiserClick(Station& st);         // "Visualiser"
void SauverLesTracesClick(Station& st);    // "Sauver les traces"
void CancelRestoreTick(Station& st);       // Timer18

}  // namespace le
