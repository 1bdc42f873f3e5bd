// Every rule that acts, judged at once: a generated day of two to four
// engines on simulated boards (operator's starts and stops, "Start All LE"
// and "Stop All LE", list modes chosen on running and resting engines, Asym
// gates and Plan windows, stops of their own, board resets, board error
// codes, Reset Stelvane, the freeze) run twice from the same seed: once on
// clean lines, once with isolated noisy frames (one frame at a time on each
// line, at generated places, its phase digit, its start/stop slot or its
// error code written by a fault, AgreementWindow frames at least apart).
//
// What acts must be the same in both runs: the commands each board received
// (start/stop, relays, special command and service code) and when, its true
// phase, the orders and the row's mode and arming, the relays, and every
// line of the error list and of the history. A noisy frame may delay what
// frames agree on by one frame, and so a rule of the one-second tick by one
// tick: changes may come that much later, never other ones. Displays,
// traces and the alarms that raise on a frame are not compared.
//
// Days that ever failed are kept in kFailedSeeds and run first. With
// LE_SAME_DAY_SEED=<seed> set, that day runs alone and tells what went on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/alarm_relay.h"
#include "common/board_phase.h"
#include "common/selected_engine.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
constexpr unsigned kDays = 10;
// From 10:00:00 to 11:20:00: a gate or a window is half an hour at least
// on the day bar.
constexpr long long kDayMs = 80 * 60 * 1000;
constexpr long long kSampleMs = 500;
constexpr long long kReadWaitMs = 3000;  // a parameter read and its notice, as the simulated board answers

