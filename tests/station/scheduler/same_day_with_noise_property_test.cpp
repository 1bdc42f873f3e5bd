// Every rule that acts, judged at once: a generated day of two to four
// engines on simulated boards run several times from the same seed, once on
// clean lines and then with isolated noisy frames (one frame at a time on
// each line, its phase digit, its start/stop slot or its error code written
// by a fault, AgreementWindow status frames at least apart).
//
// The day: the operator's starts and stops, "Start All LE" and "Stop All
// LE", list modes chosen on running and resting engines, Asym gates, Plan
// windows and Sym cycles (in the minutes test mode, some across midnight),
// timed hours for one engine or for all with their end, the dialog's
// CANCEL and a row's Cancel, the QTH watch with its lamp switch and a lamp
// that fails, LE1's light regulation on its LFC-3 probe with the light
// rising and falling, Reset Stelvane and the freeze, ports closed and opened
// again, the login pane up and down; and what the boards do by themselves:
// stops of their own, resets (some inside an open gate or a Plan's second
// window) and error codes. The operator's acts come at their time whatever
// the station is doing (inside a start's read, a walk, a tick waiting in a
// restart's read), some close after another (a start while the frames of a
// port just opened do not agree yet and a mode chosen during its wait,
// "Start All LE" while an engine starts, the pane coming up during a walk).
// A board's own event comes once it has held its phase for a second: a
// start that one run gives a frame later than another then meets it in the
// same phase.
//
// The noise: one run with noisy frames at generated places; and runs whose
// noise is aimed at where the rules act. The clean run notes, for every act
// (the test's own, and every timer tick of the station that changed what
// acts), the frame each engine's board had sent last before it; each of the
// aimed runs then writes one fault into each of those frames, a different
// slot or value in each run (the phases 0, 5, 6 and 3, the start/stop
// values, a stopping and a reported error code, whichever the frame did not
// hold), and fills the rest of each line with noisy frames every
// AgreementWindow frames, so that every frame a rule reads carries a fault
// in one run or another. No fault is written next to a change of what the
// board reports, nor into the first frames the station hears after its port
// opened: there a fault moves the agreement by a frame, and an act in that
// frame may rightly find either.
//
// What acts must be the same in every run: the starts and stops each board
// obeyed, the relays, special command and service code it received, and
// when; its true phase and power, the orders and the row's mode and arming,
// the relays, and every line of the error list (their clock times aside)
// and of the history. A noisy frame may delay what frames agree on by one
// frame, and so a rule of the one-second tick by one tick: changes may come
// that much later, never other ones. Displays, traces and the alarms that
// raise on a frame are not compared. Each run also keeps, on its own, the
// rules brokenRule() names.
//
// Each day is two CTest entries (the clean run in each): the generated
// noise with the first half of the aimed runs, and the second half. Days
// that ever failed are kept in kFailedSeeds and run first. With
// LE_SAME_DAY_SEED=<seed> set, that day runs alone and tells what went on;
// LE_SAME_DAY_RUN=<k> then runs only aimed run k (-1: the generated noise).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/access_rights.h"
#include "common/alarm_relay.h"
#include "common/automatic_restarts.h"
#include "common/board_phase.h"
#include "common/selected_engine.h"
#include "common/start_on_wire.h"
#include "operation/halogen_form.h"
#include "scheduler/operation_duration_form.h"
#include "shell/software_settings_form.h"
#include "sim/frame_codec.h"
#include "station/scheduler/schedule_modes_fixture.h"

