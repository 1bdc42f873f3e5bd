// The board's parameter registers: the parameter window (Read, Write,
// Default, the disk pair, the value box, its opening), ParamSt.ini, the
// pending write and its frame, the read-settings window and the notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/parameter_write_frame.h"
#include "common/register_lines.h"
#include "link/port_activation.h"
#include "platform/dialogs.h"
#include "service/dravo_parameters_actions.h"
#include "service/dravo_parameters_form.h"
#include "service/ok_transfert_form.h"
#include "service/param_file.h"
#include "service/register_values.h"
#include "service/valeur_des_param_form.h"
#include "shell/log_form.h"
#include "shell/saisie_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station_fixture.h"

namespace le {
namespace {

// The default column, row 0 first.
const RegisterTexts DefaultTexts = {"0", "0", "0",  "0",  "0",  "0",  "0",   "0",  "16", "0", "0",
                                    "0", "0", "0",  "0",  "0",  "0",  "0",   "50", "20", "15", "3",
                                    "0", "50", "35", "70", "115", "25", "60", "0",  "50", "15"};

// Bank form of the default texts, the reference for the frame, the pending write and the board's
// registers. The largest text is "115", so the cast to a byte cuts nothing off.
RegisterBank defaultBank() {
    RegisterBank b{};
    for (int k = 0; k < 32; ++k) b[k] = static_cast<std::uint8_t>(std::stoi(DefaultTexts[k]));
    return b;
}

// Fills a row description up to the 28 characters the value box shows: "z1 Generator Start Delay"
// has 24 and gets 4 blanks. The text may have at most 28 characters, because the subtraction is
// unsigned.
std::string pad28(std::string t) { return t.append(28 - t.size(), ' '); }

// Tests call started() before they touch s() or params(), which go straight to st. Engine numbers
// here count from 1, while the state's arrays are indexed from 0.
struct RegistersTest : StationFixture {
    // The station after its start-up.
    Station& started() {
        station().Log();
        advance(1500);
        return *st;
    }
    SharedState& s() { return st->s; }
    DravoParametersForm& params() { return st->DravoParameters(); }

