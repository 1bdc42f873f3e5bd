#pragma once
// The times the serial link works with. Only these two: a frame is found by
// its content (link/frame_finder.h), never by the timing of its characters.

namespace le {

// A frame is 160 characters at 19200 baud, 10 bits each: 83 ms on the line.
inline constexpr long long FrameLineMs = 83;

// The answer goes out this long after the frame is taken: the boards turn
// their line round after sending and listen for the answer from then on.
inline constexpr long long AnswerDelayMs = 30;

// A line silent this long has ended what it was sending: the characters
// before such a pause that make no frame are a fragment, thrown away, and
// the next character may begin a frame. Far longer than any gap inside a
// frame (a USB adapter's few milliseconds, a busy board's tens) and longer
// than a whole frame's time on the line, so that no frame ever fits in it;
// a frame with a longer pause inside is still taken, by its content.
inline constexpr long long LinePauseMs = 100;
static_assert(LinePauseMs > FrameLineMs);

}  // namespace le
