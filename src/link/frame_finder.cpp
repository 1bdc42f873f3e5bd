#include "link/frame_finder.h"

#include <algorithm>

namespace le {

namespace {

enum class Trust { None, Weak, Strong };

Trust trustOf(StartKind k) { return k == StartKind::FrameEnd ? Trust::Strong : Trust::Weak; }

constexpr std::size_t kSyncAt = static_cast<std::size_t>(SlotSync) * 5;

// A status frame or wear-counter reply in step, as the boards write it.
bool statusInStep(std::string_view w) {
    // Slot 30 first: it turns almost every other window away at once.
    if (!plainSlotIs(w.substr(kSyncAt, 5), FrameSyncValue)) return false;
    const auto v = convertPlainFrame(w);
    return v && classifyFrame(*v) != FrameKind::ParameterBankReply && frameInStep(*v);
}

bool takenAt(std::string_view w, Trust t) {
    if (t != Trust::Strong) return statusInStep(w);
    const auto v = convertPlainFrame(w);
    return v && frameInStep(*v);  // a bank reply is in step whatever its slot 30
}

std::string_view windowAt(const LineFraming& f, long long at, std::size_t length = StatusFrameChars) {
    return std::string_view(f.text).substr(static_cast<std::size_t>(at - f.textAt), length);
}

long long textEnd(const LineFraming& f) { return f.textAt + static_cast<long long>(f.text.size()); }

void addStart(LineFraming& f, long long at, StartKind kind) {
    auto it = std::lower_bound(f.starts.begin(), f.starts.end(), at,
                               [](const FrameStart& s, long long a) { return s.at < a; });
    if (it != f.starts.end() && it->at == at) {
        // A place known for two reasons keeps the stronger.
        if (trustOf(kind) == Trust::Strong) it->kind = kind;
        return;
    }
    f.starts.insert(it, FrameStart{at, kind});
}

// Drops the kept characters before `at`, and the places among them.
void dropBefore(LineFraming& f, long long at) {
    const long long n = std::min(at - f.textAt, static_cast<long long>(f.text.size()));
    if (n <= 0) return;
    f.text.erase(0, static_cast<std::size_t>(n));
    f.textAt += n;
    auto keep = std::find_if(f.starts.begin(), f.starts.end(), [&](const FrameStart& s) { return s.at >= f.textAt; });
    f.starts.erase(f.starts.begin(), keep);
    if (f.confirmAt < f.textAt) f.confirmAt = -1;
}

FramingDecision take(LineFraming& f, long long at) {
    FramingDecision d;
    d.kind = FramingDecision::Kind::Take;
    d.text = std::string(windowAt(f, at));
    dropBefore(f, at + StatusFrameChars);
    addStart(f, f.textAt, StartKind::FrameEnd);
    f.confirmAt = -1;
    return d;
}

bool pauseWithin(const LineFraming& f, long long from, long long to) {
    return std::any_of(f.starts.begin(), f.starts.end(),
                       [&](const FrameStart& s) { return s.kind == StartKind::Pause && s.at > from && s.at < to; });
}

// The trusted places whose windows are whole, in line order: a frame taken,
// or a window that is none. Nothing when none is whole; `refused` is set
// when a window straddling a pause was turned away.
std::optional<FramingDecision> decideTrusted(LineFraming& f, bool& refused) {
    const long long end = textEnd(f);
    for (std::size_t k = 0; k < f.starts.size();) {
        const FrameStart s = f.starts[k];
        if (s.at + StatusFrameChars > end) return std::nullopt;  // the later ones are not whole either
        const std::string_view w = windowAt(f, s.at);
        const Trust trust = trustOf(s.kind);
        if (takenAt(w, trust)) return take(f, s.at);
        f.starts.erase(f.starts.begin() + static_cast<std::ptrdiff_t>(k));
        refused = true;
        // Across a pause, what came before it was a fragment: no frame
        // ends where this window ends.
        if (pauseWithin(f, s.at, s.at + StatusFrameChars)) continue;
        FramingDecision d;
        d.kind = FramingDecision::Kind::NotAFrame;
        d.text = std::string(w);
        d.strong = trust == Trust::Strong;
        d.converts = convertFrameText(w).has_value();
        d.end = s.at + StatusFrameChars;
        // The board's next frame may begin right after it (a frame the
        // board spoilt, or sent out of step).
        addStart(f, d.end, StartKind::AfterWindow);
        return d;
    }
    return std::nullopt;
}

}  // namespace

void ResetFraming(LineFraming& f) {
    f.text.clear();
    f.textAt = 0;
    f.arrived = 0;
    f.starts.assign(1, FrameStart{0, StartKind::PortOpened});
    f.confirmAt = -1;
    f.answers.clear();
}

void LoseFraming(LineFraming& f) {
    f.text.clear();
    f.textAt = f.arrived;
    f.starts.clear();
    f.confirmAt = -1;
}

void NotePause(LineFraming& f) { addStart(f, f.arrived, StartKind::Pause); }

std::optional<FramingDecision> NextDecision(LineFraming& f) {
    bool dropped = false;
    for (;;) {
        if (auto d = decideTrusted(f, dropped)) return d;

        // Looking for the step from the first character kept, up to the
        // first trusted place (whose window is not whole yet).
        const long long end = textEnd(f);
        const long long stop = f.starts.empty() ? end : f.starts.front().at;
        long long p = f.textAt;
        bool found = false;
        while (p < stop && p + StatusFrameChars <= end) {
            if (f.confirmAt == p || statusInStep(windowAt(f, p))) {
                found = true;
                break;
            }
            ++p;
        }
        if (p > f.textAt) {
            dropBefore(f, p);
            dropped = true;
        }
        if (!found) break;
        f.confirmAt = p;
        if (p + 2 * StatusFrameChars > end) break;  // the next window decides
        if (statusInStep(windowAt(f, p + StatusFrameChars))) {
            // Two frames in step a frame apart: the second is taken; the
            // first stays unanswered, its time is past.
            return take(f, p + StatusFrameChars);
        }
        f.confirmAt = -1;
        dropBefore(f, p + 1);
        dropped = true;
    }
    if (!dropped) return std::nullopt;
    FramingDecision d;
    d.kind = FramingDecision::Kind::Dropped;
    return d;
}

int CharactersNeeded(const LineFraming& f) {
    long long best = f.textAt + (f.confirmAt == f.textAt ? 2 : 1) * StatusFrameChars;
    for (const FrameStart& s : f.starts) best = std::min(best, s.at + StatusFrameChars);
    return static_cast<int>(std::clamp(best - textEnd(f), 1LL, static_cast<long long>(StatusFrameChars)));
}

}  // namespace le
