// What the link takes, checked on generated lines (a fixed seed per line):
// a board's frames of every kind (status frames of each phase, wear-counter
// replies, bank replies), readings that hold 123 in any slot, numbers in
// each layout, sent at line speed in pieces, with faults mixed in
// (characters added, lost or changed, frames cut or run on, noise, a slot 0
// turned to 2, silences, pauses inside frames), the station busy now and
// then and its port opened at any moment. On every line:
//  - every frame taken holds the values of a frame the board sent, from
//    characters that came as it sent them;
//  - a bank reply is taken only after an answer asked for it;
//  - every whole frame after a pause of the line is taken;
//  - no answer carries a command nobody gave, and every answer echoes a
//    frame taken.
// On lines with no pause between frames content alone must find where
// frames begin: there the faults are those that keep the length (changed
// characters, a slot 0 turned to 2) and the board may hold the same 123
// reading in every frame; a frame a few slots off is never taken. (After a
// frame cut or run on by whole slots, no pause and a 123 at the right place,
// no content tells the shifted window from a frame: frame_finder.h.)
//
// (A frame run on is taken by its first 160 characters: they are what the
// board sent from the start of its transmission, and its answer cannot wait
// for the pause that would tell.)
//
// A line that ever fails is kept in kFailedSeeds and run first (OneLineTold
// prints one).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "link/frame_finder.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "service/ok_transfert_form.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

// Lines that failed once, run before the generated ones.
constexpr unsigned kFailedSeeds[] = {1144u, 1294u, 101365u};

constexpr int kPausedLines = 1500;
constexpr int kBackToBackLines = 1500;
constexpr unsigned kFirstBackToBackSeed = 100000;  // seeds above it make lines without pauses

enum class Layout { Right, Left, Around, Zeros };

std::string slotText(int v, Layout layout) {
    const std::string d = std::to_string(v);
    switch (layout) {
    case Layout::Left: return d + std::string(5 - d.size(), ' ');
    case Layout::Around: return " " + d + std::string(4 - d.size(), ' ');
    case Layout::Zeros: return std::string(5 - d.size(), '0') + d;
    case Layout::Right: break;
    }
    return std::string(5 - d.size(), ' ') + d;
}

std::string frameOf(const FrameValues& v, Layout layout) {
    std::string t;
    for (int x : v) t += slotText(x, layout);
    return t;
}

// One transmission of the board.
struct Tx {
    FrameValues meant{};       // what the board meant to send
    std::string text;          // what went on the line
    bool whole = true;         // the text is the frame, unharmed
    long long startMs = 0;     // its first character goes out
    long long pauseAt = -1;    // a pause inside it, after this many characters
    long long pauseMs = 0;
    long long firstMs = 0, endMs = 0;  // when its first and last characters arrive
    bool bank() const { return meant[SlotBankIndex] == BankReplyIndex; }
};

struct Line {
    unsigned seed = 0;
    bool backToBack = false;
    Layout layout = Layout::Right;
    std::vector<int> pieces;
    std::vector<Tx> txs;
    long long openAt = 0;
    long long readAt = -1;  // the station asks for the bank (-1: never)
    std::vector<std::pair<long long, long long>> busy;  // from, for
};

class FramingPropertyTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        pristine = s();
    }

    using Rng = std::mt19937;
    static int pick(Rng& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
    static bool chance(Rng& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

    static FrameValues statusValues(Rng& r) {
        FrameValues v{};
        v[SlotPhase] = pick(r, 0, 6);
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
        v[SlotSpecialCommand] = chance(r, 0.1) ? ServiceDone : 0;
        return v;
    }

    static FrameValues bankValues(Rng& r) {
        FrameValues v{};
        for (int& x : v) x = pick(r, 0, 255);
        v[SlotBankIndex] = BankReplyIndex;
        return v;
    }

    // A character that makes no number: a letter, a sign, a control byte.
    static char noDigit(Rng& r) {
        static constexpr char kChars[] = {'x', 'Q', '-', '.', '\r', '\n', '\x13', '\0', '\xff', '+', '#'};
        return kChars[pick(r, 0, static_cast<int>(sizeof kChars) - 1)];
    }

    // Harms what goes on the line; the board meant `t.meant`.
    static void harm(Rng& r, Tx& t, bool keepLength, bool slotZeroAllowed, Layout layout) {
        std::string& s = t.text;
        const int kind = keepLength ? pick(r, 0, 1) : pick(r, 0, 6);
        switch (kind) {
        case 0:  // characters changed into no number
            for (int n = pick(r, 1, 3); n > 0; --n) s[static_cast<std::size_t>(pick(r, 0, 159))] = noDigit(r);
            break;
        case 1:  // slot 0 turned to 2
            if (!slotZeroAllowed || t.bank()) return;
            s.replace(0, 5, slotText(2, layout));
            break;
        case 2:  // characters added
            for (int n = pick(r, 1, 5); n > 0; --n)
                s.insert(static_cast<std::size_t>(pick(r, 0, static_cast<int>(s.size()))), 1,
                         chance(r, 0.5) ? ' ' : static_cast<char>('0' + pick(r, 0, 9)));
            break;
        case 3:  // characters lost
            for (int n = pick(r, 1, 5); n > 0; --n) s.erase(static_cast<std::size_t>(pick(r, 0, static_cast<int>(s.size()) - 1)), 1);
            break;
        case 4:  // cut short
            s.resize(static_cast<std::size_t>(pick(r, 1, 159)));
            break;
        case 5:  // run on: slots of 0, or any characters
            if (chance(r, 0.5)) {
                for (int n = pick(r, 1, 16); n > 0; --n) s += slotText(0, layout);
            } else {
                for (int n = pick(r, 1, 80); n > 0; --n) s += static_cast<char>(' ' + pick(r, 0, 94));
            }
            break;
        default:  // a noise burst inside
            std::string noise;
            for (int n = 0; n < 13; ++n) noise += chance(r, 0.5) ? noDigit(r) : static_cast<char>('0' + pick(r, 0, 9));
            s.insert(static_cast<std::size_t>(pick(r, 0, 159)), noise);
            break;
        }
        t.whole = s == frameOf(t.meant, layout);
    }

    Line generate(unsigned seed, bool backToBack) {
        Rng r(seed);
        Line line;
        line.seed = seed;
        line.backToBack = backToBack;
        line.layout = static_cast<Layout>(pick(r, 0, 3));
        for (int n = pick(r, 1, 4); n > 0; --n) line.pieces.push_back(pick(r, 1, 16));
        const bool idle = backToBack && chance(r, 0.3);  // the same frame every time
        const FrameValues idleFrame = statusValues(r);
        const long long t0 = loop.nowMs() + 1000;
        line.openAt = t0 + pick(r, -600, 300);
        const int count = pick(r, 8, 16);
        // A read asked for while the board sends its first frames.
        if (chance(r, 0.4)) line.readAt = t0 + pick(r, 0, backToBack ? 300 : 1500);
        const bool slotZeroFaults = line.readAt < 0;
        long long at = t0;
        bool bankSent = false;
        for (int k = 0; k < count; ++k) {
            Tx t;
            const bool askedBank = line.readAt >= 0 && !bankSent && at > line.readAt + (backToBack ? 400 : 1200);
            t.meant = askedBank || chance(r, 0.05) ? bankValues(r) : idle ? idleFrame : statusValues(r);
            bankSent = bankSent || askedBank;
            t.text = frameOf(t.meant, line.layout);
            if (chance(r, 0.3)) harm(r, t, backToBack, slotZeroFaults, line.layout);
            if (chance(r, 0.2) && t.text.size() > 2) {
                t.pauseAt = pick(r, 1, static_cast<int>(t.text.size()) - 1);
                t.pauseMs = pick(r, 1, 200);
            }
            t.startMs = at;
            line.txs.push_back(t);
            const long long lengthMs = static_cast<long long>(t.text.size()) * 521 / 1000 + 2 + t.pauseMs;
            const long long gap = backToBack ? pick(r, 0, 120)
                                  : chance(r, 0.1) ? pick(r, 1000, 3000) : pick(r, 260, 700);
            at += lengthMs + gap;
        }
        for (int n = pick(r, 0, 2); n > 0; --n) line.busy.push_back({pick(r, static_cast<int>(t0), static_cast<int>(at)), pick(r, 10, 400)});
        return line;
    }

    // Runs the line against LE1 on a fresh port; what was taken and answered.
    struct Seen {
        std::vector<std::pair<long long, FrameValues>> taken;
        std::vector<std::pair<long long, std::string>> answers;  // when written
        long long lastMs = 0;
    };

    Seen run(Line& line) {
        CommControl& c = log().MSComm(0);
        if (c.portOpen()) c.setPortOpen(false);
        ResetLineFraming(*st, 0);
        for (Timer* t : {&log().answerTimer(0), &log().readyResetTimer(0), &log().restTimer(0), &log().Timer44,
                         &log().Timer45, &log().Timer16, &log().linePauseTimer(0)})
            t->setEnabled(false);
        if (st->OKTransfert.loaded()) st->OKTransfert.unload();
        s() = pristine;
        s().PortActive[0] = 1;

        Seen seen;
        auto registry = std::make_unique<MemoryLinkRegistry>();
        registry->install();
        MemoryLink& m = registry->add(1);
        m.setChunkSizes(line.pieces);
        m.onDeviceReceive = [&](const std::string& bytes) {
            seen.answers.push_back({loop.nowMs() - m.lineMicros(bytes.size()) / 1000, bytes});
        };
        s().Framing[0].onTaken = [&](const FrameValues& v) { seen.taken.push_back({loop.nowMs(), v}); };

        long long lineFreeUs = 0;
        for (Tx& t : line.txs) {
            const std::size_t first = t.pauseAt >= 0 ? static_cast<std::size_t>(t.pauseAt) : t.text.size();
            const long long startUs = std::max(t.startMs * 1000, lineFreeUs);
            t.firstMs = (startUs + m.lineMicros(1)) / 1000;
            m.deviceWriteAt(t.startMs, t.text.substr(0, first));
            long long endUs = startUs + m.lineMicros(first);
            if (first < t.text.size()) {
                const long long againMs = (endUs + 999) / 1000 + t.pauseMs;
                m.deviceWriteAt(againMs, t.text.substr(first));
                endUs = std::max(endUs, againMs * 1000) + m.lineMicros(t.text.size() - first);
            }
            t.endMs = (endUs + 999) / 1000;
            lineFreeUs = endUs;
        }
        loop.postAt(line.openAt, [&] {
            c.setCommPort(1);
            c.setHandshaking(HandshakeXonXoff);
            c.setRThreshold(160);
            c.setInputLen(160);
            c.setSettings("19200,n,8,1");
            c.setSThreshold(1);
            c.setPortOpen(true);
            ResetLineFraming(*st, 0);
        });
        if (line.readAt >= 0)
            loop.postAt(line.readAt, [&] {
                s().TransferLE = 1;
                s().FrameMode = FrameModeRead;
            });
        for (const auto& [from, ms] : line.busy) loop.postAt(from, [this, ms = ms] { loop.busyFor(ms); });
        seen.lastMs = line.txs.back().endMs + 1500;
        loop.advanceTo(seen.lastMs);
        c.setPortOpen(false);
        s().Framing[0].onTaken = nullptr;
        return seen;
    }

    // Every property on one line; a text naming the first broken one, else "".
    std::string check(const Line& line, const Seen& seen) {
        auto same = [](const FrameValues& a, const FrameValues& b) { return a == b; };
        auto where = [&](long long t) { return " at " + std::to_string(t - line.txs.front().startMs) + " ms"; };
        // Every frame taken is one the board sent whole, and it had ended
        // (a frame run on is taken by its first 160 characters, as sent).
        for (const auto& [t, v] : seen.taken) {
            bool found = false;
            for (const Tx& x : line.txs) {
                if (x.endMs > t && x.firstMs + FrameLineMs > t) continue;
                // (Where no pause shows where a frame begins, a frame whose
                // every slot begins or ends in a blank may be read a
                // character off, its harmed last or first character left
                // out: the same values.)
                if (same(x.meant, v)) found = true;
                if (x.text.size() > 160) {
                    const auto head = convertFrameAsWritten(std::string_view(x.text).substr(0, 160));
                    found = found || (head && same(*head, v));
                }
            }
            if (!found) return "a frame taken that was not sent whole" + where(t);
        }
        // A bank reply is taken only when an answer had asked for it before
        // it came (within the wait for it), once for each asking answer.
        long long askedAt = -1;
        for (const auto& [t, v] : seen.taken) {
            if (v[SlotBankIndex] != BankReplyIndex) continue;
            long long cameAt = t;
            for (const Tx& x : line.txs)
                if (x.bank() && same(x.meant, v)) cameAt = x.endMs;
            long long asked = -1;
            for (const auto& [at, bytes] : seen.answers)
                if (at < cameAt && bytes[0] == static_cast<char>(FrameModeRead)) asked = at;
            if (asked < 0 || asked <= askedAt || cameAt - asked > BankReplyWaitMs)
                return "a bank reply taken unasked" + where(t);
            askedAt = asked;
        }
        // Every whole frame after a pause is taken (the port open a pause
        // before it, and the station not busy around it).
        for (std::size_t k = 0; k < line.txs.size(); ++k) {
            const Tx& x = line.txs[k];
            if (!x.whole || x.bank() || x.firstMs < line.openAt) continue;
            const long long before = std::max(k > 0 ? line.txs[k - 1].endMs : 0, line.openAt);
            if (x.firstMs - before < LinePauseMs + 10) continue;
            bool busy = false;
            for (const auto& [from, ms] : line.busy) busy = busy || (from < x.endMs + 50 && from + ms + 600 > before);
            if (busy) continue;
            bool found = false;
            for (const auto& [t, v] : seen.taken) found = found || (t >= x.endMs && same(x.meant, v));
            if (!found) return "a whole frame after a pause not taken" + where(x.endMs);
        }
        // No command nobody gave; every answer echoes a frame taken.
        int requests = line.readAt >= 0 ? 1 : 0;
        for (const auto& [at, bytes] : seen.answers) {
            auto b = [&](int k) { return static_cast<int>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)])); };
            if (bytes.size() != 34) return "an answer of " + std::to_string(bytes.size()) + " bytes" + where(at);
            if (b(0) == FrameModeRead) {
                if (--requests < 0) return "a read request nobody made" + where(at);
            } else if (b(0) != 0) {
                return "slot 0 holds " + std::to_string(b(0)) + where(at);
            }
            if (b(2) != 0 && b(2) != CommandStop) return "a start nobody gave" + where(at);
            for (int k : {6, 8, 12, 24, 31})
                if (b(k) != 0) return "slot " + std::to_string(k) + " holds a command" + where(at);
            bool echo = false;
            for (const auto& [t, v] : seen.taken) {
                if (t > at || v[SlotBankIndex] == BankReplyIndex) continue;
                bool all = true;
                for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30}) all = all && b(k) == v[static_cast<std::size_t>(k)];
                echo = echo || all;
            }
            if (!echo) return "an answer echoing no frame taken" + where(at);
        }
        return {};
    }

    void runLines(bool backToBack, int count, unsigned firstSeed) {
        std::vector<unsigned> seeds;
        for (unsigned s : kFailedSeeds)
            if ((s > kFirstBackToBackSeed) == backToBack) seeds.push_back(s);
        for (int n = 0; n < count; ++n) seeds.push_back(firstSeed + static_cast<unsigned>(n));
        int failures = 0, taken = 0;
        for (unsigned seed : seeds) {
            Line line = generate(seed, backToBack);
            const Seen seen = run(line);
            taken += static_cast<int>(seen.taken.size());
            const std::string broken = check(line, seen);
            if (!broken.empty() && ++failures <= 5) ADD_FAILURE() << "seed " << seed << ": " << broken;
        }
        EXPECT_EQ(failures, 0);
        // The lines are not all refused: most whole frames are taken.
        EXPECT_GT(taken, count * 3);
    }

    SharedState pristine;
};

