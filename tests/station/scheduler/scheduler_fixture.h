#pragma once
// A started station for the start scheduler's tests: the wall clock set to
// the moment a test wants, time run on to a given second of the station's
// clock (its scheduler tick of that second included), and the rows of the
// start-selection window marked as the main window's list modes mark them.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "state/colors.h"
#include "station/operation_fixture.h"

namespace le {

struct SchedulerTest : OperationTest {
    SelectionStartForm& w() { return station().SelectionStart(); }

    // The wall date and time from now on (before or after the start-up).
    void setClock(int year, int month, int day, int hour, int minute, int second = 0) {
        loop.setWallClock(WallTime{year, month, day, hour, minute, second});
    }

    // Runs on until the scheduler tick of the station's second hh:mm:ss has
    // run (across midnight when that time lies before the present one).
    void runTo(const std::string& hhmmss) {
        const auto secondsOf = [](const WallTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; };
        const int target = std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 +
                           std::stoi(hhmmss.substr(6, 2));
        int ahead = target - secondsOf(loop.wallNow());
        if (ahead < 0) ahead += 24 * 3600;
        if (ahead > 3) advance((ahead - 3) * 1000LL);
        for (int k = 0; k < 200 && station().RefLevelTrigLFC3().Label32.caption() != hhmmss; ++k) advance(50);
        ASSERT_EQ(station().RefLevelTrigLFC3().Label32.caption(), hhmmss) << "no tick at " << hhmmss;
    }

    // What a list-mode entry of the main window does to row i: the one-hot
    // row of StartModeTable, the row's labels marked, the window opened.
    void markRow(int i, int column) {
        for (int c = 0; c <= 8; ++c) s().StartModeTable(i, c) = c == column ? 1 : 0;
        w().nameLabel(i).setBackColor(ColorSelected);
        w().modeLabel(i).setBackColor(ColorSelected);
        w().Timer1.setEnabled(true);
        w().show();
        advance(60);
    }

    // The last text printed at (x, y) on a picture; "" when none.
    static std::string printedAt(const PictureBox& p, double x, double y) {
        std::string text;
        for (const auto& t : p.printedTexts())
            if (t.x == x && t.y == y) text = t.text;
        return text;
    }

    const std::vector<ShownBox>& boxes() { return Dialogs::instance().shown(); }
};

}  // namespace le
