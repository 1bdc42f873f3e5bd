// The wear-counter window with simulated boards on LE1..LE6: the access-code
// file made from the installation's configuration, the code compared on the
// press only, the reset sent only to the selected engines that are shown,
// activated and in step after a confirmation, the read and its display, the
// hold after a press, and the service slot shared with the hardware tests.
#include <sys/stat.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "service/counter_codes.h"
#include "service/tests_materiel_form.h"
#include "service/usures_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

using namespace std::string_literals;

constexpr const char* SCode = "Slamp-77";
constexpr const char* HCode = "HLamp-42";
constexpr const char* MCode = "Mag,net";  // a comma stays inside the quoted item

// The settings file holds secrets: owner-only, or the start-up warns.
constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

struct WearCounterTest : OperationTest {
    // Engines LE1..LE6 activated with a board each and their ports open.
    void startStation(bool withCodes = true) {
        if (withCodes) {
            ASSERT_TRUE(writeFileAtomic(home / "station.conf",
                                        std::string("# codes\ns_lamp_reset_code=") + SCode +
                                            "\nh_lamp_reset_code=" + HCode + "\nmagnetron_reset_code=" + MCode + "\n",
                                        OwnerOnly));
        }
        startUp();
        for (int i = 0; i < 6; ++i) {
            station().SoftwareSettings().Check1[i].setValue(1);
            addEngine(i);
        }
        connect({0, 1, 2, 3, 4, 5});
    }
    UsuresForm& open() {
        log().mnuArdwUptime.userClick();
        advance(300);
        return station().Usures();
    }
    // Reset mode with the engines of these indexes selected.
    UsuresForm& resetMode(std::initializer_list<int> selected) {
        UsuresForm& w = open();
        w.Check1.userClick();
        advance(250);
        for (int i : selected) w.BoutonErase[i].userClick();
        return w;
    }
    // The answers to engine i from fromMs on carry this service request.
    bool requested(int i, int code, long long fromMs) {
        for (const Answer& a : answersFrom(i, fromMs))
            if (a.bytes[sim::SlotServiceCode] == code && a.bytes[sim::SlotSpecialCommand] == 4) return true;
        return false;
    }
    const std::vector<ShownBox>& boxes() { return Dialogs::instance().shown(); }
};

