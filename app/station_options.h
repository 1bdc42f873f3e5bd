#pragma once
// The command line of le-station, read before anything of the toolkit
// starts: an option of its own that is wrong, or one nobody knows, is said
// without a display; so is a run that has no display to open its windows on.
#include <string>

namespace le::app {

struct Options {
    double quitAfterSeconds = -1;  // < 0: run until the program ends
    std::string screenshot;
};

extern const char* const Usage;

// Reads the command line. Empty on success, else what is wrong. The toolkit's
// own general options (-platform NAME, -style NAME, -display NAME, -reverse
// and the like) are passed over: the toolkit takes them itself.
std::string ParseOptions(int argc, char** argv, Options& o);

// Empty when the toolkit can open windows, else why not: no X display to
// reach for the X platform (the default), chosen by -platform or
// QT_QPA_PLATFORM.
std::string MissingDisplay(int argc, char** argv);

}  // namespace le::app
