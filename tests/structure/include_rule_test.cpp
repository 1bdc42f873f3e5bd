// The folder rule of docs/architecture.md, checked on every `#include "..."`
// of src/. A failure names the file, the line and the rule the include breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "structure/source_files.h"

namespace {

namespace fs = std::filesystem;

// The station's folders from bottom to top.
const std::vector<std::string> StationOrder = {"platform", "state",   "common",    "link",  "traces", "operation",
                                               "service",  "dayplan", "scheduler", "shell", "station"};

std::optional<int> rankOf(const std::string& folder) {
    auto it = std::find(StationOrder.begin(), StationOrder.end(), folder);
    if (it == StationOrder.end()) return std::nullopt;
    return static_cast<int>(it - StationOrder.begin());
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A window file: its name (without the extension) ends in "_form".
bool isWindowFile(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    return endsWith(stem, "_form");
}

// The rule broken by `file` (a path under src/, e.g. "link/lost_link.cpp")
// including `target` (as written between the quotes), or nothing.
std::optional<std::string> ruleBroken(const std::string& file, const std::string& target) {
    const std::string from = file.substr(0, file.find('/'));
    const auto slash = target.find('/');
    if (slash == std::string::npos)
        return "include paths start with a folder of src/ (\"folder/name.h\")";
    const std::string to = target.substr(0, slash);

    if (from == "frame") {
        if (to == "frame") return std::nullopt;
        return "frame holds the frame's layout alone: it includes frame/ only";
    }
    if (from == "sim") {
        if (to == "sim" || to == "frame") return std::nullopt;
        return "sim stands apart: it includes sim/ and frame/ only";
    }
    if (from == "gui") {
        if (to == "gui" || to == "platform") return std::nullopt;
        return "gui knows platform only (never a station window or routine)";
    }
    if (from == "platform") {
        if (to == "platform") return std::nullopt;
        return "platform includes platform/ only";
    }
    if (from == "state") {
        if (to == "state" || to == "platform") return std::nullopt;
        return "state includes platform/ and state/ only";
    }
    const auto fromRank = rankOf(from);
    if (!fromRank) return "file outside the known folders of src/ (" + from + ")";
    if (to == "frame") return std::nullopt;  // the frame's layout, shared with the simulator
    const auto toRank = rankOf(to);
    if (!toRank) return "station folders include station folders only, never " + to + "/";
    if (to == "platform" || to == "state" || to == "common") return std::nullopt;
    if (target == "station/station.h" || target == "station/station_form.h") return std::nullopt;
    if (isWindowFile(target)) return std::nullopt;  // any window's header
    if (*toRank <= *fromRank) return std::nullopt;
    return "routine header of " + to + "/, a folder above " + from +
           "/ (a file includes routine headers of its own folder or below; move the routine down, e.g. into "
           "common/, or reach it through a window's control or the shared state)";
}

struct Violation {
    std::string file;
    int line;
    std::string target;
    std::string rule;
};

std::vector<Violation> checkText(const std::string& file, std::istream& in) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> out;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::smatch m;
        if (!std::regex_search(text, m, include)) continue;
        if (auto rule = ruleBroken(file, m[1].str())) out.push_back({file, line, m[1].str(), *rule});
    }
    return out;
}

std::string describe(const std::vector<Violation>& v) {
    std::ostringstream os;
    for (const Violation& x : v)
        os << "src/" << x.file << ":" << x.line << ": #include \"" << x.target << "\" breaks the rule: " << x.rule
           << "\n";
    return os.str();
}

TEST(IncludeRule, EveryIncludeOfSrcFollowsTheFolderOrder) {
    ASSERT_TRUE(fs::is_directory(le::sourceDir())) << le::sourceDir();
    std::vector<Violation> all;
    const auto files = le::sourceFiles();
    for (const le::SourceFile& f : files) {
        std::istringstream in(f.text);
        auto found = checkText(f.path, in);
        all.insert(all.end(), found.begin(), found.end());
    }
    // A wrong source folder would check nothing and pass.
    EXPECT_GT(files.size(), 100u);
    EXPECT_TRUE(all.empty()) << all.size() << " include(s) break the folder rule:\n" << describe(all);
}

// The checker itself, on lines it must refuse and lines it must let pass.
TEST(IncludeRule, RefusesUpwardAndForeignIncludes) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"link/lost_link.cpp", "operation/engine_stop.h", false},    // routine above
        {"link/lost_link.cpp", "shell/exit.h", false},                // shell is above every family
        {"common/history.cpp", "link/receive_handler.h", false},      // common is the floor
        {"operation/engine_stop.cpp", "link/frame_slots.h", true},    // routine below
        {"operation/engine_stop.cpp", "operation/rest_timers.h", true},
        {"link/port_activation.cpp", "shell/log_form.h", true},       // any window's header
        {"link/port_activation.cpp", "station/station.h", true},
        {"link/port_activation.cpp", "station/wiring.h", false},      // station routines are the top
        {"station/wire_link.cpp", "shell/login.h", true},
        {"shell/login.cpp", "gui/renderer.h", false},                 // the renderer is not the station's
        {"shell/login.cpp", "sim/board.h", false},
        {"gui/renderer.cpp", "shell/log_form.h", false},              // gui never names a station window
        {"gui/renderer.cpp", "platform/form.h", true},
        {"state/shared_state.h", "common/history.h", false},
        {"platform/form.cpp", "state/colors.h", false},
        {"sim/board.cpp", "platform/byte.h", false},
        {"sim/frame_codec.h", "frame/frame_slots.h", true},           // the frame's layout, shared
        {"link/frame_slots.h", "frame/frame_slots.h", true},
        {"frame/frame_slots.h", "link/frame_slots.h", false},         // the layout stands alone
        {"frame/frame_slots.h", "platform/byte.h", false},
        {"gui/renderer.cpp", "frame/frame_slots.h", false},
        {"shell/login.cpp", "login.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ruleBroken(c.file, c.target).has_value(), c.allowed) << c.file << " -> " << c.target;

    std::istringstream text("#include \"link/frame_slots.h\"\n\n  #include \"scheduler/plan.h\"\n#include <vector>\n");
    const auto found = checkText("operation/x.cpp", text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].target, "scheduler/plan.h");
}

}  // namespace
