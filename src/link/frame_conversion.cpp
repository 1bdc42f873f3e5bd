#include "link/frame_conversion.h"

#include <limits>

#include "platform/numbers.h"

namespace le {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A slot as the boards write it: blanks, then one or more digits. Its value,
// or -1 for any other text (left to the general conversion).
int plainSlot(std::string_view s) {
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    if (k == s.size()) return -1;
    int v = 0;
    for (; k < s.size(); ++k) {
        if (!isDigit(s[k])) return -1;
        v = v * 10 + (s[k] - '0');
    }
    return v;
}

}  // namespace

std::optional<long> convertSlotText(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    s = s.substr(b, e - b);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // A plain whole number (every slot of a sound frame) needs no rounding.
    {
        std::size_t j = i;
        long long whole = 0;
        for (; j < s.size() && j - i < 18 && isDigit(s[j]); ++j) whole = whole * 10 + (s[j] - '0');
        if (j > i && j == s.size()) {
            if (negative) whole = -whole;
            if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return static_cast<long>(whole);
        }
    }
    double v = 0;
    int digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++digits) v = v * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++digits, scale /= 10) v += (s[i] - '0') * scale;
    }
    if (digits == 0 || i != s.size()) return std::nullopt;
    v = roundHalfEven(negative ? -v : v);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<long>(v);
}

std::optional<FrameValues> convertFrameText(std::string_view text) {
    FrameValues out{};
    for (int k = 0; k < FrameSlotCount; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * 5;
        if (at >= text.size()) return std::nullopt;
        const std::string_view slot = text.substr(at, 5);
        if (const int plain = plainSlot(slot); plain >= 0 && plain <= 255) {
            out[static_cast<std::size_t>(k)] = plain;
            continue;
        }
        auto v = convertSlotText(slot);
        if (!v || *v < 0 || *v > 255) return std::nullopt;
        out[static_cast<std::size_t>(k)] = static_cast<int>(*v);
    }
    return out;
}

std::optional<FrameValues> convertPlainFrame(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(FrameSlotCount) * 5) return std::nullopt;
    FrameValues out{};
    for (int k = 0; k < FrameSlotCount; ++k) {
        const int v = plainSlot(text.substr(static_cast<std::size_t>(k) * 5, 5));
        if (v < 0 || v > 255) return std::nullopt;
        out[static_cast<std::size_t>(k)] = v;
    }
    return out;
}

bool plainSlotIs(std::string_view slot, int value) { return plainSlot(slot) == value; }

FrameKind classifyFrame(const FrameValues& v) {
    if (v[SlotBankIndex] == BankReplyIndex) return FrameKind::ParameterBankReply;
    if (v[SlotSpecialCommand] == ServiceDone) return FrameKind::WearCounterReply;
    return FrameKind::StatusFrame;
}

bool frameInStep(const FrameValues& v) {
    if (classifyFrame(v) == FrameKind::ParameterBankReply) return true;
    if (v[SlotSync] != FrameSyncValue) return false;
    struct Range { int slot, highest; };
    static constexpr Range kStateSlots[] = {{SlotPhase, 7},     {SlotStartStop, 2}, {SlotActivationConfirm, 1},
                                            {SlotQthRelay, 1},  {SlotQthState, 2},  {SlotAlarmRelay, 1}};
    for (const Range& r : kStateSlots)
        if (v[static_cast<std::size_t>(r.slot)] > r.highest) return false;
    return true;
}

long wearCounterHours(int l, int m, int h) { return l / 60 + 4L * (m + 256L * h); }

}  // namespace le
