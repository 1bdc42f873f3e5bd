// What the link takes, checked on generated lines (framing_property_lines.h:
// a fixed seed per line): a board's frames of every kind, written by any
// fixed number writer, sent at line speed in deliveries of 1 to 16
// characters, with faults mixed in, the station busy now and then, its port
// opened at any moment, a read asked now and then (the board replies with
// the next frame it begins once the request has reached it), and lines
// where the engine was started, ran, and its board came back in phase 0;
// lines with a read and bursts of garbage between pauses, and lines with a
// read where the station is busy 200-300 ms while the reply comes in.
// On every line:
//  - every frame taken holds the values of a frame the board sent, from
//    characters that came as it sent them; where no pause tells where
//    frames begin and a frame was cut or run on, the window right after it
//    may be two frames' pieces (no content tells), shown but never acted on;
//  - a bank reply is taken only as the board's reply to a read, once, never
//    from a status frame whose slot 0 a fault made 2, nor unasked;
//  - every asked read whose reply went out clean succeeds;
//  - every whole frame after a pause is taken;
//  - no answer carries a command nobody gave: no start but the one given,
//    none once three frames taken in a row agreed that the board runs with
//    it (so none to the board back in phase 0 after its engine ran), no stop
//    but one the board asked for (a stop request or a fan-speed error code)
//    in a frame whose place was certain (after a pause) or in step with the
//    frame before it; every answer echoes a frame taken;
//  - one answer for the newest frame: never sooner than 30 ms after its
//    frame, none once a newer frame had come whole, and every status frame
//    taken is answered, late when the station was busy, as long as no newer
//    frame was taken or had come whole by the time the station could (or
//    would have as the answer reached the board).
//
// (A frame run on is taken by its first 160 characters: they are what the
// board sent from the start of its transmission, and its answer cannot wait
// for the pause that would tell.)
//
// Lines that ever failed are kept in kFailedSeeds and run first. With
// LE_FRAMING_SEED=<seed> set, the test of that seed's kind runs it alone and
// prints what went on the line, what was taken and answered.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/board_silence.h"
#include "common/start_life.h"
#include "common/start_on_wire.h"
#include "link/answer_frame.h"
#include "link/frame_finder.h"
#include "link/line_framing.h"
#include "link/link_times.h"
#include "link/read_requests.h"
#include "service/ok_transfert_form.h"
#include "station/link/framing_property_lines.h"
#include "station/link_station_fixture.h"

namespace le::linktest {
namespace {

// Lines that failed once, run before the generated ones.
constexpr unsigned kFailedSeeds[] = {1144u,   1294u,   100278u, 100633u, 100661u, 101365u,
                                     101488u, 200002u, 200842u, 300253u, 300572u, 300673u, 300989u, 301507u, 302115u, 302282u, 302434u};

constexpr int kPausedLines = 1500;
constexpr int kBackToBackLines = 1500;
constexpr int kBurstLines = 1000;
constexpr int kBusyReplyLines = 4000;
// Each kind of line has its seeds: lines with pauses below the first, then
// lines without pauses, with bursts, with the station busy during a reply.
constexpr unsigned kFirstSeed[] = {1, 100001, 200001, 300001};

LineKind kindOf(unsigned seed) {
    if (seed > 300000) return LineKind::BusyReply;
    if (seed > 200000) return LineKind::Bursts;
    return seed > 100000 ? LineKind::BackToBack : LineKind::Paused;
}

// The seed of LE_FRAMING_SEED, or 0.
unsigned toldSeed() {
    const char* e = std::getenv("LE_FRAMING_SEED");
    return e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 0u;
}

struct Seen {
    std::vector<std::pair<long long, FrameValues>> taken;
    struct Answer {
        long long at;        // written
        long long arrived;   // reached the board
        std::string bytes;
    };
    std::vector<Answer> answers;
};

class FramingPropertyTest : public LinkStationTest {
protected:
    void SetUp() override {
        LinkStationTest::SetUp();
        pristine = s();
    }

