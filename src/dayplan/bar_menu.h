#pragma once
// The day bars' pop-up menu "MListe3" (mnu3Liste): a right-button press on
// a bar opens it for that bar's engine (SelectedBarLE), every item offered
// whatever the row's mode. Copy takes a "Plan" row's four Plan handles (on
// another row it keeps the last ones taken); its submenu pastes them onto
// another "Plan" row. Clear blanks the bar, Move lets a new
// symmetric cycle be set, Redraw draws the row's schedule again, and
// Operation duration opens the timed-operation dialog for an engine that
// is off.
namespace le {

class Station;

// Opens the menu for the bar of engine i.
void PopUpBarMenu(Station& st, int i);

// Enables the eight paste entries.
void EnableCopyTargets(Station& st);

void CopyClick(Station& st);            // mnuCopy, as its submenu opens
void PasteClick(Station& st, int n);    // mnuLE1..MnuLE8: target engine index n
void ClearClick(Station& st);           // mnuEffacer
void MoveClick(Station& st);            // mnuMove
void RedrawClick(Station& st);          // mnuRedraw
void OperationDurationClick(Station& st);  // mnuOperationDuration

}  // namespace le
