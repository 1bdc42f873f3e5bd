#pragma once
// Engines on simulated boards whose true state judges the station's account
// of its starts and stops: the boards' obeyed starts counted, their faults
// (a start that fails in its first frames, every second frame read as phase
// 0), and the hardware-test window's Start and Stop.
#include <functional>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/start_life.h"
#include "scheduler/operation_duration_form.h"
#include "service/tests_materiel_form.h"
#include "sim/frame_codec.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {

struct StartAccountTest : ScheduleModesTest {
    // The station with engines 0..n-1 on boards, their ports open, at 10:00.
    sim::Board& engines(int n) {
        startUp();
        for (int i = 0; i < n; ++i) addModeEngine(i);
        std::vector<int> open;
        for (int i = 0; i < n; ++i) open.push_back(i);
        ConnectEngines(station(), open, [this](long long ms) { advance(ms); },
                       [this](int port) { return hasBoard(port); });
        setClock(2026, 12, 14, 10, 0, 0);
        return engineBoard(0);
    }
    TestsMaterielForm& tests() { return station().TestsMateriel(); }
    // Row i chosen "Normal" while its board talks, then the board silent
    // and the row's Start pressed: the start waits for frames that agree.
    void startOnASilentBoard(int i) {
        chooseMode(i, ModeNormal);
        engineBoard(i).setSilent(true);
        advance(4000);
        w().startButton(i).userClick();
        ASSERT_TRUE(StartWaitsForFrames(s(), i));
    }
    // The board of engine i started at the board itself, as if a start had
    // come to it by another road: it obeys a start as from an answer.
    void startedAtTheBoard(int i) {
        sim::Board& b = engineBoard(i);
        b.advanceTo(loop.nowMs());
        sim::AnswerBytes a = b.lastAnswer() ? *b.lastAnswer() : sim::AnswerBytes{};
        a[sim::SlotStartStop] = 1;
        b.receive(sim::encodeAnswerFrame(a));
    }
    // Engine i's row (chosen "Normal") started for `hours` through the
    // "Operation duration" dialog, as its START gives it.
    void timedStart(int i, const std::string& hours) {
        s().OpDurationLE = i;
        station().OperationDuration().show();
        advance(60);
        station().OperationDuration().Text1.setText(hours);
        station().OperationDuration().STARTLEOpDuration.userClick();
    }
    void hardwareStart(int i) {
        s().SelectedLE = i + 1;
        tests().StartTestLE.userClick();
    }
    void hardwareStop(int i) {
        s().SelectedLE = i + 1;
        tests().StoptTestLE.userClick();
    }

    // Starts engine i's board obeyed: answers carrying a start that reached
    // it in phase 0 (the board starts on each of them).
    int startsObeyed(int i) const { return obeyed_[i]; }
    // Answers carrying a start that reached engine i's board from fromMs on.
    int carriedTo(int i, long long fromMs) {
        int n = 0;
        for (const Answer& a : answersFrom(i, fromMs)) n += a.bytes[2] == 1 ? 1 : 0;
        return n;
    }
    void countStarts(int i) {
        sim::Board& b = engineBoard(i);
        b.onAnswer = [this, i, &b](const sim::AnswerBytes& a) {
            answers[i].push_back({loop.nowMs(), a});
            if (a[2] == 1 && b.phase() == 0) ++obeyed_[i];
        };
    }

    // Engine i's board fails every start: it stops on its own as it enters
    // phase 2, within its first frames.
    void failEveryStart(int i, bool reportStop) {
        poll_ = [this, i, reportStop] {
            if (engineBoard(i).phase() == 2) stopsOnItsOwn(i, reportStop);
            loop.postAt(loop.nowMs() + 20, poll_);
        };
        loop.postAt(loop.nowMs() + 20, poll_);
    }

