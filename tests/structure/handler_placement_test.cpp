// Where handlers are attached (docs/architecture.md, "Windows and their
// wiring"): every handler of a window, a control, a timer or a serial control
// is attached in src/station/, except a window's own design reactions, which
// touch only its own controls and may stay in its *_form file. A failure
// names the file, the line and the handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "structure/source_files.h"

namespace {

namespace fs = std::filesystem;

// The events a handler can be attached to: every std::function member named
// on<Event> of the platform's windows, controls, timers and serial control.
std::set<std::string> eventNames(const fs::path& platform) {
    static const std::regex member(R"re(std::function<[^;]*>\s+(on[A-Z]\w*)\s*;)re");
    std::set<std::string> names;
    for (const char* header : {"control.h", "controls.h", "form.h", "comm_control.h"}) {
        const std::string text = le::readSource(platform / header);
        for (std::sregex_iterator it(text.begin(), text.end(), member), end; it != end; ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

// The text with comments, string and character literals blanked out (line
// breaks kept), so that neither a word in a comment nor one in a caption
// counts.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } mode = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (mode) {
        case Code:
            if (c == '/' && next == '/') mode = Line;
            else if (c == '/' && next == '*') mode = Block;
            else if (c == '"') mode = Str;
            else if (c == '\'') mode = Chr;
            else continue;
            if (mode == Line || mode == Block) out[i] = ' ';
            continue;
        case Line:
            if (c == '\n') mode = Code;
            else out[i] = ' ';
            continue;
        case Block:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                mode = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            continue;
        case Str:
        case Chr:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size() && text[i + 1] != '\n') out[++i] = ' ';
            } else if ((mode == Str && c == '"') || (mode == Chr && c == '\'')) {
                mode = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            continue;
        }
    }
    return out;
}

// From `from`, the end of the statement: past the first balanced {...} when
// one opens before the ';', else at the ';'.
std::size_t statementEnd(const std::string& code, std::size_t from) {
    int depth = 0;
    for (std::size_t i = from; i < code.size(); ++i) {
        if (code[i] == '{' || code[i] == '(' || code[i] == '[') ++depth;
        if (code[i] == '}' || code[i] == ')' || code[i] == ']') --depth;
        if (depth == 0 && code[i] == ';') return i;
    }
    return code.size();
}

// Whether a piece of a window's code reaches beyond the window: it names the
// station (st_, the constructor's st, station()).
bool namesStation(const std::string& piece) {
    static const std::regex station(R"re(\b(st_|st)\b|\bstation\s*\(|\bStation\b)re");
    return std::regex_search(piece, station);
}

// The member functions of a window file that reach beyond the window: their
// body names the station, or calls another such member.
std::set<std::string> reachingMembers(const std::string& code) {
    static const std::regex definition(R"re(\b\w+::(\w+)\s*\([^;{]*\)\s*(const\s*)?(override\s*)?\{)re");
    std::map<std::string, std::string> bodies;
    for (std::sregex_iterator it(code.begin(), code.end(), definition), end; it != end; ++it) {
        const std::size_t open = it->position() + it->length() - 1;
        int depth = 0;
        std::size_t close = open;
        for (; close < code.size(); ++close) {
            if (code[close] == '{') ++depth;
            if (code[close] == '}' && --depth == 0) break;
        }
        bodies[(*it)[1].str()] += code.substr(open, close - open + 1);
    }
    std::set<std::string> reaching;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, body] : bodies) {
            if (reaching.count(name)) continue;
            bool reaches = namesStation(body);
            for (const std::string& other : reaching)
                if (std::regex_search(body, std::regex("\\b" + other + "\\s*\\("))) reaches = true;
            if (reaches) grew = reaching.insert(name).second;
        }
    }
    return reaching;
}

struct Misplaced {
    std::string file;
    int line;
    std::string handler;
    std::string why;
};

bool isWindowFile(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    return stem.size() >= 5 && stem.compare(stem.size() - 5, 5, "_form") == 0;
}

// The handlers attached in `file` (a path under src/) that belong in
// src/station/.
std::vector<Misplaced> checkText(const std::string& file, const std::string& text, const std::set<std::string>& events) {
    std::vector<Misplaced> out;
    if (file.rfind("station/", 0) == 0) return out;
    const std::string code = codeOnly(text);
    const bool window = isWindowFile(file);
    const std::set<std::string> reaching = window ? reachingMembers(code) : std::set<std::string>{};
    static const std::regex attachment(R"re(([\w\]\)]+\s*(\.|->)\s*)?\b(on[A-Z]\w*)\s*=(?!=))re");
    for (std::sregex_iterator it(code.begin(), code.end(), attachment), end; it != end; ++it) {
        const std::string event = (*it)[3].str();
        if (!events.count(event)) continue;
        const std::size_t at = it->position();
        const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
        const std::string handler = std::regex_replace(it->str(), std::regex(R"(\s*=$)"), "");
        const std::size_t from = at + it->length();
        const std::string rhs = code.substr(from, statementEnd(code, from) - from);
        if (!window) {
            out.push_back({file, line, handler, "a routine file attaches no handler"});
            continue;
        }
        if (namesStation(rhs)) {
            out.push_back({file, line, handler, "it reaches the station"});
            continue;
        }
        for (const std::string& member : reaching)
            if (std::regex_search(rhs, std::regex("\\b" + member + "\\s*\\("))) {
                out.push_back({file, line, handler, "it calls " + member + "(), which reaches the station"});
                break;
            }
    }
    return out;
}