TEST_F(WearCounterTest, CodeFileIsMadeOwnerOnlyFromTheConfigurationAndReadAtEachLoad) {
    startStation();
    const fs::path p = hostPath(CounterCodesFilePath);
    EXPECT_FALSE(fs::exists(p));  // made when the window first needs it
    open();
    ASSERT_TRUE(fs::exists(p));
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readFileBytes(p).value_or(""), "\"Slamp-77\"\r\n\"HLamp-42\"\r\n\"Mag,net\"\r\n");
    EXPECT_EQ(s().CounterResetCodes[2], MCode);

    // An existing file is the operator's: never rewritten, read again at
    // the next load.
    station().Usures.unload();
    ASSERT_TRUE(writeFileAtomic(p, "\"a\"\r\n\"b\"\r\n\"c\"\r\n"));
    open();
    EXPECT_EQ(readFileBytes(p).value_or(""), "\"a\"\r\n\"b\"\r\n\"c\"\r\n");
    EXPECT_EQ(s().CounterResetCodes[1], "b");

    // A file an older station wrote: its Latin-1 letters are the letters
    // typed; a DOS end-of-file mark and what follows it are not read.
    station().Usures.unload();
    ASSERT_TRUE(writeFileAtomic(p, "\"Lamp\xE9\"\r\n\"b\"\r\n\"\xC7" "a\"\r\n\x1A\xFF\0"s));
    open();
    EXPECT_EQ(s().CounterResetCodes[0], "Lamp\u00E9");
    EXPECT_EQ(s().CounterResetCodes[2], "\u00C7a");
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(WearCounterTest, ResetGoesOnlyToSelectedEnginesThatAreShownActiveAndInStep) {
    startStation();
    UsuresForm& w = resetMode({1, 4, 3});
    // LE4 selected, then deactivated: its button is hidden, it stays selected.
    station().SoftwareSettings().Check1[3].setValue(0);
    advance(250);
    EXPECT_FALSE(w.BoutonErase[3].visible());
    EXPECT_EQ(w.BoutonErase[3].backColor(), ColorArmed);

    // The right code typed: no feedback before the press.
    w.Text1[1].userType(HCode);
    advance(600);
    EXPECT_EQ(w.Activation[1].backColor(), ColorIdle);
    EXPECT_TRUE(w.Activation[1].enabled());

    const long long pressed = loop.nowMs();
    const long long hLampLE2 = engineBoard(1).wearCounter(sim::CounterHLamp).minutes();
    ASSERT_GT(hLampLE2, 0);
    Dialogs::instance().scriptAnswer(AnswerYes);
    w.Activation[1].userClick();
    // Nothing goes before the user's Yes, which comes from the event loop.
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().SpecialCommand[i], 0) << i;
    advance(0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Reset the H-Lamp counter of LE-2, LE-5? A reset cannot be undone.\n"
              "LE-4 left out: not shown, activated and in step.");
    EXPECT_EQ(boxes()[0].flags & 7, BoxYesNo);
    EXPECT_EQ(w.Activation[1].backColor(), ColorArmed);
    for (int i = 0; i < EngineCount; ++i) {
        const bool target = i == 1 || i == 4;
        EXPECT_EQ(s().ServiceCode[i], target ? 3 : 0) << i;
        EXPECT_EQ(s().SpecialCommand[i], target ? 4 : 0) << i;
    }

    advance(1500);
    // Carried until the board answered 5, then slot 31 is 0 again.
    for (int i : {1, 4}) {
        EXPECT_TRUE(requested(i, 3, pressed)) << i;
        EXPECT_EQ(s().SpecialCommand[i], 0) << i;
        EXPECT_EQ(answers[i].back().bytes[sim::SlotSpecialCommand], 0) << i;
    }
    EXPECT_EQ(engineBoard(1).wearCounter(sim::CounterHLamp).minutes(), 0);
    EXPECT_EQ(w.Label26[7].caption(), "0");  // the acknowledgement shows the counters
    for (int i : {0, 2, 3, 5}) {
        EXPECT_FALSE(requested(i, 3, pressed)) << i;
        EXPECT_GT(engineBoard(i).wearCounter(sim::CounterHLamp).minutes(), 0) << i;
    }

    // The 2-second hold: armed, no presses, then idle and pressable again.
    EXPECT_FALSE(w.Activation[1].enabled());
    advance(700);
    EXPECT_EQ(w.Activation[1].backColor(), ColorIdle);
    advance(250);
    EXPECT_TRUE(w.Activation[1].enabled());
    EXPECT_EQ(w.Text1[1].text(), HCode);  // typed codes and selection stay
    EXPECT_EQ(w.BoutonErase[1].backColor(), ColorArmed);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(WearCounterTest, ResetAnsweredNoOrWithoutEngineInStepSendsNothing) {
    startStation();
    UsuresForm& w = resetMode({0, 2});
    w.Text1[0].userType(SCode);
    Dialogs::instance().scriptAnswer(AnswerNo);
    w.Activation[0].userClick();
    EXPECT_EQ(boxes().back().text, "Reset the S-Lamp counter of LE-1, LE-3? A reset cannot be undone.");
    EXPECT_EQ(w.Activation[0].backColor(), ColorIdle);

    // LE1 out of step, LE3 deselected: nothing left to reset.
    advance(2300);
    engineBoard(0).setSyncValue(0);
    advance(1200);
    w.BoutonErase[2].userClick();
    w.Activation[0].userClick();
    EXPECT_EQ(boxes().back().text, "No S-Lamp counter is reset.\nLE-1 left out: not shown, activated and in step.");
    for (int i = 0; i < EngineCount; ++i) EXPECT_EQ(s().SpecialCommand[i], 0) << i;
    advance(2300);

    // No engine selected: nothing, no box.
    w.BoutonErase[0].userClick();
    const std::size_t shown = boxes().size();
    w.Activation[0].userClick();
    EXPECT_EQ(boxes().size(), shown);
    EXPECT_EQ(s().SpecialCommand[0], 0);
}

struct RefusedCase {
    const char* name;
    bool configured;
    const char* typed;
    const char* message;  // the start of the message
};