    void openLine(CommControl& c) {
        openAsActivated(c, 1);
        ResetLineFraming(*st, 0);
    }

    // Runs the line against LE1 on a fresh port, the board deciding each
    // frame as it begins it.
    Seen run(Line& line) {
        CommControl& c = log().MSComm(0);
        // (The COM watchdog's closing and opening of the port at its own
        // times is left out: the line's own close and open stand for it.)
        freshLe1(pristine);
        if (line.startAt >= 0) ReleaseStartToWire(station(), 0);

        Seen seen;
        auto registry = std::make_unique<MemoryLinkRegistry>();
        registry->install();
        MemoryLink& m = registry->add(1);
        m.setChunkSizes(line.pieces);
        bool readReached = false;
        m.onDeviceReceive = [&](const std::string& bytes) {
            const long long arrived = m.deviceReceivedAtMs();
            seen.answers.push_back({arrived - m.lineMicros(bytes.size()) / 1000, arrived, bytes});
            if (bytes.empty() || bytes[0] != static_cast<char>(FrameModeRead)) return;
            readReached = true;
            // The board replies with the next frame it begins: the station
            // busy while that one comes in.
            if (line.replyBusyMs <= 0 || line.replyBusyFrom >= 0) return;
            for (const Tx& t : line.txs) {
                if (t.startMs <= arrived) continue;
                line.replyBusyFrom = std::max(loop.nowMs(), t.firstMs + line.replyBusyAfterMs);
                loop.postAt(line.replyBusyFrom, [this, ms = line.replyBusyMs] { loop.busyFor(ms); });
                break;
            }
        };
        s().Framing[0].onTaken = [&](const FrameValues& v) { seen.taken.push_back({loop.nowMs(), v}); };

        // Each transmission's times on the line; its content as it begins.
        long long lineFreeUs = 0;
        for (Tx& t : line.txs) {
            const std::size_t first = t.pauseAt >= 0 ? static_cast<std::size_t>(t.pauseAt) : t.size;
            const long long startUs = std::max(t.startMs * 1000, lineFreeUs);
            t.firstMs = (startUs + m.lineMicros(1)) / 1000;
            long long endUs = startUs + m.lineMicros(first);
            long long againMs = -1;
            if (first < t.size) {
                againMs = (endUs + 999) / 1000 + t.pauseMs;
                endUs = std::max(endUs, againMs * 1000) + m.lineMicros(t.size - first);
            }
            t.endMs = (endUs + 999) / 1000;
            const std::size_t frameChars = std::min<std::size_t>(t.size, StatusFrameChars);
            const long long frameEndUs = frameChars <= first ? startUs + m.lineMicros(frameChars)
                                                             : endUs - m.lineMicros(t.size - frameChars);
            t.frameEndMs = (frameEndUs + 999) / 1000;
            // (A frame whose last one or two characters come after a pause
            // inside it may be read whole without them where they are
            // blanks: the station cannot tell them from the next frame's
            // first, and its answer, 30 ms after the rest, comes before
            // them when the pause is about that long.)
            const long long tailFrom = StatusFrameChars - FrameTailMost;
            if (t.pauseAt >= tailFrom && t.pauseAt < StatusFrameChars && t.pauseMs >= AnswerDelayMs - 10)
                t.frameEndMs = (startUs + m.lineMicros(first) + 999) / 1000;
            lineFreeUs = endUs;
            loop.postAt(t.startMs, [&, &t = t, first, againMs] {
                t.reply = readReached;
                readReached = false;
                writeTx(t, line, t.reply ? t.bank : t.spontaneousBank ? t.bank : t.status);
                ASSERT_EQ(t.text.size(), t.size);
                m.deviceWroteAt(t.startMs, t.text.substr(0, first));
                if (againMs >= 0) m.deviceWroteAt(againMs, t.text.substr(first));
            });
        }
        for (const Burst& b : line.bursts) loop.postAt(b.atMs, [&m, &b] { m.deviceWroteAt(b.atMs, b.text); });
        loop.postAt(line.openAt, [&] { openLine(c); });
        if (line.closeAt >= 0) {
            loop.postAt(line.closeAt, [&] {
                if (c.portOpen()) c.setPortOpen(false);
            });
            loop.postAt(line.reopenAt, [&] { openLine(c); });
        }
        if (line.readAt >= 0)
            loop.postAt(line.readAt, [&] {
                s().TransferLE = 1;
                s().FrameMode = FrameModeRead;
                ReadRequested(*st, 1, false);
            });
        for (const auto& [from, ms] : line.busy) loop.postAt(from, [this, ms = ms] { loop.busyFor(ms); });
        loop.advanceTo(line.txs.back().endMs + 1500);
        c.setPortOpen(false);
        s().Framing[0].onTaken = nullptr;
        // When each answer was written, exactly.
        const std::vector<long long>& writes = m.stationWritesAtMs();
        for (std::size_t k = 0; k < seen.answers.size() && k < writes.size(); ++k) seen.answers[k].at = writes[k];
        return seen;
    }

