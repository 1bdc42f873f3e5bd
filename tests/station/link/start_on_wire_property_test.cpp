// The start on the wire, checked on generated lines (a fixed seed per line)
// and judged by the board's own state. LE1 is started; its board runs
// through its start phases (each one to three frames long) to phase 5, and
// then, at any frame after the start (in its start phases too), it is reset,
// stops on its own through a stopping phase of 1 to 10 frames, falls silent
// 2 to 20 s and comes back reset, or runs on. Its start/stop slot keeps the
// start, or follows the command of the last answer; its error code stays 0,
// or changes from frame to frame (0 and 19). Line faults anywhere, before and
// after: one or two frames whose phase digit, start/stop slot (read as 2) or
// error code (read as 3 to 6) a fault wrote (alike or not, in a row or not,
// the first after a silence among them), frames cut or run on by whole slots
// on lines without pauses; now and then a new start given by the operator.
// The frames are written by any fixed number writer, at line speed, in
// deliveries of 1 to 16 characters, at two to ten frames a second, with
// pauses between frames or without. The board obeys the answers: a start
// that reaches it in phase 0 starts it.
//
// On every line:
//  - the board never starts twice from one start given, once the station
//    could know that it heard it (a clean frame, sent after an answer
//    carried the start and taken, that shows a phase of a run, a phase
//    other than 0 where the board was off in its last frame before that
//    answer, or the start echoed where it showed no echo in that frame);
//  - from then on no answer carries a start until a new one is given;
//  - a start lives for one stretch of the link: no answer carries it after
//    a silence, and one the station could not know taken when the board
//    fell silent is said ("Link lost, start not confirmed"), never one it
//    knew taken (heard, and frames that agree: AgreeingFrames clean frames
//    of a phase of its run, taken, among AgreementWindow in a row);
//  - a start given after that reaches the board, which runs, or, given
//    while the board could not take it (not yet back in phase 0 when the
//    first answer carried it, its frames echoing the start), is said at its
//    bound ("Start not taken");
//  - "Start not taken" is never said of a start the station knew taken, and
//    "Start confirmed late" only of a start it said not confirmed or not
//    taken;
//  - no single frame stops the engine or writes a board error: no answer
//    carries a stop, the error list has no error line;
//  - the line "LE not restarted" is said once when the board truly came
//    back in phase 0 after a reset (a lost link when it was silent that
//    long), and never when it ran on or stopped on its own.
//
// Lines that ever failed are kept in kFailedSeeds and run first. With
// LE_START_ON_WIRE_SEED=<seed> set, that line runs alone and tells what went
// on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/board_phase.h"
#include "common/board_silence.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "frame/number_writer.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

constexpr unsigned kFailedSeeds[] = {0u};
constexpr int kLines = 2000;
constexpr const char* kUnconfirmedLine = "LE1  Link lost, start not confirmed ";
constexpr const char* kNotTakenLine = "LE1  Start not taken, LE not started ";
constexpr const char* kConfirmedLateLine = "LE1  Start confirmed late, LE running ";
constexpr long long kReadSlackMs = 500;