    // A board on COM port n for engine n, its port opened as the COM-port
    // window does, and its frames in step.
    sim::Board& connect(int n, sim::BoardConfig config = {}) {
        // The board is added and the port's number and enable flag are stored before ActivationCOM
        // runs, since activation works from those settings. For engine 2, index 1 gets "2" and
        // "1". The wait then lets frames arrive, which a write needs: it is refused while the
        // engine sends no valid frame.
        sim::Board& b = addBoard(n, config);
        s().ComPortNumbers[n - 1] = std::to_string(n);
        s().ComPortEnabled[n - 1] = "1";
        ActivationCOM(*st);
        advance(1200);
        return b;
    }
    // The parameter window names engine n, and its buttons are usable.
    void choose(int n) {
        // Selection and caption are set together so that the state and the window name the same
        // engine. The wait gives the window's timer time to enable its buttons.
        s().SelectedLE = n;
        params().Label64.setCaption("Selected LE : " + std::to_string(n));
        advance(300);
    }
    std::vector<std::string> messages() const {
        // Texts only, in the order shown. Tests that check a title or flags read shown()
        // themselves.
        std::vector<std::string> v;
        for (const ShownBox& b : Dialogs::instance().shown()) v.push_back(b.text);
        return v;
    }
    void writeProgramFile(const std::string& name, const std::string& bytes) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(writeFileAtomic(programPath(name), bytes));
    }
};

// ---------------------------------------------------------------- ParamSt.ini

TEST_F(RegistersTest, DefaultThenStoreWritesTheDefaultFileByteForByte) {
    started();
    choose(1);
    params().ParamDefault.userClick();
    params().WriteConfHdd.userClick();

    // Each of the 32 texts ends in CR LF, the last one too, so the file closes with "15" and a
    // line end.
    std::string expected;
    for (const std::string& t : DefaultTexts) expected += t + "\r\n";
    EXPECT_EQ(file("ParamSt.ini"), expected);
    EXPECT_TRUE(messages().empty());
}

TEST_F(RegistersTest, DiskReadTakesTheLastGroupOfThirtyTwoItems) {
    started();
    choose(1);
    struct Case {
        std::string bytes;
        std::string row0, row31;
    };
    // The leading digit tells the blocks apart: row 0 is "10" in the first and "20" in the second,
    // row 31 is "131" and "231".
    std::string twoBlocks;
    for (int k = 0; k < 32; ++k) twoBlocks += "1" + std::to_string(k) + "\r\n";
    for (int k = 0; k < 32; ++k) twoBlocks += "2" + std::to_string(k) + "\r\n";
    const Case cases[] = {
        {twoBlocks, "20", "231"},                 // 64 lines: the second block wins
        {"", "0", "0"},                           // empty file: every row "0"
        {"7, \"8\"\r\n", "7", "0"},                // commas and quotes end items
    };
    for (const Case& c : cases) {
        // Row 31 starts as "15", so finding "0" there after a short file shows that the read
        // filled the row and did not just leave it.
        setWorkingCopy(params(), DefaultTexts);
        writeProgramFile("ParamSt.ini", c.bytes);
        params().ReadParamHdd.userClick();
        // Row k is shown in Label59[32 + k], so rows 0 and 31 are labels 32 and 63.
        EXPECT_EQ(params().Label59[32].caption(), c.row0);
        EXPECT_EQ(params().Label59[63].caption(), c.row31);
    }
    // The window still holds the last case: its second item went to row 1, without its quotes.
    EXPECT_EQ(params().Label59[33].caption(), "8");
    EXPECT_TRUE(messages().empty());

    // Stored then read gives the same 32 texts back, each in its own row
    // (every text differs from the texts beside it).
    RegisterTexts distinct;
    for (int k = 0; k < 32; ++k) distinct[k] = std::to_string(100 + k);
    setWorkingCopy(params(), distinct);
    params().WriteConfHdd.userClick();
    params().ParamZero.userClick();
    params().ReadParamHdd.userClick();
    EXPECT_EQ(workingCopy(params()), distinct);
}

TEST_F(RegistersTest, MissingFileIsReportedAndLosesNoValues) {
    started();
    choose(1);
    // fs::remove just returns false when there is no such file, so the test does not depend on
    // start-up having created one.
    fs::remove(programPath("ParamSt.ini"));
    setWorkingCopy(params(), DefaultTexts);
    params().ReadParamHdd.userClick();
    EXPECT_EQ(workingCopy(params()), DefaultTexts);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "The file C:\\Station\\ParamSt.ini can't be read ! ");
}

// ------------------------------------------------------------ register checks

TEST(RegisterValues, WholeBytesWithinTheRowsRange) {
    struct Case {
        int row;
        const char* text;
        int expected;  // -1 refused
    };
    // Row 18 accepts both ends of its range, 50 and 180, and refuses 49 and 181. Leading zeros and
    // surrounding blanks are accepted; fractions, signs, empty text and letters are not. Rows
    // without a range of their own are still held to a byte, hence the refusal of 256 and 300.
    const Case cases[] = {
        {18, "50", 50}, {18, "180", 180}, {18, "49", -1}, {18, "181", -1}, {18, "0060", 60},
        {22, "0", 0},                     // the row's own default, below its Min
        {29, "0", 0},   {22, "255", 255}, {9, "256", -1}, {31, " 7 ", 7}, {31, "12.5", -1},
        {31, "-1", -1}, {31, "", -1},     {31, "abc", -1},
        {1, "89", 89},                    // clock rows: the descriptions bound nothing
        {8, "300", -1},
    };
    for (const Case& c : cases) {
        std::optional<int> v = registerByte(c.row, c.text);
        // -1 can stand for a refusal because an accepted value lies within 0 to 255.
        EXPECT_EQ(v.value_or(-1), c.expected) << "row " << c.row << " \"" << c.text << "\"";
    }
    // Row 0 is never sent, so it is never checked.
    RegisterTexts texts = DefaultTexts;
    // The default bank has 0 in row 0, so the comparison would fail if this 2 were copied into the
    // result.
    texts[0] = "2";
    EXPECT_EQ(*checkRegisterValues(texts).bank, defaultBank() /* row 0 written as 0 */);
}