class WearCounterRefusalTest : public WearCounterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WearCounterRefusalTest, RefusedWithAMessageAndAHoldSendingNothing) {
    const RefusedCase& c = GetParam();
    startStation(c.configured);
    UsuresForm& w = resetMode({0, 1});
    w.Text1[2].userType(c.typed);
    const long long pressed = loop.nowMs();
    w.Activation[2].userClick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, " Warning!");
    EXPECT_EQ(boxes()[0].text.rfind(c.message, 0), 0u) << boxes()[0].text;
    if (*c.typed) {
        EXPECT_EQ(boxes()[0].text.find(c.typed), std::string::npos);  // never the typed code
    }
    EXPECT_EQ(w.Activation[2].backColor(), ColorIdle);
    // The short delay: no press is taken during the hold.
    EXPECT_FALSE(w.Activation[2].enabled());
    w.Activation[2].userClick();
    EXPECT_EQ(boxes().size(), 1u);
    advance(2300);
    EXPECT_TRUE(w.Activation[2].enabled());
    for (int i = 0; i < EngineCount; ++i) {
        EXPECT_EQ(s().SpecialCommand[i], 0) << i;
        EXPECT_FALSE(requested(i, 4, pressed)) << i;
    }
    EXPECT_TRUE(handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WearCounterRefusalTest,
    ::testing::Values(RefusedCase{"WrongCode", true, "Mag,nex", "Wrong access code for the Magnetron counter reset."},
                      RefusedCase{"LetterCaseCounts", true, "mag,net", "Wrong access code for the Magnetron"},
                      RefusedCase{"EmptyBox", true, "", "Wrong access code"},
                      RefusedCase{"NoCodesConfigured", false, "anything",
                                  "No access code is configured for the Magnetron counter reset. Set "
                                  "magnetron_reset_code in "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WearCounterTest, WithoutConfiguredCodesNoFileIsMadeAndTheMessageSaysWhere) {
    ASSERT_TRUE(writeFileAtomic(home / "station.conf", "s_lamp_reset_code=a\nh_lamp_reset_code=b\n", OwnerOnly));
    startStation(false);
    UsuresForm& w = resetMode({0});
    EXPECT_FALSE(fileExists(CounterCodesFilePath));
    w.Text1[0].userType("a");
    w.Activation[0].userClick();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find((home / "station.conf").string()), std::string::npos) << boxes()[0].text;
    EXPECT_EQ(s().SpecialCommand[0], 0);
}

// A damaged code file, or a folder in its place, is never rewritten: each
// press says why no counter can be reset, and the error log says it once;
// nothing is sent and no code is shown.
TEST_F(WearCounterTest, ADamagedCodeFileIsSaidAtEveryPress) {
    errorsExpected = true;
    struct Case {
        const char* name;
        std::string bytes;  // none: a folder
        std::string fault;
    };
    const Case cases[] = {
        {"empty", "", "it is empty"},
        {"binary", "\"Slamp-77\"\r\n" + std::string("\0\x01\x02\r\n", 5) + "\"x\"\r\n", "its line 2 holds a NUL byte"},
        {"a control", "\"Slamp-77\"\r\n\"H\x7F\"\r\n\"M\"\r\n",
         "its line 2 holds a control character inside its quotes"},
        {"short", "\"Slamp-77\"\r\n", "it holds 1 line, not 3"},
        {"a folder", "", "a folder stands in its place"},
        {"a link to nothing", "", "it is a link to " + (home / "gone").string() + ", which does not exist"},
    };
    startStation();
    const fs::path p = hostPath(CounterCodesFilePath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogs::instance().reset();
        fs::remove(programPath("Errors.log"));
        st->s.FaultsReported.clear();
        if (st->Usures.loaded()) st->Usures.unload();
        fs::remove_all(p);
        fs::create_directories(p.parent_path());
        if (std::string(c.name) == "a folder")
            fs::create_directories(p);
        else if (std::string(c.name) == "a link to nothing")
            fs::create_symlink(home / "gone", p);
        else
            ASSERT_TRUE(writeFileAtomic(p, c.bytes, OwnerOnly));
        UsuresForm& w = resetMode({0});
        const long long pressed = loop.nowMs();
        for (int press = 0; press < 2; ++press) {
            w.Text1[0].userType(SCode);
            w.Activation[0].userClick();
            advance(2100);  // the hold after a press
        }
        ASSERT_EQ(boxes().size(), 2u);
        EXPECT_EQ(boxes()[1].text.rfind("The access-code file cannot be read: " + c.fault + ". No counter can be reset.", 0),
                  0u)
            << boxes()[1].text;
        EXPECT_EQ(boxes()[1].text.find(SCode), std::string::npos);
        EXPECT_FALSE(requested(0, 2, pressed));
        const std::vector<std::string> logged = splitLines(file("Errors.log"));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].substr(20), "| Usures | Timer1.Timer | C:\\WINDOWS\\system32\\SWord.inx cannot be read: " +
                                            c.fault + "; no counter can be reset");
        if (std::string(c.name) == "a link to nothing") {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p))) << "never replaced";
            EXPECT_FALSE(fs::exists(home / "gone"));
        } else if (std::string(c.name) != "a folder") {
            EXPECT_EQ(readFileBytes(p), c.bytes) << "never rewritten";
        }
    }
}

