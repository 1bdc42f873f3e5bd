/*
 * Writes the trace area's picture to one bitmap per engine; when that fails, the on-screen list
 * gets the plain line and the error log the cause as well.
 */
#include "traces/trace_snapshot.h"

#include "common/error_log.h"
#include "platform/color.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"

namespace le {

// The index counts from 0, the file number from 1: index 0 gives LE1.
std::string TraceSnapshotName(int i) { return "Img\\LE" + std::to_string(i + 1) + "-0000.bmp"; }

bool SaveTraceSnapshot(Station& st, int i) {
    const std::string name = TraceSnapshotName(i);
    const fs::path target = hostPath(st.s.ProgramFolder + "\\" + name);
    LogForm& log = st.Log();
    // An empty host path skips the save and goes straight to the failure report.
    if (!target.empty() && log.Picture13.savePicture(target)) return true;
    // Asked for right after the failed save, before the list and the log are touched.
    const std::string reason = lastFileError();
    const std::string line = "LE" + std::to_string(i + 1) + "  Trace picture not saved (" + name + ") ";
    log.List4.setForeColor(ColorRed);
    log.List4.addItem(line);
    // In the error log too, with the reason; the same failure again is
    // counted there (common/error_log.h).
    LogErrorToFile(st, {"Log", log.traceTimer(i).fullName() + ".Timer",
                        line + "(" + (reason.empty() ? "the picture could not be made" : reason) + ")"});
    return false;
}

}  // namespace le