// ------------------------------------------------------------ pending write

TEST(PendingWrite, StaysBoundToItsEngineAndValues) {
    SharedState s;
    RegisterBank rows = defaultBank();
    // RequestParameterWrite and PendingWriteLE take the engine's number, but ClearCarriedRequest,
    // TakePendingWrite, PendingWriteFor and ParamTable take its index. The write for LE2 is
    // therefore taken with 1, and the calls with 2 stand for LE3.
    RequestParameterWrite(s, 2, rows);
    EXPECT_EQ(s.FrameMode, FrameModeWrite);

    s.SelectedLE = 3;  // another engine chosen before the frame goes out
    EXPECT_EQ(AnswerModeSlot(s), 0);  // LE3's answer carries no write mode
    ClearCarriedRequest(s, 2);       // ... and does not drop LE2's write
    EXPECT_FALSE(TakePendingWrite(s, 2).has_value());

    // Taking the write does all its bookkeeping in one call: it returns the frame, records rows 1
    // to 31 in the engine's table, sets the notice text and clears both the mode and the pending
    // engine.
    std::optional<std::string> frame = TakePendingWrite(s, 1);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, ParameterWriteFrameBytes(rows));
    for (int k = 1; k < 32; ++k) EXPECT_EQ(s.ParamTable(1, k), rows[k]);
    EXPECT_EQ(s.NoticeText, "Backup completed successfully ! ");
    EXPECT_EQ(s.FrameMode, 0);
    EXPECT_EQ(s.PendingWriteLE, 0);

    // A read request (a start's read, say) leaves a pending write to its
    // engine; taking the write leaves the read pending.
    RequestParameterWrite(s, 2, rows);
    // FrameMode holds one mode at a time, and the read takes it over here. Whether a write is
    // waiting must therefore be asked with PendingWriteFor, not judged from FrameMode.
    RequestParameterRead(s, 4);
    EXPECT_EQ(AnswerModeSlot(s), FrameModeRead);
    EXPECT_TRUE(PendingWriteFor(s, 1));
    ASSERT_TRUE(TakePendingWrite(s, 1).has_value());
    EXPECT_EQ(s.FrameMode, FrameModeRead);
    EXPECT_EQ(s.TransferLE, 4);
    EXPECT_EQ(s.SelectedLE, 3);  // a read leaves the operator's selection alone
    // A write asked for while a read is pending leaves the read as it is.
    RequestParameterWrite(s, 2, rows);
    EXPECT_EQ(s.FrameMode, FrameModeRead);
    EXPECT_TRUE(PendingWriteFor(s, 1));
}

TEST(PendingWrite, FrameCarriesModeOneRowsOneToThirtyOneAndCrLf) {
    RegisterBank rows = defaultBank();
    rows[0] = 2;  // never sent
    const std::string f = ParameterWriteFrameBytes(rows);
    // One mode byte, 31 rows and CR LF make 1 + 31 + 2 = 34. The size is asserted first because
    // the indexing and substr below rely on it.
    ASSERT_EQ(f.size(), 34u);
    EXPECT_EQ(f[0], 1);
    // Where char is signed, a row above 127 would read as negative without the cast: 200 would
    // become -56.
    for (int k = 1; k < 32; ++k) EXPECT_EQ(static_cast<unsigned char>(f[k]), rows[k]) << k;
    EXPECT_EQ(f.substr(32), "\r\n");
}

// ------------------------------------------------------------ board transfers