unsigned toldSeed() {
    const char* e = std::getenv("LE_SAME_DAY_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}

enum class Act {
    StartNormal,
    OperatorStop,
    StartAll,
    StopAll,
    ChooseMode,
    ArmGate,
    ArmPlan,
    OwnStop,
    Reset,
    ErrorCode,
    ErrorCleared,
    ResetStelvane,
    Freeze,
};
const char* actName(Act a) {
    static const char* names[] = {"start (Normal)", "operator's stop", "Start All LE", "Stop All LE",
                                  "mode chosen",    "Asym gate",       "Plan windows", "stop of its own",
                                  "board reset",    "error code",      "error cleared", "Reset Stelvane",
                                  "freeze"};
    return names[static_cast<int>(a)];
}

struct Event {
    long long atMs = 0;  // from 10:00:00
    Act act = Act::StartNormal;
    int engine = 0;
    std::vector<int> args;  // the mode; the gate's or windows' minutes; the code; whether the stop is reported
};

struct Noise {
    long long atMs = 0;
    int engine = 0;
    int slot = 0;  // sim::SlotPhase, SlotStartStop or SlotErrorCode
    int value = 0;
};

struct Day {
    unsigned seed = 0;
    int engines = 2;
    long long periodMs = 500;
    std::vector<Event> events;
    std::vector<Noise> noise;
};

Day dayOf(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Day d;
    d.seed = seed;
    d.engines = pick(2, 4);
    d.periodMs = pick(0, 2) == 0 ? 250 : 500;
    // The operator's first start, then an act every 12 to 40 s.
    d.events.push_back({2000, Act::StartNormal, pick(0, d.engines - 1), {}});
    for (long long t = 2000 + pick(12, 30) * 1000LL; t < kDayMs - 60000; t += pick(15, 60) * 1000LL) {
        Event e;
        e.atMs = t + pick(0, 999);
        e.engine = pick(0, d.engines - 1);
        const int minute = static_cast<int>(t / 60000);
        const int roll = pick(0, 99);
        if (roll < 16) {
            e.act = Act::StartNormal;
        } else if (roll < 22) {
            e.act = Act::OperatorStop;
        } else if (roll < 27) {
            e.act = Act::StartAll;
        } else if (roll < 31) {
            e.act = Act::StopAll;
        } else if (roll < 41) {
            e.act = Act::ChooseMode;
            e.args = {pick(0, 2) == 0 ? ModeNormal : pick(0, 1) == 0 ? ModeAsymmetric : ModePlanning};
        } else if (roll < 48) {
            e.act = Act::ArmGate;
            const int open = minute + pick(0, 3);
            e.args = {open, open + pick(30, 40)};
        } else if (roll < 55) {
            e.act = Act::ArmPlan;
            const int open1 = minute + pick(0, 2);
            const int close1 = open1 + pick(30, 32);
            const int open2 = close1 + pick(30, 32);
            e.args = {open1, close1, open2, open2 + pick(30, 32)};
        } else if (roll < 75) {
            e.act = Act::OwnStop;
            e.args = {pick(0, 3) != 0};
        } else if (roll < 81) {
            e.act = Act::Reset;
        } else if (roll < 89) {
            e.act = Act::ErrorCode;
            static const int codes[] = {3, 4, 5, 6, 18, 19, 12};
            e.args = {codes[pick(0, 6)]};
            d.events.push_back(e);
            e.act = Act::ErrorCleared;
            e.atMs += pick(3, 8) * 1000LL;
        } else if (roll < 94) {
            e.act = Act::ResetStelvane;
        } else {
            e.act = Act::Freeze;
        }
        d.events.push_back(e);
    }
    std::stable_sort(d.events.begin(), d.events.end(),
                     [](const Event& a, const Event& b) { return a.atMs < b.atMs; });
    // Isolated noisy frames: on each line one at a time, AgreementWindow
    // frames at least between two of them.
    for (int i = 0; i < d.engines; ++i) {
        for (long long t = pick(1, 8) * d.periodMs; t < kDayMs;
             t += (AgreementWindow + 1 + pick(0, 10)) * d.periodMs + pick(0, static_cast<int>(d.periodMs) - 1)) {
            Noise n;
            n.atMs = t;
            n.engine = i;
            switch (pick(0, 3)) {
            case 0:
            case 1:
                n.slot = sim::SlotPhase;
                n.value = pick(0, 7);
                break;
            case 2:
                n.slot = sim::SlotStartStop;
                n.value = pick(0, 2);
                break;
            default:
                n.slot = sim::SlotErrorCode;
                n.value = pick(0, 20);
                break;
            }
            d.noise.push_back(n);
        }
    }
    std::stable_sort(d.noise.begin(), d.noise.end(), [](const Noise& a, const Noise& b) { return a.atMs < b.atMs; });
    return d;
}

// A value that acts, as it changed over the day: (time from 10:00:00, value).
using Series = std::vector<std::pair<long long, std::vector<int>>>;

struct Record {
    std::map<std::string, Series> series;
    std::vector<std::string> listLines;
    std::vector<std::string> historyLines;
    std::vector<std::string> errors;  // errors that escaped a handler, the station's error log
    int noisyFrames = 0;

    void note(const std::string& name, long long at, std::vector<int> value) {
        Series& s = series[name];
        if (s.empty() || s.back().second != value) s.push_back({at, std::move(value)});
    }
};

std::string text(const std::vector<int>& v) {
    std::string out;
    for (int x : v) out += (out.empty() ? "" : ",") + std::to_string(x);
    return out;
}

// One run of a day on a station of its own.
struct DayRun : ScheduleModesTest {
    void TestBody() override {}

    Record play(const Day& d, bool noisy) {
        startUp();
        std::vector<int> engines;
        for (int i = 0; i < d.engines; ++i) {
            board(d, i);
            engines.push_back(i);
        }
        connectAll(engines);
        setClock(2026, 12, 14, 10, 0, 0);
        t0_ = loop.nowMs();

        std::size_t nextEvent = 0;
        std::size_t nextNoise = 0;
        for (long long at = 0; at <= kDayMs; at += kSampleMs) {
            while (nextNoise < d.noise.size() && d.noise[nextNoise].atMs <= at) {
                const Noise& n = d.noise[nextNoise++];
                if (noisy) inject(n);
            }
            while (nextEvent < d.events.size() && d.events[nextEvent].atMs <= at) act(d, d.events[nextEvent++]);
            if (loop.nowMs() < t0_ + at) advance(t0_ + at - loop.nowMs());
            sample(d);
        }
        for (int n = 0; n < log().List4.listCount(); ++n) r_.listLines.push_back(log().List4.list(n));
        r_.historyLines = historyEntries();
        r_.errors = handlerErrors;
        if (const std::string l = file("Errors.log"); !l.empty()) r_.errors.push_back(l);
        handlerErrors.clear();
        return r_;
    }

private:
    long long since() const { return loop.nowMs() - t0_; }

    void board(const Day& d, int i) {
        sim::BoardConfig c = testConfig();
        c.periodMs = d.periodMs;
        c.stopPhaseMs = 2500;
        c.seed = static_cast<std::uint32_t>(d.seed * 8 + static_cast<unsigned>(i));
        sim::Board& b = addEngine(i, c);
        b.onAnswer = [this, i](const sim::AnswerBytes& a) {
            const int special = a[31];
            r_.note("LE" + std::to_string(i + 1) + " commands received", since(),
                    {a[2], a[6], a[8], special, special == 4 ? a[12] : -1});
            notePhase(i);
        };
    }

    void connectAll(const std::vector<int>& engines) {
        log().ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& w = station().ConfigurationRS232();
        for (int i = 0; i < EngineCount; ++i) {
            const bool on = std::find(engines.begin(), engines.end(), i) != engines.end();
            w.Text1[i].setText(std::to_string(i + 1));
            w.Check1[i].setValue(on ? 1 : 0);
        }
        w.Command1.userClick();
        advance(3000);
    }

    void notePhase(int i) {
        r_.note("LE" + std::to_string(i + 1) + " true phase", since(), {engineBoard(i).phase()});
    }

    // A noisy frame: the next status frame of the board, unless a read of
    // its parameters is under way (the next frame may then be its bank), or
    // it would not stand isolated: AgreementWindow frames at least after the
    // last noisy one (a wait inside an act may have held a noise back).
    void inject(const Noise& n) {
        const SharedState& st = s();
        if (st.FrameMode != 0 && st.SelectedLE == n.engine + 1) return;
        if (st.StartLives[n.engine].stage == StartStage::Reading) return;
        sim::Board& b = engineBoard(n.engine);
        b.advanceTo(loop.nowMs());
        const long long frame = b.framesSent() + 1;
        auto& [board, last] = lastNoisy_[n.engine];
        if (board == &b && frame - last < AgreementWindow) return;
        board = &b;
        last = frame;
        b.injectSlotValue(n.slot, n.value);
        ++r_.noisyFrames;
    }

    void act(const Day& d, const Event& e) {
        if (loop.nowMs() < t0_ + e.atMs) advance(t0_ + e.atMs - loop.nowMs());
        const int i = e.engine;
        Station& st = station();
        switch (e.act) {
        case Act::StartNormal:
            if (ChooseListMode(st, i, ModeNormal)) {
                advance(60);
                w().startButton(i).userClick();
            }
            break;
        case Act::OperatorStop: ChooseListMode(st, i, ModeStop); break;
        case Act::StartAll:
            log().Label26[i].userMouseDown(MouseEvent{});
            log().MListeStartAllLE.userClick();
            break;
        case Act::StopAll: log().StoptAllLE.userClick(); break;
        case Act::ChooseMode:
            if (ChooseListMode(st, i, e.args[0])) advance(60);
            break;
        case Act::ArmGate:
            if (ChooseListMode(st, i, ModeAsymmetric)) {
                advance(60);
                setGate(i, 10 + e.args[0] / 60, e.args[0] % 60, 10 + e.args[1] / 60, e.args[1] % 60);
                w().startButton(i).userClick();
            }
            break;
        case Act::ArmPlan:
            if (ChooseListMode(st, i, ModePlanning)) {
                advance(60);
                std::vector<std::pair<int, int>> handles;
                for (int m : e.args) handles.push_back({10 + m / 60, m % 60});
                setPlan(i, handles);
                w().startButton(i).userClick();
            }
            break;
        case Act::OwnStop: stopsOnItsOwn(i, e.args[0] != 0); break;
        case Act::Reset: board(d, i); break;
        case Act::ErrorCode: engineBoard(i).setErrorCode(e.args[0]); break;
        case Act::ErrorCleared: engineBoard(i).setErrorCode(0); break;
        case Act::ResetStelvane:
            SelectEngine(st, i + 1);
            advance(1100);  // the menu is offered by the status refresh
            log().MnuResetStelvane.userClick();
            break;
        case Act::Freeze:
            SelectEngine(st, i + 1);
            advance(1100);
            log().mnuRegulateActive.userClick();
            break;
        }
    }

    void sample(const Day& d) {
        const SharedState& st = s();
        const long long at = since();
        for (int i = 0; i < d.engines; ++i) {
            const std::string le = "LE" + std::to_string(i + 1);
            notePhase(i);
            std::vector<int> mode;
            for (int c = 0; c <= 8; ++c) mode.push_back(st.StartModeTable(i, c));
            r_.note(le + " order", at, {st.StartStopCommand[i]});
            r_.note(le + " mode", at, mode);
            r_.note(le + " row", at,
                    {w().modeLabel(i).caption() == "Normal", w().modeLabel(i).caption() == "Asym",
                     w().modeLabel(i).caption() == "Plan"});
            r_.note(le + " armed", at,
                    {st.NormalRestartWatch[i], st.AsymArmed[i], st.PlanArmed[i], st.AsymRestartWatch[i],
                     st.PlanRestartWatch[i]});
            r_.note(le + " restarts", at,
                    {st.NormalRestartCount[i], st.AsymRestartCount[i], st.PlanRestartCount[i]});
            r_.note(le + " relays", at, {st.QthRelayCommand[i], alarmRelayRequested(st, i) ? 1 : 0});
        }
    }

    long long t0_ = 0;
    Record r_;
    std::map<int, std::pair<const sim::Board*, long long>> lastNoisy_;
};

Record runDay(const Day& d, bool noisy) {
    DayRun run;
    return run.play(d, noisy);
}

// The first difference in what acts between the clean run and the noisy
// one; "" when they act alike. Changes may come up to `late` ms apart.
std::string difference(const Record& clean, const Record& noisy, long long late) {
    for (const auto& [name, a] : clean.series) {
        const auto it = noisy.series.find(name);
        const Series empty;
        const Series& b = it == noisy.series.end() ? empty : it->second;
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 0; k < n; ++k) {
            if (a[k].second != b[k].second || std::llabs(a[k].first - b[k].first) > late)
                return name + ": clean " + text(a[k].second) + " at " + std::to_string(a[k].first) + " ms, noisy " +
                       text(b[k].second) + " at " + std::to_string(b[k].first) + " ms (change " + std::to_string(k) +
                       ")";
        }
        if (a.size() != b.size()) {
            const Series& longer = a.size() > b.size() ? a : b;
            return name + ": only the " + (a.size() > b.size() ? "clean" : "noisy") + " run went to " +
                   text(longer[n].second) + " at " + std::to_string(longer[n].first) + " ms";
        }
    }
    const auto lines = [](const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t k = 0; k < n; ++k)
            if (a[k] != b[k]) return std::string(what) + " line " + std::to_string(k) + ": clean \"" + a[k] +
                                     "\", noisy \"" + b[k] + "\"";
        if (a.size() != b.size())
            return std::string(what) + ": only the " + (a.size() > b.size() ? "clean" : "noisy") + " run has \"" +
                   (a.size() > b.size() ? a[n] : b[n]) + "\"";
        return std::string();
    };
    if (std::string l = lines("error list", clean.listLines, noisy.listLines); !l.empty()) return l;
    return lines("history", clean.historyLines, noisy.historyLines);
}

