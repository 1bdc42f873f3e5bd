#pragma once
// Frames found on a board's line by their content, the line's pauses and
// what the station asked for.
//
// A board's frame has no start marker, length field or checksum: 160
// characters, 32 slots of five, slot 30 holding 123 when the board is in
// step. The link keeps the characters it has read and not framed yet and
// looks at every window of 160 of them that does not span a pause of the
// line. A window is a status frame in step when its slots are written as a
// board writes them (one layout for all 32, link/frame_conversion.h), slot
// 30 holds 123 and the state slots lie in their ranges (frameInStep). A
// board may write its numbers any fixed way (frame/number_writer.h); a
// window whose slots no one writer could have written is none of its frames.
//
// What rules out a window that is not one whole frame of the board:
//  - A window a few characters off a frame (not a multiple of 5): its slots
//    are cut elsewhere than the board's, so one of them leaves the shape the
//    others were written in, runs two slots' digits together (above 255) or
//    loses the 123 of slot 30; or it reads the very values of the frame (a
//    writer whose slots always begin or end in blanks), which is harmless.
//    Checked for every offset and every writer by the property test.
//  - A frame cut short, or run on, then a pause, then the next frame: a
//    window never spans a pause (LinePauseMs); what came before the pause
//    and made no frame is a fragment, dropped. (A frame run on is taken by
//    its first 160 characters, which are the whole frame.)
//  - A window a multiple of 5 characters off (whole slots moved, as after
//    a frame 40 characters too long on a line without pauses): its slots
//    are other slots of two frames, which hold 123 in slot 30 and fit the
//    state slots only by chance. The link takes a window only where a frame
//    is known to begin (right after a frame taken, or after a pause), or,
//    while it looks for the step, where two windows a frame apart read in
//    step. Where no pause shows where frames begin, it also looks at the
//    windows 5 to 155 characters off, and when one of them reads in step
//    too, the two alignments cannot be told apart by content: it takes
//    neither (the board counts as out of step) until one alone reads in
//    step (a reading changes) or a pause shows where frames begin. So an
//    idle board whose readings hold 123 at a fixed place is never read a
//    few slots off; it is lost until its readings tell.
//  - A bank reply (2 in slot 0): any registers fit it, so content cannot
//    check it. It is taken only as the board's reply to the station's
//    request, told by its place on the line: the request went out when the
//    line had brought `from` characters (AskBank), and the board replies
//    with the first frame it begins after the request reached it. So the
//    reply is the first frame that begins at or after that place, or the
//    one right after it when that first frame had begun before the request
//    could reach the board (on a line without pauses the board is always
//    sending one; on a line with pauses the station can tell when it
//    began). Characters between pauses that do not begin as a board's
//    frame (no number as a writer writes one in their first slot: line
//    noise), and those right after a frame, with no pause between, that do
//    not begin as a bank reply (the rest of that frame run on), are none of
//    those frames: the reply's place moves on by them. A transmission cut
//    short that began before the request went out is none of them either.
//    The reply is taken only where a frame is known to begin (right after
//    a frame taken or a pause), and only once the line shows it whole: a
//    pause right after it, or a status frame in step right behind it. Once
//    those frames have passed the read has failed (a BankMissed decision),
//    and a 2 in slot 0 is noise: a status frame whose slot 0 a fault turned
//    into 2, or a window two frames' pieces make, is no frame.
// Characters that make no frame are dropped; the board then counts as out
// of step (nothing answered) until the link is in step again.
#include <functional>
#include <string>
#include <string_view>

#include "link/frame_conversion.h"
#include "state/line_framing_state.h"

namespace le {

// A window in step reads a frame at most this many characters early (its
// every slot begins with as many blanks; slot 30's 123 leaves no more): the
// most characters after a frame taken that may still be its own.
inline constexpr int FrameTailMost = 2;

// What the link decides about the characters it keeps.
struct FramingDecision {
    enum class Kind {
        Take,       // `values` (`text`) is a frame: take it
        NotAFrame,  // 160 characters where a frame was expected that are none
        OutOfStep,  // no frame can be taken: characters dropped, or two alignments
        BankMissed  // the frames that could have been the bank reply asked for have passed
    } kind = Kind::OutOfStep;
    FrameValues values{};     // Take: converted once, here
    std::string text;         // Take, NotAFrame: the 160 characters
    bool afterFrame = false;  // NotAFrame: the place followed a frame taken
    // Take: where the frame began is known from the line (right after a
    // pause), or it began right where the frame taken before it ended (no
    // pause between): a window that only content placed may be two frames'
    // pieces where a frame was cut or run on by whole slots.
    bool afterPause = false;
    bool followsFrame = false;
    bool converts = false;    // NotAFrame: the general conversion takes them
    long long end = 0;        // Take, NotAFrame: the place right after them
    // Take: how many characters after `end` may still be the frame's own.
    // A window whose every slot begins with n blanks reads the very values
    // of the window n characters on, when those n are blanks: a board whose
    // slots end in blanks sent that one (its frame read early), a board
    // whose slots begin with them this one; content cannot tell which, and
    // the answer is timed from the later.
    int tail = 0;
    // Take: how many characters before `end` the frame may have ended: a
    // window whose every slot ends in n blanks reads the values of the
    // window n characters back, when those are blanks (a board whose slots
    // begin with blanks sent that one, its next frame's first blanks read
    // with it).
    int lead = 0;
    // BankMissed: a frame that may be the reply came, but the window right
    // behind it was no status frame in step, so it could not be taken.
    bool replyUnchecked = false;
};

using FramingSink = std::function<void(FramingDecision&&)>;

// The port has been opened (at `nowMs`): nothing kept; the link looks for
// the step, unless the line stays silent a while first.
void ResetFraming(LineFraming& f, long long nowMs);

// Characters were lost (the receive buffer overflowed): nothing kept, and
// the link looks for the step again. A bank reply awaited can no longer be
// told by its place: the ask ends (true when one was awaited).
bool LoseFraming(LineFraming& f);

// The line paused (nothing came for LinePauseMs) before the character at
// `place` (at most f.arrived).
void NotePauseAt(LineFraming& f, long long place);

// The characters from `place` on were handed to the station, the first of
// them come at `firstMs` at the earliest (-1: the port cannot tell), for
// the bank reply's check.
void NoteDelivery(LineFraming& f, long long place, long long firstMs);

// The answer asking this engine's board for its parameter bank was written
// at `nowMs`, when `place` characters had come from the line (those the
// device still held included): the bank reply is awaited from there on.
void AskBank(LineFraming& f, long long place, long long nowMs);

// The bank reply is no longer awaited (taken, or the read given up).
void EndBankAsk(LineFraming& f);

// Characters read from the line: the decisions they allow, in line order.
void FrameCharacters(LineFraming& f, std::string_view read, const FramingSink& decide);

// How many more characters must be read before the next decision can be
// made (1 to 255; 160 while in step).
int CharactersNeeded(const LineFraming& f);

}  // namespace le