TEST_F(RegistersTest, DefaultThenWriteReachesTheBoardEvenWhenAnotherEngineIsChosen) {
    started();
    sim::BoardConfig config;
    // No default row holds 7, so every row compared below has to be changed by the write.
    config.registers.fill(7);
    sim::Board& board = connect(2, config);
    choose(2);
    params().ParamDefault.userClick();
    params().WriteConfig.userClick();

    // No time has passed since the press, so the request is still waiting. Its values are already
    // copied into the state, which is why clearing the window afterwards cannot alter them.
    ASSERT_TRUE(messages().empty());
    EXPECT_EQ(s().PendingWriteLE, 2);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(s().PendingWriteValues[k], defaultBank()[k]) << k;

    // A name-tile press on LE3 before the frame goes out: another engine,
    // the shown values cleared. The write stays LE2's, with its values.
    s().SelectedLE = 3;
    clearWorkingCopy(params());
    advance(1000);

    const RegisterBank expected = defaultBank();
    for (int k = 1; k < 32; ++k) {
        EXPECT_EQ(board.registers()[k], expected[k]) << "row " << k;
        EXPECT_EQ(s().ParamTable(1, k), expected[k]) << "row " << k;
    }
    // The board's registers show the result; this shows that the frame went out on LE2's port in
    // one unbroken piece.
    EXPECT_NE(link(2).writtenByStation().find(ParameterWriteFrameBytes(expected)), std::string::npos);
    EXPECT_EQ(s().NoticeText, "Backup completed successfully ! ");
    EXPECT_EQ(s().FrameMode, 0);
    EXPECT_EQ(s().PendingWriteLE, 0);
    // The notice stays up for 2 s, so this wait outlasts it before TransferDone is checked.
    advance(2500);
    EXPECT_EQ(s().TransferDone, 1);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(RegistersTest, ReadFromTheBoardShowsItsBankAndTheNotice) {
    started();
    sim::BoardConfig config;
    // Each register gets its own value, 100 to 131, so a row shown in the wrong place would be
    // noticed. Row 0 is the exception below: it shows the reply's bank index, not the register's
    // 100.
    for (int k = 0; k < 32; ++k) config.registers[k] = static_cast<std::uint8_t>(100 + k);
    connect(3, config);
    choose(3);
    std::string notice;
    // The notice unloads itself before the test ends, so its text is caught while it is shown. The
    // name is checked first because the cast is valid for that form alone.
    Form::hooks().shown = [&](Form& f) {
        if (f.name() == "OKTransfert") notice = static_cast<OKTransfertForm&>(f).Label1.caption();
    };
    params().ReadConfig.userClick();
    EXPECT_EQ(params().Label59[63].caption(), "0");  // cleared until the reply
    EXPECT_EQ(s().FrameMode, FrameModeRead);

    advance(1500);
    EXPECT_EQ(params().Label59[32].caption(), "2");  // the bank index of a reply
    for (int k = 1; k < 32; ++k) EXPECT_EQ(params().Label59[32 + k].caption(), std::to_string(100 + k));
    EXPECT_EQ(notice, "Reading the settings on LE3 went well ! ");
    advance(2500);
    EXPECT_EQ(s().TransferDone, 1);
    EXPECT_FALSE(st->OKTransfert.loaded());
    EXPECT_TRUE(handlerErrors.empty());
}

// ------------------------------------------------------------ refusals

TEST_F(RegistersTest, WriteIsRefusedWithAReasonAndNothingIsSent) {
    started();
    sim::BoardConfig config;
    config.registers.fill(7);
    sim::Board& board = connect(2, config);
    struct Case {
        std::string name;
        int engine;
        std::function<void()> arrange;
        std::string message;
    };
    // The messages count registers by label, not by row: row 18 is register 50 and row 31 is
    // register 63.
    const Case cases[] = {
        {"port closed", 4, [] {}, "The Port Com4 is not activated ! "},
        {"running", 2, [&] { s().LEPhase[1] = 5; }, "LE is not in phase 0 \nLE2 is in phase 5: stop LE2 first, then try again "},
        {"out of step", 2, [&] { s().FrameValidMarker[1] = 0; }, "LE2 sends no valid frame ! "},
        {"typed below Min", 2, [&] { params().Label59[50].setCaption("49"); },
         "Register 50 : the value \"49\" is not valid (50-180), nothing is sent ! "},
        {"not whole", 2, [&] { params().Label59[63].setCaption("12.5"); },
         "Register 63 : the value \"12.5\" is not valid (0-255), nothing is sent ! "},
        {"from the file", 2,
         [&] {
             std::string bytes;
             // Thirty-one good lines put 300 in row 31. The disk read raises no message about it;
             // the single message expected comes from the write's check.
             for (int k = 0; k < 31; ++k) bytes += DefaultTexts[k] + "\r\n";
             writeProgramFile("ParamSt.ini", bytes + "300\r\n");
             params().ReadParamHdd.userClick();
         },
         "Register 63 : the value \"300\" is not valid (0-255), nothing is sent ! "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.engine);
        advance(600);  // fresh frames: phase and marker as the board reports them
        setWorkingCopy(params(), DefaultTexts);
        Dialogs::instance().reset();
        // Runs after the reset values and directly before the click. If time passed in between,
        // the board's next frame would overwrite the phase or marker set here and the write would
        // no longer be refused.
        c.arrange();
        params().WriteConfig.userClick();

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], c.message);
        EXPECT_EQ(s().FrameMode, 0);
        EXPECT_EQ(s().PendingWriteLE, 0);
        advance(1000);
        // A second is enough for an accepted write to reach the board, so registers still at 7
        // mean that nothing was sent to LE2.
        for (int k = 1; k < 32; ++k) ASSERT_EQ(board.registers()[k], 7) << "row " << k;
    }
    // The dialogs are reset in each round, so this is the title of the last case's box.
    EXPECT_EQ(Dialogs::instance().shown()[0].title, " Warning!");
}