void tell(const Day& d, const Record& clean, const Record& noisy) {
    std::printf("day %u: %d engines, %lld ms a frame, %d noisy frames\n", d.seed, d.engines, d.periodMs,
                noisy.noisyFrames);
    for (const Event& e : d.events) {
        std::printf("  %7lld ms LE%d %s", e.atMs, e.engine + 1, actName(e.act));
        for (int a : e.args) std::printf(" %d", a);
        std::printf("\n");
    }
    for (const auto& [name, series] : clean.series) {
        std::printf("  %s, clean:", name.c_str());
        for (const auto& [t, v] : series) std::printf(" %lld:%s", t, text(v).c_str());
        std::printf("\n  %s, noisy:", name.c_str());
        auto it = noisy.series.find(name);
        if (it != noisy.series.end())
            for (const auto& [t, v] : it->second) std::printf(" %lld:%s", t, text(v).c_str());
        std::printf("\n");
    }
    for (const std::string& l : clean.historyLines) std::printf("  clean history: %s\n", l.c_str());
    for (const std::string& l : noisy.historyLines) std::printf("  noisy history: %s\n", l.c_str());
    for (const Noise& n : d.noise)
        std::printf("  noise %7lld ms LE%d slot %d read %d\n", n.atMs, n.engine + 1, n.slot, n.value);
}

