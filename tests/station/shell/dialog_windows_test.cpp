// The common dialogs: the value input's checks and refusals, the warning
// box with its blinking frame and its "OK", and the question box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/main_window_fixture.h"
#include "platform/dialogs.h"
#include "service/dravo_parameters_form.h"
#include "shell/boite_dialogue_form.h"
#include "shell/fen_question_form.h"
#include "shell/histo_form.h"
#include "shell/saisie_form.h"
#include "shell/value_input.h"
#include "common/warning_box.h"
#include "state/colors.h"

namespace le {
namespace {

// The box is modal, so each test hands its user actions to onModal before the box opens; the
// callback then types and clicks while showModal runs. The captions Label2, Label3 and Label4
// carry the current value, the minimum and the maximum, and results are read back from the
// parameter window's labels.
struct ValueInputTest : MainWindowTest {
    // Opens the box in register mode on row `row` with the given bounds and
    // current value, types each entry in turn with "OK", and cancels if the
    // box is still open at the end.
    void editRegister(int row, const std::string& current, const std::string& min, const std::string& max,
                      const std::vector<std::string>& entries) {
        s().SelectedParamLine = row;
        SaisieForm& box = st->Saisie();
        box.Label2.setCaption(current);
        box.Label3.setCaption(min);
        box.Label4.setCaption(max);
        s().RpmInputMode = 0;
        onModal([this, entries](Form& f) {
            auto& b = static_cast<SaisieForm&>(f);
            for (const std::string& e : entries) {
                // An accepted entry unloads the box and leaves `b` referring to a form that is
                // gone, so this check must come before each use. Entries after the first accepted
                // one are never typed.
                if (!st->Saisie.loaded()) return;
                b.Text1.setText(e);
                b.ValidationSaisie.userClick();
            }
            // When the last entry was refused, the box is still open and has to be cancelled here
            // for the modal run to end.
            if (st->Saisie.loaded()) b.AnnulerSaisie.userClick();
        });
        box.showModal();
    }
    // Row numbers are offset by 32 in Label59: row 18 is read from Label59[50], row 8 from
    // Label59[40].
    std::string stored(int row) { return st->DravoParameters().Label59[32 + row].caption(); }
    // Gathers the texts of the message boxes shown so far, in order, checking title and flags on
    // the way. A box from any source counts, so an empty result also means that nothing else
    // popped up.
    std::vector<std::string> refusals() {
        std::vector<std::string> texts;
        for (const ShownBox& b : Dialogs::instance().shown()) {
            EXPECT_EQ(b.title, " Warning!");
            EXPECT_EQ(b.flags, BoxExclamation);
            texts.push_back(b.text);
        }
        return texts;
    }
};

TEST_F(ValueInputTest, RefusalsKeepTheBoxOpenWithTheirTexts) {
    start();
    st->DravoParameters().Label59[50].setCaption("120");
    // The first three entries fail the digits check, while 49 and 181 each miss the range 50 to
    // 180 by one. "0060" counts as 60, is accepted and ends the run, which gives five refusals for
    // six entries.
    editRegister(18, "120", "50", "180", {"12a", "-5", "5.0", "49", "181", "0060"});
    const std::vector<std::string> expected = {InputNotDigits, InputNotDigits, InputNotDigits, InputOutOfRange,
                                               InputOutOfRange};
    EXPECT_EQ(refusals(), expected);
    EXPECT_EQ(stored(18), "0060");  // stored as typed
    EXPECT_FALSE(st->Saisie.loaded());
}

// After a refusal the refused text is selected, with the focus in its box:
// what is typed next replaces it instead of being added to it.
TEST_F(ValueInputTest, ARefusedEntryIsSelectedForTheNextOne) {
    start();
    s().SelectedParamLine = 18;
    SaisieForm& box = st->Saisie();
    box.Label2.setCaption("120");
    box.Label3.setCaption("50");
    box.Label4.setCaption("180");
    s().RpmInputMode = 0;
    // Starting from -1 and false, the expectations below fail if the callback never runs. The
    // values are read inside it, before Cancel closes the box.
    int selStart = -1, selLength = -1;
    bool focused = false;
    onModal([&](Form& f) {
        auto& b = static_cast<SaisieForm&>(f);
        b.Text1.setText("0007");
        b.ValidationSaisie.userClick();
        selStart = b.Text1.selStart();
        selLength = b.Text1.selLength();
        focused = b.activeControl() == &b.Text1;
        b.AnnulerSaisie.userClick();
    });
    box.showModal();
    EXPECT_EQ(refusals(), std::vector<std::string>{InputOutOfRange});
    EXPECT_EQ(selStart, 0);
    // All four characters of "0007" are selected, leading zeros included.
    EXPECT_EQ(selLength, 4);
    EXPECT_TRUE(focused);
}

TEST_F(ValueInputTest, BoundsAreAcceptedAndAnEmptyEntryStoresTheCurrentValue) {
    start();
    editRegister(18, "120", "50", "180", {"180"});
    EXPECT_EQ(stored(18), "180");
    // The row holds 180 from the edit before, so finding 75 shows that the empty entry stored the
    // caption of Label2 and did not merely leave the row alone.
    editRegister(18, "75", "50", "180", {""});
    EXPECT_EQ(stored(18), "75");
    EXPECT_TRUE(refusals().empty());
}

TEST_F(ValueInputTest, DescriptiveBoundsBoundNothing) {
    start();
    // The minimum is descriptive text and the maximum is empty, so neither limits the entry: 99 is
    // stored although the text mentions 0-59.
    editRegister(3, "7", "BCD 0-9  [0-59]", "", {"99"});
    EXPECT_EQ(stored(3), "99");
}

TEST_F(ValueInputTest, CancelAfterARefusalStoresNothingAndRestoresTheRowColours) {
    start();
    st->DravoParameters().Label59[40].setCaption("9");
    st->DravoParameters().Label61[8].setBackColor(ColorSelected);
    editRegister(8, "9", "10", "20", {"5"});
    EXPECT_EQ(stored(8), "9");
    EXPECT_EQ(refusals(), std::vector<std::string>{InputOutOfRange});
    // Two neighbouring rows are expected in different colours, so painting one colour over both
    // would fail.
    EXPECT_EQ(st->DravoParameters().Label61[8].backColor(), 8454143);
    EXPECT_EQ(st->DravoParameters().Label61[9].backColor(), 14737632);
}

// Both bounds are inclusive, leading zeros don't count, and a bound that is empty or not a number
// leaves its side open. The long row of nines doesn't fit a 64-bit integer, so a comparison
// through a fixed-width type could overflow and give a wrong answer.
TEST(InputBounds, WholeNumbersOfAnyLength) {
    EXPECT_TRUE(InputWithinBounds("1000", "1000", "4000"));
    EXPECT_TRUE(InputWithinBounds("04000", "1000", "4000"));
    EXPECT_FALSE(InputWithinBounds("999", "1000", "4000"));
    EXPECT_FALSE(InputWithinBounds("4001", "1000", "4000"));
    EXPECT_FALSE(InputWithinBounds("99999999999999999999999", "1000", "4000"));
    EXPECT_TRUE(InputWithinBounds("99999999999999999999999", "1000", ""));
    EXPECT_TRUE(InputWithinBounds("0", " 0 ", "x"));
}

TEST_F(ValueInputTest, SpeedModeRefusesOutsideTheMotorRange) {
    start();
    s().SelectedLE = 1;
    onModal([this](Form& f) {
        auto& b = static_cast<SaisieForm&>(f);
        for (const char* e : {"999", "4001", "123456789012345678901234"}) {
            b.Text1.setText(e);
            b.ValidationSaisie.userClick();
        }
        b.AnnulerSaisie.userClick();
    });
    // This click opens the box in speed mode, so the callback has to be registered before it.
    log().Label9.userClick();
    EXPECT_EQ(refusals(), std::vector<std::string>(3, InputOutOfRange));
    EXPECT_EQ(s().MotorSpeedRpm, 0);
    EXPECT_EQ(s().MotorSpeedCommand[0], 0);
}

TEST_F(ValueInputTest, AnAlarmClosesTheBoxWithoutStoring) {
    start();
    st->DravoParameters().Label59[50].setCaption("120");
    s().SelectedParamLine = 18;
    SaisieForm& box = st->Saisie();
    box.Label3.setCaption("50");
    box.Label4.setCaption("180");
    // The callback neither confirms nor cancels: the alarm alone has to close the box. The typed
    // 90 lies within 50 to 180, so a wrongly confirmed entry would replace the stored 120.
    onModal([this](Form& f) {
        static_cast<SaisieForm&>(f).Text1.setText("90");
        st->BoiteDialogue().Label2.setCaption("LE1 QTH-Lamp");
        AffAlarm(*st);
    });
    box.showModal();
    EXPECT_FALSE(st->Saisie.loaded());
    EXPECT_EQ(stored(18), "120");
    EXPECT_TRUE(st->BoiteDialogue().visible());
}

struct WarningBoxTest : MainWindowTest {};

TEST_F(WarningBoxTest, AlarmFillsTheBoxHidesTheEditorAndBlinks) {
    start();
    st->DravoParameters().show();
    // Five seconds on the test clock make the time in Label3 read 08:00:05.
    advance(5000);
    BoiteDialogueForm& box = st->BoiteDialogue();
    box.Label2.setCaption("LE3 SHT (DRAVO and PC)");
    AffAlarm(*st);
    EXPECT_FALSE(st->DravoParameters().visible());
    EXPECT_TRUE(box.visible());
    EXPECT_TRUE(box.alwaysOnTop());
    EXPECT_EQ(box.caption(), " Warning !");
    EXPECT_EQ(box.Label1.caption(), "Alarm");
    EXPECT_EQ(box.Label2.caption(), "LE3 SHT (DRAVO and PC)");
    EXPECT_EQ(box.Label3.caption(), "08:00:05 / 14/12/2026");
    EXPECT_EQ(box.Line1.borderColor(), ColorBlack);
    // The frame changes every half second; the extra 10 ms put each look just after a change.
    // Line3 is red at 510 ms and cleared at 1010 ms, and Line4 is red at 1510 ms.
    advance(510);
    EXPECT_EQ(box.Line3.borderColor(), ColorRed);
    advance(500);
    EXPECT_EQ(box.Line3.borderColor(), ColorCleared);
    advance(500);
    EXPECT_EQ(box.Line4.borderColor(), ColorRed);
}

TEST_F(WarningBoxTest, OkOnTheLostLinkBoxReArmsTheReport) {
    start();
    for (int i = 0; i < 8; ++i) {
        s().NoCommTicks[i] = 25;
        s().NoCommReported[i] = 1;
    }
    BoiteDialogueForm& alarm = st->BoiteDialogue();
    // The headline in Label1 decides what "OK" does: under "Alarm" the counters stay at 25 and 1,
    // under LostLinkHeadline they are cleared for all eight entries.
    alarm.Label1.setCaption("Alarm");
    alarm.OkValide.userClick();
    EXPECT_FALSE(st->BoiteDialogue.loaded());
    EXPECT_EQ(s().NoCommTicks[0], 25);
    EXPECT_EQ(s().NoCommReported[0], 1);

    // The first "OK" unloaded the box, so it is loaded afresh here and `alarm` must not be used
    // any more.
    BoiteDialogueForm& lost = st->BoiteDialogue();
    lost.Label1.setCaption(LostLinkHeadline);
    lost.show();
    lost.OkValide.userClick();
    EXPECT_FALSE(st->BoiteDialogue.loaded());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s().NoCommTicks[i], 0) << i;
        EXPECT_EQ(s().NoCommReported[i], 0) << i;
    }
}

