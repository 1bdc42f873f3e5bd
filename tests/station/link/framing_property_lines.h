#pragma once
// The generated lines of the link's property test (framing_property_test):
// one board's transmissions, each with its time on the line, its content
// and the fault done to it, from a fixed seed.
//
// The board writes its numbers with one fixed writer (any of
// AllNumberWriters()). What it sends is decided as it begins each frame: a
// status frame (of any phase, an error code now and then, readings that may
// hold 123 anywhere), a wear-counter reply now and then, or, when the
// station's read request has reached it, its parameter bank (the reply).
// Faults: characters changed into no number, a slot 0 turned to 2,
// characters added or lost, a frame cut short, run on by any characters or
// by whole slots, a noise burst; pauses inside frames, stalls of a few
// seconds. Lines with pauses between frames send 2 or 3 frames a second;
// lines without pauses 4 to 10, or back to back.
//
// Lines of a start: the engine is started, its board runs with the start
// (phase 5, the start echoed), falls silent (its port closed and opened
// again now and then) and comes back in phase 0, its first frame sometimes
// failing to convert.
//
// Two kinds of lines where a read is always asked: lines with pauses where
// bursts of garbage (any bytes, too few to be a frame) come between pauses,
// before the board's reply among other places; and lines with and without
// pauses where the station is busy 200 to 300 ms while the reply comes in.
#include <random>
#include <string>
#include <vector>

#include "frame/number_writer.h"
#include "link/frame_conversion.h"
#include "link/link_times.h"

