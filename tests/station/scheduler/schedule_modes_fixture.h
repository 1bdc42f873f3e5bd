#pragma once
// The schedule modes on a started station: modes chosen through the main
// window's row menu, schedules set on the day bars as the bar editor sets them,
// engines that stop on their own, and a clock that jumps over the quiet
// hours of a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dayplan/day_scale.h"
#include "dayplan/profiles.h"
#include "shell/software_settings_form.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/scheduler/scheduler_fixture.h"

namespace le {

struct ScheduleModesTest : SchedulerTest {
    // Row i's mode chosen through the row menu, as the operator does (the
    // engine in phase 0 for the entry's resets): "Normal" (1), "Symmetric"
    // (2), "Asymmetric" (3) or "Planning" (4); the window's opening one-shots
    // run.
    void chooseMode(int i, int column) {
        ASSERT_TRUE(ChooseListMode(station(), i, column))
            << "the row menu of LE" << i + 1 << " does not offer mode " << column;
        advance(60);
    }

    // Row i chosen "Normal" and started with its Start button; it runs.
    void startNormal(int i) {
        chooseMode(i, ModeNormal);
        w().startButton(i).userClick();
        advance(5000);
        ASSERT_EQ(engineBoard(i).phase(), 5);
    }

    // The bar editor's handles, at whole minutes.
    void setGate(int i, int openH, int openM, int closeH, int closeM) {
        s().GateHandleX(0, i) = DayBarX(openH, openM);
        s().GateHandleX(1, i) = DayBarX(closeH, closeM);
        s().GateHandlesSet[i] = 1;
        DrawGateProfile(station(), i);
    }
    void setPlan(int i, std::vector<std::pair<int, int>> handles) {
        for (int k = 0; k < 4; ++k) s().PlanHandleX(k, i) = DayBarX(handles[k].first, handles[k].second);
        s().PlanHandlesSet[i] = 1;
        DrawPlanProfile(station(), i);
    }
    // Row i chosen "Asym" (or "Plan"), its schedule set on the bar and its
    // Start button pressed.
    void armGate(int i, int openH, int openM, int closeH, int closeM) {
        chooseMode(i, ModeAsymmetric);
        setGate(i, openH, openM, closeH, closeM);
        w().startButton(i).userClick();
        ASSERT_EQ(s().AsymArmed[i], 1);
    }
    void armPlan(int i, std::vector<std::pair<int, int>> handles) {
        chooseMode(i, ModePlanning);
        setPlan(i, std::move(handles));
        w().startButton(i).userClick();
        ASSERT_EQ(s().PlanArmed[i], 1);
    }
    // A cycle of `length` chosen on a Sym row's bar (hours, or 2-minute
    // units in the minutes test mode) and the maximum number of cycles typed.
    void setCycle(int i, int length, const std::string& maxCycles, bool minutesMode = false) {
        s().SymCycleHours[i] = length;
        s().SymHalfCycleMinutes[i] = length * 30;
        s().SymCycleEndX[i] = length * 480 - 16;
        s().SymArmed[i] = 1;
        if (minutesMode) {
            s().SymMinutesMode[i] = 1;
            w().symTimer(i).setInterval(2000);
        }
        w().Text1.setText(maxCycles);
    }

    void sulphur(int i) { station().SoftwareSettings().Check7[i].setValue(1); }

    // A board whose stop phase lasts long enough for a tick to see it.
    sim::Board& addModeEngine(int i) {
        sim::BoardConfig c = testConfig();
        c.stopPhaseMs = 2500;
        return addEngine(i, c);
    }

    // The engine's board stops by itself now (the station did not ask),
    // reporting the stop in slot 2 or keeping its start there.
    void stopsOnItsOwn(int i, bool reportStop = true) {
        engineBoard(i).advanceTo(loop.nowMs());
        engineBoard(i).stopOnItsOwn(reportStop);
    }

    // The engine stops on its own; runs on to the first tick that counts it
    // in phase 0 and returns that tick's time.
    std::string stopAndAwaitFirstSecond(int i, bool reportStop = true) {
        stopsOnItsOwn(i, reportStop);
        for (int k = 0; k < 15 && s().RestartWait[i] == 0; ++k) nextTick();
        EXPECT_EQ(s().RestartWait[i], 1);
        return s().CurrentTimeText;
    }

    // The next frames of engine i's board, one for each phase given, as a
    // line fault writes them: that phase in place of the board's (-1: a
    // clean frame). Runs on until the board has sent them.
    void noisyPhases(int i, const std::vector<int>& phases) {
        sim::Board& b = engineBoard(i);
        for (int phase : phases) {
            b.advanceTo(loop.nowMs());
            if (phase >= 0) b.injectSlotValue(sim::SlotPhase, phase);
            const long long sent = b.framesSent();
            for (int k = 0; k < 100 && b.framesSent() == sent; ++k) advance(10);
        }
    }

    // Engine i's board reset on a port that stayed open: a board in phase 0
    // that reports no start.
    sim::Board& resetBoard(int i) { return addModeEngine(i); }

    // The clock put to hh:mm:ss of the day after (or of the same day when
    // that time is still ahead); then the tick of that second is awaited.
    void jumpTo(const std::string& hhmmss, bool nextDay) {
        WallTime t = loop.wallNow();
        if (nextDay) t = dayAfter(t);
        t.hour = std::stoi(hhmmss.substr(0, 2));
        t.minute = std::stoi(hhmmss.substr(3, 2));
        t.second = std::stoi(hhmmss.substr(6, 2));
        loop.setWallClock(t);
        advance(1100);
    }
    static WallTime dayAfter(WallTime t) {
        static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
        const int inMonth = days[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
        if (++t.day > inMonth) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
        return t;
    }

    // The time text `seconds` after hh:mm:ss.
    static std::string secondAfter(const std::string& hhmmss, int seconds = 1) {
        int n = std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 +
                std::stoi(hhmmss.substr(6, 2)) + seconds;
        n = ((n % 86400) + 86400) % 86400;
        const auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
        return two(n / 3600) + ":" + two(n / 60 % 60) + ":" + two(n % 60);
    }
    // Runs on to the next scheduler tick.
    void nextTick() { runTo(secondAfter(s().CurrentTimeText)); }

    std::vector<std::string> listLines() {
        std::vector<std::string> out;
        for (int n = 0; n < log().List4.listCount(); ++n) out.push_back(log().List4.list(n));
        return out;
    }
    // The error list's lines of automatic restarts (" ------> restart ...").
    int restartLines() {
        int n = 0;
        for (const std::string& l : listLines()) n += l.find("------>") != std::string::npos ? 1 : 0;
        return n;
    }
    // The last of them.
    std::string lastRestartLine() {
        std::string last;
        for (const std::string& l : listLines())
            if (l.find("------>") != std::string::npos) last = l;
        return last;
    }
    int listLinesSaying(const std::string& text) {
        int n = 0;
        for (const std::string& l : listLines()) n += l == text ? 1 : 0;
        return n;
    }
    std::vector<std::string> historyWith(const std::string& text) {
        std::vector<std::string> out;
        for (const std::string& e : historyEntries())
            if (e.find(text) != std::string::npos) out.push_back(e);
        return out;
    }
};

}  // namespace le
