#pragma once
// The text of a board's frame turned into numbers, and the kind of frame.
//
// A frame is 160 characters: 32 slots of 5 characters, each the decimal text
// of a value 0..255 (blanks around the digits and leading zeros allowed).
// A frame converts whole or not at all: a slot that is no number, empty or
// outside 0..255 fails the frame, and the caller then keeps what it had.
#include <array>
#include <optional>
#include <string_view>

#include "link/frame_slots.h"
#include "state/shared_state.h"

namespace le {

using FrameValues = std::array<int, FrameSlotCount>;

// Characters of a frame on the line: 32 slots of 5.
inline constexpr int StatusFrameChars = FrameSlotCount * 5;

// The value of one slot text: a decimal number with blanks around it, a
// fraction taken to the nearest whole number (halves to the even one).
// Nothing when the text is empty or no such number.
std::optional<long> convertSlotText(std::string_view text);

// All 32 slots of a frame text, every one 0..255; nothing when any slot
// fails. A text cut short fails at its first empty slot (a last slot cut
// short is read from the characters present).
std::optional<FrameValues> convertFrameText(std::string_view text);

// The slots as a board writes them: every slot blanks, one to five digits
// (leading zeros allowed) and blanks, all 32 as one writer of
// frame/number_writer.h could have written them (a board formats all its
// numbers alike), every value 0..255. Nothing for any other text.
//
// Holding the slots of a window to one writer is what keeps most windows a
// few characters off a frame out: read 1 to 4 characters off, a board's
// slots end (or begin) inside their digits or run two slots' digits into
// one, so that some slot leaves the shapes of the others or holds a number
// above 255. What remains reads the very numbers of the frame (a
// right-aligned frame read one character late is the same numbers written
// with a blank after them) and so changes nothing.
std::optional<FrameValues> convertFrameAsWritten(std::string_view text);

// Whether the five characters are a slot holding exactly `value`, as some
// writer writes it (the quick test of the sync slot).
bool slotHolds(std::string_view slot, int value);

// The first slot of characters that may be the beginning of a frame as a
// board writes one: their first five a slot some writer writes, 0 to 255.
// Nothing for others: a burst of line noise seldom begins as a frame; a
// board's frame cut short after its first slot does.
std::optional<int> firstSlotAsWritten(std::string_view text);

enum class FrameKind { StatusFrame, ParameterBankReply, WearCounterReply };

// Slot 0 = 2 makes a bank reply; else slot 31 = 5 a wear-counter reply.
FrameKind classifyFrame(const FrameValues& v);

// Whether a converted frame can be taken as the board's own. A status frame
// or wear-counter reply must carry FrameSyncValue in slot 30 and hold its
// state slots within their meanings: phase 0..7, start/stop state 0..2,
// activation confirmed 0..1, QTH relay 0..1, QTH state 0..2, alarm relay
// 0..1. Anything else is a frame out of step, none of whose readings may
// reach the engine's row. A bank reply is always taken: its slots are
// registers, and its slot 30 only sets the marker.
bool frameInStep(const FrameValues& v);

// A status frame or wear-counter reply in step: not a bank reply, and
// frameInStep.
bool statusInStep(const FrameValues& v);

// Hours of a wear counter: Int(L / 60) + 4 * (M + 256 * H).
long wearCounterHours(int l, int m, int h);

}  // namespace le