TEST_F(RegistersTest, BoardReadWithThePortClosedKeepsTheShownValues) {
    started();
    choose(4);
    setWorkingCopy(params(), DefaultTexts);
    // The port is tested before the rows are cleared. An accepted read sets them to "0" at once,
    // so the opposite order would lose the operator's values on a refusal.
    params().ReadConfig.userClick();
    EXPECT_EQ(workingCopy(params()), DefaultTexts);
    ASSERT_EQ(Dialogs::instance().shown().size(), 1u);
    EXPECT_EQ(Dialogs::instance().shown()[0].text, "The Port Com4 is not activated ! ");
    EXPECT_EQ(Dialogs::instance().shown()[0].title, " Warning ! ");
    EXPECT_EQ(Dialogs::instance().shown()[0].flags, BoxExclamation);
    EXPECT_EQ(s().FrameMode, 0);
}

// ------------------------------------------------------------ opening, value box

TEST_F(RegistersTest, MenuOpeningTestsThePhaseAndTakesTheLastMarkedTile) {
    started();
    LogForm& log = st->Log();
    s().SelectedLE = 1;
    s().LEPhase[0] = 5;
    OpenDravoParameters(*st);
    EXPECT_EQ(messages(), std::vector<std::string>{"LE is not in phase 0 \nLE1 is in phase 5: stop LE1 first, then try again "});
    EXPECT_FALSE(params().visible());

    s().LEPhase[0] = 0;
    // Indexes 1, 4 and 6 are the tiles of LE2, LE5 and LE7. LE5 is the last marked tile among
    // those examined, and it also overrides the earlier selection of LE1.
    log.Label26[1].setBackColor(ColorParamTarget);
    log.Label26[4].setBackColor(ColorParamTarget);
    log.Label26[6].setBackColor(ColorParamTarget);  // LE7 is not looked at
    OpenDravoParameters(*st);
    EXPECT_TRUE(params().visible());
    EXPECT_EQ(s().SelectedLE, 5);
    EXPECT_EQ(params().Label64.caption(), "Selected LE : 5");
    advance(300);
    EXPECT_TRUE(params().WriteConfig.enabled());

    params().CDMQuitter.userClick();
    EXPECT_FALSE(params().visible());
    // Quitting only hides the window, unlike the transfer notice, which is unloaded when it ends.
    EXPECT_TRUE(st->DravoParameters.loaded());
}

