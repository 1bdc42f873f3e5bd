#pragma once
// The station's error log: what went wrong where no operator would see it
// otherwise. An error that escapes a handler (a control's event, a timer
// tick, a serial receive event, a window's load or unload), a start-up step
// passed over on a run-time error, and the items of a settings file that
// could not be taken each become one line of the file Errors.log in the
// program folder, appended:
//
//     14/12/2026 08:00:03 | Log | Timer3.Timer | Subscript out of range
//
// (date and time of the station's clock, the window, the handler or routine,
// the message). The first error of each kind (by default: the same window and
// handler) also puts one line in the main window's error list
// (" Error in Log.Timer3.Timer: Subscript out of range"); later ones of that
// kind go to the file only, so that a failing timer cannot flood the list.
#include <string>

#include "platform/errors.h"

namespace le {

class Station;

inline constexpr const char* ErrorLogName = "Errors.log";

// Writes one error to the log, and its list line when it is the first of its
// kind (an empty kind: window and handler). Never raises: what cannot be
// written goes to standard error.
void LogError(Station& st, const HandlerError& error, const std::string& kind = {});

// Writes one line to the log file only: what the operator need not act on
// (a leftover file removed). Never raises.
void LogErrorToFile(Station& st, const HandlerError& error);

// The line of the log file for an error, without its line end.
std::string ErrorLogLine(const std::string& dateText, const std::string& timeText, const HandlerError& error);

// The start-up clears the error list on its way: while the list is held, the
// list lines of new errors wait, and releasing it adds them.
void HoldErrorList(Station& st);
void ReleaseErrorList(Station& st);

}  // namespace le