// To look into a line that failed: LE_FRAMING_SEED=<seed> runs it alone and
// prints what went on the line, what was taken and answered, and the check.
TEST_F(FramingPropertyTest, OneLineTold) {
    const char* e = std::getenv("LE_FRAMING_SEED");
    if (!e) GTEST_SKIP() << "LE_FRAMING_SEED not set";
    const unsigned seed = static_cast<unsigned>(std::atoi(e));
    Line line = generate(seed, seed > kFirstBackToBackSeed);
    const Seen seen = run(line);
    const long long z = line.txs.front().startMs;
    printf("open %lld read %lld layout %d\n", line.openAt - z, line.readAt >= 0 ? line.readAt - z : -1, (int)line.layout);
    for (auto& [f, ms] : line.busy) printf("busy %lld for %lld\n", f - z, ms);
    for (const Tx& t : line.txs) printf("tx %lld..%lld whole %d bank %d pauseAt %lld/%lld [%s]\n", t.firstMs - z, t.endMs - z, t.whole, t.bank(), t.pauseAt, t.pauseMs, t.text.c_str());
    for (auto& [t, v] : seen.taken) { printf("taken %lld:", t - z); for (int x : v) printf(" %d", x); printf("\n"); }
    for (auto& [t, b] : seen.answers) printf("answer %lld slot0 %d\n", t - z, (int)(unsigned char)b[0]);
    printf("%s\n", check(line, seen).c_str());
}

TEST_F(FramingPropertyTest, LinesWithPausesBetweenFrames) { runLines(false, kPausedLines, 1); }

TEST_F(FramingPropertyTest, LinesWithoutPausesBetweenFrames) {
    runLines(true, kBackToBackLines, kFirstBackToBackSeed + 1);
}

}  // namespace
}  // namespace le::linktest
