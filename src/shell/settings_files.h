#pragma once
// The settings window's two files, both in the program folder:
//  - Param4LogStart.ini, 52 lines, one bare item each: the window's boxes,
//    option group, customer name and colour bars (lines 51 and 52 repeat
//    line 50 and are skipped when read);
//  - CocheSelect.ini, one line: the "values with coefficients" box, which the
//    start-up reads after Param4LogStart.ini so that it takes precedence.
//
// Applying a file sets each control as a user's click would (captions,
// shared variables, main-window effects), except that a tick of the
// password box made so does not ask for a restart. An item that cannot be
// taken (not a number, a value the control cannot hold, past the end of a
// short file) leaves its control as it was; the items after it are still
// applied.
#include <string>

#include "platform/line_item_file.h"

namespace le {

class Station;

std::string paramLogStartPath(const Station& st);
std::string cocheSelectPath(const Station& st);

// What a reading of Param4LogStart.ini gave: whether the file gave the
// start-up password option (its line 23 read as 0 or 1), and what was wrong
// with the file, not said yet (empty when nothing).
struct ParamLogStartReading {
    bool passwordOption = false;
    std::string fault;
};

// The place under which a fault of Param4LogStart.ini is said once
// (common/error_log.h: ReportOnce), by every reading of it: the file is read
// at each loading of the settings window, and a damaged file is said again
// only after it has read well.
std::string paramLogStartFaultPlace(const Station& st);
// A reading's fault said once under that place (the error log and the error
// list); none: the place cleared.
void SayParamLogStartFault(Station& st, const std::string& fault);

// Reads Param4LogStart.ini, which exists, into the settings window; says
// nothing ("can't be read" when it cannot be read).
ParamLogStartReading ReadParamLogStart(Station& st);
// `LectureParamLogStart`: the same, the file's fault said once; does nothing
// when the file does not exist. True when the file gave the start-up
// password option.
bool LectureParamLogStart(Station& st);
// `EcritureParamLogStart`: writes the default file. False when it cannot be
// written.
bool EcritureParamLogStart(Station& st);
// The 52 default lines: 33 "0", "Quenterak", three "255", fifteen "0".
std::string defaultParamLogStartBytes();
// Applies the items of a Param4LogStart.ini text to the settings window;
// says nothing.
ParamLogStartReading applyParamLogStart(Station& st, LineItemReader& r);

// The save on closing: Param4LogStart.ini from the controls, then
// CocheSelect.ini with the value of Check2. False when a file could not be
// written.
bool SaveParamLogStart(Station& st);
bool SaveCocheSelect(Station& st);

}  // namespace le
