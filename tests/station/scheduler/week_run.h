#pragma once
// A week of the start scheduler: eight engines on simulated boards in mixed
// modes, on the simulated clock, with an operator who starts one engine
// every morning and engines that stop on their own at fixed times. It counts,
// per engine and per day, the starts and the stops the boards went through,
// the time they spent in phases 1 to 5 and the automatic restarts the
// station made, and knows the counts its plan gives. Shared by the station
// test and the benchmark (no test framework here).
//
// The plan (engine index: mode, schedule, what happens each day):
//   0 LE1 Asym gate 16:00-19:00
//   1 LE2 Plan windows 05:00-08:00 and 16:00-19:00
//   2 LE3 Normal: started by the operator at 08:00, stops on its own at
//     12:00 and is restarted, stopped at midnight
//   3 LE4 Sym, a 4-hour cycle started at 06:00 on the first day: starts at
//     02, 06, 10, 14, 18 and 22 h, stops at 00, 04, 08, 12, 16 and 20 h
//   4 LE5 Plan windows 10:00-11:00 and 20:00-22:00, stops on its own at 20:30
//     and is restarted
//   5 LE6 Asym gate 09:00-12:00 with a sulphur lamp, stops on its own at 10:00
//     and is restarted
//   6 LE7 Asym gate 00:30-23:30
//   7 LE8 Plan windows 06:00-07:00 and 08:00-09:00
// The run begins on day 0 at 04:30, when every row is chosen and armed, and
// ends on day `days` at 00:20.
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dayplan/day_scale.h"
#include "dayplan/profiles.h"
#include "operation/engine_start.h"
#include "platform/event_loop.h"
#include "platform/memory_link.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "sim/board.h"
#include "station/scheduler/list_mode_choice.h"
#include "station/station.h"

namespace le {

class WeekRun {
public:
    struct Counts {
        int starts = 0;
        int stops = 0;
        int restarts = 0;
        bool operator==(const Counts&) const = default;
    };

    // The station is started, the eight boards are on COM1..COM8, connected,
    // and their frames are in step; `links` are their lines.
    WeekRun(Station& st, EventLoop& loop, std::array<sim::Board*, 8> boards, std::array<MemoryLink*, 8> links)
        : st_(st), loop_(loop), boards_(boards), links_(links) {
        for (int i = 0; i < EngineCount; ++i) {
            boards_[i]->onAnswer = [this, i](const sim::AnswerBytes&) { observe(i); };
            lastPhase_[i] = boards_[i]->phase();
        }
    }

    // The whole run: `days` days from day 0 at 04:30 to day `days` at 00:20.
    void run(int days) {
        counts_.assign(static_cast<std::size_t>(days + 1), {});
        runningMs_.assign(static_cast<std::size_t>(days + 1), {});
        WallTime t = loop_.wallNow();
        t.hour = 4;
        t.minute = 29;
        t.second = 50;
        loop_.setWallClock(t);
        runTo("04:30:00");
        armRows();
        for (int day = 0; day < days; ++day) {
            if (day == 0) {
                runTo("06:00:00");
                startSymRow();
            }
            runTo("08:00:00");
            LectParamStamp(st_, 2);  // the operator starts LE3
            runTo("10:00:00");
            stopOnItsOwn(5);
            runTo("12:00:00");
            stopOnItsOwn(2);
            runTo("20:30:00");
            stopOnItsOwn(4);
            runTo("23:59:59");
            closeDay();
            runTo("00:00:00");
            ++day_;
            for (MemoryLink* l : links_) l->forgetWritten();
        }
        runTo("00:20:00");
        closeDay();
    }

    // counts(engine, day)
    Counts counts(int i, int day) const { return counts_.at(static_cast<std::size_t>(day))[i]; }
    // Minutes the board of engine i spent in phases 1 to 5 on the day.
    double runningMinutes(int i, int day) const {
        return static_cast<double>(runningMs_.at(static_cast<std::size_t>(day))[i]) / 60000.0;
    }

    // What the plan gives, for a run of `days` days.
    static Counts planned(int i, int day, int days) {
        const bool first = day == 0;
        if (day == days) {
            // Day `days` up to 00:20: only the midnight stops of what ran at 24:00.
            return Counts{0, i == 2 || i == 3 ? 1 : 0, 0};
        }
        switch (i) {
        case 0: return {1, 1, 0};
        case 1: return {2, 2, 0};
        case 2: return {2, first ? 1 : 2, 1};
        case 3: return first ? Counts{5, 4, 0} : Counts{6, 6, 0};
        case 4: return {3, 3, 1};
        case 5: return {2, 2, 1};
        case 6: return {1, 1, 0};
        default: return {2, 2, 0};
        }
    }

private:
    SharedState& s() { return st_.s; }
    SelectionStartForm& w() { return st_.SelectionStart(); }