namespace le {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
// Under the sanitizers, four times slower, the first four days only: there
// they look for memory faults and undefined behaviour, which those days'
// code paths meet as well; the rules are judged on every day in the normal
// build.
#ifdef __SANITIZE_ADDRESS__
constexpr unsigned kDays = 4;
#else
constexpr unsigned kDays = 12;
#endif
// 80 minutes: a gate or a window is half an hour at least on the day bar,
// and a timed hour ends within the day.
constexpr long long kDayMs = 80 * 60 * 1000;
constexpr long long kSampleMs = 500;
constexpr long long kReadWaitMs = 3000;  // a parameter read and its notice, as the simulated board answers
constexpr int kAimedRuns = 8;
constexpr int kParts = 2;  // CTest entries a day
// The QTH watch: channel AD0 (the board's VIS reading, some 56 while it runs
// at the default power) against this threshold; a failing lamp reads low.
constexpr int kQthThreshold = 40;
constexpr int kLampLow = 20;
// LE1's light regulation: thresholds H1 and H2, and its CAL reference.
constexpr int kLightThreshold = 40;
constexpr int kCalReference = 100;

unsigned toldSeed() {
    const char* e = std::getenv("LE_SAME_DAY_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}
// The run LE_SAME_DAY_RUN names: -1 the generated noise, 0.. an aimed run;
// -2 when unset (every run of the part).
int toldRun() {
    const char* e = std::getenv("LE_SAME_DAY_RUN");
    return e ? std::atoi(e) : -2;
}

enum class Act {
    StartNormal,
    OperatorStop,
    StartAll,
    StopAll,
    ChooseMode,
    ArmGate,
    ArmPlan,
    ArmSym,
    TimedRun,
    TimedAll,
    TimedAllCancel,
    RowCancel,
    OwnStop,
    Reset,
    ErrorCode,
    ResetStelvane,
    Freeze,
    ClosePort,
    OpenPort,
    QthSwitch,
    LampLow,
    LampBack,
    Light,
    Lock,
    Unlock,
};
const char* actName(Act a) {
    static const char* names[] = {
        "start (Normal)", "operator's stop", "Start All LE", "Stop All LE",   "mode chosen",
        "Asym gate",      "Plan windows",    "Sym cycle",    "timed hours",   "timed hours, all",
        "Start All LE, CANCEL", "row's Cancel", "stop of its own", "board reset", "error code",
        "Reset Stelvane",  "freeze",       "port closed",   "port opened",
        "QTH switch",     "lamp low",        "lamp back",    "light",         "login pane up",
        "login pane down"};
    return names[static_cast<int>(a)];
}

struct Event {
    long long atMs = 0;  // from the day's start
    Act act = Act::StartNormal;
    int engine = 0;
    // The mode; the gate's or windows' minutes of the day; the cycle and its
    // count; the code; whether the stop is reported; the light level.
    std::vector<int> args;
};

// A noisy frame at a generated place: the next status frame of the board.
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
    long long startPhaseMs = 600;  // each of the four start phases
    int startMinute = 10 * 60;     // of the wall clock's day
    bool qth = false;              // the QTH watch on engine `watched`
    int watched = 0;
    bool light = false;  // LE1 regulated on its LFC-3 probe
    std::vector<Event> events;
    std::vector<Noise> noise;
};

// The wall clock's minute of the day `m` minutes into the day.
int clockMinute(const Day& d, int m) { return (d.startMinute + m) % (24 * 60); }

// Minutes `open` to `close` into the day, moved past midnight when they
// would span it (no window does).
void keepOffMidnight(const Day& d, int& open, int& close) {
    const int toMidnight = 24 * 60 - d.startMinute;
    if (open < toMidnight && close >= toMidnight) {
        const int shift = toMidnight - open + 1;
        open += shift;
        close += shift;
    }
}

Day dayOf(unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Day d;
    d.seed = seed;
    d.engines = pick(2, 4);
    d.periodMs = pick(0, 2) == 0 ? 250 : 500;
    // Boards that take their time to start: "Start All LE" finds them in
    // their start phases.
    d.startPhaseMs = pick(0, 3) == 0 ? 2000 : 600;
    // Some days run across midnight: from 23:25 to 00:45.
    d.startMinute = pick(0, 3) == 0 ? 23 * 60 + 25 : 10 * 60;
    d.qth = pick(0, 2) == 0;
    d.watched = pick(0, d.engines - 1);
    d.light = pick(0, 2) == 0;
    auto add = [&](long long at, Act act, int engine, std::vector<int> args = {}) {
        d.events.push_back({at, act, engine, std::move(args)});
    };
    auto gate = [&](int minute) {
        int open = minute + pick(0, 3);
        int close = open + pick(30, 40);
        keepOffMidnight(d, open, close);
        return std::vector<int>{open, close};
    };

    // The operator's first start, then an act every 15 to 60 s.
    add(2000, Act::StartNormal, pick(0, d.engines - 1));
    if (d.qth) {
        // The lamps switched on, and now and then off (every stop of an
        // engine switches them off too); now and then the watched lamp
        // fails.
        for (long long t = pick(20, 120) * 1000LL; t < kDayMs - 60000; t += pick(120, 360) * 1000LL)
            add(t, Act::QthSwitch, d.watched, {pick(0, 3) != 0});
        for (long long t = pick(3, 10) * 60000LL; t < kDayMs - 120000; t += pick(6, 20) * 60000LL) {
            add(t, Act::LampLow, d.watched);
            add(t + pick(20, 90) * 1000LL, Act::LampBack, d.watched);
        }
    }
    // The operator leaves LE1 in its regulated gate until the gate closes.
    long long le1Kept = 0;
    if (d.light) {
        // LE1's gate, regulated on the light its probe sees, which rises
        // above the threshold and falls below it again.
        const std::vector<int> le1Gate = gate(pick(0, 1));
        add(pick(5, 40) * 1000LL, Act::ArmGate, 0, le1Gate);
        le1Kept = le1Gate[1] * 60000LL;
        for (long long t = pick(60, 120) * 1000LL; t < kDayMs - 60000; t += pick(40, 200) * 1000LL)
            add(t, Act::Light, 0, {pick(0, 1) == 0 ? kLightThreshold + pick(5, 40) : pick(0, kLightThreshold)});
        // LE1 stops on its own in the dark, and the light rises while it
        // stands off: the regulation did not stop it and does not start it.
        const long long dark = (le1Gate[0] + pick(3, 15)) * 60000LL;
        add(dark, Act::Light, 0, {pick(0, kLightThreshold)});
        add(dark + 10000, Act::OwnStop, 0, {1});
        add(dark + pick(40, 120) * 1000LL, Act::Light, 0, {kLightThreshold + pick(5, 40)});
    }
    if (pick(0, 1) == 0) add(pick(60, 18 * 60) * 1000LL, Act::TimedRun, pick(0, d.engines - 1), {1});
    if (pick(0, 3) == 0 && !d.light) add(pick(60, 18 * 60) * 1000LL, Act::TimedAll, 0, {1});
    if (d.startMinute != 10 * 60) {
        // A Sym cycle whose day half crosses midnight.
        add(pick(29, 33) * 60000LL + pick(0, 59999), Act::ArmSym, pick(0, d.engines - 1), {pick(1, 3), pick(1, 3)});
    }

    for (long long t = 2000 + pick(12, 30) * 1000LL; t < kDayMs - 60000; t += pick(15, 60) * 1000LL) {
        Event e;
        e.atMs = t + pick(0, 999);
        e.engine = t < le1Kept ? pick(1, d.engines - 1) : pick(0, d.engines - 1);
        const int minute = static_cast<int>(t / 60000);
        const int roll = pick(0, 99);
        // "Start All LE" marks every row Normal: not while LE1 is kept in
        // its gate.
        const bool allowAll = t >= le1Kept;
        if (roll < 14 || (roll >= 19 && roll < 23 && !allowAll)) {
            e.act = Act::StartNormal;
            // "Start All LE" while that engine starts.
            if (d.startPhaseMs > 1000 && pick(0, 2) == 0 && allowAll)
                d.events.push_back({e.atMs + pick(1000, 3000), Act::StartAll, pick(0, d.engines - 1), {}});
        } else if (roll < 19) {
            e.act = Act::OperatorStop;
        } else if (roll < 23) {
            e.act = Act::StartAll;
        } else if (roll < 26) {
            e.act = Act::StopAll;
        } else if (roll < 34) {
            e.act = Act::ChooseMode;
            e.args = {pick(0, 2) == 0 ? ModeNormal : pick(0, 2) == 0 ? ModeSymmetric : pick(0, 1) == 0 ? ModeAsymmetric
                                                                                                      : ModePlanning};
        } else if (roll < 40) {
            e.act = Act::ArmGate;
            e.args = gate(minute);
            // Now and then its board is reset inside the gate.
            if (pick(0, 2) == 0)
                d.events.push_back({(e.args[0] + pick(2, 12)) * 60000LL + pick(0, 59999), Act::Reset, e.engine, {}});
        } else if (roll < 45) {
            e.act = Act::ArmPlan;
            int open1 = minute - pick(0, 28);
            int close1 = open1 + pick(30, 35);
            keepOffMidnight(d, open1, close1);
            int open2 = close1 + pick(30, 35);
            int close2 = open2 + pick(30, 35);
            keepOffMidnight(d, open2, close2);
            e.args = {open1, close1, open2, close2};
            // Now and then its board is reset inside the second window.
            if (pick(0, 1) == 0)
                d.events.push_back(
                    {(open2 + pick(2, close2 - open2 - 2)) * 60000LL + pick(0, 59999), Act::Reset, e.engine, {}});
        } else if (roll < 49) {
            e.act = Act::ArmSym;
            e.args = {pick(1, 3), pick(1, 3)};
        } else if (roll < 51) {
            e.act = Act::TimedAllCancel;
        } else if (roll < 54) {
            e.act = Act::RowCancel;
        } else if (roll < 68) {
            e.act = Act::OwnStop;
            e.args = {pick(0, 3) != 0};
        } else if (roll < 72) {
            e.act = Act::Reset;
        } else if (roll < 78) {
            e.act = Act::ErrorCode;
            static const int codes[] = {3, 4, 5, 6, 18, 19, 12};
            e.args = {codes[pick(0, 6)], pick(3, 8) * 1000};  // the code, and how long the board reports it
        } else if (roll < 82) {
            e.act = Act::ResetStelvane;
        } else if (roll < 86) {
            e.act = Act::Freeze;
        } else if (roll < 93) {
            // A port closed and opened again, and now and then a start
            // given at once, while its frames do not agree yet.
            e.act = Act::ClosePort;
            d.events.push_back(e);
            e.act = Act::OpenPort;
            e.atMs += pick(1, 20) * 1000LL;
            if (pick(0, 3) != 0) {
                d.events.push_back(e);
                e.act = Act::StartNormal;
                e.atMs += pick(0, 600);
                // A mode chosen while that start waits for the frames.
                if (pick(0, 4) < 3) {
                    d.events.push_back(e);
                    e.act = Act::ChooseMode;
                    e.args = {pick(ModeNormal, ModePlanning)};
                    e.atMs += pick(150, 500);
                }
            }
        } else {
            e.act = Act::Lock;
            d.events.push_back(e);
            e.act = Act::Unlock;
            e.atMs += pick(2, 15) * 1000LL;
        }
        d.events.push_back(e);
        // Now and then a second act close after, inside the first one's
        // waits: a start's read, a walk, a port's first frames.
        if (pick(0, 3) == 0) {
            static const Act races[] = {Act::StartNormal, Act::ChooseMode, Act::OperatorStop, Act::StopAll,
                                        Act::StartAll,    Act::RowCancel,  Act::Lock,         Act::Freeze};
            Event f;
            f.atMs = e.atMs + pick(200, 4000);
            f.engine = f.atMs < le1Kept ? pick(1, d.engines - 1) : pick(0, d.engines - 1);
            f.act = races[pick(0, 7)];
            if (f.act == Act::StartAll && f.atMs < le1Kept) f.act = Act::StopAll;
            if (f.act == Act::ChooseMode) f.args = {pick(ModeNormal, ModePlanning)};
            d.events.push_back(f);
            if (f.act == Act::Lock) d.events.push_back({f.atMs + pick(2, 10) * 1000LL, Act::Unlock, 0, {}});
        }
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

// A status frame as a board sent it: its engine, the board (a reset puts a
// new one on the line) and its number on that board.
struct FrameId {
    int engine = 0;
    int board = 0;
    long long number = 0;
    bool operator<(const FrameId& o) const {
        return std::tie(engine, board, number) < std::tie(o.engine, o.board, o.number);
    }
};
// What a frame said of its board, and when it was sent (from the day's start).
struct SentFrame {
    long long atMs = 0;
    int phase = -1, startStop = -1, errorCode = -1;
};
// A fault written into one slot of a frame.
struct Fault {
    int slot = 0;
    int value = 0;
};
using Aims = std::map<FrameId, Fault>;

// A value that acts, as it changed over the day: (time from the day's start, value).
using Series = std::vector<std::pair<long long, std::vector<int>>>;

struct Record {
    std::map<std::string, Series> series;
    std::vector<std::string> listLines;
    std::vector<std::string> historyLines;
    std::vector<std::string> errors;  // errors that escaped a handler, the station's error log
    int noisyFrames = 0;
    std::vector<std::string> noiseTold;  // each noisy frame written: when, where, what
    // The clean run's frames and those its acts read last.
    std::map<std::pair<int, int>, std::vector<SentFrame>> frames;
    std::set<FrameId> actFrames;
    // Where the station begins to hear a board anew (its first frame, the
    // first after its port was opened again): its frames agree only from
    // the third on.
    std::map<std::pair<int, int>, std::set<long long>> heardAnew;
    // For the rules a run is judged by on its own: each act as it was made,
    // each line of the error list with when it came, when each board
    // obeyed a start, and the list modes that ended what an engine had
    // been given.
    std::vector<std::pair<long long, Event>> acts;
    std::vector<std::pair<long long, std::string>> timedLines;
    std::map<int, std::vector<long long>> startsObeyed;
    std::vector<std::pair<long long, int>> listModesOff;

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

// The number a frame's slot holds, or -1 when it holds none.
int slotNumber(const std::string& frame, int slot) {
    const std::size_t at = static_cast<std::size_t>(slot) * sim::kSlotWidth;
    if (frame.size() < at + sim::kSlotWidth) return -1;
    const std::string t = frame.substr(at, sim::kSlotWidth);
    int v = 0;
    bool digits = false;
    for (char c : t) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
        digits = true;
    }
    return digits ? v : -1;
}

// The faults that may decide something where a frame held `f`: the phases a
// rule looks for (off, running, stopping, starting), the other start/stop
// values, and a stopping and a reported error code (or none where it held
// one); interleaved, so that the first runs try each slot.
std::vector<Fault> faultsFor(const SentFrame& f) {
    std::vector<Fault> phase, startStop, error;
    for (int p : {0, 5, 6, 3})
        if (p != f.phase) phase.push_back({sim::SlotPhase, p});
    for (int v : {0, 1, 2})
        if (v != f.startStop) startStop.push_back({sim::SlotStartStop, v});
    if (f.errorCode == 0) {
        error = {{sim::SlotErrorCode, 4}, {sim::SlotErrorCode, 18}};
    } else {
        error = {{sim::SlotErrorCode, 0}, {sim::SlotErrorCode, f.errorCode == 4 ? 5 : 4}};
    }
    std::vector<Fault> out;
    for (std::size_t k = 0; out.size() < phase.size() + startStop.size() + error.size(); ++k) {
        if (k < phase.size()) out.push_back(phase[k]);
        if (k < startStop.size()) out.push_back(startStop[k]);
        if (k < error.size()) out.push_back(error[k]);
    }
    return out;
}

// What frame `n` (from 1) of a board said in `slot`, or -1 for a bank reply
// or a frame beyond those sent.
int said(const std::vector<SentFrame>& frames, long long n, int slot) {
    if (n < 1 || n > static_cast<long long>(frames.size())) return -1;
    const SentFrame& f = frames[static_cast<std::size_t>(n - 1)];
    return slot == sim::SlotPhase ? f.phase : slot == sim::SlotStartStop ? f.startStop : f.errorCode;
}

// Whether a fault in frame n stands apart from what its board changes: the
// status frames of the agreement window before it, and the two after it,
// said the same as it in its phase, start/stop and error code slots. Near a
// change, a fault that writes the new value makes the frames agree on it a
// frame early (one that writes another, a frame late; and a frame whose
// command slots differ from the one before is not trusted with a stop
// request or an error code), and an act that falls within that frame may
// then find either: what the frames agree on is only ever known to within a
// frame.
bool apartFromChanges(const std::vector<SentFrame>& frames, const std::set<long long>& heardAnew, bool replaced,
                      long long n) {
    const auto status = [&](long long m) { return said(frames, m, sim::SlotPhase) >= 0; };
    if (!status(n)) return false;
    // The last frames of a board that was reset: the new board's come next.
    if (replaced && n + 2 > static_cast<long long>(frames.size())) return false;
    // The first frames the station hears anew: a fault there delays the
    // first agreement by a frame (some may come before the port takes them).
    const auto anew = heardAnew.upper_bound(n);
    if (n <= AgreementWindow + 1 || (anew != heardAnew.begin() && n - *std::prev(anew) <= AgreementWindow + 1))
        return false;
    for (int dir : {-1, 1}) {
        long long m = n;
        for (int k = 0; k < (dir < 0 ? AgreementWindow - 1 : 2); ++k) {
            do m += dir;
            while (m >= 1 && m <= static_cast<long long>(frames.size()) && !status(m));
            if (m < 1 || m > static_cast<long long>(frames.size())) break;
            for (int slot : {sim::SlotPhase, sim::SlotStartStop, sim::SlotErrorCode})
                if (said(frames, m, slot) != said(frames, n, slot)) return false;
        }
    }
    return true;
}

// The noisy frames of a run, placed one by one where they stand apart from
// the board's changes and from the noisy frames placed before them.
struct NoisePlan {
    const Record& clean;
    Aims aims;
    std::map<std::pair<int, int>, std::set<long long>> placed;

    const std::vector<SentFrame>* line(const FrameId& id) const {
        const auto it = clean.frames.find({id.engine, id.board});
        return it == clean.frames.end() ? nullptr : &it->second;
    }
    bool place(const FrameId& id, const Fault& f) {
        const std::vector<SentFrame>* frames = line(id);
        static const std::set<long long> none;
        const auto anew = clean.heardAnew.find({id.engine, id.board});
        const bool replaced = clean.frames.count({id.engine, id.board + 1}) != 0;
        if (!frames ||
            !apartFromChanges(*frames, anew == clean.heardAnew.end() ? none : anew->second, replaced, id.number))
            return false;
        std::set<long long>& p = placed[{id.engine, id.board}];
        const auto it = p.lower_bound(id.number - (AgreementWindow - 1));
        if (it != p.end() && *it <= id.number + (AgreementWindow - 1)) return false;
        p.insert(id.number);
        aims[id] = f;
        return true;
    }
};

// Aimed run k: a fault in each frame an act read last (the k-th of that
// frame's faults), then one every AgreementWindow frames on each line where
// none is near.
Aims aimedRun(const Record& clean, int k) {
    NoisePlan plan{clean, {}, {}};
    for (const FrameId& id : clean.actFrames) {
        const std::vector<SentFrame>* frames = plan.line(id);
        if (!frames || said(*frames, id.number, sim::SlotPhase) < 0) continue;
        const std::vector<Fault> faults = faultsFor((*frames)[static_cast<std::size_t>(id.number - 1)]);
        if (k < static_cast<int>(faults.size())) plan.place(id, faults[static_cast<std::size_t>(k)]);
    }
    for (const auto& [line, frames] : clean.frames) {
        for (long long n = 1 + k % AgreementWindow; n <= static_cast<long long>(frames.size()); n += AgreementWindow) {
            if (said(frames, n, sim::SlotPhase) < 0) continue;
            const std::vector<Fault> faults = faultsFor(frames[static_cast<std::size_t>(n - 1)]);
            const std::size_t pickAt = static_cast<std::size_t>(k / AgreementWindow + n / AgreementWindow);
            // Where this fault cannot stand, another slot's may.
            for (std::size_t j = 0; j < faults.size(); ++j)
                if (plan.place({line.first, line.second, n}, faults[(pickAt + j) % faults.size()])) break;
        }
    }
    return plan.aims;
}

// The generated noise: each noisy frame in the first status frame its board
// sent from its time on.
Aims generatedRun(const Record& clean, const Day& d) {
    NoisePlan plan{clean, {}, {}};
    for (const Noise& n : d.noise) {
        // The board on the line at the noise's time.
        int b = 1;
        while (clean.frames.count({n.engine, b + 1}) && !clean.frames.at({n.engine, b + 1}).empty() &&
               clean.frames.at({n.engine, b + 1}).front().atMs <= n.atMs)
            ++b;
        const auto it = clean.frames.find({n.engine, b});
        if (it == clean.frames.end()) continue;
        const std::vector<SentFrame>& f = it->second;
        auto next = std::lower_bound(f.begin(), f.end(), n.atMs,
                                     [](const SentFrame& x, long long t) { return x.atMs < t; });
        while (next != f.end() && next->phase < 0) ++next;
        if (next == f.end()) continue;
        plan.place({n.engine, b, static_cast<long long>(next - f.begin()) + 1}, {n.slot, n.value});
    }
    return plan.aims;
}

// How a run meets its noise.
struct RunPlan {
    const Aims* aims = nullptr;
    bool noteActs = false;  // the clean run: its frames and what its acts read
};

// One run of a day on a station of its own.
struct DayRun : ScheduleModesTest {
    void TestBody() override {}

    Record play(const Day& d, const RunPlan& plan) {
        plan_ = plan;
        day_ = &d;
        startUp();
        setUpDay(d);
        for (int i = 0; i < d.engines; ++i) {
            board(d, i);
            portsOpen_.insert(i);
        }
        connectAll();
        advance(3000);
        setClock(2026, 12, 14, d.startMinute / 60, d.startMinute % 60, 0);
        t0_ = loop.nowMs();
        if (plan.noteActs) watchTimers();
        for (const Event& e : d.events) loop.postAt(t0_ + e.atMs, [this, e] { act(e); });
        pollBoardEvents();

        for (long long at = 0; at <= kDayMs; at += kSampleMs) {
            if (loop.nowMs() < t0_ + at) advance(t0_ + at - loop.nowMs());
            sample();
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
    std::string le(int i) const { return "LE" + std::to_string(i + 1); }

    // What the day's options set up before its first act.
    void setUpDay(const Day& d) {
        SoftwareSettingsForm& settings = station().SoftwareSettings();
        for (int i = 0; i < d.engines; ++i) settings.Check1[i].setValue(1);
        if (d.qth) {
            settings.Check5.setValue(1);
            advance(200);
            HalogenForm& h = station().Halogen();
            h.engineItem(d.watched).userClick();
            h.Check1[0].setValue(1);
            h.VScroll1.setValue(kQthThreshold);
            log().mnuAlarmHalogen.userClick();
        }
        if (d.light) {
            // The probe sees daylight below the threshold, not the lamp's
            // own light: the regulated power then follows the day alone.
            held_[0][sim::SlotLfc3] = kLightThreshold / 2;
            settings.Check4[0].setValue(1);
            s().CalReference[0] = kCalReference;
            station().RefLevelTrigLFC3().Text1.setText(std::to_string(kLightThreshold));
            station().RefLevelTrigLFC3().Text2.setText(std::to_string(kLightThreshold));
        }
        advance(200);
    }

    // Engine i's board (again, after a reset), its frames and answers seen
    // and the readings the day holds on it.
    void board(const Day& d, int i) {
        sim::BoardConfig c = testConfig();
        c.periodMs = d.periodMs;
        c.stopPhaseMs = 2500;
        c.startPhaseMs = {d.startPhaseMs, d.startPhaseMs, d.startPhaseMs, d.startPhaseMs};
        c.seed = static_cast<std::uint32_t>(d.seed * 8 + static_cast<unsigned>(i));
        sim::Board& b = addEngine(i, c);
        const int generation = ++boards_[i];
        // Each command on its own: a change of one that comes a frame later
        // may then fall into the answer of another's change. A start or a
        // stop as far as the board obeys it: a start in phase 0, a stop in
        // a run (a board that stops already takes neither).
        b.onAnswer = [this, i, &b](const sim::AnswerBytes& a) {
            const int special = a[sim::SlotSpecialCommand];
            const int startStop = a[sim::SlotStartStop];
            const bool obeyed = (startStop == 1 && b.phase() == 0) || (startStop == 2 && RunPhase(b.phase()));
            r_.note(le(i) + " start/stop obeyed", since(), {obeyed ? startStop : 0});
            if (obeyed && startStop == 1 && !startObeyed_[i]) r_.startsObeyed[i].push_back(since());
            startObeyed_[i] = obeyed && startStop == 1;
            r_.note(le(i) + " QTH relay received", since(), {a[sim::SlotQthRelay]});
            r_.note(le(i) + " alarm relay received", since(), {a[sim::SlotAlarmRelay]});
            r_.note(le(i) + " special command received", since(),
                    {special, special == 4 ? a[sim::SlotServiceCode] : -1});
            notePhase(i);
        };
        b.send = [this, i, generation, &b, line = b.send](std::string bytes) {
            frameSent(i, generation, b.framesSent(), bytes);
            line(std::move(bytes));
        };
        for (const auto& [slot, value] : held_[i]) b.holdReading(slot, value);
    }

    // "Connect/Disconnect" and "OK" with the ports of portsOpen_ activated.
    void connectAll() {
        log().ActiveDesactiveRS232.userClick();
        ConfigurationRS232Form& w = station().ConfigurationRS232();
        for (int i = 0; i < EngineCount; ++i) {
            w.Text1[i].setText(std::to_string(i + 1));
            w.Check1[i].setValue(portsOpen_.count(i) ? 1 : 0);
        }
        w.Command1.userClick();
    }

    void notePhase(int i) {
        const int phase = engineBoard(i).phase();
        if (phase != lastPhase_[i]) {
            lastPhase_[i] = phase;
            phaseSince_[i] = since();
        }
        r_.note(le(i) + " true phase", since(), {phase, engineBoard(i).power()});
    }

    // A status frame of engine i's board on its way to the station: noted
    // in the clean run, written by a fault where an aimed run aims at it.
    // Noise stays isolated on the line: AgreementWindow status frames at
    // least between two noisy ones.
    void frameSent(int i, int generation, long long number, std::string& bytes) {
        if (slotNumber(bytes, sim::SlotBankIndex) != 0) return;  // a bank reply
        ++sinceNoisy_[i];
        if (plan_.noteActs) {
            // Numbered with the bank replies, which stand in the list as
            // frames that said nothing.
            std::vector<SentFrame>& frames = r_.frames[{i, generation}];
            frames.resize(static_cast<std::size_t>(number - 1), SentFrame{since()});
            frames.push_back({since(), slotNumber(bytes, sim::SlotPhase), slotNumber(bytes, sim::SlotStartStop),
                              slotNumber(bytes, sim::SlotErrorCode)});
        }
        if (!plan_.aims) return;
        const auto it = plan_.aims->find({i, generation, number});
        if (it == plan_.aims->end() || sinceNoisy_[i] < AgreementWindow) return;
        const Fault f = it->second;
        bytes.replace(static_cast<std::size_t>(f.slot) * sim::kSlotWidth, sim::kSlotWidth, sim::encodeSlot(f.value));
        sinceNoisy_[i] = 0;
        ++r_.noisyFrames;
        tellNoise(i, f.slot, f.value);
    }

    void tellNoise(int i, int slot, int value) {
        if (toldSeed() == 0) return;
        r_.noiseTold.push_back(std::to_string(since()) + " ms " + le(i) + " slot " + std::to_string(slot) +
                               " reads " + std::to_string(value));
    }

    // Where each engine's frames stood at a moment: the board on the line
    // and when the station took its last status frame (-1: none taken, or
    // the port closed).
    struct FrameMarks {
        int board[EngineCount] = {};
        long long taken[EngineCount] = {};
    };
    FrameMarks frameMarks() {
        FrameMarks m;
        const SharedState& st = s();
        for (int i = 0; i < day_->engines; ++i) {
            m.board[i] = boards_[i];
            m.taken[i] = st.StatusFrameTaken[i] == 0 || !log().MSComm(i).portOpen() ? -1 : st.LastStatusFrameMs[i];
        }
        return m;
    }

    // The status frame each engine's board had sent last before the moment
    // of `m`, as far as the station had taken it: what an act then read.
    void noteReadsAt(const FrameMarks& m) {
        for (int i = 0; i < day_->engines; ++i) {
            if (m.taken[i] < 0) continue;
            const auto it = r_.frames.find({i, m.board[i]});
            if (it == r_.frames.end()) continue;
            // A frame is taken some 84 ms after it is sent (160 characters).
            const long long sent = m.taken[i] - t0_ - 50;
            const std::vector<SentFrame>& f = it->second;
            auto last = std::upper_bound(f.begin(), f.end(), sent,
                                         [](long long t, const SentFrame& x) { return t < x.atMs; });
            while (last != f.begin() && std::prev(last)->phase < 0) --last;  // a bank reply
            if (last == f.begin()) continue;
            r_.actFrames.insert({i, m.board[i], static_cast<long long>(last - f.begin())});
        }
    }
    void noteReads() { noteReadsAt(frameMarks()); }

    // What acts, in a few numbers: whether a timer's tick changed it.
    std::vector<int> actsNow() {
        const SharedState& st = s();
        std::vector<int> v;
        for (int i = 0; i < day_->engines; ++i) {
            v.insert(v.end(), {st.StartStopCommand[i], StartStopToSend(st, i), st.StartLives[i].stage == StartStage::Waiting ? 1 : 0,
                               st.NormalRestartWatch[i], st.AsymArmed[i], st.PlanArmed[i], st.AsymStarted[i],
                               st.PlanStarted[i], st.SymNight[i], st.NormalRestartCount[i], st.AsymRestartCount[i],
                               st.PlanRestartCount[i], st.QthRelayCommand[i], alarmRelayRequested(st, i) ? 1 : 0,
                               st.SpecialCommand[i], st.ServiceCode[i], st.OpDurationActive[i]});
            for (int c = 0; c <= ModeStopAll; ++c) v.push_back(st.StartModeTable(i, c));
        }
        v.insert(v.end(), {st.RegulationStopped[0], st.OpDurationActive[AllEnginesEntry], log().List4.listCount()});
        return v;
    }

    // Every timer of the windows that hold the rules: a tick that changed
    // what acts is an act, and the frames it read last are aimed at.
    void watchTimers() {
        Station& st = station();
        Form* forms[] = {&st.Log(), &st.SelectionStart(), &st.Halogen(), &st.RefLevelTrigLFC3()};
        for (Form* f : forms) {
            for (Control* c : f->controls()) {
                Timer* t = dynamic_cast<Timer*>(c);
                if (!t || !t->onTimer) continue;
                t->onTimer = [this, tick = t->onTimer] {
                    const std::vector<int> before = actsNow();
                    const FrameMarks marks = frameMarks();
                    tick();
                    if (actsNow() != before) noteReadsAt(marks);
                };
            }
        }
    }

    void act(const Event& e) {
        if (plan_.noteActs) noteReads();
        r_.acts.push_back({since(), e});
        const int i = e.engine;
        Station& st = station();
        // A list mode chosen for an engine that is off (as the board is and
        // as the station knows it), with no start of it on the wire or in
        // its read: nothing is to start it again but a start given after.
        const SharedState& ss = s();
        const bool off = engineBoard(i).phase() == 0 && AgreedOrLastPhase(ss, i) == 0 &&
                         StartStopToSend(ss, i) != 1 && ss.StartLives[i].stage != StartStage::Reading &&
                         ss.CollectiveStartWalking == 0 && !w().symTimer(i).enabled();
        // A mode taken: offered, and not refused for a phase not known now
        // (a silence, a port opened again).
        auto modeTaken = [&](int column) {
            const std::size_t boxesBefore = boxes().size();
            if (!ChooseListMode(st, i, column)) return false;
            for (std::size_t k = boxesBefore; k < boxes().size(); ++k)
                if (boxes()[k].text.find("mode not chosen") != std::string::npos) return false;
            return true;
        };
        switch (e.act) {
        case Act::StartNormal:
            if (ChooseListMode(st, i, ModeNormal)) later(60, [this, i] { w().startButton(i).userClick(); });
            break;
        case Act::OperatorStop:
            if (modeTaken(ModeStop) && off) r_.listModesOff.push_back({since(), i});
            break;
        case Act::StartAll:
            log().Label26[i].userMouseDown(MouseEvent{});
            log().MListeStartAllLE.userClick();
            break;
        case Act::StopAll: log().StoptAllLE.userClick(); break;
        case Act::ChooseMode:
            if (modeTaken(e.args[0]) && off) r_.listModesOff.push_back({since(), i});
            break;
        case Act::ArmGate:
            if (ChooseListMode(st, i, ModeAsymmetric))
                later(60, [this, i, e] {
                    const int open = clockMinute(*day_, e.args[0]), close = clockMinute(*day_, e.args[1]);
                    setGate(i, open / 60, open % 60, close / 60, close % 60);
                    w().startButton(i).userClick();
                });
            break;
        case Act::ArmPlan:
            if (ChooseListMode(st, i, ModePlanning))
                later(60, [this, i, e] {
                    std::vector<std::pair<int, int>> handles;
                    for (int m : e.args) handles.push_back({clockMinute(*day_, m) / 60, clockMinute(*day_, m) % 60});
                    setPlan(i, handles);
                    w().startButton(i).userClick();
                });
            break;
        case Act::ArmSym:
            if (ChooseListMode(st, i, ModeSymmetric))
                later(60, [this, i, e] {
                    setCycle(i, e.args[0], std::to_string(e.args[1]), true);
                    w().startButton(i).userClick();
                });
            break;
        case Act::TimedRun:
            // "Operation duration" of the row's bar, the hours typed, START.
            if (ChooseListMode(st, i, ModeNormal))
                later(60, [this, i, e] {
                    w().dayBar(i).userMouseDown(MouseEvent{2, 0, 100, 100});
                    w().mnuOperationDuration.userClick();
                    later(100, [this, e] { startDialog(std::to_string(e.args[0])); });
                });
            break;
        case Act::TimedAll:
            log().StartAllLE.userClick();
            later(100, [this, e] { startDialog(std::to_string(e.args[0])); });
            break;
        case Act::TimedAllCancel:
            log().StartAllLE.userClick();
            later(100, [this] {
                if (station().OperationDuration.loaded()) station().OperationDuration().CANCELLEOpDuration.userClick();
            });
            break;
        case Act::RowCancel: w().cancelButton(i).userClick(); break;
        case Act::OwnStop:
        case Act::Reset:
        case Act::ErrorCode: boardEvents_.push_back({e, -1}); break;
        case Act::ResetStelvane:
            SelectEngine(st, i + 1);
            later(1100, [this] { log().MnuResetStelvane.userClick(); });  // offered by the status refresh
            break;
        case Act::Freeze:
            SelectEngine(st, i + 1);
            later(1100, [this] { log().mnuRegulateActive.userClick(); });
            break;
        case Act::ClosePort:
            portsOpen_.erase(i);
            connectAll();
            break;
        case Act::OpenPort:
            portsOpen_.insert(i);
            if (plan_.noteActs) r_.heardAnew[{i, boards_[i]}].insert(engineBoard(i).framesSent() + 1);
            connectAll();
            break;
        case Act::QthSwitch:
            // The lamps switched on (or off) where they are not: the switch
            // shows with the selected engine's setpoint taken.
            SelectEngine(st, i + 1);
            later(400, [this, e] {
                CommandButton& qth = log().CommHalOperator;
                if (qth.visible() && (qth.caption() == "QTH-Start") == (e.args[0] != 0)) qth.userClick();
            });
            break;
        case Act::LampLow: holdReading(i, sim::SlotVis, kLampLow); break;
        case Act::LampBack: releaseReading(i, sim::SlotVis); break;
        case Act::Light: holdReading(i, sim::SlotLfc3, e.args[0]); break;
        case Act::Lock: SetStationLocked(st, true); break;
        case Act::Unlock: SetStationLocked(st, false); break;
        }
    }

    // What a board does by itself comes once the board has held its phase
    // for a second (a stop of its own, in a run): a start that one run gives
    // a frame later than another then finds the board in the same phase in
    // both, where a fixed moment could fall into that frame.
    void pollBoardEvents() {
        for (auto it = boardEvents_.begin(); it != boardEvents_.end();) {
            const Event& e = it->first;
            const int i = e.engine;
            const int phase = engineBoard(i).phase();
            notePhase(i);
            if (it->second >= 0) {  // an error code reported its time
                if (since() < it->second + e.args[1]) {
                    ++it;
                    continue;
                }
                engineBoard(i).setErrorCode(0);
                it = boardEvents_.erase(it);
                continue;
            }
            if (since() - phaseSince_[i] < 1000 || (e.act == Act::OwnStop && !RunPhase(phase))) {
                ++it;
                continue;
            }
            if (e.act == Act::OwnStop) {
                stopsOnItsOwn(i, e.args[0] != 0);
                it = boardEvents_.erase(it);
            } else if (e.act == Act::Reset) {
                board(*day_, i);
                it = boardEvents_.erase(it);
            } else {
                engineBoard(i).setErrorCode(e.args[0]);
                it->second = since();
                ++it;
            }
        }
        loop.postAt(loop.nowMs() + 100, [this] { pollBoardEvents(); });
    }

    // The timed-operation dialog, open: the hours typed and START.
    void startDialog(const std::string& hours) {
        if (!station().OperationDuration.loaded()) return;
        OperationDurationForm& dialog = station().OperationDuration();
        dialog.Text1.setText(hours);
        dialog.STARTLEOpDuration.userClick();
    }

    // The next step of an act, ms later, whatever the station is doing then.
    void later(long long ms, std::function<void()> step) {
        loop.postAt(loop.nowMs() + ms, [this, step] {
            if (plan_.noteActs) noteReads();
            step();
        });
    }

    void holdReading(int i, int slot, int value) {
        held_[i][slot] = value;
        engineBoard(i).holdReading(slot, value);
    }
    void releaseReading(int i, int slot) {
        held_[i].erase(slot);
        engineBoard(i).releaseReading(slot);
    }

    void sample() {
        const SharedState& st = s();
        const long long at = since();
        for (int n = static_cast<int>(r_.timedLines.size()); n < log().List4.listCount(); ++n)
            r_.timedLines.push_back({at, log().List4.list(n)});
        for (int i = 0; i < day_->engines; ++i) {
            notePhase(i);
            std::vector<int> mode;
            for (int c = 0; c <= 8; ++c) mode.push_back(st.StartModeTable(i, c));
            r_.note(le(i) + " order", at, {st.StartStopCommand[i]});
            r_.note(le(i) + " mode", at, mode);
            r_.note(le(i) + " row", at,
                    {w().modeLabel(i).caption() == "Normal", w().modeLabel(i).caption() == "Asym",
                     w().modeLabel(i).caption() == "Plan", w().modeLabel(i).caption() == "Sym"});
            // A watch counts while no alarm stop holds the engine's
            // restarts (the midnight reset sets the gate's watch again
            // every second of its minute).
            const int held = AutomaticRestartsDisarmed(st, i) ? 1 : 0;
            r_.note(le(i) + " armed", at,
                    {held, st.NormalRestartWatch[i] & !held, st.AsymArmed[i], st.PlanArmed[i],
                     st.AsymRestartWatch[i] & !held, st.PlanRestartWatch[i] & !held, st.SymRestartWatch[i] & !held,
                     st.SymArmed[i], st.OpDurationActive[i]});
            r_.note(le(i) + " restarts", at,
                    {st.NormalRestartCount[i], st.AsymRestartCount[i], st.PlanRestartCount[i]});
            r_.note(le(i) + " QTH relay", at, {st.QthRelayCommand[i]});
            r_.note(le(i) + " alarm relay", at, {alarmRelayRequested(st, i) ? 1 : 0});
        }
        r_.note("timed hours of all", at, {st.OpDurationActive[AllEnginesEntry]});
        r_.note("LE1 regulation", at, {st.RegulationStopped[0]});
    }

    RunPlan plan_;
    const Day* day_ = nullptr;
    long long t0_ = 0;
    Record r_;
    std::set<int> portsOpen_;
    std::map<int, int> boards_;                  // engine -> its board's number
    std::map<int, std::map<int, int>> held_;     // engine -> slot -> reading held
    std::map<int, long long> sinceNoisy_;        // engine -> status frames since its last noisy one
    std::map<int, bool> startObeyed_;            // engine -> its last answer was a start it obeyed
    std::map<int, int> lastPhase_;               // engine -> its board's phase, since when
    std::map<int, long long> phaseSince_;
    // What the boards are to do by themselves, and when an error code
    // began to be reported (-1: not yet).
    std::vector<std::pair<Event, long long>> boardEvents_;
};

Record runDay(const Day& d, const RunPlan& plan) {
    DayRun run;
    return run.play(d, plan);
}

// A list line without its clock time: a rule a tick late may write the next
// minute.
std::string withoutClockTime(const std::string& line) {
    static const std::regex time(R"(\(\d\dh\d\d\))");
    return std::regex_replace(line, time, "(..h..)");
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
            if (withoutClockTime(a[k]) != withoutClockTime(b[k]))
                return std::string(what) + " line " + std::to_string(k) + ": clean \"" + a[k] + "\", noisy \"" + b[k] +
                       "\"";
        if (a.size() != b.size())
            return std::string(what) + ": only the " + (a.size() > b.size() ? "clean" : "noisy") + " run has \"" +
                   (a.size() > b.size() ? a[n] : b[n]) + "\"";
        return std::string();
    };
    if (std::string l = lines("error list", clean.listLines, noisy.listLines); !l.empty()) return l;
    return lines("history", clean.historyLines, noisy.historyLines);
}

// The first rule a run breaks on its own; "" when it keeps them all:
//  - an engine that starts or runs is never said not started (a start
//    given to it is no failure);
//  - "LE not restarted" is said only of an engine that nothing will
//    restart: no automatic restart of it follows within the longest wait
//    of a supervision, unless a start was given to it since or one of its
//    windows opened meanwhile (a window the operator armed starts it anew
//    in its hour);
//  - a list mode chosen for an engine that is off ends what it was given:
//    it starts again only on a start given after.
std::string brokenRule(const Record& r) {
    static const std::regex startedNotStarted(R"(^LE\d  In phase [1-5], LE not started)");
    static const std::regex notRestarted(R"(^LE(\d)  .*LE not restarted)");
    static const std::regex restart(R"(restart .*LE-(\d)$)");
    const auto startGiven = [](const Event& e, int i) {
        switch (e.act) {
        case Act::StartAll:
        case Act::TimedAll: return true;
        case Act::StartNormal:
        case Act::ArmGate:
        case Act::ArmPlan:
        case Act::ArmSym:
        case Act::TimedRun: return e.engine == i;
        default: return false;
        }
    };
    const auto anyAct = [&r](long long from, long long to, int i, const auto& which) {
        for (const auto& [at, e] : r.acts)
            if (at > from && at <= to && which(e, i)) return true;
        return false;
    };
    // A gate or a Plan window of engine i opening within two minutes before `at`.
    const auto windowOpened = [&r](long long at, int i) {
        for (const auto& [when, e] : r.acts) {
            if (e.engine != i || when > at || (e.act != Act::ArmGate && e.act != Act::ArmPlan)) continue;
            for (std::size_t k = 0; k < e.args.size(); k += 2)
                if (at - e.args[k] * 60000LL >= 0 && at - e.args[k] * 60000LL <= 120000) return true;
        }
        return false;
    };
    std::smatch m;
    for (const auto& [at, line] : r.timedLines) {
        if (std::regex_search(line, startedNotStarted))
            return "at " + std::to_string(at) + " ms, of an engine that starts or runs: \"" + line + "\"";
        if (!std::regex_search(line, m, notRestarted)) continue;
        const int i = std::stoi(m[1]) - 1;
        for (const auto& [later, next] : r.timedLines) {
            std::smatch n;
            if (later < at || later > at + 300000 || !std::regex_search(next, n, restart) || std::stoi(n[1]) - 1 != i)
                continue;
            if (!anyAct(at - kSampleMs, later, i, startGiven) && !windowOpened(later, i))
                return "at " + std::to_string(at) + " ms \"" + line + "\", then at " + std::to_string(later) +
                       " ms \"" + next + "\"";
            break;
        }
    }
    for (const auto& [at, i] : r.listModesOff) {
        const auto starts = r.startsObeyed.find(i);
        if (starts == r.startsObeyed.end()) continue;
        for (long long started : starts->second) {
            if (started <= at) continue;
            if (!anyAct(at, started, i, startGiven))
                return "LE" + std::to_string(i + 1) + " started at " + std::to_string(started) +
                       " ms after a list mode chosen while it was off at " + std::to_string(at) +
                       " ms, with no start given since";
            break;
        }
    }
    return "";
}

void tellDay(const Day& d) {
    std::printf("day %u: %d engines, %lld ms a frame, start phases of %lld ms, from %02d:%02d%s%s\n", d.seed,
                d.engines, d.periodMs, d.startPhaseMs, d.startMinute / 60, d.startMinute % 60,
                d.qth ? (", QTH watch on LE" + std::to_string(d.watched + 1)).c_str() : "",
                d.light ? ", LE1 regulated on its light" : "");
    for (const Event& e : d.events) {
        std::printf("  %7lld ms LE%d %s", e.atMs, e.engine + 1, actName(e.act));
        for (int a : e.args) std::printf(" %d", a);
        std::printf("\n");
    }
}

void tellRuns(const Record& clean, const Record& noisy) {
    for (const auto& [name, series] : clean.series) {
        std::printf("  %s, clean:", name.c_str());
        for (const auto& [t, v] : series) std::printf(" %lld:%s", t, text(v).c_str());
        std::printf("\n  %s, noisy:", name.c_str());
        auto it = noisy.series.find(name);
        if (it != noisy.series.end())
            for (const auto& [t, v] : it->second) std::printf(" %lld:%s", t, text(v).c_str());
        std::printf("\n");
    }
    for (const std::string& l : clean.listLines) std::printf("  clean list: %s\n", l.c_str());
    for (const std::string& l : noisy.listLines) std::printf("  noisy list: %s\n", l.c_str());
    for (const std::string& l : clean.historyLines) std::printf("  clean history: %s\n", l.c_str());
    for (const std::string& l : noisy.historyLines) std::printf("  noisy history: %s\n", l.c_str());
    for (const std::string& n : noisy.noiseTold) std::printf("  noise at %s\n", n.c_str());
}

struct SameDayWithNoisePropertyTest : ::testing::TestWithParam<std::pair<unsigned, int>> {};

TEST_P(SameDayWithNoisePropertyTest, IsolatedNoisyFramesChangeNothingThatActs) {
    const auto [param, part] = GetParam();
    const unsigned seed = toldSeed() != 0 ? toldSeed() : param;
    if (seed == 0 || (toldSeed() != 0 && (param != 1 || (toldRun() != -2 && part != 0)))) GTEST_SKIP();
    const Day d = dayOf(seed);
    if (toldSeed() != 0) tellDay(d);
    RunPlan cleanPlan;
    cleanPlan.noteActs = true;
    const Record clean = runDay(d, cleanPlan);
    SCOPED_TRACE("day " + std::to_string(seed) + " (LE_SAME_DAY_SEED=" + std::to_string(seed) + " tells it)");
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();
    EXPECT_EQ(brokenRule(clean), "") << "clean run";
    // One frame late for what frames agree on, one tick late for the rules
    // of the one-second tick, one sample late for what is sampled here; and
    // an act of the day that falls inside a wait of the station (a restart's
    // read a tick later) is made when that wait ends.
    const long long late = 1000 + 2 * d.periodMs + kSampleMs + kReadWaitMs;

    // The runs of this part: -1 the generated noise, k the aimed run k.
    std::vector<int> runs;
    if (part == 0) runs.push_back(-1);
    for (int k = part * kAimedRuns / kParts; k < (part + 1) * kAimedRuns / kParts; ++k) runs.push_back(k);
    if (toldRun() != -2) runs = {toldRun()};
    for (int k : runs) {
        SCOPED_TRACE(k < 0 ? std::string("generated noise (LE_SAME_DAY_RUN=-1)")
                           : "aimed run " + std::to_string(k) + " (LE_SAME_DAY_RUN=" + std::to_string(k) + ")");
        const Aims aims = k < 0 ? generatedRun(clean, d) : aimedRun(clean, k);
        RunPlan plan;
        plan.aims = &aims;
        const Record noisy = runDay(d, plan);
        if (toldSeed() != 0) tellRuns(clean, noisy);
        EXPECT_TRUE(noisy.errors.empty()) << noisy.errors.front();
        EXPECT_EQ(brokenRule(noisy), "");
        EXPECT_GT(noisy.noisyFrames, 0);
        EXPECT_EQ(difference(clean, noisy, late), "");
    }
}

std::vector<std::pair<unsigned, int>> days() {
    std::vector<std::pair<unsigned, int>> out;
    std::vector<unsigned> seeds(std::begin(kFailedSeeds), std::end(kFailedSeeds));
    for (unsigned s = 1; s <= kDays; ++s) seeds.push_back(s);
    for (unsigned s : seeds)
        for (int part = 0; part < kParts; ++part) out.push_back({s, part});
    return out;
}

std::string dayName(const ::testing::TestParamInfo<std::pair<unsigned, int>>& info) {
    return "day" + std::to_string(info.param.first) + "_part" + std::to_string(info.param.second);
}

INSTANTIATE_TEST_SUITE_P(Days, SameDayWithNoisePropertyTest, ::testing::ValuesIn(days()), dayName);

}  // namespace
}  // namespace le
