// The windows' stops take the user's action while the transfer notice of a
// parameter read stands in front (modal): "Stop All LE", the row menu's
// "Stop" and "Stop All LE" from a press on a name tile, the trace menu's "Stop
// LE" from a click on the trace strips, and the hardware-test "Stop". What
// stands beside them on the same windows and menus takes nothing until the
// notice has gone; a press on a name tile does nothing there but open its
// row menu.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/selected_engine.h"
#include "platform/dialogs.h"
#include "platform/modal_stack.h"
#include "platform/paths.h"
#include "service/dravo_parameters_form.h"
#include "service/tests_materiel_form.h"
#include "station/operation_fixture.h"

namespace le {
namespace {

struct StopsTakeTheUserUnderNoticeTest : OperationTest {
    ~StopsTakeTheUserUnderNoticeTest() override {
        Form::hooks().modal = nullptr;
        Form::popupHook() = nullptr;
    }

    // Runs act inside the transfer notice's modal loop; false when no
    // notice came.
    bool whileTheNoticeStands(const std::function<void()>& act) {
        bool came = false;
        Form::hooks().modal = [&](Form& f) {
            if (f.name() != "OKTransfert") return;
            came = true;
            act();
        };
        s().NoticeText = "Reading the settings on LE1 went well ! ";
        log().Timer44.setEnabled(true);
        advance(2500);
        Form::hooks().modal = nullptr;
        return came;
    }