namespace le::linktest {

using Rng = std::mt19937;
inline int pick(Rng& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
inline bool chance(Rng& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

inline std::string frameOf(const FrameValues& v, const NumberWriter& w) {
    std::string t;
    for (int x : v) t += *w.write(x);
    return t;
}

// Whether a frame makes the station stop the engine: the board's stop
// request while it runs, or a fan-speed error code.
inline bool stopsEngine(const FrameValues& v) {
    const int code = v[SlotErrorCode];
    return (v[SlotPhase] != 0 && v[SlotStartStop] == 2) || (code >= 3 && code <= 6);
}

// One transmission of the board.
struct Tx {
    FrameValues status{};      // what the board sends unless it replies to a read
    FrameValues bank{};        // its bank, sent when this frame is its reply
    bool spontaneousBank = false;  // a bank nobody asked for (lines without reads)
    bool harmed = false;
    unsigned harmSeed = 0;
    bool lengthHarm = false;   // the fault changes the length
    bool failsToConvert = false;  // a reading written as 300
    long long startMs = 0;     // its first character goes out
    long long pauseAt = -1;    // a pause inside it, after this many characters
    long long pauseMs = 0;
    std::size_t size = 0;      // characters on the line
    // Decided as the board begins it:
    bool reply = false;        // the board's reply to a read
    FrameValues meant{};       // what the board meant to send
    std::string text;          // what went on the line
    bool whole = true;         // the text is the frame, unharmed
    long long firstMs = 0, endMs = 0;  // when its first and last characters arrive
    long long frameEndMs = 0;  // when its 160th arrives (its last, unless it runs on)
    bool isBank() const { return meant[SlotBankIndex] == BankReplyIndex; }
};

enum class LineKind {
    Paused,      // pauses between frames
    BackToBack,  // no pauses between frames
    Bursts,      // pauses between frames, a read, garbage bursts between pauses
    BusyReply,   // a read, the station busy 200-300 ms while the reply comes in
};

// Garbage on the line, sent at atMs, with pauses before and after it.
struct Burst {
    long long atMs = 0;
    std::string text;
};

struct Line {
    unsigned seed = 0;
    LineKind kind = LineKind::Paused;
    bool backToBack = false;
    bool lengthFaults = false;
    NumberWriter writer;
    std::vector<int> pieces;   // deliveries of 1 to 16 characters
    std::vector<Tx> txs;
    long long openAt = 0;
    long long readAt = -1;     // the station asks for the bank (-1: never)
    std::vector<std::pair<long long, long long>> busy;  // from, for
    // A start: given at startAt; txs from returnTx on are the board
    // back in phase 0; its port closed at closeAt and opened at reopenAt.
    long long startAt = -1;
    int returnTx = -1;
    long long closeAt = -1, reopenAt = -1;
    std::vector<Burst> bursts;  // in line order, none during a transmission
    // BusyReply: the station busy `replyBusyMs` from `replyBusyAfterMs`
    // after the reply's first character (before it when negative).
    long long replyBusyAfterMs = 0;
    long long replyBusyMs = 0;
    long long replyBusyFrom = -1;  // when it began, as the line ran (-1: not yet)
};

inline FrameValues statusValues(Rng& r, int phase) {
    FrameValues v{};
    v[SlotPhase] = phase;
    v[SlotStartStop] = v[SlotPhase] != 0 && chance(r, 0.05) ? 2 : pick(r, 0, 1);
    v[SlotActivationConfirm] = pick(r, 0, 1);
    v[SlotPowerSetpoint] = pick(r, 30, 130);
    v[SlotStep] = pick(r, 0, 20);
    v[SlotQthRelay] = pick(r, 0, 1);
    v[SlotQthState] = pick(r, 0, 2);
    v[SlotAlarmRelay] = pick(r, 0, 1);
    v[SlotErrorCode] = chance(r, 0.1) ? pick(r, 1, 20) : 0;
    for (int k = SlotMatTemperature; k <= SlotTachoV2; ++k) v[static_cast<std::size_t>(k)] = pick(r, 0, 255);
    v[SlotBoardVersion] = 12;
    // Readings that hold 123, where a window a few slots off has its sync.
    const int holds = chance(r, 0.5) ? pick(r, 1, 3) : 0;
    for (int n = 0; n < holds; ++n) v[static_cast<std::size_t>(pick(r, SlotMatTemperature, SlotTachoV2))] = 123;
    v[SlotSync] = FrameSyncValue;
    // The wear-counter reply: the three counters (L, M, H) in slots 13 to 21.
    if (chance(r, 0.08)) {
        v[SlotSpecialCommand] = ServiceDone;
        for (int g = 0; g < 3; ++g) {
            v[static_cast<std::size_t>(SlotLfc + 3 * g)] = pick(r, 0, 239);
            v[static_cast<std::size_t>(SlotLfc + 3 * g + 1)] = pick(r, 0, 255);
            v[static_cast<std::size_t>(SlotLfc + 3 * g + 2)] = pick(r, 0, 3);
        }
    }
    return v;
}

inline FrameValues bankValues(Rng& r) {
    FrameValues v{};
    for (int& x : v) x = pick(r, 0, 255);
    v[SlotBankIndex] = BankReplyIndex;
    return v;
}

// A character that makes no number: a letter, a sign, a control byte.
inline char noDigit(Rng& r) {
    static constexpr char kChars[] = {'x', 'Q', '-', '.', '\r', '\n', '\x13', '\0', '\xff', '+', '#'};
    return kChars[pick(r, 0, static_cast<int>(sizeof kChars) - 1)];
}

// The fault of a transmission, done to `s` (the frame `meant` as written):
// the same positions and lengths whatever the frame holds. Whether it
// changes the length.
inline bool harmText(unsigned seed, bool lengthFaults, bool slotZeroFaults, const FrameValues& meant,
                     const NumberWriter& w, std::string& s) {
    Rng r(seed);
    const int kind = lengthFaults ? pick(r, 0, 6) : pick(r, 0, 1);
    switch (kind) {
    case 0:  // characters changed into no number
        for (int n = pick(r, 1, 3); n > 0; --n) s[static_cast<std::size_t>(pick(r, 0, 159))] = noDigit(r);
        return false;
    case 1:  // slot 0 turned to 2
        if (slotZeroFaults && meant[SlotBankIndex] != BankReplyIndex) s.replace(0, 5, *w.write(2));
        return false;
    case 2:  // characters added
        for (int n = pick(r, 1, 5); n > 0; --n)
            s.insert(static_cast<std::size_t>(pick(r, 0, static_cast<int>(s.size()))), 1,
                     chance(r, 0.5) ? ' ' : static_cast<char>('0' + pick(r, 0, 9)));
        return true;
    case 3:  // characters lost
        for (int n = pick(r, 1, 5); n > 0; --n)
            s.erase(static_cast<std::size_t>(pick(r, 0, static_cast<int>(s.size()) - 1)), 1);
        return true;
    case 4:  // cut short (after whole slots, or anywhere)
        s.resize(static_cast<std::size_t>(chance(r, 0.5) ? 5 * pick(r, 1, 31) : pick(r, 1, 159)));
        return true;
    case 5:  // run on: slots of 0, or any characters
        if (chance(r, 0.5)) {
            for (int n = pick(r, 1, 16); n > 0; --n) s += *w.write(0);
        } else {
            for (int n = pick(r, 1, 80); n > 0; --n) s += static_cast<char>(' ' + pick(r, 0, 94));
        }
        return true;
    default: {  // a noise burst inside
        std::string noise;
        for (int n = 0; n < 13; ++n) noise += chance(r, 0.5) ? noDigit(r) : static_cast<char>('0' + pick(r, 0, 9));
        s.insert(static_cast<std::size_t>(pick(r, 0, 159)), noise);
        return true;
    }
    }
}

// The text of a transmission as the board sends `meant`.
inline void writeTx(Tx& t, const Line& line, const FrameValues& meant) {
    t.meant = meant;
    t.text = frameOf(meant, line.writer);
    if (t.failsToConvert) t.text.replace(static_cast<std::size_t>(SlotMatTemperature) * 5, 5, *line.writer.write(300));
    const std::string clean = t.text;
    if (t.harmed) harmText(t.harmSeed, line.lengthFaults, true, meant, line.writer, t.text);
    t.whole = !t.failsToConvert && t.text == clean;
}

// Garbage as a line fault makes it: any bytes.
inline std::string garbage(Rng& r, int size) {
    std::string s;
    for (int n = 0; n < size; ++n) s += static_cast<char>(pick(r, 0, 255));
    return s;
}

inline Line generateLine(unsigned seed, LineKind kind, long long t0) {
    Rng r(seed);
    Line line;
    line.seed = seed;
    line.kind = kind;
    const bool asks = kind == LineKind::Bursts || kind == LineKind::BusyReply;
    const bool backToBack = kind == LineKind::BackToBack || (kind == LineKind::BusyReply && chance(r, 0.5));
    line.backToBack = backToBack;
    if (kind == LineKind::BusyReply) {
        line.replyBusyAfterMs = pick(r, -700, 200);
        line.replyBusyMs = pick(r, 200, 300);
    }
    line.lengthFaults = !backToBack || chance(r, 0.6);
    const std::vector<NumberWriter> writers = AllNumberWriters();
    line.writer = writers[static_cast<std::size_t>(pick(r, 0, static_cast<int>(writers.size()) - 1))];
    for (int n = pick(r, 1, 4); n > 0; --n) line.pieces.push_back(pick(r, 1, 16));
    const bool held = !asks && chance(r, 0.15);
    line.openAt = t0 + (held ? pick(r, -600, -300) : pick(r, -600, 300));
    const bool idle = !held && backToBack && chance(r, 0.3);  // the same frame every time
    const FrameValues idleFrame = statusValues(r, pick(r, 0, 6));
    const int perSecond = backToBack ? pick(r, 4, 10) : pick(r, 2, 3);
    const bool noGaps = backToBack && chance(r, 0.25);  // back to back
    const int running = held ? pick(r, 2, 7) : 0;
    const int count = held ? running + pick(r, 2, 6) : pick(r, 8, 16);
    if (held) {
        line.startAt = line.openAt - 10;
        line.returnTx = running;
    } else if (asks || chance(r, 0.4)) {
        line.readAt = t0 + pick(r, 0, backToBack ? 600 : 1500);  // while the board sends its first frames
    }
    long long at = t0;
    long long lineEnd = t0;
    for (int k = 0; k < count; ++k) {
        Tx t;
        const int phase = held ? (k < running ? pick(r, 1, 5) : 0) : pick(r, 0, 6);
        t.status = idle ? idleFrame : statusValues(r, phase);
        if (held && k < running) {
            // Running with its start, as a board that took it reports.
            t.status[SlotPhase] = 5;
            t.status[SlotStartStop] = 1;
            t.status[SlotErrorCode] = 0;
        }
        t.bank = bankValues(r);
        t.spontaneousBank = line.readAt < 0 && !held && chance(r, 0.05);
        t.failsToConvert = held && k == running && chance(r, 0.5);
        t.harmed = chance(r, 0.3);
        t.harmSeed = static_cast<unsigned>(r());
        std::string probe = frameOf(t.status, line.writer);
        t.lengthHarm = t.harmed && harmText(t.harmSeed, line.lengthFaults, true, t.status, line.writer, probe);
        t.size = probe.size();
        if (chance(r, 0.2) && t.size > 2) {
            t.pauseAt = pick(r, 1, static_cast<int>(t.size) - 1);
            t.pauseMs = pick(r, 1, 200);
        }
        t.startMs = at;
        const long long lengthMs = static_cast<long long>(t.size) * 521 / 1000 + 2 + t.pauseMs;
        long long gap = noGaps ? pick(r, 0, 3)
                        : backToBack ? std::max(0LL, 1000 / perSecond - lengthMs + pick(r, -10, 10))
                                     : 1000 / perSecond - lengthMs + pick(r, -40, 150);
        gap = std::max<long long>(gap, backToBack ? 0 : LinePauseMs + 20);
        if (chance(r, 0.05)) gap = pick(r, 2000, 5000);  // a stall
        if (held && k == running - 1) {
            gap = pick(r, 2000, 14000);  // silent, then back in phase 0
            if (chance(r, 0.4)) {
                const long long endMs = at + lengthMs;
                line.closeAt = endMs + pick(r, 50, static_cast<int>(gap) / 2);
                line.reopenAt = line.closeAt + pick(r, 100, static_cast<int>(gap) / 2 - 60);
            }
        }
        // Garbage between pauses after it, before the next frame.
        if (kind == LineKind::Bursts && k + 1 < count && chance(r, 0.4)) {
            Burst b;
            b.text = garbage(r, pick(r, 1, 120));
            b.atMs = at + lengthMs + LinePauseMs + 20 + pick(r, 0, 100);
            const long long burstMs = static_cast<long long>(b.text.size()) * 521 / 1000 + 2;
            gap = std::max(gap, b.atMs + burstMs + LinePauseMs + 20 + pick(r, 0, 100) - (at + lengthMs));
            line.bursts.push_back(b);
        }
        line.txs.push_back(t);
        lineEnd = at + lengthMs;
        at += lengthMs + gap;
    }
    // The station busy now and then while the board sends (never after its
    // last frame: the next line's port opening must not wait for it). Not
    // while a read is on its way: this board decides each frame as an event
    // of the loop, which a busy station holds back, so its frames would come
    // on the line only after the station's late answer had been written.
    // (Reads with a busy station are tested with boards that send on their
    // own time: the link's station tests; and here, the station busy while
    // the reply comes in, once the request has reached the board.)
    for (int n = pick(r, 0, 2); n > 0; --n) {
        const long long from = pick(r, static_cast<int>(t0), static_cast<int>(lineEnd));
        const long long ms = pick(r, 10, 400);
        if (line.readAt >= 0 && from + ms > line.readAt - 100 && from < line.readAt + 4000) continue;
        line.busy.push_back({from, ms});
    }
    return line;
}

}  // namespace le::linktest