TEST_F(WearCounterTest, ReadOfLE1ShowsItsCountersAndTheHours) {
    startStation();
    UsuresForm& w = open();
    EXPECT_EQ(w.Label25[0].caption(), "00000000");
    const long long pressed = loop.nowMs();
    w.ReadCDM[0].userClick();
    EXPECT_EQ(s().ServiceCode[0], 5);
    EXPECT_EQ(s().SpecialCommand[0], 4);
    advance(1500);
    EXPECT_TRUE(requested(0, 5, pressed));
    // The board's S-lamp counter: L 125, M 3, H 1.
    EXPECT_EQ(w.Label25[0].caption(), "01111101");
    EXPECT_EQ(w.Label25[1].caption(), "00000011");
    EXPECT_EQ(w.Label25[2].caption(), "00000001");
    EXPECT_EQ(w.Label25[3].caption(), "1038");
    EXPECT_EQ(w.Label25[3].foreColor(), ColorRunning);
    EXPECT_EQ(w.Label26[0].caption(), "00000000");  // LE2 was not asked
    EXPECT_EQ(s().SpecialCommand[0], 0);
    // Only LE1..LE6 have a column.
    EXPECT_EQ(w.Label5.count(), 6);
    EXPECT_EQ(w.ReadCDM.count(), 6);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(WearCounterTest, PassShowsActivatedColumnsAndEnablesReadsInStep) {
    startStation();
    station().SoftwareSettings().Check1[2].setValue(0);
    engineBoard(5).setSyncValue(0);
    UsuresForm& w = open();
    advance(1000);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.Label5[i].visible(), i != 2) << i;
        EXPECT_EQ(w.column(i)[11].visible(), i != 2) << i;
        EXPECT_EQ(w.ReadCDM[i].enabled(), i != 5) << i;
        EXPECT_EQ(w.Label5[i].left(), 1800 + 1080 * i);  // columns never move
    }
    EXPECT_FALSE(w.Label11.visible());
    EXPECT_FALSE(w.Text1[0].enabled());

    // Reset mode: reads disabled, selection buttons of the activated engines.
    w.Check1.userClick();
    advance(250);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(w.ReadCDM[i].enabled()) << i;
        EXPECT_EQ(w.BoutonErase[i].visible(), i != 2) << i;
    }
    EXPECT_TRUE(w.Line5.visible());
    EXPECT_TRUE(w.Activation[0].enabled());
    w.Text1[0].userType(SCode);
    w.BoutonErase[0].userClick();

    // Back to read mode: codes emptied, selection cleared.
    w.Check1.userClick();
    advance(250);
    EXPECT_EQ(w.Text1[0].text(), "");
    EXPECT_EQ(w.BoutonErase[0].backColor(), ColorIdle);
    EXPECT_FALSE(w.BoutonErase[0].visible());
    EXPECT_FALSE(w.Activation[0].enabled());
    EXPECT_TRUE(w.ReadCDM[0].enabled());
}

TEST_F(WearCounterTest, CodesNeverReachTheHistoryOrTheLists) {
    startStation();
    UsuresForm& w = resetMode({1});
    w.Text1[1].userType(HCode);
    w.Text1[0].userType(HCode);  // the H-Lamp code in the S-Lamp box
    Dialogs::instance().scriptAnswer(AnswerYes);
    w.Activation[1].userClick();
    advance(2300);
    w.Activation[0].userClick();
    advance(2300);
    station().Usures.unload();
    EXPECT_EQ(history().find(HCode), std::string::npos);
    for (const std::string& line : log().List4.items()) EXPECT_EQ(line.find(HCode), std::string::npos) << line;
    for (const ShownBox& b : boxes()) EXPECT_EQ(b.text.find(HCode), std::string::npos) << b.text;
    EXPECT_TRUE(handlerErrors.empty());
}

// LE2's service slot (answer slot 31) has two writers, this window and the
// hardware tests: what one left there is never replaced by the other's. A
// request still waiting keeps the slot until the board answers it (a test
// output chosen meanwhile waits for that; "All Off" leaves it), and a test
// output keeps it while the test runs; a request that cannot have the slot
// is refused with a message.
enum class SlotAction { None, Reset, Read, AllOn, AllOff };

