#include "common/error_log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "common/appended_lines.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

namespace {

constexpr long long FirstCountWaitMs = 60'000;      // the first count line, a minute after the error
constexpr long long LongestCountWaitMs = 3'600'000;  // waits double up to an hour
constexpr long long StoppedAfterMs = 120'000;        // an error not come for two minutes has stopped
constexpr std::size_t LongestMessage = 600;

std::string cut(std::string text) {
    if (text.size() <= LongestMessage) return text;
    const std::size_t whole = text.size();
    text.resize(LongestMessage);
    return text + "... (" + std::to_string(whole) + " characters)";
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

// Appends one line to Errors.log; never raises.
void writeLine(Station& st, const HandlerError& error) {
    try {
        EventLoop& loop = EventLoop::current();
        const std::string line = ErrorLogLine(loop.dateText(), loop.timeText(), error);
        const std::string folder = logFolder(st);
        // A line the log does not take waits for the disk like the other
        // logs' lines, and goes to standard error meanwhile.
        if (folder.empty() || !AppendLineQuietly(st, folder + "\\" + ErrorLogName, line + "\r\n"))
            std::fprintf(stderr, "le-station: %s\n", line.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not logged: %s)\n", outsideText(error.text()).c_str(), e.what());
    }
}

void writeCount(Station& st, SharedState::RepeatedError& r, long long now) {
    const std::string times = r.count == 1 ? " time" : " times";
    writeLine(st, {r.window, r.handler, r.message + " ... repeated " + std::to_string(r.count) + times});
    r.count = 0;
    r.writtenMs = now;
}

// Writes the error, or counts it when its line was written before.
void writeOrCount(Station& st, const HandlerError& error) {
    std::map<std::string, SharedState::RepeatedError>& repeats = st.s.ErrorRepeats;
    const long long now = EventLoop::current().nowMs();
    const std::string key = error.window + '\x1f' + error.handler + '\x1f' + error.message;
    auto it = repeats.find(key);
    if (it == repeats.end()) {
        writeLine(st, error);
        repeats.emplace(key, SharedState::RepeatedError{error.window, error.handler, error.message, 0, now, now,
                                                        FirstCountWaitMs});
        return;
    }
    SharedState::RepeatedError& r = it->second;
    ++r.count;
    r.lastMs = now;
    if (now - r.writtenMs >= r.waitMs) {
        writeCount(st, r, now);
        r.waitMs = std::min(2 * r.waitMs, LongestCountWaitMs);
    }
}

}  // namespace

std::string ErrorLogLine(const std::string& dateText, const std::string& timeText, const HandlerError& error) {
    return dateText + " " + timeText + " | " + cut(outsideText(error.window)) + " | " +
           cut(outsideText(error.handler)) + " | " + cut(outsideText(error.message));
}

void LogErrorToFile(Station& st, const HandlerError& error) {
    try {
        writeOrCount(st, error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not logged: %s)\n", outsideText(error.text()).c_str(), e.what());
    }
}

void LogError(Station& st, const HandlerError& error, const std::string& kind) {
    LogErrorToFile(st, error);
    try {
        const std::string key = kind.empty() ? error.window + "." + error.handler : kind;
        if (st.s.ErrorKindsListed.insert(key).second) addListLine(st, cut(outsideText(" Error in " + error.text())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not listed: %s)\n", outsideText(error.text()).c_str(), e.what());
    }
}

void LogErrorEachTime(Station& st, const HandlerError& error) {
    try {
        // A count of the same error still due is written before its line
        // comes anew.
        std::map<std::string, SharedState::RepeatedError>& repeats = st.s.ErrorRepeats;
        const std::string key = error.window + '\x1f' + error.handler + '\x1f' + error.message;
        if (auto it = repeats.find(key); it != repeats.end()) {
            if (it->second.count > 0) writeCount(st, it->second, EventLoop::current().nowMs());
            repeats.erase(key);
        }
        writeOrCount(st, error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not logged: %s)\n", outsideText(error.text()).c_str(), e.what());
    }
    try {
        addListLine(st, cut(outsideText(" Error in " + error.text())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "le-station: %s (not listed: %s)\n", outsideText(error.text()).c_str(), e.what());
    }
}

void FlushRepeatedErrors(Station& st, bool all) {
    std::map<std::string, SharedState::RepeatedError>& repeats = st.s.ErrorRepeats;
    const long long now = EventLoop::current().nowMs();
    for (auto it = repeats.begin(); it != repeats.end();) {
        SharedState::RepeatedError& r = it->second;
        const bool stopped = all || now - r.lastMs >= StoppedAfterMs;
        if (r.count > 0 && (stopped || now - r.writtenMs >= r.waitMs)) {
            writeCount(st, r, now);
            r.waitMs = std::min(2 * r.waitMs, LongestCountWaitMs);
        }
        // Once stopped, the error is written whole when it comes again.
        it = stopped ? repeats.erase(it) : std::next(it);
    }
}

bool ReportOnce(Station& st, const std::string& place, const HandlerError& error) {
    if (!st.s.FaultsReported.insert(place).second) return false;
    // Once for each time the fault comes: a fault that comes back after its
    // place read well again is said again whole, in the log and the list,
    // not counted as a repeat of the one before.
    LogErrorEachTime(st, error);
    return true;
}

void FaultCleared(Station& st, const std::string& place) { st.s.FaultsReported.erase(place); }

void HoldErrorList(Station& st) { st.s.ErrorListHeld = true; }

void ReleaseErrorList(Station& st) {
    SharedState& s = st.s;
    s.ErrorListHeld = false;
    const auto lines = std::move(s.ErrorListHeldLines);
    s.ErrorListHeldLines.clear();
    for (const std::string& line : lines) addListLine(st, line);
}

}  // namespace le
