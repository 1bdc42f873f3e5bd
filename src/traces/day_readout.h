#pragma once
// The pointer over the viewer's curve area: the record and level under it,
// its tooltip with the power and temperature warning bands, and the drag
// that zooms on a range of records.
#include <string>

namespace le {

class LectureDatalogger2Form;
struct MouseEvent;

// 2 when only the MAT box is ticked, 3 when only the SHT box, 1 when only
// the power input box, 0 otherwise.
int ReadoutMode(LectureDatalogger2Form& w);

// Pointer move over the curve area (button state, x and y in twips).
void CurvePointerMove(LectureDatalogger2Form& w, const MouseEvent& e);
// Button release over the curve area: a drag from left to right zooms.
void CurvePointerRelease(LectureDatalogger2Form& w);

}  // namespace le