TEST_F(RegistersTest, RowPressOpensTheValueBoxByTheRowsClass) {
    started();
    OpenDravoParameters(*st);
    struct Seen {
        Color back;
        bool entryEnabled;
        std::string line, min, max, value;
    } seen{};
    // Runs inside userMouseDown while the box is open: it copies what the box shows into seen,
    // then cancels. It stays installed because each case below opens a box of its own.
    Form::hooks().modal = [&](Form& f) {
        ASSERT_EQ(f.name(), "Saisie");
        auto& box = static_cast<SaisieForm&>(f);
        seen = {box.backColor(), box.Text1.enabled(), box.Label1.caption(), box.Label3.caption(),
                box.Label4.caption(), box.Label2.caption()};
        EXPECT_EQ(params().Label61[s().SelectedParamLine].backColor(), ColorSelected);
        box.AnnulerSaisie.userClick();
    };
    struct Case {
        int row;
        Color back;
        bool entryEnabled;
        std::string line, min, max;
    };
    // Rows 3 and 0 open with the entry disabled, rows 12 and 18 with it enabled. Row 12 has no
    // description, so its line is 28 blanks and its limits are those of a byte; row 18 shows 50
    // and 180, the limits the write check applies. Row 0's text fills the 28 characters exactly
    // and needs no padding.
    const Case cases[] = {
        {3, 255, false, pad28("Reg. Hours (DS1307)"), "BCD 0-9  [0-59]", "BCD 0-5"},
        {0, 255, false, "Index - Selection bank (0,1,", "", ""},
        {12, ColorSelected, true, std::string(28, ' '), "0", "255"},
        {18, 16761024, true, pad28("z1 Generator Start Delay"), "50", "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        params().Label59[32 + c.row].setCaption("42");
        params().Label61[c.row].userMouseDown(MouseEvent{1, 0, 100, 50});
        EXPECT_EQ(seen.back, c.back);
        EXPECT_EQ(seen.entryEnabled, c.entryEnabled);
        EXPECT_EQ(seen.line, c.line);
        EXPECT_EQ(seen.min, c.min);
        EXPECT_EQ(seen.max, c.max);
        EXPECT_EQ(seen.value, "42");
        EXPECT_EQ(s().RpmInputMode, 0);
    }
}

// Closing the value box (by the window manager: it has no close box) acts as
// its Cancel: the row title gets its stripe back and nothing is written.
TEST_F(RegistersTest, ClosingTheValueBoxActsAsCancel) {
    started();
    OpenDravoParameters(*st);
    params().Label59[32 + 20].setCaption("42");
    Form::hooks().modal = [&](Form& f) {
        Form::hooks().modal = nullptr;
        ASSERT_EQ(params().Label61[20].backColor(), ColorSelected);
        // Typed but not confirmed: the row must still show "42" after the close.
        static_cast<SaisieForm&>(f).Text1.setText("99");
        f.userClose();
    };
    params().Label61[20].userMouseDown(MouseEvent{1, 0, 100, 50});
    EXPECT_FALSE(st->Saisie.loaded());
    EXPECT_NE(params().Label61[20].backColor(), ColorSelected);
    // The row's value label carries the same stripe, so it supplies the expected colour without a
    // fixed number.
    EXPECT_EQ(params().Label61[20].backColor(), params().Label59[32 + 20].backColor()) << "its stripe";
    EXPECT_EQ(params().Label59[32 + 20].caption(), "42");
}

// ------------------------------------------------------------ read-settings window

TEST_F(RegistersTest, RefreshAndStartLines) {
    // The refresh form counts registers from 32 to 63 and right-aligns the value over six
    // characters. The start form counts rows from 00 to 31 in two digits, then puts three blanks
    // and the unpadded value.
    EXPECT_EQ(registerRefreshLine(58, 115), "58   115");
    EXPECT_EQ(registerRefreshLine(63, 0), "63     0");
    EXPECT_EQ(registerStartLine(31, 0), "31   0");
    EXPECT_EQ(registerStartLine(0, 16), "00   16");

    started();
    // Table index 2 is LE3, shown in list(3). Lists run downwards from register 63, so row 26,
    // register 58, is found at position 63 - 58 = 5.
    s().ParamTable(2, 26) = 115;
    ValeurDesParamForm& w = st->ValeurDesParam();
    w.Timer1.setEnabled(true);
    advance(1250);
    for (int n = 1; n <= 8; ++n) ASSERT_EQ(w.list(n).listCount(), 32);
    EXPECT_EQ(w.list(1).list(0), "63     0");
    EXPECT_EQ(w.list(3).list(5), "58   115");
    EXPECT_EQ(w.list(3).list(31), "32     0");

    // The start routines' form of engine 3's list, read back by position.
    s().ParamTable(2, 0) = 2;
    // Takes the engine's index, so 2 fills list(3). The order is again descending: row 26 is at
    // position 31 - 26 = 5 and row 0 comes last.
    ListStartRegisters(*st, 2);
    ASSERT_EQ(w.list(3).listCount(), 32);
    EXPECT_EQ(w.list(3).list(0), "31   0");
    EXPECT_EQ(w.list(3).list(5), "26   115");
    EXPECT_EQ(w.list(3).list(31), "00   2");
    EXPECT_EQ(w.list(1).list(0), "63     0");  // the other lists are left
}

TEST_F(RegistersTest, ColumnsOfTheEnginesInUseArePacked) {
    started();
    ValeurDesParamForm& w = st->ValeurDesParam();
    SoftwareSettingsForm& settings = st->SoftwareSettings();
    // Clears all eight checks before setting the wanted ones, so no engine carries over from the
    // previous call, then waits for the window's layout timer.
    auto use = [&](std::vector<int> engines) {
        for (int i = 0; i < 8; ++i) settings.Check1[i].setValue(0);
        for (int n : engines) settings.Check1[n - 1].setValue(1);
        advance(300);
    };
    use({});
    EXPECT_EQ(w.width(), 1355);
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(w.list(n).visible() || w.readButton(n).visible());

    use({2, 5});
    // Places begin at 120 and are 1080 apart, so LE2 takes the first and LE5 the second, 120 +
    // 1080 = 1200.
    EXPECT_EQ(w.list(2).left(), 120);
    EXPECT_EQ(w.readButton(5).left(), 1200);
    EXPECT_TRUE(w.list(5).visible());
    EXPECT_FALSE(w.list(1).visible());
    EXPECT_EQ(w.width(), 8865);

    use({7});
    // This is 120 + 6 * 1080, the seventh place: LE7 alone is not moved to the left edge.
    EXPECT_EQ(w.list(7).left(), 6600);
    EXPECT_TRUE(w.list(7).visible());
}

TEST_F(RegistersTest, ReadButtonsNeedTheirOwnPortAndMarkTheEngine) {
    started();
    connect(2);
    ValeurDesParamForm& w = st->ValeurDesParam();
    // The layout timer has not yet disabled the button, so the click handler has to test the port
    // itself.
    w.LireLP7.userClick();  // the click before any layout tick
    EXPECT_EQ(messages(), std::vector<std::string>{"The Port Com7 is not activated ! "});
    EXPECT_EQ(s().FrameMode, 0);

    // With every engine in use, the open port is what separates LE2's button from LE3's.
    for (int n = 1; n <= 8; ++n) st->SoftwareSettings().Check1[n - 1].setValue(1);
    advance(300);
    EXPECT_TRUE(w.LireLP2.enabled());
    EXPECT_FALSE(w.LireLP3.enabled());  // port closed

    // A mark left on LE6 shows that the press moves the mark instead of adding one. This matters
    // because opening the parameter window from the menu picks its engine from these marks.
    st->Log().Label26[5].setBackColor(ColorParamTarget);
    w.LireLP2.userClick();
    EXPECT_EQ(s().SelectedLE, 2);
    EXPECT_EQ(s().FrameMode, FrameModeRead);
    EXPECT_EQ(params().Label64.caption(), "Selected LE : 2");
    EXPECT_EQ(st->Log().Label26[1].backColor(), ColorParamTarget);
    EXPECT_EQ(st->Log().Label26[5].backColor(), ColorIdle);
}

TEST_F(RegistersTest, NoticeShowsTheTextAtTheScreenCentre) {
    started();
    // Set before the form is first reached: no time passes before the label is checked, so the
    // form must take the text as it loads.
    s().NoticeText = "Backup completed successfully ! ";
    OKTransfertForm& n = st->OKTransfert();
    EXPECT_EQ(n.Label1.caption(), "Backup completed successfully ! ");
    EXPECT_EQ(n.caption(), " Warning !");
    EXPECT_GT(n.left(), 0);
}

}  // namespace
}  // namespace le
