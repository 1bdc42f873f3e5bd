#pragma once
// What the read-settings window ValeurDesParam does: its read buttons ask a
// board for its register bank, its list tick refills the lists from
// ParamTable, and its layout tick shows the columns of the activated engines.
namespace le {

class ValeurDesParamForm;

// "Read LE<n>" (engine number 1..8).
void ReadEngineSettingsClick(ValeurDesParamForm& w, int engineNumber);
// Timer1 (1200 ms): every list refilled from ParamTable, register 63 first.
void RefreshSettingsLists(ValeurDesParamForm& w);
// Timer3 (300 ms): columns of the activated engines only, LE1..LE6 packed
// from the left; a button is usable only for an engine in phase 0 with an
// open port; the window narrows when no engine is activated.
void LayoutSettingsColumns(ValeurDesParamForm& w);

}  // namespace le