struct QuestionBoxTest : MainWindowTest {
    // Ret1 answers yes and Ret2 no. The question has to be in Label1 before the click, since its
    // text selects the action.
    void ask(const std::string& question, bool yes) {
        FenQuestionForm& box = st->FenQuestion();
        box.setCaption(" Warning");
        box.Label1.setCaption(question);
        box.show();
        (yes ? box.Ret1 : box.Ret2).userClick();
    }
};

TEST_F(QuestionBoxTest, YesRunsTheActionOfTheExactQuestionOnly) {
    start();
    const std::string history = "  08:00:00    14/12/2026    000    LE1  Starting LE \r\n";
    ASSERT_TRUE(writeFileAtomic(programPath("Histo.txt"), history));
    ask(QuestionDeleteHistory, false);
    EXPECT_EQ(file("Histo.txt"), history);
    EXPECT_FALSE(st->FenQuestion.loaded());
    // One trailing space makes this a different question, so even "yes" leaves the history file as
    // it was.
    ask(std::string(QuestionDeleteHistory) + " ", true);
    EXPECT_EQ(file("Histo.txt"), history);
    ask(QuestionDeleteHistory, true);
    EXPECT_EQ(file("Histo.txt"), "");
    EXPECT_FALSE(st->FenQuestion.loaded());
}

}  // namespace
}  // namespace le
