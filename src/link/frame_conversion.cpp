#include "link/frame_conversion.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/number_writer.h"

#include "platform/numbers.h"

namespace le {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Which writers (link/frame_conversion.h) could have written a slot, by the
// slot's shape: the column its digits begin at, how many digits it holds
// (leading zeros included) and how many the value has without them. One bit
// a writer of AllNumberWriters().
using WriterSet = std::uint64_t;

struct WriterShapes {
    WriterSet set[5][6][4] = {};  // [first column][digits written][digits of the value]
    WriterShapes() {
        const std::vector<NumberWriter> all = AllNumberWriters();
        static_assert(sizeof(WriterSet) * 8 >= 36);
        for (std::size_t k = 0; k < all.size(); ++k) {
            for (int value : {0, 10, 100}) {
                const std::string slot = *all[k].write(value);
                int c = 0;
                while (slot[static_cast<std::size_t>(c)] == ' ') ++c;
                int written = 0;
                while (c + written < 5 && isDigit(slot[static_cast<std::size_t>(c + written)])) ++written;
                const int digits = static_cast<int>(std::to_string(value).size());
                set[c][written][digits] |= WriterSet{1} << k;
            }
        }
    }
};

const WriterShapes& writerShapes() {
    static const WriterShapes shapes;
    return shapes;
}

struct SlotRead {
    WriterSet writers = 0;  // none: the five characters are no slot of a writer, or above 255
    int value = 0;
};

// Blanks, one to five digits, blanks: the writers that write that shape.
SlotRead readSlot(const char* s) {
    int k = 0;
    while (k < 5 && s[k] == ' ') ++k;
    const int first = k;
    while (k < 5 && s[k] == '0') ++k;
    const int zeros = k - first;
    int v = 0;
    while (k < 5 && isDigit(s[k])) v = v * 10 + (s[k++] - '0');
    const int written = k - first;
    if (written == 0) return {};
    while (k < 5 && s[k] == ' ') ++k;
    if (k != 5 || v > 255) return {};
    // Five digits fill the slot: however a board writes its other slots, a
    // zero-padded 123 ("00123") means 123 (a frame mixing the two has
    // always been taken, and no shifted window of a writer makes one).
    if (written == 5) return {~WriterSet{0}, v};
    const int digits = written - zeros == 0 ? 1 : written - zeros;  // the value 0 has one digit
    return {writerShapes().set[first][written][digits], v};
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
        if (slot.size() == 5) {
            if (const SlotRead r = readSlot(slot.data()); r.writers != 0) {
                out[static_cast<std::size_t>(k)] = r.value;
                continue;
            }
        }
        auto v = convertSlotText(slot);
        if (!v || *v < 0 || *v > 255) return std::nullopt;
        out[static_cast<std::size_t>(k)] = static_cast<int>(*v);
    }
    return out;
}

std::optional<FrameValues> convertFrameAsWritten(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(FrameSlotCount) * 5) return std::nullopt;
    FrameValues out{};
    WriterSet common = ~WriterSet{0};
    for (int k = 0; k < FrameSlotCount; ++k) {
        const SlotRead r = readSlot(text.data() + static_cast<std::size_t>(k) * 5);
        common &= r.writers;
        if (common == 0) return std::nullopt;
        out[static_cast<std::size_t>(k)] = r.value;
    }
    return out;
}

bool slotHolds(std::string_view slot, int value) {
    if (slot.size() != 5) return false;
    const SlotRead r = readSlot(slot.data());
    return r.writers != 0 && r.value == value;
}

std::optional<int> firstSlotAsWritten(std::string_view text) {
    if (text.size() < 5) return std::nullopt;
    const SlotRead r = readSlot(text.data());
    if (r.writers == 0) return std::nullopt;
    return r.value;
}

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

bool statusInStep(const FrameValues& v) {
    return classifyFrame(v) != FrameKind::ParameterBankReply && frameInStep(v);
}

long wearCounterHours(int l, int m, int h) { return l / 60 + 4L * (m + 256L * h); }

}  // namespace le
