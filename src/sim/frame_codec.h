#pragma once
// The board's side of the serial frame format, as plain functions.
//
// The board talks first: a frame of 160 characters, 32 slots of 5 characters,
// each slot the decimal text of one value (the same layout for a
// `StatusFrame`, a `ParameterBankReply` and a `WearCounterReply`). The station
// answers with 34 bytes: 32 raw bytes (one per slot) and CR LF, either an
// `AnswerFrame` or, in write mode, a `ParameterWriteFrame`. The answer is
// binary, so CR and LF may also occur among its 32 data bytes.
#include <array>
#include <cstdint>
#include <optional>

#include "frame/number_writer.h"
#include <string>
#include <string_view>

#include "frame/frame_slots.h"

namespace le::sim {

inline constexpr int kSlotCount = 32;
inline constexpr int kSlotWidth = 5;
inline constexpr int kStatusFrameLength = kSlotCount * kSlotWidth;  // 160
inline constexpr int kAnswerFrameLength = kSlotCount + 2;          // 34

inline constexpr int FrameSyncValue = 123;  // slot 30 of every frame in step

// Positions of the 32 values, shared by the board's frames and the answer
// (the station's link reads the same header).
using le::FrameSlot;
using enum le::FrameSlot;
using le::ServiceDone;
using le::SlotServiceCode;

using SlotValues = std::array<int, kSlotCount>;
using AnswerBytes = std::array<std::uint8_t, kSlotCount>;

// One wear counter as the board keeps it: L counts minutes (0..239), M and H
// are the low and high byte of a count of four-hour periods.
struct WearCounter {
    std::uint8_t l = 0, m = 0, h = 0;

    static WearCounter fromMinutes(long long minutes);
    long long minutes() const { return l + 240LL * (m + 256LL * h); }
    long long hours() const { return l / 60 + 4LL * (m + 256LL * h); }
    bool operator==(const WearCounter&) const = default;
};

// The 5-character text of one slot, as the writer writes it (how a board
// writes its numbers, the same way in every slot: frame/number_writer.h; by
// default right-aligned in blanks, "  123"). Values need not lie in 0..255
// (fault injection sends 256 and -1): one the writer cannot write is
// right-aligned; one longer than five characters throws.
std::string encodeSlot(int value, const NumberWriter& writer = {});

// A 160-character frame of the 32 values.
std::string encodeStatusFrame(const SlotValues& values, const NumberWriter& writer = {});

// Reads a 160-character frame strictly: nullopt when the length is not 160
// or a slot is no decimal number (blanks around the digits and leading
// zeros are allowed). Values outside 0..255 are returned as they are.
std::optional<SlotValues> decodeStatusFrame(std::string_view text);

// The 34 bytes of an answer: the 32 values and CR LF.
std::string encodeAnswerFrame(const AnswerBytes& bytes);

// The 32 data bytes of a 34-byte answer ending in CR LF; nullopt otherwise.
std::optional<AnswerBytes> decodeAnswerFrame(std::string_view bytes);

// What an answer asks of the board, told by its slot 0.
enum class AnswerKind {
    Command,         // commands only
    ParameterRead,   // commands, and send the parameter bank next
    ParameterWrite,  // no commands: bytes 1..31 are registers 33..63
};
AnswerKind answerKind(const AnswerBytes& bytes);

}  // namespace le::sim
