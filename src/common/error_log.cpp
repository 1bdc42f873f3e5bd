#include "common/error_log.h"

#include <cstdio>
#include <exception>

#include "platform/event_loop.h"
#include "platform/line_item_file.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

// One line per error: line ends inside a message become blanks.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The program folder, also before the start-up has found it.
std::string logFolder(const Station& st) {
    return st.s.ProgramFolder.empty() ? findProgramFolder() : st.s.ProgramFolder;
}

void addListLine(Station& st, const std::string& line) {
    SharedState& s = st.s;
    if (s.ErrorListHeld) {
        s.ErrorListHeldLines.push_back(line);
        return;
    }
    // Errors of a window that outlives the main window go to the file only.
    if (LogForm* log = st.Log.peek()) log->List4.addItem(line);
}

}  // namespace

std::string ErrorLogLine(const std::string& dateText, const std::string& timeText, const HandlerError& error) {
    return dateText + " " + timeText + " | " + oneLine(error.window) + " | " + oneLine(error.handler) + " | " +
           oneLine(error.message);
}

void LogErrorToFile(Station& st, const HandlerError& error) {
    try {
        EventLoop& loop = EventLoop::current();
        const std::string line = ErrorLogLine(loop.dateText(), loop.timeText(), error);
        const std::string folder = logFolder(st);
        if (folder.empty() || !LineItemWriter().text(line).append(folder + "\\" + ErrorLogName))
            std::fprintf(stderr, "le-station: %s\n", line.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not logged: %s)\n", error.text().c_str(), e.what());
    }
}

void LogError(Station& st, const HandlerError& error, const std::string& kind) {
    LogErrorToFile(st, error);
    try {
        const std::string key = kind.empty() ? error.window + "." + error.handler : kind;
        if (st.s.ErrorKindsListed.insert(key).second) addListLine(st, oneLine(" Error in " + error.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not listed: %s)\n", error.text().c_str(), e.what());
    }
}

void HoldErrorList(Station& st) { st.s.ErrorListHeld = true; }

void ReleaseErrorList(Station& st) {
    SharedState& s = st.s;
    s.ErrorListHeld = false;
    const auto lines = std::move(s.ErrorListHeldLines);
    s.ErrorListHeldLines.clear();
    for (const std::string& line : lines) addListLine(st, line);
}

}  // namespace le
