// LE2's service slot (answer slots 31 and 12) as the board receives it when
// its writers meet: the wear counters, "Freeze" and its end thirty seconds
// later, "Reset Stelvane" and its end one second later, and the hardware
// tests. A request waiting in the slot is never replaced by another source's:
// a freeze, and the end that releases the engine, wait for the slot and go
// out once it is free; a Reset Stelvane pulse or a counter request that
// cannot have the slot is refused with a message; the end of a pulse takes
// back only the pulse.
#include <ostream>
#include <string>
#include <vector>

#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "service/tests_materiel_form.h"
#include "service/usures_form.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

constexpr int LE2 = 1;
constexpr const char* HCode = "HLamp-42";

enum class Act { Read, Reset, Freeze, AllOn, AllOff, ResetStelvane };

struct Step {
    long long atMs;  // after the start of the case
    Act act;
};

struct WritersCase {
    const char* name;
    bool running;             // LE2 in phase 5 (else phase 0)
    std::vector<Step> steps;  // in time order
    long long runMs;          // how long the case runs
    // Slot 31 of LE2's answers from the start on, a repeated value once:
    // "4:c" for a service request of code c, else the value of slot 31.
    const char* received;
    const char* message;  // the refusal shown, or "" for none
    bool frozenAtEnd;
};

void PrintTo(const WritersCase& c, std::ostream* os) { *os << c.name; }

struct ServiceSlotWritersTest : OperationTest, ::testing::WithParamInterface<WritersCase> {
    TestsMaterielForm& tests() { return station().TestsMateriel(); }
    UsuresForm& counters() { return station().Usures(); }

    void act(Act a) {
        switch (a) {
            case Act::Read:
                counters().ReadCDM[LE2].userClick();
                break;
            case Act::Reset:
                Dialogs::instance().scriptAnswer(AnswerYes);
                counters().Activation[1].userClick();  // "Counter H-Lamp"
                break;
            case Act::Freeze:
                log().mnuRegulateActive.userClick();
                break;
            case Act::AllOn:
            case Act::AllOff:
                tests().Option1[a == Act::AllOn ? 1 : 0].userClick();
                break;
            case Act::ResetStelvane:
                log().MnuResetStelvane.userClick();
                break;
        }
    }

    bool uses(const WritersCase& c, Act a) {
        for (const Step& step : c.steps)
            if (step.act == a) return true;
        return false;
    }

    std::string receivedFrom(long long fromMs) {
        std::string out, last;
        for (const Answer& a : answersFrom(LE2, fromMs)) {
            const int special = a.bytes[sim::SlotSpecialCommand];
            const std::string token = special == 4 ? "4:" + std::to_string(a.bytes[sim::SlotServiceCode])
                                                   : std::to_string(special);
            if (token == last) continue;
            out += (out.empty() ? "" : " ") + token;
            last = token;
        }
        return out;
    }
};

