#pragma once
// The behaviour of the parameter window DravoParameters: its buttons, the
// value box for a register row, and its opening from the main window's
// menu. The window's value column is the station's one working
// copy of the register bank.
#include <string>

#include "service/param_file.h"

namespace le {

class Station;
class DravoParametersForm;

// The menu entry "DRAVO Parameters" (`Log.mnuParameters`): refused with
// "LE is not in phase 0 " while the selected engine is not in phase 0;
// otherwise titles, the engine marked for a read among LE1..LE6, and the
// window shown modeless.
void OpenDravoParameters(Station& st);

// The value box for register row `row` (0..31), placed beside the row;
// `pointerX` is the pointer's position inside the row's title (twips).
void OpenRegisterValueBox(Station& st, int row, double pointerX);

// The working copy: the captions of `Label59(32..63)`, row 0 first.
RegisterTexts workingCopy(DravoParametersForm& w);
void setWorkingCopy(DravoParametersForm& w, const RegisterTexts& rows);
void clearWorkingCopy(DravoParametersForm& w);  // every row "0"

// The window's board and disk actions, as its buttons run them. The board
// actions go to the engine the window names (common/parameter_window_engine.h).
void ReadSettingsFromBoard(Station& st);   // "Read Settings"
void WriteSettingsToBoard(Station& st);    // "Write Settings"
void ReadSettingsFromDisk(Station& st);    // "Read Settings "
void StoreSettingsOnDisk(Station& st);     // "Store New Settings "

}  // namespace le
