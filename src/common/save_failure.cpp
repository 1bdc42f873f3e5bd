/*
 * Gathers the paths a save could not write into one message box, after logging each of them.
 */
#include "common/save_failure.h"

#include "common/error_log.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

namespace le {

void ReportFilesNotWritten(Station& st, const std::string& window, const std::string& routine,
                           const std::vector<std::string>& paths, const std::string& then) {
    // Without this return an empty list would still open a warning box, with no file named.
    if (paths.empty()) return;
    std::string text;
    for (const std::string& path : paths) {
        text += (text.empty() ? "" : "\n") + std::string("The file ") + outsideText(path) + " can't be written ! ";
        LogError(st, {window, routine, path + ": can't be written"});
    }
    if (!then.empty()) text += "\n" + then;
    MsgBox(text, BoxExclamation, " Warning!");
}

}  // namespace le
