// The station's error log: errors that escape a handler of the running
// station are written to Errors.log in the program folder, the first of each
// kind also to the main window's error list; the station goes on.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "platform/line_item_file.h"
#include "shell/log_form.h"
#include "station/outside_bytes.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct ErrorLogTest : StationFixture {
    ErrorLogTest() { errorsExpected = true; }
    LogForm& startUp() {
        LogForm& log = station().Log();
        log.show();
        advance(3500);
        return log;
    }
    std::vector<std::string> logLines() const { return splitLines(file(ErrorLogName)); }
    std::vector<std::string> listLinesFrom(int first) {
        std::vector<std::string> out;
        ListBox& list = station().Log().List4;
        for (int k = first; k < list.listCount(); ++k) out.push_back(list.list(k));
        return out;
    }
    static void raise() { throw RuntimeError(ErrSubscript, "Subscript out of range"); }
};

TEST_F(ErrorLogTest, AHandlerErrorIsLoggedWithWindowAndHandlerAndListedOncePerKind) {
    LogForm& log = startUp();
    ASSERT_EQ(file(ErrorLogName), "");  // a clean start-up logs nothing
    const int listed = log.List4.listCount();
    const std::string clockBefore = st->s.CurrentTimeText;

    // The status refresh fails every second; a user's click fails once.
    log.Timer3.onTimer = raise;
    advance(2000);
    log.Label9.onClick = [] { throw RuntimeError(ErrTypeMismatch, "Type mismatch"); };
    log.Label9.userClick();

    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 2u) << file(ErrorLogName);
    const std::regex tick(R"(14/12/2026 08:00:0\d \| Log \| Timer3\.Timer \| Subscript out of range)");
    EXPECT_TRUE(std::regex_match(lines[0], tick)) << lines[0];
    EXPECT_EQ(lines[1], "14/12/2026 08:00:05 | Log | Label9.Click | Type mismatch");
    EXPECT_EQ(listLinesFrom(listed), (std::vector<std::string>{" Error in Log.Timer3.Timer: Subscript out of range",
                                                               " Error in Log.Label9.Click: Type mismatch"}));
    EXPECT_EQ(handlerErrors, (std::vector<std::string>{"Log.Timer3.Timer: Subscript out of range",
                                                       "Log.Timer3.Timer: Subscript out of range",
                                                       "Log.Label9.Click: Type mismatch"}));
    // Only the failing handlers ended: the clock went on meanwhile.
    EXPECT_EQ(st->s.CurrentTimeText, "08:00:05");
    EXPECT_NE(st->s.CurrentTimeText, clockBefore);

    // The repeat is counted: its count is written a minute after the first
    // line; once the error has stopped, the same error is written whole
    // again.
    log.Timer3.onTimer = nullptr;
    advance(121000);
    lines = logLines();
    ASSERT_EQ(lines.size(), 3u) << file(ErrorLogName);
    EXPECT_TRUE(std::regex_match(
        lines[2], std::regex(R"(14/12/2026 08:01:0\d \| Log \| Timer3\.Timer \| Subscript out of range \.\.\. repeated 1 time)")))
        << lines[2];
    log.Timer3.onTimer = raise;
    advance(1000);
    ASSERT_EQ(logLines().size(), 4u) << file(ErrorLogName);
    EXPECT_TRUE(std::regex_match(logLines()[3], std::regex(R"(.* \| Log \| Timer3\.Timer \| Subscript out of range)")));
    EXPECT_EQ(listLinesFrom(listed).size(), 2u) << "the list keeps one line of each kind";
}

// A handler that fails at every tick of a 20 ms timer for an hour: the log
// holds its first line and a few count lines whose counts add up.
TEST_F(ErrorLogTest, AnErrorAtEveryTickForAnHourLeavesAFewLines) {
    LogForm& log = startUp();
    Timer& fast = log.Timer3;
    fast.setInterval(20);
    fast.onTimer = raise;
    advance(3600 * 1000);
    fast.onTimer = nullptr;
    advance(125 * 1000);  // it has stopped: the last count is written

    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 7u) << file(ErrorLogName);
    EXPECT_EQ(lines[0], "14/12/2026 08:00:03 | Log | Timer3.Timer | Subscript out of range");
    // Count lines a minute after the first, then after waits that double.
    const char* times[] = {"08:01:03", "08:03:03", "08:07:03", "08:15:03", "08:31:03", "09:02:0"};
    long long counted = 1;
    const std::regex count(R"(14/12/2026 (\d\d:\d\d:\d\d) \| Log \| Timer3\.Timer \| Subscript out of range \.\.\. repeated (\d+) times)");
    for (std::size_t k = 1; k < lines.size(); ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[k], m, count)) << lines[k];
        EXPECT_EQ(m[1].str().substr(0, std::string(times[k - 1]).size()), times[k - 1]) << lines[k];
        counted += std::stoll(m[2].str());
    }
    EXPECT_EQ(counted, static_cast<long long>(handlerErrors.size()));
    EXPECT_GT(counted, 170000);
}

TEST_F(ErrorLogTest, BytesThatAreNotPrintableTextAreEscaped) {
    startUp();
    LogError(*st, {"Log", "Timer8.Timer", std::string("a\x00" "b\x1b\x7f\xff\xfe F\xc3\xa9vrier \xc3", 18)});
    LogError(*st, {"Log", "Timer9.Timer", std::string(5000, '9')});
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "14/12/2026 08:00:03 | Log | Timer8.Timer | a\\x00b\\x1B\\x7F\\xFF\\xFE F\\xC3\\xA9vrier \\xC3");
    EXPECT_EQ(lines[1], "14/12/2026 08:00:03 | Log | Timer9.Timer | " + std::string(600, '9') + "... (5000 characters)");
}

TEST_F(ErrorLogTest, ALineEndInAMessageStaysOnItsLine) {
    startUp();
    LogError(*st, {"Log", "Timer8.Timer", "first\r\nsecond"});
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("first\\x0D\\x0Asecond"), std::string::npos);
}

// Outside bytes in a message (a name from a folder, an item of a file) are
// written \xHH in Errors.log and in the error list alike, UTF-8 controls and
// direction overrides included; a plain message is written as it is.
TEST_F(ErrorLogTest, OutsideBytesAreWrittenAsHexInTheLogAndTheList) {
    LogForm& log = startUp();
    int handler = 0;
    for (const OutsideBytes& c : outsideBytes()) {
        SCOPED_TRACE(c.name);
        const std::string where = "Timer" + std::to_string(++handler) + ".Timer";
        const int listed = log.List4.listCount();
        const std::size_t logged = logLines().size();
        const std::string dayFile = "C:\\Station\\Stat\\LE-1_";
        LogError(*st, {"Log", where, dayFile + c.bytes + ".cvs: can't be read"});
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_EQ(lines.back(), "14/12/2026 08:00:03 | Log | " + where + " | " + dayFile + c.written + ".cvs: can't be read");
        EXPECT_EQ(listLinesFrom(listed),
                  std::vector<std::string>{" Error in Log." + where + ": " + dayFile + c.written + ".cvs: can't be read"});
    }
}

}  // namespace
}  // namespace le
