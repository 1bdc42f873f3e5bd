/*
 * Checks how the simulator reads its command line, judges whether a frame fits its period, and
 * keeps the links that lead from a station's home directory to a port's device. parseSimOptions
 * fills a SimOptions and returns an empty string, or else the reason for its refusal;
 * frameFitsPeriod is asked afterwards about the parsed result and answers in the same way, as
 * createPortLink does for a link. The link tests work on real directories and symbolic links under
 * /tmp, and the last test changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/port_links.h"
#include "sim/sim_options.h"

namespace le::sim {
namespace {

namespace fs = std::filesystem;

TEST(SimOptions, ParsesTheCommandLine) {
    SimOptions o;
    EXPECT_EQ(parseSimOptions({"--boards", "3", "--period-ms", "250", "--home", "/x", "--fast", "--slip-every", "3000",
                               "--timing"},
                              o),
              "");
    EXPECT_EQ(o.slipEveryMs, 3000);
    EXPECT_TRUE(o.timing);
    EXPECT_EQ(o.boards, 3);
    EXPECT_EQ(o.periodMs, 250);
    EXPECT_EQ(o.home, "/x");
    EXPECT_TRUE(o.fast);
    EXPECT_TRUE(o.timing);

    // An empty command line succeeds and leaves the defaults; the checks on d further down belong
    // to this same parse.
    SimOptions d;
    EXPECT_EQ(parseSimOptions({}, d), "");
    EXPECT_EQ(d.boards, 8);
    EXPECT_EQ(d.periodMs, 500);
    EXPECT_FALSE(d.fast);
    EXPECT_EQ(d.slipEveryMs, 0);
    EXPECT_FALSE(d.timing);

    SimOptions line;
    EXPECT_EQ(parseSimOptions({"--pace", "--gap-inside", "40", "--noise-every", "700", "--short-every", "800",
                               "--long-every", "900", "--silence-every", "20000", "--silence-for", "4000",
                               "--late-start", "12000"},
                              line),
              "");
    EXPECT_TRUE(line.pace);
    EXPECT_EQ(line.gapInsideMs, 40);
    EXPECT_EQ(line.noiseEveryMs, 700);
    EXPECT_EQ(line.shortEveryMs, 800);
    EXPECT_EQ(line.longEveryMs, 900);
    EXPECT_EQ(line.silenceEveryMs, 20000);
    EXPECT_EQ(line.silenceForMs, 4000);
    EXPECT_EQ(line.lateStartMs, 12000);
    EXPECT_EQ(d.lateStartMs, 0);
    EXPECT_FALSE(d.pace);
    EXPECT_EQ(d.gapInsideMs, 0);
    EXPECT_EQ(d.noiseEveryMs + d.shortEveryMs + d.longEveryMs + d.silenceEveryMs, 0);
    // Every option is in the usage text.
    for (const char* name : {"--boards", "--period-ms", "--home", "--fast", "--timing", "--pace", "--gap-inside",
                             "--slip-every", "--noise-every", "--short-every", "--long-every", "--silence-every",
                             "--silence-for", "--late-start"})
        EXPECT_NE(simUsage().find(name), std::string::npos) << name;

    // Out-of-range values are refused, such as 15 boards or a pause of 10001 ms, and so are a
    // missing value, an empty home and an unknown option. "2x" shows that digits followed by
    // something else don't pass as a number. Only a non-empty answer is asked for here, not its
    // wording.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--boards", "0"}, {"--boards", "15"}, {"--boards", "2x"}, {"--boards"},
          {"--period-ms", "10"}, {"--home", ""}, {"--verbose"}, {"--slip-every", "50"}, {"--slip-every"},
          {"--gap-inside", "0"}, {"--gap-inside", "10001"}, {"--noise-every", "99"}, {"--short-every", "x"},
          {"--long-every"}, {"--silence-every", "0"}, {"--silence-for", "0"},
          {"--late-start", "0"}, {"--late-start", "60001"}}) {
        SimOptions b;
        EXPECT_NE(parseSimOptions(bad, b), "") << bad.front();
    }
}

// Each option once, as le-station takes its own: one given twice is refused
// (whatever its values), and so is --silence-for without the silence it
// lasts, even next to --help.
TEST(SimOptions, RefusesAnOptionGivenTwiceAndASilenceWithoutItsPeriod) {
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"--boards", "3", "--boards", "3"}, "--boards is given twice"},
        {{"--period-ms", "250", "--fast", "--period-ms", "500"}, "--period-ms is given twice"},
        {{"--fast", "--fast"}, "--fast is given twice"},
        {{"--home", "/a", "--home", "/b"}, "--home is given twice"},
        {{"--numbers", "left", "--numbers", "right"}, "--numbers is given twice"},
        {{"--silence-every", "2000", "--silence-for", "100", "--silence-for", "200"}, "--silence-for is given twice"},
        {{"--help", "-h"}, "--help (-h) is given twice"},
        {{"--silence-for", "4000"}, "--silence-for needs --silence-every (how often the boards fall silent)"},
        {{"--help", "--silence-for", "4000"}, "--silence-for needs --silence-every (how often the boards fall silent)"},
        {{"--help", "--boards", "2", "--boards", "3"}, "--boards is given twice"},
    };
    for (const Case& c : cases) {
        SimOptions o;
        EXPECT_EQ(parseSimOptions(c.args, o), c.said) << c.args.front();
    }
    // The silence's length may come before its period, so whether --silence-every is there can be
    // judged only once all the arguments have been read.
    SimOptions after;
    EXPECT_EQ(parseSimOptions({"--silence-for", "4000", "--silence-every", "20000"}, after), "");
    EXPECT_EQ(after.silenceForMs, 4000);
}

// A frame must go out within its period, or the board falls behind without
// bound: its characters at line speed (160 of 0.521 ms: 83.4 ms) when paced,
// and the pause inside it, against the period; an exact fit is taken.
TEST(SimOptions, RefusesAFrameLongerThanItsPeriod) {
    struct Case {
        std::vector<std::string> args;
        bool fits;
    };
    // A paced frame takes 160 * 0.521 = 83.36 ms. With a pause of 16 ms that makes 99.36 and fits
    // into 100; with 17 it makes 100.36 and doesn't. Without --pace only the pause counts, so 100
    // in 100 is the exact fit, and 10000 fails against the default period of 500.
    const Case cases[] = {
        {{"--pace", "--gap-inside", "20", "--period-ms", "100"}, false},
        {{"--pace", "--gap-inside", "16", "--period-ms", "100"}, true},
        {{"--pace", "--gap-inside", "17", "--period-ms", "100"}, false},
        {{"--pace", "--period-ms", "83"}, false},
        {{"--pace", "--period-ms", "84"}, true},
        {{"--gap-inside", "100", "--period-ms", "100"}, true},
        {{"--gap-inside", "101", "--period-ms", "100"}, false},
        {{"--gap-inside", "10000"}, false},
        {{"--pace", "--gap-inside", "40"}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        SimOptions o;
        // Parsing accepts even the combinations that don't fit, because each value is valid by
        // itself; a caller has to ask frameFitsPeriod as well.
        ASSERT_EQ(parseSimOptions(c.args, o), "");
        const std::string said = frameFitsPeriod(o);
        EXPECT_EQ(said.empty(), c.fits) << ::testing::PrintToString(c.args) << ": " << said;
    }
    SimOptions o;
    ASSERT_EQ(parseSimOptions({"--pace", "--gap-inside", "20", "--period-ms", "100"}, o), "");
    // 83.36 + 20 = 103.36 ms, which the message rounds to one decimal.
    EXPECT_EQ(frameFitsPeriod(o),
              "a frame takes 103.4 ms at line speed with its pause of 20 ms, longer than the period of 100 ms: the "
              "boards would fall behind without bound (a longer --period-ms, or a shorter --gap-inside)");
}

// Gives each test a new, empty home directory of its own and removes it with everything in it
// afterwards, so no link is left over from one test to the next.
class PortLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/le-sim-links-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home = tmpl;
    }
    void TearDown() override { fs::remove_all(home); }
    std::string home;
};

TEST_F(PortLinks, CreateReplacesOldLinksAndRemoveSparesOthers) {
    // The device needn't exist: a symbolic link only stores its target as text, and read_symlink
    // returns that text without following it.
    EXPECT_EQ(createPortLink(home, 2, "/dev/pts/90"), "");
    EXPECT_EQ(fs::read_symlink(home + "/ports/COM2"), "/dev/pts/90");
    EXPECT_EQ(createPortLink(home, 2, "/dev/pts/91"), "");  // a stale link of an earlier run
    EXPECT_EQ(fs::read_symlink(home + "/ports/COM2"), "/dev/pts/91");

    // The caller passes the target it had linked to, and the link goes only if it still points
    // there. Here COM2 already leads to 91, so a removal for 90 must not take it away.
    removePortLink(home, 2, "/dev/pts/90");  // taken over since: left alone
    EXPECT_TRUE(fs::is_symlink(home + "/ports/COM2"));
    removePortLink(home, 2, "/dev/pts/91");
    // symlink_status looks at the link itself. A plain exists would follow it, and would report a
    // link to a missing device as absent although the link was still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/ports/COM2")));
}

TEST_F(PortLinks, AFileInTheWayIsReportedNotReplaced) {
    fs::create_directories(home + "/ports");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the link is tried.
    std::ofstream(home + "/ports/COM1") << "keep";
    EXPECT_NE(createPortLink(home, 1, "/dev/pts/90"), "");
    EXPECT_TRUE(fs::is_regular_file(home + "/ports/COM1"));
}

TEST(PortLinksHome, DefaultHomeComesFromTheEnvironment) {
    const char* saved = std::getenv("LE_STATION_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv changes the variable.
    const std::string keep = saved ? saved : "";
    setenv("LE_STATION_HOME", "/srv/bench", 1);
    EXPECT_EQ(defaultStationHome(), "/srv/bench");
    unsetenv("LE_STATION_HOME");
    // With HOME unset or empty there is no expected path to build, so the fallback isn't checked
    // then.
    if (const char* user = std::getenv("HOME"); user && *user) {
        EXPECT_EQ(defaultStationHome(), std::string(user) + "/.local/share/le-station");
    }
    // If the variable wasn't set at the start, the unsetenv above has already restored that state.
    if (saved) setenv("LE_STATION_HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace le::sim
