#pragma once
// The times the serial link works with. A frame is found by its content
// (link/frame_finder.h); time only ends what the line was sending (a pause),
// dates the answer and bounds the wait for a bank reply.

namespace le {

// A frame is 160 characters at 19200 baud, 10 bits each: 83 ms on the line.
inline constexpr long long FrameLineMs = 83;

// The answer goes out this long after the frame's last character came: the
// boards turn their line round after sending and listen for the answer from
// then on. It is never sooner; a station that was busy sends it later, as
// soon as it can, for as long as the board waits on that frame (no newer
// frame of the board has come whole, nor will have as the answer reaches
// it): a late answer beats none, and a command in it (a stop) reaches the
// board a frame sooner.
inline constexpr long long AnswerDelayMs = 30;

// A line silent this long has ended what it was sending: the characters
// before such a pause that make no frame are a fragment, thrown away, no
// window spans it, and the next character begins a transmission. Longer
// than any pause inside a board's frame (a USB adapter's few milliseconds,
// a busy board's tens, up to 200 ms seen on a bench) and than a whole
// frame's time on the line; shorter than the silence between the frames of
// a board sending twice a second (417 ms), so that every such frame begins
// after a pause, with room for a station that notices a pause up to a
// frame's time late (a port read at the line time of what it waits for).
inline constexpr long long LinePauseMs = 250;
static_assert(LinePauseMs > FrameLineMs);
static_assert(LinePauseMs + FrameLineMs + AnswerDelayMs < 500 - FrameLineMs);

// A read request waits this long in the transfer slot for an answer to carry
// it, and its bank reply is awaited this long after the answer that carried
// it went out (the board replies with its next frame): then the read has
// failed, whoever asked for it.
inline constexpr long long BankReplyWaitMs = 5000;

// The answer that carries a read request takes this long to reach the board
// (34 bytes at 19200 baud: 17.7 ms) and a little for the board to read it: a
// frame the board began before then is not its reply.
inline constexpr long long RequestReachesBoardMs = 20;

}  // namespace le
