#include "link/frame_finder.h"

#include <algorithm>
#include <optional>

#include "link/link_times.h"

namespace le {

namespace {

constexpr long long kFrame = StatusFrameChars;
constexpr long long kMostNeeded = 255;  // a port's receive threshold at most
constexpr std::size_t kSyncAt = static_cast<std::size_t>(SlotSync) * 5;

long long textEnd(const LineFraming& f) { return f.textAt + static_cast<long long>(f.text.size()); }

std::string_view windowAt(const LineFraming& f, long long x) {
    return std::string_view(f.text).substr(static_cast<std::size_t>(x - f.textAt), static_cast<std::size_t>(kFrame));
}

StepStreak& streakAt(LineFraming& f, long long x) { return f.streaks[static_cast<std::size_t>(x % kFrame)]; }

void recordInStep(LineFraming& f, long long x) {
    StepStreak& s = streakAt(f, x);
    if (s.lastAt == x) return;  // looked at once already
    s.count = s.lastAt == x - kFrame ? s.count + 1 : 1;
    s.lastAt = x;
}

// The window at x as a status frame in step, recorded as such; nothing for
// any other window. Slot 30 first: it turns almost every window away at once,
// by its middle character alone (1, 2 or 3 in each layout of 123: "  123",
// "123  ", " 123 ", "00123"), which spares reading the slot at most places.
bool mayHoldSync(const LineFraming& f, long long x) {
    const char middle = f.text[static_cast<std::size_t>(x - f.textAt) + kSyncAt + 2];
    return middle >= '1' && middle <= '3';
}

std::optional<FrameValues> statusWindow(LineFraming& f, long long x) {
    if (!mayHoldSync(f, x)) return std::nullopt;
    const std::string_view w = windowAt(f, x);
    if (!slotHolds(w.substr(kSyncAt, 5), FrameSyncValue)) return std::nullopt;
    auto v = convertFrameAsWritten(w);
    if (!v || !statusInStep(*v)) return std::nullopt;
    recordInStep(f, x);
    return v;
}

// Whether another alignment, whole slots off, read in step in its latest
// window that ended by the end of the window at x: the windows 5 to 155
// characters before x that do not span a pause.
bool rivalled(const LineFraming& f, long long x) {
    for (long long j = 1; j < kFrame / 5; ++j) {
        const long long z = x + 5 * j - kFrame;
        if (z < f.segmentAt) continue;  // it would span the last pause
        if (f.streaks[static_cast<std::size_t>(z % kFrame)].lastAt == z) return true;
    }
    return false;
}

// A window may read a frame up to this many characters early, with the
// very values of the frame, where the board's slots always end in blanks:
// the reply may begin that far before the asking place as the link reads it.
constexpr long long kEarly = 4;

bool bankAwaited(const LineFraming& f) { return f.bank.from >= 0; }

// The earliest the character at `place` can have come, as the port told
// when it handed it over (-1: it could not tell, a station that was busy
// as it came, or before the bank was asked for).
long long cameFrom(const LineFraming& f, long long place) {
    long long ms = -1;
    for (const auto& [at, t] : f.deliveries) {
        if (at > place) break;
        ms = t;
    }
    return ms;
}

// The latest place where the first frame begun at or after the asking place
// can begin: a frame's length on (the board sends one frame after another,
// and a window may read it a few characters off), and further by the
// characters since that were no frame of the board.
long long firstFrameBound(const BankAsk& b) { return b.from + b.burstChars + kFrame + 2 * kEarly; }

// Whether the board's bank reply may begin at p (a place where a frame is
// expected): the first frame begun at or after the asking place, or the one
// right after it when the board had begun that first one before the request
// could reach it: the board sends back to back (no pause between the two),
// or the first was on the line by then. (Characters in between that were no
// frame of the board move the place on.)
bool bankMayBeginAt(const LineFraming& f, long long p) {
    const BankAsk& b = f.bank;
    if (!bankAwaited(f) || p < b.from) return false;
    if (b.framesSeen == 0) return p <= firstFrameBound(b);
    const long long next = b.firstAt + kFrame + b.burstChars;
    return b.framesSeen == 1 && p >= next - kEarly && p <= next + kEarly &&
           ((f.kind == StartKind::FrameEnd && b.firstFollowsFrame) || b.firstEarly);
}

// The characters from `from` to `to`, as far as they are kept.
std::string_view textFrom(const LineFraming& f, long long from, long long to) {
    from = std::clamp(from, f.textAt, textEnd(f));
    to = std::clamp(to, from, textEnd(f));
    return std::string_view(f.text).substr(static_cast<std::size_t>(from - f.textAt), static_cast<std::size_t>(to - from));
}

// Characters from `from` to `to` that were no frame of the board: where the
// awaited reply may begin moves on by them.
void burstPassed(LineFraming& f, long long from, long long to) {
    if (bankAwaited(f) && from >= f.bank.from) f.bank.burstChars += to - from;
}

void missBank(LineFraming& f, const FramingSink& decide, bool replyUnchecked = false) {
    EndBankAsk(f);
    FramingDecision d;
    d.kind = FramingDecision::Kind::BankMissed;
    d.replyUnchecked = replyUnchecked;
    decide(std::move(d));
}

// A frame that is not the bank reply began at p: a status frame taken, or
// characters where a frame was expected that make none. The reply can then
// only be the frame right after one the board had begun before the
// request could reach it; after anything else it has been missed.
void frameBegan(LineFraming& f, long long p, bool statusTaken, bool followsFrame, const FramingSink& decide) {
    BankAsk& b = f.bank;
    if (!bankAwaited(f) || p < b.from) return;
    if (++b.framesSeen > 1 || p > firstFrameBound(b)) {
        missBank(f, decide);
        return;
    }
    b.firstAt = p;
    b.burstChars = 0;  // counted from this frame on
    b.firstFollowsFrame = followsFrame;
    // Unless the line shows it began after the request reached the board,
    // it may have begun before: a board replies with its next frame, and a
    // reply in the frame after is the reply to this request all the same.
    const long long came = cameFrom(f, std::max(p, b.from + kEarly));
    b.firstEarly = came < 0 || came <= b.askedMs + RequestReachesBoardMs;
    f.deliveries.clear();  // needed no more
    // Characters that make no frame (line noise in it, cut short) the board
    // began after it had the request: they were the reply.
    if (!statusTaken && !b.firstEarly) missBank(f, decide);
}

void expectAt(LineFraming& f, long long at, StartKind kind, bool afterFrame) {
    f.kind = kind;
    f.at = at;
    f.afterFrame = afterFrame;
    f.seedAt = -1;
}

void search(LineFraming& f, long long seedAt) {
    f.kind = StartKind::Search;
    f.afterFrame = false;
    f.seedAt = seedAt;
}

// The blanks that begin and those that end every slot of a window, each at
// most FrameTailMost (slot 30 holds 123 in a frame in step): one pass, each
// slot looked at only as far as the fewest found so far, and no further
// once neither can be more than none.
struct EverySlotBlanks {
    int begin = 0;
    int end = 0;
};
EverySlotBlanks blanksOfEverySlot(std::string_view w) {
    std::size_t begin = FrameTailMost, end = FrameTailMost;
    for (std::size_t at = 0; at + 5 <= w.size() && (begin > 0 || end > 0); at += 5) {
        std::size_t n = 0;
        while (n < begin && w[at + n] == ' ') ++n;
        begin = n;
        n = 0;
        while (n < end && w[at + 4 - n] == ' ') ++n;
        end = n;
    }
    return {static_cast<int>(begin), static_cast<int>(end)};
}

void take(LineFraming& f, long long x, const FrameValues& v, const FramingSink& decide) {
    FramingDecision d;
    d.kind = FramingDecision::Kind::Take;
    d.values = v;
    d.text = std::string(windowAt(f, x));
    d.end = x + kFrame;
    const EverySlotBlanks blanks = blanksOfEverySlot(d.text);
    d.tail = blanks.begin;
    d.lead = blanks.end;
    d.afterPause = f.kind == StartKind::Pause && x == f.at;
    d.followsFrame = f.kind == StartKind::FrameEnd && x == f.at;
    expectAt(f, x + kFrame, StartKind::FrameEnd, true);
    decide(std::move(d));
}

void outOfStep(const FramingSink& decide) { decide(FramingDecision{}); }

void notAFrame(LineFraming& f, long long x, bool afterFrame, const FramingSink& decide) {
    FramingDecision d;
    d.kind = FramingDecision::Kind::NotAFrame;
    d.text = std::string(windowAt(f, x));
    d.afterFrame = afterFrame;
    d.converts = convertFrameText(d.text).has_value();
    d.end = x + kFrame;
    decide(std::move(d));
}

// The pending bank reply at f.at, once the window right behind it is whole:
// taken when that window is a status frame in step.
void settleBank(LineFraming& f, bool behindInStep, const FramingSink& decide) {
    const long long p = f.at;
    f.bankPending = false;
    if (behindInStep) {
        take(f, p, f.bankValues, decide);
        return;
    }
    notAFrame(f, p, f.afterFrame, decide);
    search(f, -1);
    missBank(f, decide, true);
}

// The window at the place where a frame is expected (f.at).
void decideExpected(LineFraming& f, const FramingSink& decide) {
    const long long p = f.at;
    const std::string_view w = windowAt(f, p);
    const auto v = convertFrameAsWritten(w);
    if (v && statusInStep(*v)) {
        recordInStep(f, p);
        // Right after a frame on a line without a pause, the alignment holds
        // only while no other one reads in step.
        if (f.kind == StartKind::FrameEnd && rivalled(f, p)) {
            search(f, -1);
            outOfStep(decide);
            return;
        }
        const bool follows = f.kind == StartKind::FrameEnd;
        take(f, p, *v, decide);
        frameBegan(f, p, true, follows, decide);
        return;
    }
    if (v && classifyFrame(*v) == FrameKind::ParameterBankReply && bankMayBeginAt(f, p)) {
        // Whole only if what follows agrees (a pause, or a frame in step).
        f.bankPending = true;
        f.bankValues = *v;
        return;
    }
    // The board's next frame may begin right after these characters (a
    // frame it spoilt in place): one window in step there may be taken.
    notAFrame(f, p, f.afterFrame, decide);
    search(f, p + kFrame);
    frameBegan(f, p, false, false, decide);
}

// Looks at every window that is whole by `limit`, in the order they became
// whole, deciding where one is expected or can be taken.
void decideUpTo(LineFraming& f, long long limit, const FramingSink& decide) {
    bool searched = false;
    long long x = std::max(f.searchedTo, std::max(f.segmentAt, f.textAt));
    for (; x + kFrame <= limit; ++x) {
        // Most places are no frame by slot 30 alone: passed over at once,
        // unless a decision falls there (the expected frame, the window
        // behind a pending bank reply).
        const bool decisionAt = f.bankPending ? x == f.at || x == f.at + kFrame : f.kind != StartKind::Search && x == f.at;
        if (!decisionAt && !mayHoldSync(f, x)) {
            searched = searched || (f.kind == StartKind::Search && !f.bankPending);
            continue;
        }
        if (f.bankPending) {
            if (x == f.at + kFrame) {
                const bool inStep = statusWindow(f, x).has_value();
                settleBank(f, inStep, decide);
                --x;  // the window behind the bank is looked at again, at its place
                continue;
            }
            if (x != f.at) statusWindow(f, x);
            continue;
        }
        if (f.kind != StartKind::Search) {
            if (x == f.at)
                decideExpected(f, decide);
            else
                statusWindow(f, x);  // for the check of other alignments only
            continue;
        }
        searched = true;
        const auto v = statusWindow(f, x);
        if (!v) continue;
        // Two windows in step a frame apart (or one where a frame was
        // expected), and no other alignment reading in step beside them.
        const int seen = streakAt(f, x).count + (x == f.seedAt ? 1 : 0);
        if (seen >= 2 && !rivalled(f, x)) {
            take(f, x, *v, decide);
            frameBegan(f, x, true, false, decide);
        }
    }
    f.searchedTo = std::max(f.searchedTo, x);
    if (searched && f.kind == StartKind::Search) outOfStep(decide);
}

// The bank reply awaited, as the frame that ended right at the pause before
// q: where content placed the frames a few characters off (a writer whose
// slots begin or end in blanks), the reply is the 160 characters before the
// pause, where a frame was expected give or take those few.
std::optional<FrameValues> replyEndingAt(const LineFraming& f, long long q) {
    const long long x = q - kFrame;
    if (!bankAwaited(f) || f.kind == StartKind::Search || x < std::max(f.textAt, f.segmentAt)) return std::nullopt;
    if (x < f.at - kEarly || x > f.at + kEarly || !bankMayBeginAt(f, x)) return std::nullopt;
    auto v = convertFrameAsWritten(windowAt(f, x));
    if (!v || classifyFrame(*v) != FrameKind::ParameterBankReply) return std::nullopt;
    return v;
}

// Whether only blanks came from `from` to the pause before q: the tail of a
// frame that content placed a few characters early.
bool blanksTo(const LineFraming& f, long long from, long long q) {
    if (from < f.textAt || q > textEnd(f)) return false;
    for (long long k = from; k < q; ++k)
        if (f.text[static_cast<std::size_t>(k - f.textAt)] != ' ') return false;
    return true;
}

// Characters that made no frame ended at a pause before `q`: for the bank
// reply awaited, a frame the board began and cut short, or none.
void fragmentPassed(LineFraming& f, long long q, const FramingSink& decide) {
    if (!bankAwaited(f)) return;
    const bool placed = f.kind != StartKind::Search && q > f.at;  // begun where a frame was expected
    const long long began = placed ? f.at : std::max(f.textAt, f.segmentAt);
    // Begun before the request went out: not the reply. Begun within the
    // first frame after it, already counted: the same characters.
    if (began < f.bank.from + kEarly) return;
    if (f.bank.framesSeen > 0 && began < f.bank.firstAt + kFrame) return;
    if (!placed) {
        frameBegan(f, began, false, false, decide);
        return;
    }
    const std::optional<int> first = firstSlotAsWritten(textFrom(f, began, q));
    if (f.kind == StartKind::Pause ? !first : first != BankReplyIndex) {
        // Between pauses, characters that do not begin as a board's frame
        // (line noise); right after a frame, with no pause between, any
        // that do not begin as a bank reply (the frame before run on): no
        // frame of the board. The reply may still come after them.
        burstPassed(f, began, q);
        return;
    }
    // A transmission the board began after the request and cut short: it
    // was the reply, or the reply's place has passed.
    frameBegan(f, began, false, false, decide);
}

// The line paused before `q`: what came before it and made no frame is a
// fragment; the next character begins a transmission.
void applyPause(LineFraming& f, long long q, const FramingSink& decide) {
    bool afterFrame = false;
    const auto reply = replyEndingAt(f, q);
    if (f.bankPending || (reply && q != f.at)) {
        f.bankPending = false;
        if (reply) {
            take(f, q - kFrame, *reply, decide);
            afterFrame = true;
        } else if (q == f.at + kFrame) {
            take(f, f.at, f.bankValues, decide);
            afterFrame = true;
        } else {
            notAFrame(f, f.at, f.afterFrame, decide);
            outOfStep(decide);
            missBank(f, decide);
        }
    } else if (f.kind != StartKind::Search && (f.at == q || (q > f.at && q <= f.at + kEarly && blanksTo(f, f.at, q)))) {
        afterFrame = f.afterFrame;  // nothing came between the frame and the pause (but its blank tail)
    } else if (q > std::max(f.textAt, f.segmentAt)) {
        outOfStep(decide);  // a fragment
        fragmentPassed(f, q, decide);
    }
    expectAt(f, q, StartKind::Pause, afterFrame);
    f.segmentAt = q;
    f.searchedTo = std::max(f.searchedTo, q);
}

// Keeps only what later windows need: the characters from the first window
// still to be looked at, and the expected frame (with the one behind a
// pending bank reply).
void trim(LineFraming& f) {
    long long keep = std::max(f.searchedTo, f.segmentAt);
    // (A pending bank reply lies at f.at; a frame expected there may have
    // begun up to kEarly characters before, where content reads it late.)
    if (f.kind != StartKind::Search) keep = std::max(std::min(keep, f.at - kEarly), f.segmentAt);
    keep = std::clamp(keep, f.textAt, textEnd(f));
    f.text.erase(0, static_cast<std::size_t>(keep - f.textAt));
    f.textAt = keep;
}

}  // namespace

void ResetFraming(LineFraming& f, long long nowMs) {
    LineFraming fresh;
    fresh.framesTaken = f.framesTaken;
    fresh.framesSeenByComWatchdog = f.framesSeenByComWatchdog;
    fresh.heardMs = f.heardMs;
    fresh.onTaken = std::move(f.onTaken);
    fresh.openedMs = nowMs;
    f = std::move(fresh);
}

bool LoseFraming(LineFraming& f) {
    // Characters lost shift every later place: nothing known holds.
    const bool asked = bankAwaited(f);
    EndBankAsk(f);
    f.text.clear();
    f.textAt = f.segmentAt = f.searchedTo = f.arrived;
    f.pauses.clear();
    f.bankPending = false;
    f.streaks = {};
    search(f, -1);
    return asked;
}

void NotePauseAt(LineFraming& f, long long place) {
    if (place < std::max(f.textAt, f.segmentAt)) return;
    if (!f.pauses.empty() && f.pauses.back() >= place) return;
    f.pauses.push_back(place);
}

void NoteDelivery(LineFraming& f, long long place, long long firstMs) {
    const BankAsk& b = f.bank;
    // Only until the first frame after the asking place has begun.
    if (!bankAwaited(f) || b.framesSeen > 0 || place > b.from + b.burstChars + 2 * kFrame) return;
    std::vector<std::pair<long long, long long>>& d = f.deliveries;
    if (!d.empty() && d.back().second == firstMs) return;  // one span of the same time
    d.emplace_back(place, firstMs);
    if (d.size() >= 2 && d[1].first <= b.from) d.erase(d.begin());  // from the one that holds `from` on
}

void AskBank(LineFraming& f, long long place, long long nowMs) {
    EndBankAsk(f);
    f.bank.from = std::max(0LL, place - kEarly);
    f.bank.askedMs = nowMs;
}

void EndBankAsk(LineFraming& f) {
    if (f.bankPending) {
        // A reply that was waiting to show whole is taken no more.
        f.bankPending = false;
        search(f, -1);
    }
    f.bank = BankAsk{};
    f.deliveries.clear();
}

void FrameCharacters(LineFraming& f, std::string_view read, const FramingSink& decide) {
    f.text.append(read);
    for (;;) {
        const bool pauseReached = !f.pauses.empty() && f.pauses.front() <= textEnd(f);
        decideUpTo(f, pauseReached ? f.pauses.front() : textEnd(f), decide);
        if (!pauseReached) break;
        applyPause(f, f.pauses.front(), decide);
        f.pauses.erase(f.pauses.begin());
    }
    trim(f);
}

int CharactersNeeded(const LineFraming& f) {
    const long long end = textEnd(f);
    long long decideAt = 0;
    if (!f.pauses.empty()) {
        decideAt = f.pauses.front() + kFrame;  // the first window after the pause
    } else if (f.bankPending) {
        decideAt = f.at + 2 * kFrame;
    } else if (f.kind != StartKind::Search) {
        decideAt = f.at + kFrame;
    } else {
        // The soonest window that may be taken: a frame after a window in
        // step, or where a frame was expected; else a frame's characters.
        decideAt = end + kFrame;
        if (f.seedAt >= f.searchedTo) decideAt = std::min(decideAt, f.seedAt + kFrame);
        for (const StepStreak& s : f.streaks)
            if (s.lastAt >= 0 && s.lastAt + 2 * kFrame > end) decideAt = std::min(decideAt, s.lastAt + 2 * kFrame);
    }
    return static_cast<int>(std::clamp(decideAt - end, 1LL, kMostNeeded));
}

}  // namespace le
