#include "common/appended_lines.h"

#include <algorithm>
#include <cstdio>

#include "common/error_log.h"
#include "common/warning_box.h"
#include "platform/event_loop.h"
#include "platform/paths.h"
#include "station/station.h"

namespace le {

namespace {

using Held = SharedState::HeldLines;

std::string fileName(const std::string& winPath) {
    const std::size_t slash = winPath.find_last_of('\\');
    return slash == std::string::npos ? winPath : winPath.substr(slash + 1);
}

// Writes the waiting lines of one file, oldest first, until one is refused;
// its writer is told of each line written but the one at `own` (the line
// being appended now, which its caller counts). True when none waits any
// more.
bool writeHeld(const std::string& winPath, Held& held, std::size_t own) {
    const fs::path host = hostPath(winPath);
    std::size_t written = 0;
    for (; written < held.lines.size(); ++written)
        if (!appendFileBytes(host, held.lines[written])) {
            held.reason = lastFileError();
            break;
        }
    std::vector<std::string> late(held.lines.begin(), held.lines.begin() + static_cast<std::ptrdiff_t>(written));
    held.lines.erase(held.lines.begin(), held.lines.begin() + static_cast<std::ptrdiff_t>(written));
    // Copied: the writer's handler may append, and so change the held lines.
    if (const auto told = held.writtenLate)
        for (std::size_t k = 0; k < late.size(); ++k)
            if (k != own) told(late[k]);
    return held.lines.empty();
}

// Keeps one more line waiting, within the limit. False when the line is
// lost: as many wait as may.
bool hold(Held& held, const std::string& bytes) {
    if (held.lines.size() < MaxHeldLines) {
        held.lines.push_back(bytes);
        return true;
    }
    ++held.lost;
    return false;
}

// The first line lost since the file stopped taking lines is said (the
// count of all of them comes when the file takes lines again).
void sayLost(Station& st, const std::string& winPath, const Held& held) {
    if (held.quiet) {
        std::fprintf(stderr, "le-station: %s: %zu lines wait, the next ones are lost\n", winPath.c_str(),
                     MaxHeldLines);
        return;
    }
    LogErrorEachTime(st, {held.window, held.routine,
                          held.what + " for " + winPath + ": " + std::to_string(MaxHeldLines) +
                              " wait already, the next ones are lost until the disk takes them again"});
}

// The file took its waiting lines again: said in the error log, and the
// file's failure will be said again should it come back.
void sayWrittenAgain(Station& st, const std::string& winPath, const Held& held, std::size_t late) {
    if (held.quiet) return;
    std::string text = held.what + ": " + std::to_string(late) + " kept since " + held.since + " while " + winPath +
                       " could not be written, written now";
    if (held.lost > 0)
        text += "; " + std::to_string(held.lost) + " more could not be kept (at most " +
                std::to_string(MaxHeldLines) + " wait) and are lost";
    LogErrorToFile(st, {held.window, held.routine, text});
}

// The file stopped taking lines: said once for this time, whole and in the
// list however often it happened before.
void sayNotWritten(Station& st, const std::string& winPath, const Held& held) {
    if (held.quiet) {
        std::fprintf(stderr, "le-station: %s cannot be written (%s): its lines wait\n", winPath.c_str(),
                     held.reason.c_str());
        return;
    }
    LogErrorEachTime(st, {held.window, held.routine,
                          held.what + " cannot be written to " + winPath + " (" + held.reason +
                              "): they are kept and written when the disk takes them again"});
    if (!st.ended) ShowFileNotWritten(st, fileName(winPath));
}

// Tries the waiting lines of one file; says when they are all written. The
// line at `own` is the one being appended now.
void retry(Station& st, const std::string& winPath, std::size_t own = std::string::npos) {
    auto it = st.s.HeldAppends.find(winPath);
    if (it == st.s.HeldAppends.end()) return;
    const std::size_t waiting = it->second.lines.size();
    if (!writeHeld(winPath, it->second, own)) return;
    it = st.s.HeldAppends.find(winPath);
    if (it == st.s.HeldAppends.end()) return;
    const Held done = std::move(it->second);
    st.s.HeldAppends.erase(it);
    sayWrittenAgain(st, winPath, done, waiting);
}

bool append(Station& st, const std::string& winPath, const std::string& bytes, const LineWriter& writer, bool quiet) {
    std::map<std::string, Held>& files = st.s.HeldAppends;
    auto it = files.find(winPath);
    if (it != files.end() && it->second.lines.size() >= MaxHeldLines && !st.s.HeldLinesLastTryDone) {
        // No room left to wait: the waiting lines are tried first, so that
        // a disk that takes them again leaves room for this one.
        retry(st, winPath);
        it = files.find(winPath);
    }
    if (it != files.end()) {
        // Behind the lines that wait, never before them. A line that finds
        // no room is lost, and said so: never counted as written.
        const std::size_t own = it->second.lines.size();
        if (!hold(it->second, bytes)) {
            // Said at the first line lost. A copy without the lines: saying
            // it may append to the error log, which may add a file.
            if (it->second.lost == 1) {
                Held said;
                said.window = it->second.window;
                said.routine = it->second.routine;
                said.what = it->second.what;
                said.quiet = it->second.quiet;
                sayLost(st, winPath, said);
            }
            return false;
        }
        if (st.s.HeldLinesLastTryDone) return false;
        retry(st, winPath, own);
        return files.find(winPath) == files.end();
    }
    if (appendFileBytes(hostPath(winPath), bytes)) return true;
    Held& held = files[winPath];
    held.reason = lastFileError();
    held.window = writer.window;
    held.routine = writer.routine;
    held.what = writer.what;
    held.since = EventLoop::current().timeText();
    held.quiet = quiet;
    held.writtenLate = writer.writtenLate;
    hold(held, bytes);
    // Copied: saying it may append to the error log, which may add a file.
    const Held said = held;
    sayNotWritten(st, winPath, said);
    return false;
}

}  // namespace

bool AppendLine(Station& st, const std::string& winPath, const std::string& bytes, const LineWriter& writer) {
    return append(st, winPath, bytes, writer, false);
}

bool AppendLineQuietly(Station& st, const std::string& winPath, const std::string& bytes) {
    return append(st, winPath, bytes, {}, true);
}

void LastTryOfHeldLines(Station& st) {
    RetryHeldLines(st);
    st.s.HeldLinesLastTryDone = true;
}

void RetryHeldLines(Station& st) {
    std::vector<std::string> paths;
    for (const auto& [path, held] : st.s.HeldAppends) paths.push_back(path);
    for (const std::string& path : paths) retry(st, path);
}

std::vector<WaitingFile> FilesWithHeldLines(const Station& st, bool withQuiet) {
    std::vector<WaitingFile> out;
    for (const auto& [path, held] : st.s.HeldAppends)
        if (withQuiet || !held.quiet) out.push_back({path, held.lines.size() + held.lost, held.reason});
    return out;
}

bool LinesWaitFor(const Station& st, const std::string& winPath) { return st.s.HeldAppends.count(winPath) > 0; }

void DropHeldLines(Station& st, const std::string& winPath) { st.s.HeldAppends.erase(winPath); }

}  // namespace le
