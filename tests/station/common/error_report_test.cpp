// Board error reporting: one error-list line and one history line for the
// first occurrence of each code per engine, the list colours, codes the
// station does not know, the bit conversion and the error-code window.
#include <gtest/gtest.h>

#include <string>

#include "common/error_report.h"
#include "shell/log_form.h"
#include "shell/messages_error_form.h"
#include "state/fixed_tables.h"
#include "station/station_fixture.h"

namespace le {
namespace {

struct ErrorReportTest : StationFixture {
    ErrorReportTest() {
        SharedState& s = station().s;
        s.ProgramFolder = "C:\\Station";
        s.CurrentTimeText = "14:05:09";
        s.CurrentDateText = "14/12/2026";
        s.HistoCode = "0";
        fillErrorMessages(s);
        for (int i = 0; i < 8; ++i) s.LEPhase[i] = 5;
    }
    ListBox& list() { return station().Log().List4; }
    std::string historyLine(const std::string& code, const std::string& msg) {
        return "  14:05:09    14/12/2026    " + code + "    " + msg + "\r\n";
    }
};

TEST_F(ErrorReportTest, EachCodeIsReportedOncePerEngineUntilItsNextStart) {
    Station& st = station();
    for (int frame = 0; frame < 5; ++frame) {
        EcrireCodeErreur(st, 3, 2);  // the same code in every frame
        EcrireCodeErreur(st, 5, 2);  // a second code of the same engine
        EcrireCodeErreur(st, 3, 6);  // the first code on another engine
    }
    ASSERT_EQ(list().listCount(), 3);
    EXPECT_EQ(list().list(0), " Error LE3  V1 - Fan speed too slow");
    EXPECT_EQ(list().list(1), " Error LE3  V2 - Fan speed too slow");
    EXPECT_EQ(list().list(2), " Error LE7  V1 - Fan speed too slow");
    EXPECT_EQ(list().foreColor(), 255);
    EXPECT_EQ(file("Histo.txt"), historyLine("003", "LE3  V1 - Fan speed too slow") +
                                     historyLine("005", "LE3  V2 - Fan speed too slow") +
                                     historyLine("003", "LE7  V1 - Fan speed too slow"));
    EXPECT_EQ(st.s.HistoCode, "0");

    ClearErrorReports(st.s, 2);  // the engine is started again
    EcrireCodeErreur(st, 3, 2);
    EcrireCodeErreur(st, 3, 6);
    EXPECT_EQ(list().listCount(), 4);
}

TEST_F(ErrorReportTest, CodeEighteenIsOrangeWithTheTimeAndEachReportRecoloursTheList) {
    Station& st = station();
    EcrireCodeErreur(st, 18, 0);
    ASSERT_EQ(list().listCount(), 1);
    EXPECT_EQ(list().list(0), " ------> LE1  Stop activated  (14h05)");
    EXPECT_EQ(list().foreColor(), 33023);
    EXPECT_EQ(file("Histo.txt"), historyLine("018", "LE1  Stop activated"));

    EcrireCodeErreur(st, 13, 1);  // empty text: the line ends with the blanks
    EXPECT_EQ(list().list(1), " Error LE2  ");
    EXPECT_EQ(list().foreColor(), 255);
    EcrireCodeErreur(st, 18, 1);
    EXPECT_EQ(list().foreColor(), 33023);
}

TEST_F(ErrorReportTest, NothingInPhaseZeroAndNothingRemembered) {
    Station& st = station();
    st.s.LEPhase[4] = 0;
    EcrireCodeErreur(st, 4, 4);
    EcrireCodeErreur(st, 40, 4);
    EXPECT_EQ(list().listCount(), 0);
    EXPECT_EQ(file("Histo.txt"), "");
    st.s.LEPhase[4] = 1;
    EcrireCodeErreur(st, 4, 4);
    EXPECT_EQ(list().listCount(), 1);
}

// A code above 20 has no text: it is reported once as an unknown code and
// the caller goes on; a start makes it reportable again.
TEST_F(ErrorReportTest, UnknownCodeIsReportedOnceAndDoesNotFail) {
    Station& st = station();
    EXPECT_NO_THROW(EcrireCodeErreur(st, 25, 1));
    EXPECT_NO_THROW(EcrireCodeErreur(st, 25, 1));
    EXPECT_NO_THROW(EcrireCodeErreur(st, 255, 1));
    ASSERT_EQ(list().listCount(), 2);
    EXPECT_EQ(list().list(0), " Error LE2  Unknown error code 25");
    EXPECT_EQ(list().list(1), " Error LE2  Unknown error code 255");
    EXPECT_EQ(file("Histo.txt"),
              historyLine("025", "LE2  Unknown error code 25") + historyLine("255", "LE2  Unknown error code 255"));
    ClearErrorReports(st.s, 1);
    EcrireCodeErreur(st, 25, 1);
    EXPECT_EQ(list().listCount(), 3);
    // An engine index outside the tables still fails.
    EXPECT_THROW(EcrireCodeErreur(st, 3, 9), RuntimeError);
}

TEST(DecBin, EightBitsMostSignificantFirst) {
    const std::pair<int, const char*> cases[] = {{5, "00000101"}, {255, "11111111"}, {0, "00000000"}, {128, "10000000"}};
    for (const auto& [b, bits] : cases) {
        std::string out = "junk";
        Dec_Bin(static_cast<std::uint8_t>(b), out);
        EXPECT_EQ(out, bits) << b;
    }
}

TEST_F(ErrorReportTest, ErrorCodeWindowListsCodesZeroToNineteenOnItsTabStops) {
    MessagesErrorForm& w = station().MessagesError();
    EXPECT_EQ(w.caption(), " DRAVO Error Codes");
    EXPECT_EQ(w.List1.tabStops(), (std::vector<int>{10, 35, 110}));
    ASSERT_EQ(w.List1.listCount(), 20);
    EXPECT_EQ(w.List1.list(0), "\t00\tArret LE");
    EXPECT_EQ(w.List1.list(9), "\t09\tMotor M - speed > 4,000 RPM ");
    EXPECT_EQ(w.List1.list(19), "\t19\tLFC level too low");
    EXPECT_EQ(w.List1.listIndex(), 0);
}

}  // namespace
}  // namespace le
