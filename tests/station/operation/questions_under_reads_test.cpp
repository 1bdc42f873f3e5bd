// No wait on a person stands under a wait of the station's: every box that
// asks and every window shown modally, raised by the user during a start's
// parameter read (its click handled inside the read's pump), returns at
// once. The read ends on its own time, the start reaches the board while the
// box or window still stands, and the answer the user gives minutes later
// still does what it says, looking again at what changed meanwhile. A second
// press of the same control while its box stands asks nothing more.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/selected_engine.h"
#include "common/start_life.h"
#include "station/standing_boxes.h"
#include "operation/engine_start.h"
#include "platform/dialogs.h"
#include "platform/line_item_file.h"
#include "platform/modal_stack.h"
#include "scheduler/operation_duration_form.h"
#include "service/dravo_parameters_form.h"
#include "service/usures_form.h"
#include "shell/fen_question_form.h"
#include "shell/histo_form.h"
#include "shell/saisie_form.h"
#include "shell/software_settings_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

constexpr const char* HCode = "HLamp-42";

struct QuestionsUnderReadsTest;

struct SiteCase {
    const char* name;
    std::function<void(QuestionsUnderReadsTest&)> prepare;  // before the read
    std::function<void(QuestionsUnderReadsTest&)> raise;    // the user's press, during the read
    std::function<void(QuestionsUnderReadsTest&)> again;    // the same press once more
    std::function<bool(QuestionsUnderReadsTest&)> stands;   // its box or window is still up
    std::function<void(QuestionsUnderReadsTest&)> answer;   // the user's answer, minutes later
    std::function<void(QuestionsUnderReadsTest&)> check;    // what the answer does
};

struct QuestionsUnderReadsTest : OperationTest {
    // LE1 and LE2 with a board each, in use and in step; the wear counters'
    // codes configured.
    void startStation() {
        ASSERT_TRUE(writeFileAtomic(home / "station.conf", std::string("s_lamp_reset_code=S-1\nh_lamp_reset_code=") + HCode +
                                        "\nmagnetron_reset_code=M-1\n",
                                    fs::perms::owner_read | fs::perms::owner_write));
        startUp();
        for (int i : {0, 1}) {
            station().SoftwareSettings().Check1[i].setValue(1);
            addEngine(i);
        }
        connect({0, 1});
    }
    bool reading(int i) { return InParameterRead(s(), i); }
    Dialogs& d() { return Dialogs::instance(); }
    std::uint64_t asking() { return NewestAskingBox(); }
    bool boxStands(const std::string& text) {
        const ShownBox* b = d().box(asking());
        return b && b->text.rfind(text, 0) == 0;
    }
    // A window shown modally, in front of the others.
    bool modalInFront(FormSlotBase& slot) {
        const Form* f = slot.peekForm();
        return f && f->visible() && f->modal() && ModalStack::front().window == f;
    }
    bool saidHeldTooLong() {
        for (const std::string& l : log().List4.items())
            if (l.find("held too long") != std::string::npos) return true;
        return history().find("held too long") != std::string::npos;
    }
};

// The settings window shown, the start-up password box ticked by the user.
void settingsShownWithThePasswordTicked(QuestionsUnderReadsTest& t) {
    t.station().SoftwareSettings().show();
    t.station().SoftwareSettings().Check18.userClick();
}
void closeSettings(QuestionsUnderReadsTest& t) { t.station().SoftwareSettings().userClose(); }