struct SameDayWithNoisePropertyTest : ::testing::TestWithParam<unsigned> {};

TEST_P(SameDayWithNoisePropertyTest, IsolatedNoisyFramesChangeNothingThatActs) {
    const unsigned seed = toldSeed() != 0 ? toldSeed() : GetParam();
    if (seed == 0 || (toldSeed() != 0 && GetParam() != 1)) GTEST_SKIP();
    const Day d = dayOf(seed);
    const Record clean = runDay(d, false);
    const Record noisy = runDay(d, true);
    if (toldSeed() != 0) tell(d, clean, noisy);
    SCOPED_TRACE("day " + std::to_string(seed) + " (LE_SAME_DAY_SEED=" + std::to_string(seed) + " tells it)");
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();
    EXPECT_TRUE(noisy.errors.empty()) << noisy.errors.front();
    EXPECT_GT(noisy.noisyFrames, 0);
    // One frame late for what frames agree on, one tick late for the rules
    // of the one-second tick, one sample late for what is sampled here; and
    // an act of the day that falls inside a wait of the station (a restart's
    // read a tick later) is made when that wait ends.
    const long long late = 1000 + 2 * d.periodMs + kSampleMs + kReadWaitMs;
    EXPECT_EQ(difference(clean, noisy, late), "");
}

std::vector<unsigned> seeds() {
    std::vector<unsigned> out;
    for (unsigned s : kFailedSeeds) out.push_back(s);
    for (unsigned s = 1; s <= kDays; ++s) out.push_back(s);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Days, SameDayWithNoisePropertyTest, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace le
