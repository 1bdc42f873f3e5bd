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

    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 3u) << file(ErrorLogName);
    const std::regex tick(R"(14/12/2026 08:00:0\d \| Log \| Timer3\.Timer \| Subscript out of range)");
    EXPECT_TRUE(std::regex_match(lines[0], tick)) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], tick)) << lines[1];
    EXPECT_NE(lines[0], lines[1]);  // a second apart
    EXPECT_EQ(lines[2], "14/12/2026 08:00:05 | Log | Label9.Click | Type mismatch");
    EXPECT_EQ(listLinesFrom(listed), (std::vector<std::string>{" Error in Log.Timer3.Timer: Subscript out of range",
                                                               " Error in Log.Label9.Click: Type mismatch"}));
    EXPECT_EQ(handlerErrors, (std::vector<std::string>{"Log.Timer3.Timer: Subscript out of range",
                                                       "Log.Timer3.Timer: Subscript out of range",
                                                       "Log.Label9.Click: Type mismatch"}));
    // Only the failing handlers ended: the clock went on meanwhile.
    EXPECT_EQ(st->s.CurrentTimeText, "08:00:05");
    EXPECT_NE(st->s.CurrentTimeText, clockBefore);
}

TEST_F(ErrorLogTest, ALineEndInAMessageStaysOnItsLine) {
    startUp();
    LogError(*st, {"Log", "Timer8.Timer", "first\r\nsecond"});
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("first  second"), std::string::npos);
}

}  // namespace
}  // namespace le