const SiteCase siteCases[] = {
    {"the exit's question, then Yes",
     [](QuestionsUnderReadsTest&) {},
     [](QuestionsUnderReadsTest& t) { t.log().mnuQuit.userClick(); },
     [](QuestionsUnderReadsTest& t) { t.log().mnuQuit.userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.boxStands("Are you sure you want to exit the program!"); },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerYes); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_TRUE(t.st->ended);
         EXPECT_FALSE(t.file("Images_Traces\\14.12.2026_02.bmp").empty());
     }},
    {"the exit's question, then No",
     [](QuestionsUnderReadsTest&) {},
     [](QuestionsUnderReadsTest& t) { t.log().mnuQuit.userClick(); },
     [](QuestionsUnderReadsTest& t) { t.log().userClose(); },
     [](QuestionsUnderReadsTest& t) { return t.boxStands("Are you sure you want to exit the program!"); },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerNo); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->ended);
         EXPECT_TRUE(t.st->Log.loaded());
         EXPECT_FALSE(fs::exists(t.programPath("Images_Traces\\14.12.2026_02.bmp")));
     }},
    {"the exit's quit-anyway question, then Cancel",
     [](QuestionsUnderReadsTest& t) {
         t.errorsExpected = true;  // the file not saved goes to the error log
         fs::create_directories(t.programPath("Images_Traces\\14.12.2026_02.bmp"));
     },
     [](QuestionsUnderReadsTest& t) {
         t.log().mnuQuit.userClick();
         t.d().answer(t.asking(), AnswerYes);
     },
     [](QuestionsUnderReadsTest& t) { t.log().mnuQuit.userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.boxStands("The station could not save:"); },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerCancel); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->ended);
         EXPECT_EQ(t.s().CurrentDateText, "14/12/2026");
         EXPECT_NE(t.file("Errors.log").find("14.12.2026_02.bmp not saved at the exit (Is a directory): the "
                                             "station runs on"),
                   std::string::npos);
     }},
    {"the exit's restart message, then closed",
     [](QuestionsUnderReadsTest& t) { t.station().SoftwareSettings().Check18.userClick(); },
     [](QuestionsUnderReadsTest& t) {
         t.log().mnuQuit.userClick();
         t.d().answer(t.asking(), AnswerYes);
     },
     [](QuestionsUnderReadsTest& t) { t.log().mnuQuit.userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.boxStands("The 'Password' must reactivate the program! "); },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerOk); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_TRUE(t.st->ended);
         EXPECT_FALSE(t.st->Log.loaded());
     }},
    {"the settings window's question, then Cancel",
     settingsShownWithThePasswordTicked, closeSettings, closeSettings,
     [](QuestionsUnderReadsTest& t) {
         return t.boxStands("The 'Password' must reactivate the program! \nThe station closes now.") &&
                t.st->SoftwareSettings.loaded();
     },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerCancel); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->ended);
         EXPECT_FALSE(t.st->SoftwareSettings.loaded()) << "the window did not close with the answer";
         // Line 23, after sixteen numbers and the six option lines: the
         // option as it was.
         EXPECT_EQ(t.file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), " 0 \r\n");
     }},
    {"the settings window's question, then OK",
     settingsShownWithThePasswordTicked, closeSettings, closeSettings,
     [](QuestionsUnderReadsTest& t) {
         return t.boxStands("The 'Password' must reactivate the program! \nThe station closes now.");
     },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerOk); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_TRUE(t.st->ended);
         EXPECT_EQ(t.file("Param4LogStart.ini").substr(16 * 5 + 6 * 3, 5), " 1 \r\n");
         EXPECT_FALSE(t.file("Images_Traces\\14.12.2026_02.bmp").empty()) << "the exit's own saves";
     }},
    {"the wear counters' reset question, then Yes",
     [](QuestionsUnderReadsTest& t) {
         t.log().mnuArdwUptime.userClick();
         t.advance(300);
         UsuresForm& w = t.station().Usures();
         w.Check1.userClick();
         t.advance(250);
         w.BoutonErase[1].userClick();
         w.Text1[1].userType(HCode);
         t.advance(250);
     },
     [](QuestionsUnderReadsTest& t) { t.station().Usures().Activation[1].userClick(); },
     [](QuestionsUnderReadsTest& t) { t.station().Usures().Activation[1].userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.boxStands("Reset the H-Lamp counter of LE-2?"); },
     [](QuestionsUnderReadsTest& t) { t.d().answer(t.asking(), AnswerYes); },
     [](QuestionsUnderReadsTest& t) {
         t.advance(1500);
         EXPECT_EQ(t.engineBoard(1).wearCounter(sim::CounterHLamp).minutes(), 0) << "the reset did not reach LE2";
         EXPECT_GT(t.engineBoard(0).wearCounter(sim::CounterHLamp).minutes(), 0);
     }},
    {"the motor-speed entry, then OK",
     [](QuestionsUnderReadsTest& t) {
         SelectEngine(t.station(), 2);
         t.s().MotorSpeedCommand[0] = 33;
     },
     [](QuestionsUnderReadsTest& t) { t.log().Label9.userClick(); },
     [](QuestionsUnderReadsTest& t) { t.log().Label9.userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.modalInFront(t.st->Saisie); },
     [](QuestionsUnderReadsTest& t) {
         SelectEngine(t.station(), 1);  // another engine selected meanwhile
         SaisieForm& box = t.station().Saisie();
         box.Text1.userType("2400");
         box.ValidationSaisie.userClick();
     },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->Saisie.loaded());
         EXPECT_EQ(t.s().MotorSpeedCommand[1], 80) << "not the engine chosen when the box opened";
         EXPECT_EQ(t.s().MotorSpeedCommand[0], 33);
     }},
    {"the register row's entry, then OK",
     [](QuestionsUnderReadsTest& t) { t.station().DravoParameters().show(); },
     [](QuestionsUnderReadsTest& t) { t.station().DravoParameters().Label61[18].userMouseDown({}); },
     [](QuestionsUnderReadsTest& t) { t.station().DravoParameters().Label61[18].userMouseDown({}); },
     [](QuestionsUnderReadsTest& t) { return t.modalInFront(t.st->Saisie); },
     [](QuestionsUnderReadsTest& t) {
         SaisieForm& box = t.station().Saisie();
         box.Text1.userType("100");
         box.ValidationSaisie.userClick();
     },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->Saisie.loaded());
         EXPECT_EQ(t.station().DravoParameters().Label59[32 + 18].caption(), "100");
     }},
    {"the history's question, then Yes",
     [](QuestionsUnderReadsTest& t) {
         t.log().mnuhisto.userClick();
         t.advance(300);
     },
     [](QuestionsUnderReadsTest& t) { t.station().Histo().mnuEffLeFichier.userClick(); },
     [](QuestionsUnderReadsTest& t) { t.station().Histo().mnuEffLeFichier.userClick(); },
     [](QuestionsUnderReadsTest& t) { return t.modalInFront(t.st->FenQuestion); },
     [](QuestionsUnderReadsTest& t) { t.station().FenQuestion().Ret1.userClick(); },
     [](QuestionsUnderReadsTest& t) {
         EXPECT_FALSE(t.st->FenQuestion.loaded());
         EXPECT_EQ(t.file("Histo.txt"), "");
     }},
};

