// The hardware-test window's handlers: the engine choice, the tests, start
// and stop, the link colours and captions, the close, and the plot of its
// lower half. Each load of the window gets fresh session state.
#include <memory>


#include "service/hardware_tests.h"
#include "service/test_plots.h"
#include "service/tests_materiel_form.h"
#include "station/station.h"
#include "station/wiring.h"

namespace le {

void wireTestsMateriel(TestsMaterielForm& w) {
    Station& st = w.station();
    auto tests = std::make_shared<HardwareTestSession>();
    auto plot = std::make_shared<TestPlotSession>();

    for (int k = 0; k < EngineCount; ++k)
        w.Option2[k].onClick = [&st, &w, tests, k] { ChooseTestEngine(st, w, *tests, k); };
    for (int k = 0; k < 4; ++k) w.Option1[k].onClick = [&st, tests, k] { TestOutputClick(st, *tests, k); };
    w.Check1.onClick = [&st, &w, tests] { QthRelayBoxClick(st, w, *tests); };
    w.Check2.onClick = [&st, &w, tests] { AlarmRelayBoxClick(st, w, *tests); };
    w.StartTestLE.onClick = [&st, &w] { StartTestClick(st, w); };
    w.StoptTestLE.onClick = [&st] { StopTestClick(st); };
    w.Timer1.onTimer = [&st, &w, tests] { TestLinkColoursTick(st, w, *tests); };
    w.Timer1.setPoll(Timer::Poll::Display);
    w.Timer4.onTimer = [&st, &w, tests, plot] {
        TestButtonCaptions(st, w);
        WaitingTestOutputsTick(st, *tests);
        TestFrozenDisplay(st, w, *plot);
    };
    // The close: what the window switched on is switched off; it never
    // cancels the unload.
    w.onQueryUnload = [&st, &w, tests](int /*mode*/) {
        CloseHardwareTests(st, w, *tests);
        return false;
    };

    w.onSelectedEngine = [&st, &w, tests] { FollowSelectedEngine(st, w, *tests); };
    w.onLoad = [&st, &w, tests, plot] {
        HardwareTestsLoad(st, w, *tests);
        TestPlotSettings(w, *plot);
    };
    w.Timer3.onTimer = [&st, &w, plot] { TestPlotTick(st, w, *plot); };
    w.Timer2.onTimer = [&w, plot] { TestGridTick(w, *plot); };
    w.Check4.onClick = [&w] { FrozenBoxClick(w); };
    w.Check9.onClick = [&w, plot] { SpeedBoxClick(w, *plot); };
    w.Check3.onClick = [&w] { GridBoxClick(w); };
    w.Check5.onClick = [&w, plot] { TraceBoxClick(w, *plot, MaskLpc, w.Check5.value() == 1); };
    w.Check7.onClick = [&w, plot] { TraceBoxClick(w, *plot, MaskLfc, w.Check7.value() == 1); };
    w.Check10.onClick = [&w, plot] { TraceBoxClick(w, *plot, MaskMat, w.Check10.value() == 1); };
    w.ClearScreen.onClick = [&st, &w] { ClearTestPlot(st, w); };
    w.Picture1.onMouseMove = [&w](const MouseEvent& e) { TestPlotMouseMove(w, e); };
}

}  // namespace le
