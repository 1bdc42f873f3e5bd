/*
 * Translates between arrays of 32 values and their forms on the serial line: 160 characters of
 * text from the board, 34 bytes from the station. The functions share no state. Decoding gives
 * nullopt for the whole frame as soon as one part fails, never a partly filled array.
 */
#include "sim/frame_codec.h"

#include <stdexcept>

namespace le::sim {

// Clamping keeps the period count within two bytes: the largest result is l = 239, m = 255, h =
// 255. For example, 62285 minutes are 259 periods and 125 minutes, so l = 125, m = 3, h = 1.
WearCounter WearCounter::fromMinutes(long long minutes) {
    if (minutes < 0) minutes = 0;
    const long long maxMinutes = 240LL * 65536 - 1;
    if (minutes > maxMinutes) minutes = maxMinutes;
    const long long periods = minutes / 240;
    WearCounter c;
    c.l = static_cast<std::uint8_t>(minutes % 240);
    c.m = static_cast<std::uint8_t>(periods & 0xFF);
    c.h = static_cast<std::uint8_t>((periods >> 8) & 0xFF);
    return c;
}

std::string encodeSlot(int value, const NumberWriter& writer) {
    if (auto slot = writer.write(value)) return *slot;
    std::string digits = std::to_string(value);
    const std::size_t width = static_cast<std::size_t>(kSlotWidth);
    // Checked before the padding below, whose unsigned subtraction would wrap for a longer text.
    if (digits.size() > width) throw std::out_of_range("slot value does not fit five characters: " + digits);
    return std::string(width - digits.size(), ' ') + digits;
}

std::string encodeStatusFrame(const SlotValues& values, const NumberWriter& writer) {
    std::string frame;
    frame.reserve(kStatusFrameLength);
    for (int v : values) frame += encodeSlot(v, writer);
    return frame;
}

namespace {

std::optional<int> parseSlot(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    const std::size_t firstDigit = i;
    // A slot's five characters hold at most five digits, so this cannot overflow.
    int value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
    // A blank slot or a lone sign has no digits and is rejected.
    if (i == firstDigit) return std::nullopt;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

std::optional<SlotValues> decodeStatusFrame(std::string_view text) {
    if (text.size() != static_cast<std::size_t>(kStatusFrameLength)) return std::nullopt;
    SlotValues values{};
    for (int k = 0; k < kSlotCount; ++k) {
        auto v = parseSlot(text.substr(static_cast<std::size_t>(k) * kSlotWidth, kSlotWidth));
        if (!v) return std::nullopt;
        values[static_cast<std::size_t>(k)] = *v;
    }
    return values;
}

std::string encodeAnswerFrame(const AnswerBytes& bytes) {
    std::string frame(bytes.begin(), bytes.end());
    frame += "\r\n";
    return frame;
}

std::optional<AnswerBytes> decodeAnswerFrame(std::string_view bytes) {
    // The length is tested first, so that indexes 32 and 33 exist.
    if (bytes.size() != static_cast<std::size_t>(kAnswerFrameLength) || bytes[32] != '\r' ||
        bytes[33] != '\n')
        return std::nullopt;
    AnswerBytes out{};
    for (int k = 0; k < kSlotCount; ++k)
        out[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(k)]);
    return out;
}

AnswerKind answerKind(const AnswerBytes& bytes) {
    switch (bytes[SlotBankIndex]) {
    case 1: return AnswerKind::ParameterWrite;
    case 2: return AnswerKind::ParameterRead;
    default: return AnswerKind::Command;
    }
}

}  // namespace le::sim
