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
//
// The same error again (same window, handler and message) is counted, not
// written: a line "... repeated N times" follows a minute after its first
// line, then after waits that double up to an hour, and when it has not come
// for two minutes (it stopped) or the program ends. A handler that fails at
// every tick thus leaves a few lines an hour. Every byte that is not
// printable ASCII is written as \xHH (outsideText: a name or an item from
// outside, a line end included, so that the line stays one line), in the
// file and in the list alike, and a message is cut after 600 characters.
#include <string>

#include "platform/errors.h"

namespace le {

class Station;

inline constexpr const char* ErrorLogName = "Errors.log";

// Writes one error to the log, and its list line when it is the first of its
// kind (an empty kind: window and handler). Never raises: what cannot be
// written goes to standard error.
void LogError(Station& st, const HandlerError& error, const std::string& kind = {});

// Writes one error to the log and puts its list line, each time, neither
// counted nor held back by its kind: for a failure its caller says once for
// each time it happens (a file that stops taking lines, said again only
// after it took them meanwhile). Never raises.
void LogErrorEachTime(Station& st, const HandlerError& error);

// Writes one line to the log file only: what the operator need not act on
// (a leftover file removed). Never raises.
void LogErrorToFile(Station& st, const HandlerError& error);

// The line of the log file for an error, without its line end.
std::string ErrorLogLine(const std::string& dateText, const std::string& timeText, const HandlerError& error);

// Writes the counts of repeated errors that are due (their wait is over, or
// they stopped); the main window's clock calls it every second. With all:
// every count, as the program ends.
void FlushRepeatedErrors(Station& st, bool all = false);

// A fault of a file or a box (a bad item, a file that cannot be read or
// written), said once for its place (a file, an engine's file, a box): the
// first report is written whole to the log and the error list; later ones
// are not, until FaultCleared says the place reads well again, after which
// the next fault there is said again whole (never counted as a repeat of
// the one before, nor left out of the list). True when it was logged now.
bool ReportOnce(Station& st, const std::string& place, const HandlerError& error);
void FaultCleared(Station& st, const std::string& place);

// The start-up clears the error list on its way: while the list is held, the
// list lines of new errors wait, and releasing it adds them.
void HoldErrorList(Station& st);
void ReleaseErrorList(Station& st);

}  // namespace le