unsigned toldSeed() {
    const char* e = std::getenv("LE_START_ON_WIRE_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}

enum class Ending { Reset, StopsOnItsOwn, SilentThenReset, RunsOn };
const char* endingName(Ending e) {
    switch (e) {
        case Ending::Reset: return "reset";
        case Ending::StopsOnItsOwn: return "stops on its own";
        case Ending::SilentThenReset: return "silent, then reset";
        default: return "runs on";
    }
}

// What the generator decides for a line, before it runs.
struct Plan {
    unsigned seed = 0;
    bool pauses = true;
    long long periodMs = 500;
    NumberWriter writer;
    std::vector<int> pieces;
    std::array<int, 4> phaseFrames{1, 1, 1, 1};  // frames of each start phase 1..4
    int runFrames = 6;                          // frames in phase 5 before the ending
    int endsInStartAt = 0;  // when above 0: the ending comes at that frame of its start phases
    bool echoesAnswer = false;  // slot 2 follows the command of the last answer
    bool errorCodeChanges = false;  // 0 and 19 from frame to frame while it runs
    Ending ending = Ending::Reset;
    long long silenceMs = 0;
    int stoppingFrames = 0;  // phase 6 frames of a stop on its own
    int framesAfter = 14;    // frames after the ending
    std::vector<std::pair<int, int>> noisyPhases;  // (frame of the line, phase read)
    std::vector<std::pair<int, int>> noisySlots;   // (frame of the line, slot 2 read as 2 (-1) or error code read)
    std::vector<std::pair<int, int>> cutOrRunOn;   // (frame of the line, slots: - cut, + run on)
    int newStartAt = -1;                           // frame after the ending when the operator starts it again
};

// One frame the board sent: when, what it meant, and whether it went clean.
struct Sent {
    long long startMs = 0;
    long long endMs = 0;
    FrameValues meant{};
    FrameValues onLine{};  // as a fault wrote it
    bool clean = true;
};

struct Answer {
    long long atMs;
    int startStop;
    int boardPhase;  // the board's phase when it came
};

// The board's own state, driven by the answers it receives.
struct Board {
    int phase = 0;
    int echo = 0;                // slot 2 as it reports it
    std::vector<int> toGo;       // the phases of its start still to report, a frame each
    std::array<int, 4> phaseFrames{1, 1, 1, 1};
    bool echoesAnswer = false;
    bool errorCodeChanges = false;
    int framesSent = 0;

    FrameValues frame() {
        FrameValues v = kRunning;
        v[SlotPhase] = phase;
        v[SlotStartStop] = echo;
        v[SlotStep] = phase == 5 ? 12 : phase;
        v[SlotErrorCode] = errorCodeChanges && phase != 0 && ++framesSent % 2 == 0 ? 19 : 0;
        return v;
    }
    void step() {
        if (toGo.empty()) return;
        phase = toGo.front();
        toGo.erase(toGo.begin());
    }
    // True when the answer started it.
    bool obey(const std::string& a) {
        if (a.size() != 34 || a[0] != 0) return false;
        if (echoesAnswer && (a[2] == 0 || a[2] == 1)) echo = a[2];
        if (a[2] != 1 || phase != 0 || !toGo.empty()) return false;
        echo = 1;
        for (int p = 1; p <= 4; ++p)
            for (int k = 0; k < phaseFrames[static_cast<std::size_t>(p - 1)]; ++k) toGo.push_back(p);
        toGo.push_back(5);
        return true;
    }
};

class StartOnWirePropertyTest : public LinkStationTest {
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
        // Two frames a second, or ten (a frame takes 83 ms at line speed).
        p.periodMs = p.pauses ? (pick(0, 1) == 0 ? pick(400, 600) : pick(100, 120)) : pick(90, 200);
        const std::vector<NumberWriter> writers = AllNumberWriters();
        p.writer = writers[static_cast<std::size_t>(pick(0, static_cast<int>(writers.size()) - 1))];
        for (int k = pick(1, 4); k > 0; --k) p.pieces.push_back(pick(1, 16));
        for (int& n : p.phaseFrames) n = pick(1, 3);
        p.runFrames = pick(1, 8);
        p.ending = static_cast<Ending>(pick(0, 3));
        p.silenceMs = p.ending == Ending::SilentThenReset ? pick(2000, 20000) : 0;
        p.stoppingFrames = p.ending == Ending::StopsOnItsOwn ? pick(1, 10) : 0;
        p.framesAfter = pick(10, 18) + p.stoppingFrames;
        int startFrames = 0;
        for (int n : p.phaseFrames) startFrames += n;
        if (p.ending != Ending::RunsOn && pick(0, 2) == 0) p.endsInStartAt = pick(1, startFrames);
        p.echoesAnswer = pick(0, 1) == 0;
        p.errorCodeChanges = pick(0, 3) == 0;
        // Frames before the ending: the start's own, its phases and its run.
        const int before = 2 + p.runFrames + startFrames;
        const int all = before + p.framesAfter;
        const int noisy = pick(0, 2);
        const int first = pick(1, all - 3);
        const int phase = pick(0, 6);
        for (int k = 0; k < noisy; ++k) {
            const bool alikeInARow = pick(0, 1) == 0;
            p.noisyPhases.push_back({alikeInARow ? first + k : pick(1, all - 1), alikeInARow ? phase : pick(0, 6)});
        }
        // Faults in the start/stop slot (-1: read as 2) or the error code
        // (read as 3 to 6), one or two frames, alike and in a row or not.
        const int noisySlots = pick(0, 2);
        const int firstSlot = pick(1, all - 3);
        const int slotRead = pick(-1, 6);
        for (int k = 0; k < noisySlots; ++k) {
            const bool alikeInARow = pick(0, 1) == 0;
            const int read = alikeInARow ? slotRead : pick(-1, 6);
            p.noisySlots.push_back({alikeInARow ? firstSlot + k : pick(1, all - 1), read < 3 ? -1 : read});
        }
        if (!p.pauses && pick(0, 2) == 0) {
            const int wholeSlots = pick(1, 4);
            p.cutOrRunOn.push_back({pick(1, all - 2), pick(0, 1) == 0 ? -wholeSlots : wholeSlots});
        }
        if (pick(0, 1) == 0) p.newStartAt = pick(0, p.framesAfter - 8);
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
        std::vector<long long> boardStarts;  // when an answer started the board
        long long endingAt = -1;
        int finalPhase = 0;
        std::vector<std::string> saidLines;
    };

    // Runs the line against LE1 on a fresh port.
    Run run(const Plan& p) {
        CommControl& c = log().MSComm(0);
        freshLe1(pristine);
        log().List4.clear();

        Run r;
        Board board;
        const auto asPlanned = [&p](Board& b) {
            b.phaseFrames = p.phaseFrames;
            b.echoesAnswer = p.echoesAnswer;
            b.errorCodeChanges = p.errorCodeChanges;
        };
        asPlanned(board);
        auto registry = std::make_unique<MemoryLinkRegistry>();
        registry->install();
        MemoryLink& m = registry->add(1);
        m.setChunkSizes(p.pieces);
        m.onDeviceReceive = [&](const std::string& bytes) {
            const long long at = m.deviceReceivedAtMs() - m.lineMicros(bytes.size()) / 1000;
            r.answers.push_back({at, bytes.size() == 34 ? bytes[2] : -1, board.phase});
            if (board.obey(bytes)) r.boardStarts.push_back(at);
        };
        s().Framing[0].onTaken = [&](const FrameValues& v) { r.taken.push_back({loop.nowMs(), v}); };

        const long long t0 = loop.nowMs() + 100;
        openAsActivated(c, 1);
        ResetLineFraming(*st, 0);
        ReleaseStartToWire(station(), 0);
        r.startsGiven.push_back(loop.nowMs());

        long long at = t0;
        int ranFrames = 0;
        int startFrames = 0;
        int after = -1;  // frames sent since the ending, -1 before it
        int stopping = 0;
        bool lineWasCut = false;
        for (int k = 0; k < 300; ++k) {
            loop.advanceTo(at);
            board.step();
            const bool starting = board.phase >= 1 && board.phase <= 4;
            const bool ends = p.endsInStartAt > 0 ? starting && ++startFrames >= p.endsInStartAt
                                                  : board.phase == 5 && ++ranFrames > p.runFrames;
            if (after < 0 && ends) {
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
                        board.toGo.clear();
                        stopping = p.stoppingFrames;
                        break;
                    case Ending::RunsOn: break;
                }
                asPlanned(board);
                r.endingAt = at;
            } else if (stopping > 0 && --stopping == 0) {
                board.phase = 0;  // back in phase 0, its start still reported
            }
            if (after >= 0 && after == p.newStartAt) {
                ReleaseStartToWire(station(), 0);
                r.startsGiven.push_back(loop.nowMs());
            }
            Sent f;
            f.startMs = at;
            f.meant = board.frame();
            FrameValues onLine = f.meant;
            for (const auto& [frame, phase] : p.noisyPhases)
                if (frame == k) onLine[SlotPhase] = phase;
            for (const auto& [frame, read] : p.noisySlots)
                if (frame == k) (read < 0 ? onLine[SlotStartStop] : onLine[SlotErrorCode]) = read < 0 ? 2 : read;
            f.onLine = onLine;
            std::string text = textOf(p, onLine);
            f.clean = onLine == f.meant && !lineWasCut;
            lineWasCut = false;
            for (const auto& [frame, cutSlots] : p.cutOrRunOn)
                if (frame == k) {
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
        for (int k = 0; k < log().List4.listCount(); ++k) r.saidLines.push_back(log().List4.list(k));
        c.setPortOpen(false);
        s().Framing[0].onTaken = nullptr;
        return r;
    }

    static bool taken(const Run& r, const Sent& f, long long by) {
        for (const auto& [t, v] : r.taken)
            if (t >= f.endMs && t <= by && v == f.meant) return true;
        return false;
    }

    static bool runPhase(int phase) { return phase >= 1 && phase <= 5; }

    // Frames that agree, sent from `from` on: AgreeingFrames of
    // AgreementWindow frames in a row (no silence between them), each as
    // `what` asks: clean and taken by `by` (what lets the station know it);
    // or, not `surely`, as the board meant it or as a fault wrote it,
    // however it went (what may let it know it: a frame a fault cut may
    // still be read whole, and the station's window then reaches one frame
    // further back; a digit a fault wrote is read as written).
    template <typename What>
    static bool agree(const Run& r, long long from, long long by, What what, bool surely = true) {
        std::vector<const Sent*> since;
        for (const Sent& f : r.sent)
            if (f.startMs >= from && f.endMs <= by) since.push_back(&f);
        const std::size_t window = AgreementWindow + (surely ? 0 : 1);
        for (std::size_t k = 0; k < since.size(); ++k) {
            int matching = 0;
            for (std::size_t j = k; j < since.size() && j < k + window; ++j) {
                if (j > k && since[j]->startMs - since[j - 1]->endMs > SilentAfterMs) break;
                const Sent& f = *since[j];
                matching += surely ? what(f.meant) && f.clean && taken(r, f, by) : what(f.meant) || what(f.onLine);
            }
            if (matching >= AgreeingFrames) return true;
        }
        return false;
    }

    static bool runs(const FrameValues& v) { return runPhase(v[SlotPhase]); }
    // What the board's last frame before the first answer that carried a
    // start lets a frame show: an echo of the start (1 in slot 2) shows it
    // heard unless the board showed that echo already (left from an earlier
    // start); a phase other than 0 shows it when the board was off then,
    // else only a phase of a run does. `surely`: as the station surely took
    // that last frame (clean, taken); else as it may have read it.
    struct Before {
        bool echoCounts = true;
        bool wasOff = false;
    };
    static Before before(const Run& r, long long carried, bool surely) {
        const Sent* last = nullptr;
        for (const Sent& f : r.sent)
            if (f.endMs <= carried) last = &f;
        if (!last) return {true, false};
        if (surely) {
            const bool known = last->clean && taken(r, *last, carried);
            return {known && last->meant[SlotStartStop] != 1, known && last->meant[SlotPhase] == 0};
        }
        const bool noEcho = last->meant[SlotStartStop] != 1 || last->onLine[SlotStartStop] != 1 || !last->clean;
        return {noEcho, true};
    }
    static bool showsHeard(const FrameValues& v, const Before& b) {
        return runPhase(v[SlotPhase]) || (b.wasOff && v[SlotPhase] != 0) || (b.echoCounts && v[SlotStartStop] == 1);
    }

    // The station could know by `by` that the board heard the start given
    // at `given`: a frame, sent after an answer carried that start, that
    // shows a phase other than 0 or the start echoed (where an echo tells);
    // clean and taken by `by`, or (not `surely`) as the board meant it or a
    // fault wrote it.
    static bool heardBy(const Run& r, long long given, long long by, bool surely = true) {
        long long carried = -1;
        for (const Answer& a : r.answers)
            if (a.startStop == 1 && a.atMs >= given) {
                carried = a.atMs;
                break;
            }
        if (carried < 0) return false;
        const Before b = before(r, carried, surely);
        for (const Sent& f : r.sent) {
            if (f.startMs < carried || f.endMs > by) continue;
            if (surely ? f.clean && showsHeard(f.meant, b) && taken(r, f, by)
                       : showsHeard(f.meant, b) || showsHeard(f.onLine, b))
                return true;
        }
        return false;
    }

    // The station could know by `by` that the board took the start given at
    // `given`: it heard it, and frames agree that it runs.
    static bool couldKnow(const Run& r, long long given, long long by) {
        return heardBy(r, given, by) && agree(r, given, by, runs);
    }
    static bool mayKnow(const Run& r, long long given, long long by) {
        return heardBy(r, given, by, false) && agree(r, given, by, runs, false);
    }

    static long long lastGivenBy(const Run& r, long long t) {
        long long given = -1;
        for (long long g : r.startsGiven)
            if (g <= t) given = g;
        return given;
    }

    // Every property on one line; a text naming the first broken one, else "".
    static std::string check(const Plan& p, const Run& r) {
        auto where = [&](long long t) { return " at " + std::to_string(t - r.sent.front().startMs) + " ms"; };
        for (std::size_t k = 1; k < r.boardStarts.size(); ++k) {
            const long long t = r.boardStarts[k];
            const long long given = lastGivenBy(r, t);
            if (r.boardStarts[k - 1] >= given && heardBy(r, given, t))
                return "the board started twice from one start" + where(t);
        }
        for (const Answer& a : r.answers)
            if (a.startStop == 1 && heardBy(r, lastGivenBy(r, a.atMs), a.atMs - 1))
                return "a start on the wire after the board heard it" + where(a.atMs);
        for (const Answer& a : r.answers) {
            if (a.startStop != 1) continue;
            const long long given = lastGivenBy(r, a.atMs);
            const Sent* before = nullptr;
            for (const Sent& f : r.sent) {
                if (f.startMs < given || f.endMs > a.atMs) continue;
                if (before && f.startMs - before->endMs > SilentAfterMs)
                    return "a start on the wire after a silence" + where(a.atMs);
                before = &f;
            }
        }
        for (const Answer& a : r.answers)
            if (a.startStop == 2) return "a stop on the wire, that the board never asked for" + where(a.atMs);
        for (const std::string& l : r.saidLines)
            if (l.rfind(" Error ", 0) == 0) return "a board error written: \"" + l + "\"";
        // The lines of a start's end that the station may say or not.
        std::vector<std::string> saidLines;
        bool unconfirmed = false;
        bool notTaken = false;
        bool confirmedLate = false;
        for (const std::string& l : r.saidLines) {
            if (l == kUnconfirmedLine)
                unconfirmed = true;
            else if (l == kNotTakenLine)
                notTaken = true;
            else if (l == kConfirmedLateLine)
                confirmedLate = true;
            else
                saidLines.push_back(l);
        }
        if (confirmedLate && !unconfirmed && !notTaken)
            return "said \"" + std::string(kConfirmedLateLine) + "\" of a start never said unconfirmed";
        // A new start reaches the board: it runs at the end of the line,
        // unless the board could not take it when it was first carried.
        if (r.startsGiven.size() > 1 && !runPhase(r.finalPhase)) {
            int phaseAtCarry = -1;
            long long carriedAt = -1;
            for (const Answer& a : r.answers)
                if (a.startStop == 1 && a.atMs >= r.startsGiven.back()) {
                    phaseAtCarry = a.boardPhase;
                    carriedAt = a.atMs;
                    break;
                }
            const bool boundPassed = r.sent.back().endMs - carriedAt > StartTakeLimitMs + 1000;
            if (phaseAtCarry == 0 || (boundPassed && !notTaken)) return "the new start did not reach the board";
        }
        // What is said of the board back in phase 0, before any new start:
        // the line comes once the station knows the board took its start and
        // is back in phase 0; a stop of its own is not said when its
        // stopping phase is known (three frames), and cannot be told from a
        // reset otherwise. `must` when clean frames show all that; `may`
        // when frames a fault harmed may still have shown it.
        const long long first = r.startsGiven.front();
        const long long end = r.endingAt + 3600000;
        auto off = [](const FrameValues& v) { return v[SlotPhase] == 0; };
        auto stopping = [](const FrameValues& v) { return v[SlotPhase] == 6; };
        bool must = couldKnow(r, first, r.endingAt) && agree(r, r.endingAt, end, off);
        // (Frames a fault wrote as a run after the ending may join the run's
        // own frames to agree on it.)
        bool may = mayKnow(r, first, end) && agree(r, r.endingAt, end, off, false);
        if (p.ending == Ending::StopsOnItsOwn) {
            must = must && !agree(r, r.endingAt, end, stopping, false);
            may = may && !agree(r, r.endingAt, end, stopping);
        } else if (p.ending == Ending::RunsOn) {
            must = may = false;
        }
        long long gap = 0;
        long long silence = 0;
        for (std::size_t k = 1; k < r.sent.size(); ++k)
            if (r.sent[k].startMs == r.endingAt) {
                gap = r.sent[k].endMs - r.sent[k - 1].endMs;
                silence = r.sent[k].startMs - r.sent[k - 1].endMs;
            }
        const std::vector<std::string> line{gap > LinkLostAfterMs ? LinkLostNotRestartedLine(1)
                                                                  : BackInPhase0NotRestartedLine(1)};
        // A start on the wire lives for one stretch of the link: the board
        // fell silent before the station could know it took the start, and
        // that start ends, said once. Never of a start it knew taken.
        if (r.startsGiven.size() == 1) {
            const bool knewTaken = couldKnow(r, first, r.endingAt);
            if (notTaken && knewTaken)
                return "said \"" + std::string(kNotTakenLine) + "\" of a start the station knew taken";
            const bool mayHaveKnown = mayKnow(r, first, r.endingAt);
            // A silence is what the station takes as one: no status frame for
            // SilentAfterMs (give or take the time a frame takes to be read).
            const bool silent = p.ending == Ending::SilentThenReset && silence > SilentAfterMs + kReadSlackMs;
            const bool mayBeSilent = p.ending == Ending::SilentThenReset && silence > SilentAfterMs - kReadSlackMs;
            if (unconfirmed && (!mayBeSilent || knewTaken))
                return "said \"" + std::string(kUnconfirmedLine) + "\" of a start the station knew taken";
            if (!unconfirmed && silent && !mayHaveKnown) return "a start on the wire through a silence was not said";
        }
        if (r.startsGiven.size() == 1 || p.ending == Ending::RunsOn) {
            const bool said = saidLines == line;
            if (!said && !saidLines.empty()) return "said \"" + saidLines.front() + "\"";
            if (must && !said) return "the board back in phase 0 was not said";
            if (!may && said) return "said \"" + line.front() + "\" of a board that did not come back";
        }
        return "";
    }

    void tell(const Plan& p, const Run& r) {
        std::printf("seed %u: %s, %lld ms a frame, writer \"%s\", phases %d %d %d %d, %s after %d frames in phase 5\n",
                    p.seed, p.pauses ? "pauses" : "no pauses", p.periodMs, p.writer.pattern().c_str(),
                    p.phaseFrames[0], p.phaseFrames[1], p.phaseFrames[2], p.phaseFrames[3], endingName(p.ending),
                    p.runFrames);
        for (const auto& [frame, phase] : p.noisyPhases) std::printf("  frame %d: phase read %d\n", frame, phase);
        for (const auto& [frame, read] : p.noisySlots)
            std::printf("  frame %d: %s read %d\n", frame, read < 0 ? "slot 2" : "error code", read < 0 ? 2 : read);
        std::printf("  ends in its start at frame %d, slot 2 %s, error code %s\n", p.endsInStartAt,
                    p.echoesAnswer ? "follows the answers" : "keeps the start",
                    p.errorCodeChanges ? "changes" : "stays 0");
        for (const auto& [frame, cutSlots] : p.cutOrRunOn) std::printf("  frame %d: %+d slots\n", frame, cutSlots);
        const long long z = r.sent.front().startMs;
        for (long long g : r.startsGiven) std::printf("  start given at %lld ms\n", g - z);
        for (long long b : r.boardStarts) std::printf("  board started at %lld ms\n", b - z);
        for (const Sent& f : r.sent)
            std::printf("  sent %6lld-%6lld phase %d slot2 %d%s\n", f.startMs - z, f.endMs - z, f.meant[SlotPhase],
                        f.meant[SlotStartStop], f.clean ? "" : " (harmed)");
        for (const auto& [t, v] : r.taken) std::printf("  taken %6lld phase %d\n", t - z, v[SlotPhase]);
        for (const Answer& a : r.answers)
            std::printf("  answer %6lld slot2 %d (board in phase %d)\n", a.atMs - z, a.startStop, a.boardPhase);
        for (const std::string& l : r.saidLines) std::printf("  said \"%s\"\n", l.c_str());
    }

    SharedState pristine;
};

TEST_F(StartOnWirePropertyTest, NoStartReachesABoardThatRanWithIt) {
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
        ADD_FAILURE() << "seed " << seed << ": " << broken << " (LE_START_ON_WIRE_SEED=" << seed
                      << " tells the line)";
        if (++failures >= 5) break;
    }
}

}  // namespace
}  // namespace le::linktest
