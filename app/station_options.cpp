#include "station_options.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace le::app {

namespace {

// The toolkit's general options: those that take the next word as their
// value, and those that stand alone. Each may be written with one or two
// dashes.
constexpr std::string_view ToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title", "name", "icon"};
constexpr std::string_view ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The name of a toolkit option written -name or --name (a value joined with
// "=" is part of the word); empty for any other word.
std::string_view toolkitName(std::string_view a) {
    if (a.size() < 2 || a[0] != '-') return {};
    a.remove_prefix(a[1] == '-' ? 2 : 1);
    return a.substr(0, a.find('='));
}

bool takesValue(std::string_view a) {
    if (a.find('=') != std::string_view::npos) return false;
    const std::string_view name = toolkitName(a);
    for (std::string_view o : ToolkitOptionsWithValue)
        if (name == o) return true;
    return false;
}

bool isToolkitOption(std::string_view a) {
    const std::string_view name = toolkitName(a);
    if (name.empty()) return false;
    for (std::string_view o : ToolkitOptionsWithValue)
        if (name == o) return true;
    for (std::string_view o : ToolkitFlags)
        if (name == o) return true;
    return name == "qmljsdebugger";
}

// At most 23 days: the delay must fit a Qt timer.
constexpr int MostSeconds = 2000000;

// Whole decimal seconds, digits only (no sign, point, exponent or base).
bool wholeSeconds(const std::string& v, int& out) {
    if (v.empty() || v.size() > 7) return false;
    int n = 0;
    for (const char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > MostSeconds) return false;
    out = n;
    return true;
}

}  // namespace

const char* const Usage =
    "usage: le-station [--quit-after SECONDS [--screenshot FILE]]\n"
    "       le-station --help | --version\n"
    "  --quit-after SECONDS  quit after that many whole seconds\n"
    "  --screenshot FILE     save a picture of the main window as PNG in FILE\n"
    "                        just before quitting (needs --quit-after)\n"
    "  --help, -h            print this help and exit\n"
    "  --version             print the version and exit\n"
    "Drive C: is $LE_STATION_HOME/drive_c (default ~/.local/share/le-station/drive_c);\n"
    "COM port n is $LE_STATION_HOME/ports/COMn when that link exists, else /dev/ttyS<n-1>.\n";

std::string ParseOptions(int argc, char** argv, Options& o) {
    bool seenHelp = false, seenVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h" || a == "--version") {
            const bool help = a != "--version";
            bool& seen = help ? seenHelp : seenVersion;
            if (seen) return std::string(help ? "--help (-h)" : "--version") + " is given twice";
            seen = true;
            if (o.print == Options::Print::Nothing) o.print = help ? Options::Print::Help : Options::Print::Version;
        } else if (a == "--quit-after") {
            if (o.quitAfterSeconds >= 0) return "--quit-after is given twice";
            if (!value(v) || !wholeSeconds(v, o.quitAfterSeconds))
                return "--quit-after needs a whole number of seconds, 0 to " + std::to_string(MostSeconds);
        } else if (a == "--screenshot") {
            if (!o.screenshot.empty()) return "--screenshot is given twice";
            if (!value(o.screenshot) || o.screenshot.empty()) return "--screenshot needs a file name";
        } else if (isToolkitOption(a)) {
            if (takesValue(a) && !value(v)) return a + " needs a value";
        } else {
            return "unknown option " + a;
        }
    }
    if (!o.screenshot.empty() && o.quitAfterSeconds < 0) return "--screenshot needs --quit-after";
    return {};
}

std::optional<std::string> ToolkitOptionValue(int argc, char** argv, std::string_view option) {
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (toolkitName(a) != option) continue;
        const std::size_t eq = a.find('=');
        if (eq != std::string_view::npos)
            found = std::string(a.substr(eq + 1));
        else if (i + 1 < argc)
            found = argv[++i];
        else
            found = std::string();
    }
    return found;
}

std::string NamedPlatform(int argc, char** argv) {
    if (auto named = ToolkitOptionValue(argc, argv, "platform")) return *named;
    const char* v = std::getenv("QT_QPA_PLATFORM");
    return v ? v : "";
}

std::string MissingDisplay(int argc, char** argv) {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const std::string platform = NamedPlatform(argc, argv);
    const std::optional<std::string> display = ToolkitOptionValue(argc, argv, "display");
    const bool displayOption = display && !display->empty();
    // Only the X platform is looked at: the others (offscreen, a Wayland
    // compositor, a frame buffer) say for themselves what they lack. Without
    // a platform named, the toolkit may also choose Wayland when its socket
    // is set.
    const std::string base = platform.substr(0, platform.find(':'));
    const bool x = base == "xcb" || (base.empty() && env("WAYLAND_DISPLAY").empty());
    if (!x || displayOption || !env("DISPLAY").empty()) return {};
    return "no display to open the station's windows on: DISPLAY is not set (start it inside an X session, or "
           "set QT_QPA_PLATFORM=offscreen to run it without a screen)";
}

}  // namespace le::app