    // A press on a control that pops a menu up, and the choice of one of
    // its items while it is open.
    void pressAndChoose(Control& opener, MenuItem& item, double x = 100, double y = 100) {
        Form::popupHook() = [&item](Form&, MenuItem&) { item.userClick(); };
        MouseEvent press;
        press.x = x;
        press.y = y;
        opener.userMouseDown(press);
        Form::popupHook() = nullptr;
    }
};

TEST_F(StopsTakeTheUserUnderNoticeTest, OnlyTheStopsTakeTheUserWhileTheNoticeStands) {
    startUp();
    station().TestsMateriel().show();
    advance(100);
    struct Case {
        const char* name;
        bool isStop;
        std::function<void(StopsTakeTheUserUnderNoticeTest&)> act;
        std::function<bool(StopsTakeTheUserUnderNoticeTest&)> reached;  // what the station shows it took
    };
    const auto modeOfLe1 = [](int mode) {
        return [mode](StopsTakeTheUserUnderNoticeTest& t) { return t.s().StartModeTable(0, mode) == 1; };
    };
    const std::vector<Case> cases = {
        {"\"Stop All LE\"", true, [](StopsTakeTheUserUnderNoticeTest& t) { t.log().StoptAllLE.userClick(); },
         modeOfLe1(ModeStopAll)},
        {"the row menu's \"Stop All LE\"", true,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.pressAndChoose(t.log().Label26[0], t.log().MListeStopAllLE); },
         modeOfLe1(ModeStopAll)},
        {"the row menu's \"Stop\"", true,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.pressAndChoose(t.log().Label26[0], t.log().MListeStop); },
         modeOfLe1(ModeStop)},
        {"the trace menu's \"Stop LE\" on LE1's strip", true,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.pressAndChoose(t.log().Picture13, t.log().mnuStopLEx); },
         modeOfLe1(ModeStop)},
        {"the hardware-test \"Stop\"", true,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.station().TestsMateriel().StoptTestLE.userClick(); },
         [](StopsTakeTheUserUnderNoticeTest& t) { return t.s().StartStopCommand[0] == 2; }},
        {"\"Start All LE\"", false, [](StopsTakeTheUserUnderNoticeTest& t) { t.log().StartAllLE.userClick(); },
         [](StopsTakeTheUserUnderNoticeTest& t) { return t.station().OperationDuration.loaded(); }},
        {"the row menu's \"normal\"", false,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.pressAndChoose(t.log().Label26[0], t.log().MListeNormal); },
         modeOfLe1(ModeNormal)},
        {"the trace menu's \"Scroll\"", false,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.pressAndChoose(t.log().Picture13, t.log().mnuScroll); },
         [](StopsTakeTheUserUnderNoticeTest& t) { return t.log().mnuScroll.checked(); }},
        {"the hardware-test \"Start\"", false,
         [](StopsTakeTheUserUnderNoticeTest& t) { t.station().TestsMateriel().StartTestLE.userClick(); },
         [](StopsTakeTheUserUnderNoticeTest&) { return !Dialogs::instance().shown().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing of the case before is left.
        for (int mode = ModeNone; mode <= ModeStopAll; ++mode) s().StartModeTable(0, mode) = 0;
        s().StartStopCommand[0] = 0;
        log().mnuScroll.setChecked(false);
        station().OperationDuration.unload();
        Dialogs::instance().reset();
        s().SelectedLE = 1;
        ASSERT_FALSE(c.reached(*this));
        ASSERT_TRUE(whileTheNoticeStands([&] { c.act(*this); }));
        EXPECT_EQ(c.reached(*this), c.isStop);
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// A press on an engine's name tile while the notice (or a box the station
// raised) stands opens the row menu for that engine and does nothing else:
// the engine the operator selected, the setpoint file, the slider, the
// parameter window's values, the SHT latch and the tiles stay as they were.
// The stop chosen in that menu reaches the engine pressed.
TEST_F(StopsTakeTheUserUnderNoticeTest, ATilePressUnderANoticeOnlyOpensTheRowMenu) {
    startUp();
    DravoParametersForm& p = station().DravoParameters();
    // What a press on LE3's tile would change: LE3's setpoint below the
    // floor, register values shown, the SHT latch set, the idle flags clear.
    ASSERT_TRUE(writeFileAtomic(programPath("ConsignePW2.ini"),
                                " 70 \r\n 80 \r\n 30 \r\n 90 \r\n 120 \r\n 60 \r\n 100 \r\n 110 \r\n"));
    for (int r = 32; r <= 63; ++r) p.Label59[r].setCaption("17");
    s().ShtAlarmLatch = 1;
    for (int k = 0; k < EngineCount; ++k) s().LENameLabelIdle[k] = 0;
    SelectEngine(station(), 1);
    s().StartModeTable(2, ModeNormal) = 1;  // LE3 in Normal: "normal" and "Stop" offered
    advance(1500);                          // no tile flash left

    // Everything the press could touch, as the user and the files see it.
    const auto seen = [&] {
        std::string v = file("ConsignePW2.ini") + "|" + std::to_string(s().SelectedLE) + "|" +
                        std::to_string(s().SelectedBarLE) + "|" + log().Label66.caption() + "|" +
                        p.Label64.caption() + "|" + std::to_string(log().VScroll1.value()) + "|" +
                        log().Label3.caption() + "|" + std::to_string(s().ShtAlarmLatch) + "|" +
                        std::to_string(log().Timer64.enabled());
        for (int r = 32; r <= 63; ++r) v += "|" + p.Label59[r].caption();
        for (int k = 0; k < EngineCount; ++k)
            v += "|" + std::to_string(s().PowerSetpoint[k]) + "," + log().Label15[k].caption() + "," +
                 std::to_string(s().LENameLabelIdle[k]) + "," + std::to_string(log().Label26[k].backColor());
        return v;
    };
    const std::string before = seen();

    struct Front {
        const char* name;
        std::function<bool(StopsTakeTheUserUnderNoticeTest&, const std::function<void()>&)> whileItStands;
    };
    const Front fronts[] = {
        {"the transfer notice",
         [](StopsTakeTheUserUnderNoticeTest& t, const std::function<void()>& act) {
             return t.whileTheNoticeStands(act);
         }},
        {"a box that tells",
         [](StopsTakeTheUserUnderNoticeTest&, const std::function<void()>& act) {
             Dialogs& d = Dialogs::instance();
             d.setTellingBoxesStand(true);
             MsgBox("Reading the settings on LE2 failed: its board did not reply ! ", BoxExclamation, " Warning ! ");
             d.setTellingBoxesStand(false);
             if (d.shown().empty() || !ModalStack::standing()) return false;
             const std::uint64_t box = d.shown().back().serial;
             act();
             d.boxClosed(box);
             return !ModalStack::standing();
         }},
    };
    for (const Front& front : fronts) {
        SCOPED_TRACE(front.name);
        Dialogs::instance().reset();
        s().StartModeTable(2, ModeStop) = 0;
        std::vector<const MenuItem*> popped;
        std::string ticks, enabled;
        Form::popupHook() = [&](Form&, MenuItem& m) {
            popped.push_back(&m);
            for (const MenuItem* item : {&log().MListeNormal, &log().MListeSymetrique, &log().MListeAsymetrique,
                                         &log().MListePlanning, &log().MListeStop, &log().MListeStartAllLE,
                                         &log().MListeStopAllLE}) {
                ticks += item->checked() ? '1' : '0';
                enabled += item->enabled() ? '1' : '0';
            }
        };
        std::string afterPresses;
        ASSERT_TRUE(front.whileItStands(*this, [&] {
            MouseEvent left;
            left.button = 1;
            log().Label26[2].userMouseDown(left);
            MouseEvent right;
            right.button = 2;
            log().Label26[2].userMouseDown(right);  // no menu, nothing at all
            afterPresses = seen();
            // The stop of the menu acts on the engine pressed.
            pressAndChoose(log().Label26[2], log().MListeStop);
        }));
        Form::popupHook() = nullptr;
        EXPECT_EQ(popped, (std::vector<const MenuItem*>{&log().mnuMListe}));
        EXPECT_EQ(ticks, "1000000");
        EXPECT_EQ(enabled, "1000100");
        EXPECT_EQ(afterPresses, before);
        EXPECT_EQ(s().StartModeTable(2, ModeStop), 1) << "the stop chosen did not reach LE3";
        // The stop selects its engine, as a stop from the row menu does;
        // back to LE1 for the next case.
        SelectEngine(station(), 1);
        s().StartModeTable(2, ModeNormal) = 1;
        s().StartModeTable(2, ModeStop) = 0;
    }

    // Once nothing stands, the same press selects the engine and lifts its
    // setpoint to the floor again.
    MouseEvent left;
    left.button = 1;
    Form::popupHook() = [](Form&, MenuItem&) {};
    log().Label26[2].userMouseDown(left);
    EXPECT_EQ(s().SelectedLE, 3);
    EXPECT_EQ(s().PowerSetpoint[2], 50);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le
