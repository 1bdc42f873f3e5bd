// The windows' stops take the user's action while the transfer notice of a
// parameter read stands in front (modal): "Stop All LE", the row menu's
// "Stop" and "Stop All LE" from a press on a name tile, the trace menu's "Stop
// LE" from a click on the trace strips, and the hardware-test "Stop". What
// stands beside them on the same windows and menus takes nothing until the
// notice has gone.
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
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

}  // namespace
}  // namespace le