    // (A burst's characters arrive from its start at line speed.)
    static long long burstEnd(const Burst& b) { return b.atMs + static_cast<long long>(b.text.size()) * 521 / 1000 + 2; }
    // The last burst that ended before transmission k began, if any.
    static const Burst* burstBefore(const Line& line, std::size_t k) {
        const Burst* last = nullptr;
        for (const Burst& b : line.bursts)
            if (burstEnd(b) <= line.txs[k].firstMs && (k == 0 || b.atMs >= line.txs[k - 1].endMs)) last = &b;
        return last;
    }
    static bool pauseBefore(const Line& line, std::size_t k) {
        const Tx& x = line.txs[k];
        long long before = k > 0 ? line.txs[k - 1].endMs : 0;
        if (const Burst* b = burstBefore(line, k)) before = burstEnd(*b);
        before = std::max(before, line.openAt);
        if (line.reopenAt >= 0 && x.firstMs > line.reopenAt) before = std::max(before, line.reopenAt);
        // (A station busy as what came before it ended reads that late: it
        // can time the pause only from then.)
        for (const auto& [at, ms] : busySpells(line))
            if (at <= before && at + ms > before) before = at + ms;
        return x.firstMs - before >= LinePauseMs + 10;
    }
    static bool pauseAfter(const Line& line, std::size_t k) {
        // (Bursts come a pause after a transmission.)
        return k + 1 == line.txs.size() || line.txs[k + 1].firstMs - line.txs[k].endMs >= LinePauseMs + 10;
    }
    // The station's busy spells: the line's, and the one during the reply.
    static std::vector<std::pair<long long, long long>> busySpells(const Line& line) {
        auto spells = line.busy;
        if (line.replyBusyFrom >= 0) spells.push_back({line.replyBusyFrom, line.replyBusyMs});
        return spells;
    }
    static bool busyAround(const Line& line, long long from, long long to) {
        for (const auto& [at, ms] : busySpells(line))
            if (at < to && at + ms > from) return true;
        return false;
    }
    static long long busyWithin(const Line& line, long long from, long long to) {
        long long ms = 0;
        for (const auto& [at, d] : busySpells(line)) ms += std::max(0LL, std::min(at + d, to) - std::max(at, from));
        return ms;
    }
    static bool portOpenOver(const Line& line, long long from, long long to) {
        if (from < line.openAt) return false;
        return line.closeAt < 0 || to < line.closeAt || from > line.reopenAt;
    }
    static bool takenAs(const Seen& seen, const Tx& x) {
        for (const auto& [t, v] : seen.taken)
            if (t >= x.endMs && v == x.meant) return true;
        return false;
    }