void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }

struct SiteUnderReadTest : QuestionsUnderReadsTest, ::testing::WithParamInterface<SiteCase> {};

TEST_P(SiteUnderReadTest, ItsBoxOrWindowHoldsNoReadAndItsAnswerStillActs) {
    const SiteCase& c = GetParam();
    startStation();
    d().setAskingBoxesStand(true);
    c.prepare(*this);
    advance(100);

    bool raised = false, duringRead = false;
    std::size_t boxesAfterRaise = 0;
    once([this] { return reading(0); },
         [&] {
             c.raise(*this);
             raised = true;
             duringRead = reading(0);
             boxesAfterRaise = d().shown().size();
             // The same press again while it stands: nothing more is asked.
             c.again(*this);
             EXPECT_EQ(d().shown().size(), boxesAfterRaise) << "a second question stacked";
         });
    const long long pressed = loop.nowMs();
    ASSERT_TRUE(LectParamStamp(station(), 0, StartBy::Operator));
    ASSERT_TRUE(raised) << "the read ended before the press";
    EXPECT_TRUE(duringRead);
    // The read took its own time, not the user's: the start was given
    // while the box or window stood.
    EXPECT_LT(loop.nowMs() - pressed, 8000) << "the read waited for the box";
    EXPECT_TRUE(c.stands(*this)) << "it went without the user: "
                                  << (d().shown().empty() ? "no box" : d().shown().back().text);
    EXPECT_EQ(s().StartStopCommand[0], 1);

    // Left standing two minutes: the engine starts and runs meanwhile.
    advance(2 * 60 * 1000);
    EXPECT_TRUE(c.stands(*this)) << "it went without the user";
    EXPECT_EQ(engineBoard(0).phase(), 5) << "LE1 did not start under it";
    EXPECT_NE(history().find("LE1  Starting LE "), std::string::npos);
    EXPECT_FALSE(saidHeldTooLong());

    c.answer(*this);
    c.check(*this);
    if (!st->ended) {
        EXPECT_FALSE(ModalStack::standing()) << "something still stands after the answer";
        advance(1000);
        EXPECT_EQ(engineBoard(0).phase(), 5);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "Start All LE" for one hour over four engines; the exit's question raised
// during LE2's read and left three minutes: the walk goes on under it (LE3
// starts while it stands), LE2 is started, nothing is "held too long"; "No"
// then leaves every engine running.
TEST_F(QuestionsUnderReadsTest, TheWalkGoesOnUnderTheExitsQuestion) {
    startUp();
    for (int i = 0; i < 4; ++i) {
        station().SoftwareSettings().Check1[i].setValue(1);
        addEngine(i);
    }
    connect({0, 1, 2, 3});
    d().setAskingBoxesStand(true);
    std::uint64_t question = 0;
    once([this] { return reading(1); },
         [&] {
             log().mnuQuit.userClick();
             question = asking();
         });
    bool le3UnderTheQuestion = false;
    once([this] { return s().StartStopCommand[2] == 1 && !StartBeforeWire(s(), 2); },
         [&] { le3UnderTheQuestion = question != 0 && d().standing(question); });

    log().StartAllLE.userClick();
    advance(100);
    OperationDurationForm& hours = station().OperationDuration();
    hours.Text1.setText("1");
    const long long pressed = loop.nowMs();
    hours.STARTLEOpDuration.userClick();  // the walk, engine after engine
    ASSERT_NE(question, 0u) << "Quit was not chosen during LE2's read";
    EXPECT_LT(loop.nowMs() - pressed, 30000) << "the walk waited for the question";
    EXPECT_TRUE(le3UnderTheQuestion) << "LE3 did not start while the question stood";
    advance(pressed + 3 * 60 * 1000 - loop.nowMs());
    EXPECT_TRUE(d().standing(question));

    const auto entries = historyEntries();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "000    LE" + std::to_string(i + 1) + "  Starting LE "),
                  1)
            << "LE" << i + 1;
    }
    EXPECT_FALSE(saidHeldTooLong());
    EXPECT_EQ(s().OpDurationActive[8], 1) << "the timed run of all engines was lost";

    d().answer(question, AnswerNo);
    EXPECT_FALSE(st->ended);
    advance(2000);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(engineBoard(i).phase(), 5) << "LE" << i + 1;
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteUnderReadTest, ::testing::ValuesIn(siteCases),
                         [](const ::testing::TestParamInfo<SiteCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
}  // namespace le