    // Runs on until the scheduler tick of the station's second hh:mm:ss.
    void runTo(const std::string& hhmmss) {
        const auto secondsOf = [](const WallTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; };
        const int target = std::stoi(hhmmss.substr(0, 2)) * 3600 + std::stoi(hhmmss.substr(3, 2)) * 60 +
                           std::stoi(hhmmss.substr(6, 2));
        int ahead = target - secondsOf(loop_.wallNow());
        if (ahead < 0) ahead += 24 * 3600;
        if (ahead > 3) loop_.advance((ahead - 3) * 1000LL);
        for (int k = 0; k < 200 && st_.RefLevelTrigLFC3().Label32.caption() != hhmmss; ++k) loop_.advance(50);
    }

    // The board's phase at each answer it gets: leaving phase 0 is a start,
    // entering phase 6 a stop; the time since the last answer counts as
    // running when the board was in phases 1 to 5 then.
    void observe(int i) {
        const int phase = boards_[i]->phase();
        const int was = lastPhase_[i];
        lastPhase_[i] = phase;
        const long long now = loop_.nowMs();
        if (was >= 1 && was <= 5)
            runningMs_.at(static_cast<std::size_t>(day_))[i] += now - lastSeenMs_[i];
        lastSeenMs_[i] = now;
        Counts& c = counts_.at(static_cast<std::size_t>(day_))[i];
        if (was == 0 && phase >= 1 && phase <= 5) ++c.starts;
        if (was != 6 && phase == 6) ++c.stops;
    }

    // The restart lines of the day, by engine.
    void closeDay() {
        ListBox& list = st_.Log().List4;
        for (int n = 0; n < list.listCount(); ++n) {
            const std::string line = list.list(n);
            if (line.find("restart") == std::string::npos) continue;
            const int engine = line.back() - '1';
            if (engine >= 0 && engine < EngineCount) ++counts_.at(static_cast<std::size_t>(day_))[engine].restarts;
        }
        list.clear();
    }

    void stopOnItsOwn(int i) {
        boards_[i]->advanceTo(loop_.nowMs());
        boards_[i]->stopOnItsOwn();
    }

    // Row i's mode chosen through the row menu, as the operator does.
    void chooseMode(int i, int column) {
        if (!ChooseListMode(st_, i, column))
            throw std::logic_error("the row menu of LE" + std::to_string(i + 1) + " does not offer mode " +
                                   std::to_string(column));
        loop_.advance(60);
    }

    void gate(int i, int openH, int openM, int closeH, int closeM) {
        chooseMode(i, ModeAsymmetric);
        s().GateHandleX(0, i) = DayBarX(openH, openM);
        s().GateHandleX(1, i) = DayBarX(closeH, closeM);
        s().GateHandlesSet[i] = 1;
        DrawGateProfile(st_, i);
        w().startButton(i).userClick();
    }

    void plan(int i, std::array<std::pair<int, int>, 4> handles) {
        chooseMode(i, ModePlanning);
        for (int k = 0; k < 4; ++k) s().PlanHandleX(k, i) = DayBarX(handles[k].first, handles[k].second);
        s().PlanHandlesSet[i] = 1;
        DrawPlanProfile(st_, i);
        w().startButton(i).userClick();
    }

    void armRows() {
        st_.SoftwareSettings().Check7[5].setValue(1);  // LE6 has a sulphur lamp
        gate(0, 16, 0, 19, 0);
        plan(1, {{{5, 0}, {8, 0}, {16, 0}, {19, 0}}});
        chooseMode(2, ModeNormal);
        plan(4, {{{10, 0}, {11, 0}, {20, 0}, {22, 0}}});
        gate(5, 9, 0, 12, 0);
        gate(6, 0, 30, 23, 30);
        plan(7, {{{6, 0}, {7, 0}, {8, 0}, {9, 0}}});
        chooseMode(3, ModeSymmetric);
    }

    // LE4's 4-hour cycle, set on its bar, at most 100 cycles, and Start.
    void startSymRow() {
        const int i = 3;
        s().SymCycleHours[i] = 4;
        s().SymHalfCycleMinutes[i] = 4 * 30;
        s().SymCycleEndX[i] = 4 * 480 - 16;
        s().SymArmed[i] = 1;
        w().Text1.setText("100");
        w().startButton(i).userClick();
    }

    Station& st_;
    EventLoop& loop_;
    std::array<sim::Board*, 8> boards_;
    std::array<MemoryLink*, 8> links_;
    std::array<int, 8> lastPhase_{};
    std::array<long long, 8> lastSeenMs_{};
    std::vector<std::array<Counts, 8>> counts_;
    std::vector<std::array<long long, 8>> runningMs_;
    int day_ = 0;
};

}  // namespace le
