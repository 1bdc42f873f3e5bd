#pragma once
// The viewer's buttons that choose channels or clear and redraw the curve
// area, and the redraw on releasing the mouse over a tick box.
namespace le {

class LectureDatalogger2Form;

void TickGroupChannels(LectureDatalogger2Form& w);  // "Sélection 'Agro'"
void TickAllChannels(LectureDatalogger2Form& w);    // "Sélection complète": 0..17
void UntickChannels(LectureDatalogger2Form& w);     // "Effacer 'Coches'": 0..26
// Lighting presets: the curve area is cleared, only the preset's channels
// are ticked and drawn (LE: LFC, solar: LFC-2 probe, both: the two).
void PresetArtificialLight(LectureDatalogger2Form& w);
void PresetSolarLight(LectureDatalogger2Form& w);
void PresetSolarPlusArtificial(LectureDatalogger2Form& w);
void Redraw(LectureDatalogger2Form& w);             // "Redraw": the full view again
void ClearCurveArea(LectureDatalogger2Form& w);     // "Effacer Screen"
// The mouse released over a tick box: draws once the box has taken its new
// state (the box changes after the release).
void TickBoxReleased(LectureDatalogger2Form& w);

}  // namespace le