TEST_P(ServiceSlotWritersTest, ARequestWaitingInTheSlotIsNeverReplaced) {
    const WritersCase& c = GetParam();
    ASSERT_TRUE(writeFileAtomic(home / "station.conf",
                                std::string("s_lamp_reset_code=s\nh_lamp_reset_code=") + HCode +
                                    "\nmagnetron_reset_code=m\n",
                                fs::perms::owner_read | fs::perms::owner_write));
    startUp();
    station().SoftwareSettings().Check1[LE2].setValue(1);
    addEngine(LE2);
    connect({LE2});
    tests().show();
    tests().Option2[LE2].userClick();  // LE2 under test, and the selected engine
    if (c.running) {
        ASSERT_TRUE(LectParamStamp(station(), LE2));
        advance(5000);
        ASSERT_EQ(s().LEPhase[LE2], 5);
    }
    log().mnuArdwUptime.userClick();
    if (uses(c, Act::Reset)) {
        counters().Check1.userClick();
        advance(250);
        counters().BoutonErase[LE2].userClick();
        counters().Text1[1].setText(HCode);
    }
    advance(1100);  // the windows' passes and the main window's menu refresh
    ASSERT_EQ(engineBoard(LE2).testOutputs(), 0);

    // Half a frame period after an answer to LE2: steps 100 ms apart are not
    // sent in between.
    const std::size_t before = answers[LE2].size();
    while (answers[LE2].size() == before) advance(5);
    advance(250);
    const long long t0 = loop.nowMs();
    const std::size_t shown = Dialogs::instance().shown().size();
    for (const Step& step : c.steps) {
        advance(t0 + step.atMs - loop.nowMs());
        act(step.act);
    }
    advance(t0 + c.runMs - loop.nowMs());

    EXPECT_EQ(receivedFrom(t0), c.received);
    // What was said, apart from the reset's confirmation question.
    std::vector<ShownBox> said;
    for (std::size_t k = shown; k < Dialogs::instance().shown().size(); ++k)
        if ((Dialogs::instance().shown()[k].flags & 7) != BoxYesNo) said.push_back(Dialogs::instance().shown()[k]);
    if (*c.message) {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].text, c.message);
        EXPECT_EQ(said[0].title, " Warning!");
    } else {
        EXPECT_TRUE(said.empty()) << said[0].text;
    }
    if (uses(c, Act::ResetStelvane)) {
        const bool reported = log().List4.listCount() > 0 &&
                              log().List4.list(log().List4.listCount() - 1) == "LE2  Reset Stelvane - ok ";
        EXPECT_EQ(reported, *c.message == '\0');  // "ok" only for a pulse sent
    }
    EXPECT_EQ(engineBoard(LE2).frozen(), c.frozenAtEnd);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSlotWritersTest,
    ::testing::Values(
        // A confirmed counter reset not yet sent, then "Freeze": the reset
        // goes, then the freeze.
        WritersCase{"ResetThenFreeze", true, {{0, Act::Reset}, {100, Act::Freeze}}, 3000, "4:3 4:1 0", "", true},
        // The freeze's own request is not replaced by a counter read.
        WritersCase{"FreezeThenRead", true, {{0, Act::Freeze}, {100, Act::Read}}, 3000, "4:1 0",
                    "LE-2: the counters are not read: an earlier service request is still waiting for the "
                    "board's answer.",
                    true},
        // A counter read not yet sent when the freeze ends: the read goes,
        // then the end of the freeze.
        WritersCase{"ReadJustBeforeTheFreezeEnds", true, {{0, Act::Freeze}, {29850, Act::Read}}, 32000,
                    "4:1 0 4:5 4:0 0", "", false},
        // "Freeze" on an engine under test waits for "All Off"; the end comes
        // while the freeze is sent but not answered yet, and goes after it.
        WritersCase{"FreezeWaitsForTheTestOutputAndItsEndForTheAnswer",
                    true,
                    {{0, Act::AllOn}, {100, Act::Freeze}, {29500, Act::AllOff}},
                    32000,
                    "1 4:1 4:0 0",
                    "",
                    false},
        WritersCase{"ReadThenResetStelvane", false, {{0, Act::Read}, {100, Act::ResetStelvane}}, 3000, "4:5 0",
                    "LE2: Reset Stelvane is not sent: an earlier service request is still waiting for the board's "
                    "answer.",
                    false},
        WritersCase{"TestOutputThenResetStelvane", false, {{0, Act::AllOn}, {100, Act::ResetStelvane}}, 3000, "1",
                    "LE2: Reset Stelvane is not sent: a hardware test output is on (\"All Off\" of the hardware "
                    "tests ends it).",
                    false},
        // The board answered the pulse; a read given before the pulse's end
        // is not taken back by it.
        WritersCase{"ReadAfterThePulseWasAnswered", false, {{0, Act::ResetStelvane}, {900, Act::Read}}, 3000,
                    "4:0 0 4:5 0", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace le
