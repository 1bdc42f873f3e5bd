#pragma once
// The day bars under the mouse: presses, moves, releases and clicks on a
// bar of the start-selection window as the platform raises them (twips on
// the bar, the buttons and the Shift code), each followed by a little
// simulated time; the bars' pop-up menu is recorded instead of shown.
#include <string>
#include <vector>

#include "platform/form.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {

struct DayBarTest : SchedulerTest {
    DayBarTest() {
        Form::popupHook() = [this](Form&, MenuItem& m) { popups.push_back(&m); };
    }
    ~DayBarTest() override { Form::popupHook() = nullptr; }

    static constexpr int Left = 1;   // buttons
    static constexpr int Right = 2;
    static constexpr int Shift = 1;  // keys

    PictureBox& bar(int i) { return w().dayBar(i); }

    // A move over the bar of engine i, with the buttons and keys held.
    void move(int i, double x, int buttons = 0, int keys = 0) {
        bar(i).userMouseMove(MouseEvent{buttons, keys, x, 180});
        advance(20);
    }
    void press(int i, double x, int button = Left) {
        bar(i).userMouseDown(MouseEvent{button, 0, x, 180});
        advance(20);
    }
    void release(int i, double x, int button = Left) {
        bar(i).userMouseUp(MouseEvent{button, 0, x, 180});
        advance(20);
    }
    // A left click: press, release and the click that follows them.
    void click(int i, double x) {
        press(i, x);
        release(i, x);
        bar(i).userClick();
        advance(20);
    }
    // A left-button drag from one x to another, through the points between.
    void drag(int i, double from, std::vector<double> through, bool thenRelease = true) {
        move(i, from);
        press(i, from);
        for (double x : through) move(i, x, Left);
        if (thenRelease) release(i, through.empty() ? from : through.back());
    }

    // The texts on a bar since it was last erased, with their x.
    std::vector<std::pair<double, std::string>> texts(int i) {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& t : bar(i).printedTexts()) out.emplace_back(t.x, t.text);
        return out;
    }
    long gate(int k, int i) { return s().GateHandleX(k, i); }
    long planX(int k, int i) { return s().PlanHandleX(k, i); }
    std::string handleTime(int k, int i) { return s().HandleHourText(k, i) + ":" + s().HandleMinuteText(k, i); }

    std::vector<MenuItem*> popups;
};

}  // namespace le
