#pragma once
// A window's save that could not write its file: the user is told, in a
// message naming the file, and the error log gets one line for it (window,
// routine, file). The window then keeps what the user chose on it, so that
// nothing is lost with the file.
#include <string>
#include <vector>

namespace le {

class Station;

// A file a save could not write, and why ("No space left on device").
struct FileNotSaved {
    std::string path;
    std::string reason;
};

// One message for the files a save could not write ("The file <path> can't
// be written ! " each, then `then`, a sentence on what happens now), and one
// error-log line for each file.
void ReportFilesNotWritten(Station& st, const std::string& window, const std::string& routine,
                           const std::vector<std::string>& paths, const std::string& then = {});

}  // namespace le
