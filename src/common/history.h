#pragma once
// The activity history Histo.txt: one line appended per event (starts, stops,
// alarms, lost links, board error codes, cycle counts).
//
// Callers' convention: set s.HistoLine to the message, leave s.HistoCode at
// "0" (board error reports set it to the code), call WriteHisto, then set
// s.HistoCode back to "0".
#include <string>

#include "platform/color.h"

namespace le {

class Station;
struct SharedState;

// The text of one history line, without its line end: two blanks, the time,
// four blanks, the date, four blanks, the code as three digits, four blanks
// and the message.
std::string HistoryLine(const std::string& timeText, const std::string& dateText,
                        const std::string& code, const std::string& message);

// Appends one line built from CurrentTimeText, CurrentDateText, HistoCode and
// HistoLine to ProgramFolder\Histo.txt, whole; a line the file does not
// take waits and is written later (common/appended_lines.h). Changes neither
// HistoLine nor HistoCode.
void WriteHisto(Station& st);

// ProgramFolder\Histo.txt.
std::string HistoryFilePath(const SharedState& s);

// One line in the main window's error list, in the colour given, and the
// same line in the history (HistoLine := line, WriteHisto, HistoCode "0").
void ListAndHistoryLine(Station& st, Color colour, const std::string& line);

// Appends the same line with a message of the caller's own (the start-selection
// window's WriteLog uses it with StartLogMessage).
void AppendHistoryLine(Station& st, const std::string& message);

}  // namespace le