std::string describe(const std::vector<Misplaced>& v) {
    std::ostringstream os;
    for (const Misplaced& x : v)
        os << "src/" << x.file << ":" << x.line << ": " << x.handler << " is attached outside src/station/ (" << x.why
           << "); attach it in a station/wire_*.cpp, the work in a routine\n";
    return os.str();
}

TEST(HandlerPlacement, EveryHandlerBeyondAWindowsOwnControlsIsAttachedInStation) {
    const std::set<std::string> events = eventNames(le::sourceDir() / "platform");
    // Without the platform's events the check would find nothing and pass.
    ASSERT_TRUE(events.count("onClick") && events.count("onTimer") && events.count("onLoad")) << events.size();
    std::vector<Misplaced> all;
    const auto files = le::sourceFiles();
    for (const le::SourceFile& f : files) {
        auto found = checkText(f.path, f.text, events);
        all.insert(all.end(), found.begin(), found.end());
    }
    EXPECT_GT(files.size(), 100u);
    EXPECT_TRUE(all.empty()) << all.size() << " handler(s) attached outside src/station/:\n" << describe(all);
}

// The checker itself, on attachments it must refuse and ones it must let
// pass.
TEST(HandlerPlacement, RefusesHandlersThatReachBeyondTheirWindow) {
    const std::set<std::string> events = eventNames(le::sourceDir() / "platform");
    struct Case {
        const char* file;
        const char* text;
        int refusedLine;  // 0: allowed
    };
    const Case cases[] = {
        // A routine file attaches nothing, not even a window's own reaction.
        {"shell/menus.cpp", "void wire(LogForm& log) {\n  log.mnuFrozen.onClick = [&st] { toggle(st); };\n}\n", 2},
        {"shell/menus.cpp", "void f(Form& w) {\n\n  w.Timer1.onTimer = [&w] { w.Timer1.setEnabled(false); };\n}\n", 3},
        {"shell/menus.cpp", "void f(Form* w) { w->onLoad = [] {}; }\n", 1},
        // The station attaches anything.
        {"station/wire_menus.cpp", "log.mnuFrozen.onClick = [&st] { ToggleFrozen(st); };\n", 0},
        // A window's own reactions stay in its file...
        {"operation/x_form.cpp", "X::X(Station& st) : StationForm(st, \"X\") {\n"
                                 "  Timer3.onTimer = [this] { Picture5.setVisible(false); };\n"
                                 "  bar.onScroll = bar.onChange;\n}\n", 0},
        {"shell/x_form.cpp", "X::X() {\n  Timer2.onTimer = [this] { check(); };\n}\n"
                             "void X::check() {\n  Text1.setText(\"st_ station()\"); // st_\n}\n", 0},
        // ...but not one that reaches the station, itself or through a member.
        {"shell/x_form.cpp", "X::X(Station& st) {\n  OkValide.onClick = [this] { st_.s.NoCommTicks[0] = 0; };\n}\n", 2},
        {"shell/x_form.cpp", "X::X(Station& st) {\n  Ret1.onClick = [&st] { Empty(st); };\n}\n", 2},
        {"shell/x_form.cpp", "X::X() {\n  A.onClick = [this] { ok(); };\n}\n"
                             "void X::ok() { restore(); unloadMe(); }\n"
                             "void X::restore() { st_.DravoParameters().hide(); }\n", 2},
        // Not an attachment: a comparison, a declaration, a name that is no event.
        {"shell/menus.cpp", "if (w.onClick == nullptr) return;\nstd::function<void()> onClick;\n"
                            "box.onAccepted = [&] { accepted = true; };\n", 0},
    };
    for (const Case& c : cases) {
        const auto found = checkText(c.file, c.text, events);
        if (c.refusedLine == 0) {
            EXPECT_TRUE(found.empty()) << c.file << ":\n" << c.text << describe(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.file << ":\n" << c.text << describe(found);
            EXPECT_EQ(found[0].line, c.refusedLine) << c.text;
        }
    }
}

}  // namespace