    // Every property on one line; a text naming the first broken one, else "".
    std::string check(const Line& line, const Seen& seen) {
        const long long z = line.txs.front().startMs;
        auto where = [&](long long t) { return " at " + std::to_string(t - z) + " ms"; };
        // Every frame taken is one the board sent whole, and it had ended
        // (a frame run on is taken by its first 160 characters, as sent).
        for (const auto& [t, v] : seen.taken) {
            bool found = false, pieces = false;
            for (const Tx& x : line.txs) {
                if (x.endMs > t && x.firstMs + FrameLineMs > t) continue;
                // (Where no pause shows where a frame begins, a frame whose
                // every slot begins or ends in a blank may be read a
                // character off, its harmed last or first character left
                // out: the same values.)
                if (x.meant == v) found = true;
                if (x.text.size() > 160) {
                    const auto head = convertFrameAsWritten(std::string_view(x.text).substr(0, 160));
                    found = found || (head && *head == v);
                }
                // Two frames' pieces after one cut or run on, no pause between.
                pieces = pieces || (line.backToBack && x.lengthHarm && x.firstMs < t && t - x.endMs < 700);
            }
            if (!found && (!pieces || v[SlotBankIndex] == BankReplyIndex))
                return "a frame taken that was not sent whole" + where(t);
        }
        // A bank is taken only as the board's reply, once, after it ended.
        std::vector<const Tx*> banksTaken;
        for (const auto& [t, v] : seen.taken) {
            if (v[SlotBankIndex] != BankReplyIndex) continue;
            const Tx* reply = nullptr;
            for (const Tx& x : line.txs)
                if (x.reply && x.meant == v && x.endMs <= t) reply = &x;
            if (!reply) return "a bank taken that was no reply" + where(t);
            if (std::count(banksTaken.begin(), banksTaken.end(), reply) > 0) return "a reply taken twice" + where(t);
            banksTaken.push_back(reply);
        }
        // Every asked read whose reply went out clean succeeds: the reply
        // whole, where it begins known (a pause before it, or the frame
        // before it taken) and where it ends (a pause after it, or a status
        // frame in step right behind it), the port open while it comes,
        // however busy the station (but for the pause that ends it), whatever
        // garbage came between pauses before it (but for garbage that begins
        // as a board's frame does, with a number in its first slot).
        for (std::size_t k = 0; k < line.txs.size(); ++k) {
            const Tx& x = line.txs[k];
            if (!x.reply || !x.whole) continue;
            // (The frame before it taken before the reply could be: an idle
            // board's later frames read the same, so more frames that read
            // so are taken by then than came after the reply.)
            bool begins = pauseBefore(line, k);
            if (!begins && k > 0 && line.txs[k - 1].whole) {
                const Tx& p = line.txs[k - 1];
                const long long by = x.endMs + busyWithin(line, p.endMs, x.endMs) + 20;
                int taken = 0, later = 0;
                for (const auto& [t, v] : seen.taken) taken += t >= p.endMs && t <= by && v == p.meant ? 1 : 0;
                for (std::size_t n = k + 1; n < line.txs.size(); ++n)
                    later += line.txs[n].whole && line.txs[n].endMs <= by && line.txs[n].meant == p.meant ? 1 : 0;
                begins = taken > later;
            }
            // (A station busy from the reply's end into the next frame cannot
            // tell the pause between them.)
            const long long nextMs = k + 1 < line.txs.size() ? line.txs[k + 1].firstMs : x.endMs + 1500;
            const bool ends = (pauseAfter(line, k) && !busyAround(line, x.endMs - 1, nextMs + 1)) ||
                              (k + 1 < line.txs.size() && line.txs[k + 1].whole && statusInStep(line.txs[k + 1].meant));
            if (!begins || !ends || !portOpenOver(line, x.firstMs - LinePauseMs, x.endMs)) continue;
            auto digitOrBlank = [](char ch) { return ch == ' ' || (ch >= '0' && ch <= '9'); };
            bool frameLike = false;
            for (const Burst& b : line.bursts)
                frameLike = frameLike || (b.atMs < x.firstMs && b.text.size() >= 5 &&
                                          std::all_of(b.text.begin(), b.text.begin() + 5, digitOrBlank));
            if (frameLike) continue;
            // (Within the reply's wait: it shows whole a pause or a frame after it.)
            long long asked = -1;
            for (const Seen::Answer& a : seen.answers)
                if (a.arrived < x.startMs && a.bytes[0] == static_cast<char>(FrameModeRead)) asked = a.at;
            if (x.endMs + LinePauseMs + FrameLineMs + 50 - asked > BankReplyWaitMs) continue;
            if (std::count(banksTaken.begin(), banksTaken.end(), &x) == 0)
                return "a clean reply to a read not taken" + where(x.endMs);
        }
        // Every whole frame after a pause is taken (the port open a pause
        // before it, and the station not busy around it).
        for (std::size_t k = 0; k < line.txs.size(); ++k) {
            const Tx& x = line.txs[k];
            if (!x.whole || x.isBank() || !pauseBefore(line, k)) continue;
            if (!portOpenOver(line, x.firstMs - LinePauseMs - 10, x.endMs)) continue;
            const long long before = k > 0 ? line.txs[k - 1].endMs : line.openAt;
            if (busyAround(line, before - 600, x.endMs + 50)) continue;
            if (!takenAs(seen, x)) return "a whole frame after a pause not taken" + where(x.endMs);
        }
        // A stop the board asked for, in a frame taken by the answer's time
        // whose place was certain or that agreed with the frame before it.
        auto stopAsked = [&](long long at) {
            for (std::size_t k = 0; k < line.txs.size(); ++k) {
                const Tx& x = line.txs[k];
                if (x.isBank() || !stopsEngine(x.meant)) continue;
                bool taken = false;
                for (const auto& [t, v] : seen.taken) taken = taken || (t <= at && v == x.meant);
                if (!taken) continue;
                // (A pause the station may have seen: a silence of LinePauseMs.)
                const long long before = k > 0 ? line.txs[k - 1].endMs : line.openAt;
                if (x.firstMs - before >= LinePauseMs - 5) return true;
                if (k == 0) continue;
                const FrameValues& b = line.txs[k - 1].meant;
                bool agree = true;
                for (int s : {SlotPhase, SlotStartStop, SlotErrorCode})
                    agree = agree && b[static_cast<std::size_t>(s)] == x.meant[static_cast<std::size_t>(s)];
                if (agree) return true;
            }
            return false;
        };
        // No command nobody gave; every answer echoes a frame taken.
        int requests = line.readAt >= 0 ? 1 : 0;
        // The start leaves the wire once three status frames taken in a row
        // (no silence between them) agree that the board runs with it.
        long long tookStart = -1;
        if (line.startAt >= 0) {
            int inARow = 0;
            const FrameValues* before = nullptr;
            long long beforeAt = 0;
            for (const auto& [t, v] : seen.taken) {
                if (v[SlotBankIndex] == BankReplyIndex) continue;
                const bool run = v[SlotPhase] >= 1 && v[SlotPhase] <= 5 && v[SlotStartStop] == 1;
                bool alike = before && t - beforeAt <= SilentAfterMs;
                for (int k : {SlotPhase, SlotStartStop, SlotErrorCode})
                    alike = alike && (*before)[static_cast<std::size_t>(k)] == v[static_cast<std::size_t>(k)];
                inARow = run ? (alike ? inARow + 1 : 1) : 0;
                before = &v;
                beforeAt = t;
                if (inARow >= 3) {
                    tookStart = t;
                    break;
                }
            }
        }
        for (const Seen::Answer& a : seen.answers) {
            const std::string& bytes = a.bytes;
            auto b = [&](int k) { return static_cast<int>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)])); };
            if (bytes.size() != 34) return "an answer of " + std::to_string(bytes.size()) + " bytes" + where(a.at);
            if (b(0) == FrameModeRead) {
                if (--requests < 0) return "a read request nobody made" + where(a.at);
            } else if (b(0) != 0) {
                return "slot 0 holds " + std::to_string(b(0)) + where(a.at);
            }
            if (b(2) == 1 && line.startAt < 0) return "a start nobody gave" + where(a.at);
            if (b(2) == 1 && tookStart >= 0 && a.at > tookStart) return "a start after the board took it" + where(a.at);
            if (b(2) == CommandStop && !stopAsked(a.at)) return "a stop nobody gave" + where(a.at);
            if (b(2) > 2) return "slot 2 holds " + std::to_string(b(2)) + where(a.at);
            for (int k : {6, 8, 12, 24, 31})
                if (b(k) != 0) return "slot " + std::to_string(k) + " holds a command" + where(a.at);
            bool echo = false;
            for (const auto& [t, v] : seen.taken) {
                if (t > a.at || v[SlotBankIndex] == BankReplyIndex) continue;
                bool all = true;
                for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30}) all = all && b(k) == v[static_cast<std::size_t>(k)];
                echo = echo || all;
            }
            if (!echo) return "an answer echoing no frame taken" + where(a.at);
            // Never sooner than 30 ms after the last character of the frame
            // it echoes (where frames read the same, of one of them).
            bool sent = false, inTime = false;
            for (const Tx& x : line.txs) {
                bool same = !x.isBank() && x.firstMs < a.at;
                for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30})
                    same = same && b(k) == x.meant[static_cast<std::size_t>(k)];
                sent = sent || same;
                inTime = inTime || (same && a.at >= x.frameEndMs + AnswerDelayMs);
            }
            if (sent && !inTime) return "an answer sooner than 30 ms after its frame" + where(a.at);
            // Only for the newest frame: none once a newer frame had come
            // whole before it.
            bool newest = !sent;
            for (std::size_t k = 0; k < line.txs.size() && !newest; ++k) {
                const Tx& x = line.txs[k];
                bool same = !x.isBank();
                for (int j : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30})
                    same = same && b(j) == x.meant[static_cast<std::size_t>(j)];
                if (!same) continue;
                // (Or would be whole as the answer reached the board, its
                // characters known to the station as the answer went.)
                bool newer = false;
                for (std::size_t n = k + 1; n < line.txs.size(); ++n) {
                    const Tx& y = line.txs[n];
                    auto ranBefore = [&](long long due) {
                        const long long ran = afterBusy(line, due);
                        return ran == due ? due <= a.at : ran < a.at;
                    };
                    const bool known = ranBefore(y.startMs) && (y.pauseAt < 0 || ranBefore(restFromMs(y)));
                    newer = newer || (y.whole && (wholeKnownMs(line, y) < a.at || (known && y.frameEndMs < a.arrived - 3)));
                }
                newest = !newer;
            }
            if (!newest) return "an answer to a frame a newer one had followed whole" + where(a.at);
        }
        // Every status frame taken is answered, late when the station was
        // busy, as long as the board waits on it: unless a newer frame was
        // taken first, or a newer frame's worth of characters had come after
        // it (read or not) by the time the station ran again, or the port
        // was closed meanwhile.
        for (std::size_t j = 0; j < seen.taken.size(); ++j) {
            const auto& [t, v] = seen.taken[j];
            if (v[SlotBankIndex] == BankReplyIndex) continue;
            // The transmission it came from: one alone that meant it since
            // the frame taken before (an idle board's frames read the same).
            const long long since = j > 0 ? seen.taken[j - 1].first : -1;
            const Tx* from = nullptr;
            int candidates = 0;
            for (const Tx& x : line.txs) {
                if (x.isBank() || x.meant != v || x.frameEndMs > t || x.frameEndMs <= since) continue;
                from = &x;
                ++candidates;
            }
            if (candidates != 1) continue;  // (none: two frames' pieces, shown only)
            // When its answer can go: 30 ms after it was taken, or after the
            // first characters behind it (they may be its own last blanks),
            // and when the station runs again after a busy spell.
            // (The first characters after it, its own run on included, put
            // it off to 30 ms after the station learns of them: as they are
            // handed over, or at the answer's time when the port holds them;
            // one character at a time, at most twice.)
            long long firstAfter = from->endMs > from->frameEndMs ? from->frameEndMs : -1;
            for (const Tx& x : line.txs)
                if (x.firstMs > from->firstMs && (firstAfter < 0 || x.firstMs < firstAfter)) firstAfter = x.firstMs;
            for (const Burst& b : line.bursts)
                if (b.atMs >= from->endMs && (firstAfter < 0 || b.atMs < firstAfter)) firstAfter = b.atMs;
            long long due = t + AnswerDelayMs;
            for (int round = 0; round < 3; ++round) {
                due = afterBusy(line, due);
                if (round < 2 && firstAfter >= 0 && firstAfter <= due) due += AnswerDelayMs + 2;
            }
            due += 2;
            if (j + 1 < seen.taken.size() && seen.taken[j + 1].first <= due) continue;
            if (line.closeAt >= 0 && line.closeAt <= due && line.reopenAt > t) continue;
            long long after = charsBy(line, *from, due) - std::min<long long>(charsBy(line, *from, due), StatusFrameChars);
            for (const Tx& x : line.txs)
                if (x.firstMs > from->firstMs) after += charsBy(line, x, due);
            for (const Burst& b : line.bursts)
                if (b.atMs >= from->endMs && afterBusy(line, b.atMs) <= due) after += static_cast<long long>(b.text.size());
            // (Or would have as the answer reached the board.)
            if (after + AnswerFrameBytes >= StatusFrameChars - FrameTailMost - 3) continue;
            bool answered = false;
            for (const Seen::Answer& a : seen.answers) {
                if (a.at < t || a.at > due) continue;
                bool same = true;
                for (int k : {1, 3, 5, 7, 9, 10, 11, 13, 20, 26, 30})
                    same = same && static_cast<unsigned char>(a.bytes[static_cast<std::size_t>(k)]) == v[static_cast<std::size_t>(k)];
                answered = answered || same;
            }
            if (!answered) return "a frame the board still waited on not answered" + where(t);
        }
        return {};
    }

    // The board's writes are events of the simulated loop: one that falls
    // in a busy spell of the station runs at its end, its characters dated
    // as sent (the station learns of them only then). When a write due at
    // `ms` runs.
    static long long afterBusy(const Line& line, long long ms) {
        for (const auto& [from, to] : busyRuns(line))
            if (from <= ms && to > ms) ms = to;
        return ms;
    }
    // The busy spells as they run: one that falls due in another begins at
    // its end (each a handler of the loop), in time order.
    static std::vector<std::pair<long long, long long>> busyRuns(const Line& line) {
        auto spells = busySpells(line);
        std::stable_sort(spells.begin(), spells.end());
        std::vector<std::pair<long long, long long>> runs;
        for (const auto& [at, d] : spells) {
            const long long from = runs.empty() ? at : std::max(at, runs.back().second);
            runs.push_back({from, from + d});
        }
        return runs;
    }
    // When the station can know a transmission's first 160 characters have
    // come.
    static long long wholeKnownMs(const Line& line, const Tx& x) {
        long long ms = std::max(x.frameEndMs, afterBusy(line, x.startMs));
        if (x.pauseAt >= 0 && x.pauseAt < static_cast<long long>(StatusFrameChars)) ms = std::max(ms, afterBusy(line, restFromMs(x)));
        return ms;
    }
    static long long restFromMs(const Tx& x) {
        return (x.endMs * 1000 - (static_cast<long long>(x.size) - x.pauseAt) * 521) / 1000;
    }
    // How many of a transmission's characters had come by `ms` (at line
    // speed, its pause inside kept), of those the station can know of.
    static long long charsBy(const Line& line, const Tx& x, long long ms) {
        constexpr long long kCharUs = 521;
        const long long size = static_cast<long long>(x.size);
        const long long inPart1 = x.pauseAt >= 0 ? x.pauseAt : size;
        if (afterBusy(line, x.startMs) > ms) return 0;
        const long long byUs = ms * 1000;
        const long long firstUs = x.firstMs * 1000 - kCharUs;
        const long long part1 = std::clamp((byUs - firstUs) / kCharUs, 0LL, inPart1);
        if (part1 < inPart1 || inPart1 == size || afterBusy(line, restFromMs(x)) > ms) return part1;
        // The rest after the pause, ending at endMs.
        const long long restFromUs = x.endMs * 1000 - (size - inPart1) * kCharUs;
        return inPart1 + std::clamp((byUs - restFromUs) / kCharUs, 0LL, size - inPart1);
    }

    void tell(const Line& line, const Seen& seen) {
        const long long z = line.txs.front().startMs;
        printf("seed %u writer \"%s\" open %lld read %lld start %lld back %d close %lld reopen %lld\n", line.seed,
               line.writer.pattern().c_str(), line.openAt - z, line.readAt >= 0 ? line.readAt - z : -1,
               line.startAt >= 0 ? line.startAt - z : -1, line.returnTx, line.closeAt >= 0 ? line.closeAt - z : -1,
               line.reopenAt >= 0 ? line.reopenAt - z : -1);
        printf("pieces");
        for (int p : line.pieces) printf(" %d", p);
        printf("\n");
        for (const auto& [f, ms] : line.busy) printf("busy %lld for %lld\n", f - z, ms);
        if (line.replyBusyFrom >= 0) printf("busy during the reply %lld for %lld\n", line.replyBusyFrom - z, line.replyBusyMs);
        for (const Burst& b : line.bursts) printf("burst %lld..%lld of %zu\n", b.atMs - z, burstEnd(b) - z, b.text.size());
        for (const Tx& t : line.txs)
            printf("tx %lld..%lld whole %d bank %d reply %d pauseAt %lld/%lld [%s]\n", t.firstMs - z, t.endMs - z,
                   t.whole, t.isBank(), t.reply, t.pauseAt, t.pauseMs, t.text.c_str());
        for (const auto& [t, v] : seen.taken) {
            printf("taken %lld:", t - z);
            for (int x : v) printf(" %d", x);
            printf("\n");
        }
        for (const Seen::Answer& a : seen.answers)
            printf("answer %lld slot0 %d slot2 %d\n", a.at - z, static_cast<unsigned char>(a.bytes[0]),
                   static_cast<unsigned char>(a.bytes[2]));
        printf("%s\n", check(line, seen).c_str());
    }

    void runLines(LineKind kind, int count) {
        std::vector<unsigned> seeds;
        const unsigned told = toldSeed();
        if (told != 0) {
            if (kindOf(told) != kind) GTEST_SKIP() << "LE_FRAMING_SEED is of another kind";
            seeds.push_back(told);
        } else {
            for (unsigned s : kFailedSeeds)
                if (kindOf(s) == kind) seeds.push_back(s);
            const unsigned first = kFirstSeed[static_cast<int>(kind)];
            for (int n = 0; n < count; ++n) seeds.push_back(first + static_cast<unsigned>(n));
        }
        int failures = 0, taken = 0;
        for (unsigned seed : seeds) {
            Line line = generateLine(seed, kind, loop.nowMs() + 1000);
            const Seen seen = run(line);
            if (told != 0) tell(line, seen);
            taken += static_cast<int>(seen.taken.size());
            const std::string broken = check(line, seen);
            if (!broken.empty() && ++failures <= 5) ADD_FAILURE() << "seed " << seed << ": " << broken;
        }
        EXPECT_EQ(failures, 0);
        // The lines are not all refused: most whole frames are taken.
        if (told == 0) {
            EXPECT_GT(taken, count * 3);
        }
    }

    SharedState pristine;
};

TEST_F(FramingPropertyTest, LinesWithPausesBetweenFrames) { runLines(LineKind::Paused, kPausedLines); }

TEST_F(FramingPropertyTest, LinesWithoutPausesBetweenFrames) { runLines(LineKind::BackToBack, kBackToBackLines); }

TEST_F(FramingPropertyTest, GarbageBurstsBetweenPausesBeforeAReply) { runLines(LineKind::Bursts, kBurstLines); }

TEST_F(FramingPropertyTest, StationBusyWhileAReplyComesIn) { runLines(LineKind::BusyReply, kBusyReplyLines); }

}  // namespace
}  // namespace le::linktest
