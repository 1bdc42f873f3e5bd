// The held start, checked on generated lines (a fixed seed per line): LE1 is
// started, its board runs, and then the board resets, stops on its own
// through its stopping phase, falls silent and comes back reset, or sends one
// frame whose phase reads 0 while it runs on. After that, line faults: one or
// two frames whose phase digit a fault turned into a phase of a run (alike or
// not, in a row or not), frames cut or run on by whole slots on lines without
// pauses, and now and then a new start given by the operator. The frames are
// written by any fixed number writer, at line speed, in deliveries of 1 to
// 16 characters, with pauses between frames or without. The board obeys the
// answers: a start that reaches it in phase 0 starts it.
//
// On every line:
//  - no answer carries the start to a board that ran and is back in phase 0
//    (a frame that said so clean and was taken), unless a start was given
//    after that frame;
//  - a start given after it reaches the board, which runs;
//  - a board that ran on under one frame read as phase 0 gets its start in
//    the answers again.
//
// Lines that ever failed are kept in kFailedSeeds and run first. With
// LE_HELD_START_SEED=<seed> set, that line runs alone and tells what went on
// it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/held_start.h"
#include "frame/number_writer.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "service/ok_transfert_form.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
constexpr int kLines = 2000;

unsigned toldSeed() {
    const char* e = std::getenv("LE_HELD_START_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}

enum class Ending { Reset, StopsOnItsOwn, SilentThenReset, OneFrameReadAsPhase0 };
const char* endingName(Ending e) {
    switch (e) {
        case Ending::Reset: return "reset";
        case Ending::StopsOnItsOwn: return "stops on its own";
        case Ending::SilentThenReset: return "silent, then reset";
        default: return "one frame read as phase 0";
    }
}

// What the generator decides for a line, before it runs.
struct Plan {
    unsigned seed = 0;
    bool pauses = true;
    long long periodMs = 500;
    NumberWriter writer;
    std::vector<int> pieces;
    int runFrames = 6;          // frames in phase 5 before the ending
    Ending ending = Ending::Reset;
    long long silenceMs = 0;
    int stoppingFrames = 0;     // phase 6 frames of a stop on its own
    int framesAfter = 14;       // frames after the board is back in phase 0
    std::vector<std::pair<int, int>> noisyPhases;  // (frame after the ending, phase read)
    std::vector<std::pair<int, int>> cutOrRunOn;   // (frame after the ending, slots: - cut, + run on)
    int newStartAt = -1;        // frame after the ending when the operator starts it again
};

// One frame the board sent: when, what it meant, and whether it went clean.
struct Sent {
    long long startMs = 0;
    long long endMs = 0;
    FrameValues meant{};
    bool clean = true;
};

struct Answer {
    long long atMs;
    std::string bytes;
    int boardPhase;  // the board's phase when it came
};

// The board's own state, driven by the answers it receives.
struct Board {
    int phase = 0;
    int echo = 0;       // slot 2 as it reports it
    int toRun = -1;     // frames of its start sequence still to send (1..4, then 5)
    bool silent = false;

    FrameValues frame() const {
        FrameValues v = kRunning;
        v[SlotPhase] = phase;
        v[SlotStartStop] = echo;
        v[SlotStep] = phase == 5 ? 12 : phase;
        return v;
    }
    // The next frame's phase: a start runs through phases 1 to 4, a frame
    // each, then 5.
    void step() {
        if (toRun < 0) return;
        phase = 5 - toRun;
        if (--toRun < 0) phase = 5;
    }
    void obey(const std::string& a) {
        if (a.size() != 34 || a[0] != 0) return;
        if (a[2] == 1 && phase == 0 && toRun < 0) {
            echo = 1;
            toRun = 4;
        }
    }
};

class HeldStartPropertyTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        pristine = s();
    }

    static Plan plan(unsigned seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        Plan p;
        p.seed = seed;
        p.pauses = pick(0, 1) == 0;
        p.periodMs = p.pauses ? pick(400, 600) : pick(90, 200);
        const std::vector<NumberWriter> writers = AllNumberWriters();
        p.writer = writers[static_cast<std::size_t>(pick(0, static_cast<int>(writers.size()) - 1))];
        for (int k = pick(1, 4); k > 0; --k) p.pieces.push_back(pick(1, 16));
        p.runFrames = pick(4, 8);
        p.ending = static_cast<Ending>(pick(0, 3));
        p.silenceMs = p.ending == Ending::SilentThenReset ? pick(2000, 20000) : 0;
        p.stoppingFrames = p.ending == Ending::StopsOnItsOwn ? pick(1, 4) : 0;
        p.framesAfter = pick(10, 18);
        const int noisy = pick(0, 2);
        const int first = pick(0, p.framesAfter - 3);
        const int phase = pick(1, 6);
        for (int k = 0; k < noisy; ++k) {
            const bool alikeInARow = pick(0, 1) == 0;
            p.noisyPhases.push_back({alikeInARow ? first + k : pick(0, p.framesAfter - 1),
                                     alikeInARow ? phase : pick(1, 6)});
        }
        if (!p.pauses && pick(0, 2) == 0) {
            const int wholeSlots = pick(1, 4);
            p.cutOrRunOn.push_back({pick(0, p.framesAfter - 2), pick(0, 1) == 0 ? -wholeSlots : wholeSlots});
        }
        if (pick(0, 1) == 0) p.newStartAt = pick(2, p.framesAfter - 8);
        return p;
    }

    std::string textOf(const Plan& p, const FrameValues& v) {
        std::string text;
        for (int x : v) text += *p.writer.write(x);
        return text;
    }

    struct Run {
        std::vector<Sent> sent;
        std::vector<std::pair<long long, FrameValues>> taken;
        std::vector<Answer> answers;
        std::vector<long long> startsGiven;
        long long endingAt = -1;  // the first frame after the ending began
        int finalPhase = 0;
    };

    // Runs the line against LE1 on a fresh port.
    Run run(const Plan& p) {
        CommControl& c = log().MSComm(0);
        freshLe1(pristine);

        Run r;
        Board board;
        auto registry = std::make_unique<MemoryLinkRegistry>();
        registry->install();
        MemoryLink& m = registry->add(1);
        m.setChunkSizes(p.pieces);
        m.onDeviceReceive = [&](const std::string& bytes) {
            r.answers.push_back({m.deviceReceivedAtMs() - m.lineMicros(bytes.size()) / 1000, bytes, board.phase});
            board.obey(bytes);
        };
        s().Framing[0].onTaken = [&](const FrameValues& v) { r.taken.push_back({loop.nowMs(), v}); };

        const long long t0 = loop.nowMs() + 100;
        openAsActivated(c, 1);
        ResetLineFraming(*st, 0);
        GiveStartCommand(s(), 0);
        r.startsGiven.push_back(loop.nowMs());

        // The frames before the ending: the board in phase 0 until the start
        // reaches it, then its run, counted in frames of phase 5.
        long long at = t0;
        int ranFrames = 0;
        int after = -1;  // frames sent since the ending, -1 before it
        int stopping = 0;
        bool lineWasCut = false;
        for (int k = 0; k < 200; ++k) {
            loop.advanceTo(at);
            board.step();
            if (after < 0 && board.phase == 5 && ++ranFrames > p.runFrames) {
                after = 0;
                switch (p.ending) {
                    case Ending::Reset: board = Board{}; break;
                    case Ending::SilentThenReset:
                        at += p.silenceMs;
                        loop.advanceTo(at);
                        board = Board{};
                        break;
                    case Ending::StopsOnItsOwn:
                        board.phase = 6;
                        stopping = p.stoppingFrames;
                        break;
                    case Ending::OneFrameReadAsPhase0: break;
                }
                r.endingAt = at;
            } else if (stopping > 0 && --stopping == 0) {
                board.phase = 0;  // back in phase 0, its start still reported
            }
            if (after >= 0 && after == p.newStartAt) {
                GiveStartCommand(s(), 0);
                r.startsGiven.push_back(loop.nowMs());
            }
            Sent f;
            f.startMs = at;
            f.meant = board.frame();
            FrameValues onLine = f.meant;
            if (after >= 0)
                for (const auto& [frame, phase] : p.noisyPhases)
                    if (frame == after) onLine[SlotPhase] = phase;
            if (after == 0 && p.ending == Ending::OneFrameReadAsPhase0) onLine[SlotPhase] = 0;
            std::string text = textOf(p, onLine);
            f.clean = onLine == f.meant && !lineWasCut;
            lineWasCut = false;
            for (const auto& [frame, cutSlots] : p.cutOrRunOn)
                if (frame == after) {
                    if (cutSlots < 0)
                        text.resize(text.size() - static_cast<std::size_t>(-cutSlots) * 5);
                    else
                        text += textOf(p, f.meant).substr(0, static_cast<std::size_t>(cutSlots) * 5);
                    f.clean = false;
                    lineWasCut = true;  // the next frame's place is not known either
                }
            f.endMs = at + (m.lineMicros(text.size()) + 999) / 1000;
            m.deviceWroteAt(at, text);
            r.sent.push_back(f);
            at += std::max(p.periodMs, f.endMs - at + 1);
            if (after >= 0 && ++after > p.framesAfter) break;
        }
        loop.advanceTo(at + 1000);
        r.finalPhase = board.phase;
        c.setPortOpen(false);
        s().Framing[0].onTaken = nullptr;
        return r;
    }

    static bool taken(const Run& r, const Sent& f, long long by) {
        for (const auto& [t, v] : r.taken)
            if (t >= f.endMs && t <= by && v == f.meant) return true;
        return false;
    }

    static bool running(int phase) { return phase >= 1 && phase <= 5; }

    // Every property on one line; a text naming the first broken one, else "".
    static std::string check(const Plan& p, const Run& r) {
        auto where = [&](long long t) { return " at " + std::to_string(t - r.sent.front().startMs) + " ms"; };
        // (A start that comes to a board running does nothing; the answer to
        // the board's last frame before it was reset may come to it in phase
        // 0, written before anything showed the reset.)
        for (const Answer& a : r.answers) {
            if (a.bytes.size() != 34 || a.bytes[2] != 1 || a.boardPhase != 0) continue;
            long long given = -1;
            for (long long g : r.startsGiven)
                if (g <= a.atMs) given = g;
            // A clean frame of a run taken, then a clean one in phase 0
            // taken, both after that start and before this answer.
            bool ran = false;
            for (const Sent& f : r.sent) {
                if (f.startMs < given || f.endMs >= a.atMs || !f.clean) continue;
                if (running(f.meant[SlotPhase]) && taken(r, f, a.atMs)) ran = true;
                if (ran && f.meant[SlotPhase] == 0 && taken(r, f, a.atMs))
                    return "a start to a board back in phase 0" + where(a.atMs);
            }
        }
        if (r.startsGiven.size() > 1 && r.finalPhase != 5) return "the new start did not reach the board";
        if (p.ending == Ending::OneFrameReadAsPhase0 && r.startsGiven.size() == 1) {
            bool carried = false;
            for (const Answer& a : r.answers) carried = carried || (a.atMs > r.endingAt && a.bytes[2] == 1);
            if (!carried) return "the start of a board that ran on is not carried again";
        }
        return "";
    }

    void tell(const Plan& p, const Run& r) {
        std::printf("seed %u: %s, %lld ms a frame, writer \"%s\", %s after %d frames in phase 5\n", p.seed,
                    p.pauses ? "pauses" : "no pauses", p.periodMs, p.writer.pattern().c_str(), endingName(p.ending),
                    p.runFrames);
        for (const auto& [frame, phase] : p.noisyPhases) std::printf("  frame %d after: phase read %d\n", frame, phase);
        for (const auto& [frame, cutSlots] : p.cutOrRunOn) std::printf("  frame %d after: %+d slots\n", frame, cutSlots);
        const long long z = r.sent.front().startMs;
        for (long long g : r.startsGiven) std::printf("  start given at %lld ms\n", g - z);
        for (const Sent& f : r.sent)
            std::printf("  sent %6lld-%6lld phase %d slot2 %d%s\n", f.startMs - z, f.endMs - z, f.meant[SlotPhase],
                        f.meant[SlotStartStop], f.clean ? "" : " (harmed)");
        for (const auto& [t, v] : r.taken) std::printf("  taken %6lld phase %d\n", t - z, v[SlotPhase]);
        for (const Answer& a : r.answers)
            std::printf("  answer %6lld slot2 %d echo phase %d\n", a.atMs - z, a.bytes[2], a.bytes[1]);
    }

    SharedState pristine;
};

TEST_F(HeldStartPropertyTest, NoStartReachesABoardBackInPhase0UnlessGivenAfter) {
    std::vector<unsigned> seeds;
    if (const unsigned told = toldSeed()) {
        seeds.push_back(told);
    } else {
        for (unsigned seed : kFailedSeeds)
            if (seed != 0) seeds.push_back(seed);
        for (int k = 1; k <= kLines; ++k) seeds.push_back(static_cast<unsigned>(k));
    }
    int failures = 0;
    for (unsigned seed : seeds) {
        const Plan p = plan(seed);
        const Run r = run(p);
        const std::string broken = check(p, r);
        if (toldSeed() != 0) tell(p, r);
        if (broken.empty()) continue;
        ADD_FAILURE() << "seed " << seed << ": " << broken << " (LE_HELD_START_SEED=" << seed << " tells the line)";
        if (++failures >= 5) break;
    }
}

}  // namespace
}  // namespace le::linktest
