#pragma once
// The command line of le-station, read before anything of the toolkit
// starts: an option of its own that is wrong, or one nobody knows, is said
// without a display; so is a run that has no display to open its windows on.
#include <optional>
#include <string>
#include <string_view>

namespace le::app {

struct Options {
    int quitAfterSeconds = -1;  // < 0: run until the program ends
    std::string screenshot;
    // --help (-h) or --version: printed instead of a run, the first given
    // when both are.
    enum class Print { Nothing, Help, Version } print = Print::Nothing;
};

extern const char* const Usage;

// Reads the command line. Empty on success, else what is wrong (with --help
// or --version too: the whole line is read first). The toolkit's
// own general options (-platform NAME, -style NAME, -display NAME, -reverse
// and the like) are passed over: the toolkit takes them itself.
std::string ParseOptions(int argc, char** argv, Options& o);

// The value of the toolkit's general option (-name VALUE, --name VALUE or
// -name=VALUE; the last one given); nothing when it is not on the line.
std::optional<std::string> ToolkitOptionValue(int argc, char** argv, std::string_view option);

// The window platform the toolkit is asked for: -platform, else
// QT_QPA_PLATFORM; empty when neither names one.
std::string NamedPlatform(int argc, char** argv);

// Empty when the toolkit can open windows, else why not: no X display to
// reach for the X platform (the default), chosen by -platform or
// QT_QPA_PLATFORM.
std::string MissingDisplay(int argc, char** argv);

}  // namespace le::app
