#pragma once
// The toolkit's window platforms (xcb, offscreen, ...), looked at before the
// toolkit starts: a platform asked for that the installation does not have
// ends the toolkit's start in an abort of its own, so the station says it
// first, in a sentence.
#include <string>

namespace le::app {

// Empty when the platform asked for (-platform or QT_QPA_PLATFORM; a list
// separated by ';' when any one of it is there) is one the toolkit has, or
// none is asked for, or the toolkit's platforms cannot be listed; else what
// is wrong, with the platforms there are.
std::string UnknownPlatform(int argc, char** argv);

// While the toolkit starts, a failure it takes for fatal (a platform that
// cannot open, a display it cannot reach) ends the program with a sentence
// and status 1 instead of its abort. Undone when the object goes.
class ToolkitStartGuard {
public:
    ToolkitStartGuard();
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;
};

}  // namespace le::app