struct SlotCase {
    const char* name;
    SlotAction first, second, third;  // the later ones come before the first is sent
    const char* message;       // the refusal, or "" for none
    bool resetReached, readReached;
    int outputsAtEnd;  // the board's test outputs once everything is sent
};

class ServiceSlotTest : public WearCounterTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    void act(SlotAction a) {
        UsuresForm& counters = station().Usures();
        switch (a) {
            case SlotAction::None:
                break;
            case SlotAction::Reset:
                if (counters.Check1.value() == 0) {
                    counters.Check1.userClick();
                    advance(210);  // the window's pass enables the reset controls
                }
                if (counters.BoutonErase[1].backColor() != ColorArmed) counters.BoutonErase[1].userClick();
                counters.Text1[1].setText(HCode);
                Dialogs::instance().scriptAnswer(AnswerYes);
                counters.Activation[1].userClick();
                advance(0);  // the user's Yes
                break;
            case SlotAction::Read:
                if (counters.Check1.value() == 1) {
                    counters.Check1.userClick();
                    advance(210);  // the window's pass enables the read buttons
                }
                counters.ReadCDM[1].userClick();
                break;
            case SlotAction::AllOn:
            case SlotAction::AllOff:
                station().TestsMateriel().Option1[a == SlotAction::AllOn ? 1 : 0].userClick();
                break;
        }
    }
};

TEST_P(ServiceSlotTest, NeitherWriterReplacesTheOther) {
    const SlotCase& c = GetParam();
    startStation();
    open();
    station().TestsMateriel().show();
    station().TestsMateriel().Option2[1].userClick();  // LE2 under test
    // Just after an answer to LE2: the next one is a frame period away, time
    // enough for both actions before the first is sent.
    const std::size_t before = answers[1].size();
    while (answers[1].size() == before) advance(5);
    const long long from = loop.nowMs();
    act(c.first);
    const std::size_t shown = boxes().size();
    act(c.second);
    act(c.third);
    ASSERT_TRUE(answersFrom(1, from).empty()) << "the first action was sent before the second";

    if (*c.message) {
        ASSERT_EQ(boxes().size(), shown + 1);
        EXPECT_EQ(boxes().back().text, c.message);
    } else {
        EXPECT_EQ(boxes().size(), shown);
    }
    advance(3000);
    EXPECT_EQ(requested(1, 3, from), c.resetReached);
    EXPECT_EQ(engineBoard(1).wearCounter(sim::CounterHLamp).minutes() == 0, c.resetReached);
    EXPECT_EQ(requested(1, 5, from), c.readReached);
    EXPECT_EQ(engineBoard(1).testOutputs(), c.outputsAtEnd);
    EXPECT_EQ(answers[1].back().bytes[sim::SlotSpecialCommand], c.outputsAtEnd);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSlotTest,
    ::testing::Values(
        SlotCase{"ResetThenAllOn", SlotAction::Reset, SlotAction::AllOn, SlotAction::None, "", true, false, 1},
        SlotCase{"ResetThenAllOnAndAllOff", SlotAction::Reset, SlotAction::AllOn, SlotAction::AllOff, "", true,
                 false, 0},
        SlotCase{"ResetThenRead", SlotAction::Reset, SlotAction::Read, SlotAction::None,
                 "LE-2: the counters are not read: an earlier service request is still waiting for the board's "
                 "answer.",
                 true, false, 0},
        SlotCase{"ReadThenReset", SlotAction::Read, SlotAction::Reset, SlotAction::None,
                 "No H-Lamp counter is reset.\nLE-2 left out: an earlier service request is still waiting for the "
                 "board's answer.",
                 false, true, 0},
        SlotCase{"ReadThenReadAgain", SlotAction::Read, SlotAction::Read, SlotAction::None, "", false, true, 0},
        SlotCase{"AllOnThenRead", SlotAction::AllOn, SlotAction::Read, SlotAction::None,
                 "LE-2: the counters are not read: a hardware test output is on (\"All Off\" of the hardware tests "
                 "ends it).",
                 false, false, 1},
        SlotCase{"AllOnThenReset", SlotAction::AllOn, SlotAction::Reset, SlotAction::None,
                 "No H-Lamp counter is reset.\nLE-2 left out: a hardware test output is on (\"All Off\" of the "
                 "hardware tests ends it).",
                 false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace le