    // Engine i's board fails its next start: it stops on its own as it
    // enters `atPhase`, reporting the stop in slot 2 or keeping its start
    // there. nextStartFailed() tells when it has.
    void failNextStart(int i, int atPhase, bool reportStop) {
        poll_ = [this, i, atPhase, reportStop] {
            if (!nextStartFailed_ && engineBoard(i).phase() == atPhase) {
                nextStartFailed_ = true;
                stopsOnItsOwn(i, reportStop);
            }
            loop.postAt(loop.nowMs() + 20, poll_);
        };
        loop.postAt(loop.nowMs() + 20, poll_);
    }
    bool nextStartFailed() const { return nextStartFailed_; }

    // `act` runs from the event loop once the first answer carrying a start
    // reached engine i's board.
    void onFirstCarry(int i, std::function<void()> act) {
        sim::Board& b = engineBoard(i);
        b.onAnswer = [this, i, act, done = false](const sim::AnswerBytes& a) mutable {
            answers[i].push_back({loop.nowMs(), a});
            if (a[2] != 1 || done) return;
            done = true;
            loop.postAt(loop.nowMs(), act);
        };
    }
    // Engine i's board silent for `ms` from the first answer that carries a
    // start.
    void silentAfterCarry(int i, long long ms) {
        onFirstCarry(i, [this, i, ms] {
            engineBoard(i).setSilent(true);
            loop.postAt(loop.nowMs() + ms, [this, i] { engineBoard(i).setSilent(false); });
        });
    }

    // Every second frame of engine i's board reads phase 0 while `noisy`.
    void everySecondFrameOff(int i, const bool& noisy) {
        sim::Board& b = engineBoard(i);
        b.send = [&b, &noisy, forward = b.send](std::string bytes) {
            forward(std::move(bytes));
            if (noisy && b.framesSent() % 2 == 0) b.injectSlotValue(sim::SlotPhase, 0);
        };
    }

    // Runs `act` from the event loop as soon as engine i's start is in `stage`.
    void once(int i, StartStage stage, std::function<void()> act) {
        ScheduleModesTest::once([this, i, stage] { return s().StartLives[i].stage == stage; }, std::move(act));
    }

    bool runs(int i) { return RunPhase(engineBoard(i).phase()); }

    int obeyed_[EngineCount] = {};
    std::function<void()> poll_;
    bool nextStartFailed_ = false;
};

// A stop given to engine i from one control, as the operator gives it.
struct StopControl {
    const char* name;
    std::function<void(StartAccountTest&, int engineIndex)> stop;
};

// The controls that stop one engine: the row menu's "Stop", the trace
// strip's "Stop LE", the hardware-test window's "Stop".
inline const std::vector<StopControl>& OneEngineStops() {
    static const std::vector<StopControl> stops = {
        {"RowMenuStop", [](StartAccountTest& t, int i) { ASSERT_TRUE(ChooseListMode(t.station(), i, ModeStop)); }},
        {"TraceMenuStop",
         [](StartAccountTest& t, int i) {
             t.s().TracedLE = static_cast<Byte>(i);
             t.log().mnuStopLEx.userClick();
         }},
        {"HardwareTestStop", [](StartAccountTest& t, int i) { t.hardwareStop(i); }},
    };
    return stops;
}

// Every control that stops an engine: those of one engine, and "Stop All
// LE", the button and the row menu's item (offered on the row of an engine
// in no mode of its own).
inline const std::vector<StopControl>& EveryStop() {
    static const std::vector<StopControl> stops = [] {
        std::vector<StopControl> all = OneEngineStops();
        all.push_back({"StopAllButton", [](StartAccountTest& t, int) { t.log().StoptAllLE.userClick(); }});
        all.push_back({"StopAllRowMenu", [](StartAccountTest& t, int i) {
                           t.log().Label26[i + 1].userMouseDown(MouseEvent{});
                           ASSERT_TRUE(t.log().MListeStopAllLE.enabled());
                           t.log().MListeStopAllLE.userClick();
                       }});
        return all;
    }();
    return stops;
}

}  // namespace le
