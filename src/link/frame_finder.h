#pragma once
// Frames found on a board's line by their content.
//
// A board's frame has no start marker, length field or checksum: 160
// characters, 32 slots of five, slot 30 holding 123 when the board is in
// step. The link keeps the characters it has read and not framed yet
// (LineFraming::text) and takes a frame the moment 160 of them convert as
// one, whatever pauses fell inside or before it; when they do not, it looks
// for the next place where a frame can begin, one character at a time.
//
// "Convert" here means as the boards write frames (convertPlainFrame): every
// slot blanks then digits, 0..255. A status frame (or a wear-counter reply)
// is in step when slot 30 holds 123 and slots 1, 2, 3, 6, 7 and 8 lie in
// their narrow ranges (frameInStep); a bank reply has 2 in slot 0 and
// registers in its other slots.
//
// Why a window that straddles two frames is not taken. Let a window begin
// d characters into a frame (0 < d < 160):
//  - when d is not a multiple of 5 its slots are cut elsewhere than the
//    board's: a slot that ends in a blank, mixes digits and blanks, or
//    reads as a number above 255 (two slots' digits run together), so it
//    does not convert;
//  - when d is a multiple of 5 its slots are whole slots of the two frames,
//    moved: its slot 30 is another slot of a board's frame, which must hold
//    123, and its slots 1, 2, 3, 6, 7, 8 other slots, which must lie in
//    their ranges. That can happen by chance, once; the place where the
//    window begins then decides (below). And any slot 0 of 2 would make a
//    bank reply of it: the step number, a stop (2 in slot 2) and the QTH
//    state hold 2 often.
// So a window is taken only by what is known of the place it begins at:
//  - right after a frame taken (a strong start): the board's next frame,
//    unless the board itself added, lost or spoilt a character, which the
//    rules above see; any frame that converts is taken, a bank reply too;
//  - right after the port was opened, after a pause (the line silent for
//    LinePauseMs), or right after 160 characters at a trusted place that
//    made no frame (a weak start): a status frame in step is taken, a bank
//    reply is not (the port may have opened inside a frame, or a pause been
//    seen late by a busy station);
//  - anywhere else (while looking for the step again): a status frame in
//    step is taken only when the 160 characters after it convert in step
//    too, two windows a frame apart; the first of the two is not taken (it
//    could have been answered only a frame late).
// A place a window passes over is dropped one character at a time; a place
// that stood before a pause ends there, so the pause throws away what came
// before it unless it made a frame. So the link is back in step within two
// frames after a fault, and never takes a shifted frame unless the same
// coincidence holds in two frames running.
#include <optional>
#include <string>

#include "link/frame_conversion.h"
#include "state/line_framing_state.h"

namespace le {

// What the link decides about the characters it keeps.
struct FramingDecision {
    enum class Kind {
        Take,       // `text` is a frame: take it
        NotAFrame,  // 160 characters at a trusted place that are no frame
        Dropped     // characters dropped while looking for the step
    } kind = Kind::Dropped;
    std::string text;       // the 160 characters (Take, NotAFrame)
    bool strong = false;    // NotAFrame: the place followed a frame taken
    bool converts = false;  // NotAFrame: the general conversion takes them
    long long end = 0;      // NotAFrame: the place right after them
};

// The port has been opened: nothing kept, the next character is a weak
// start.
void ResetFraming(LineFraming& f);

// Characters were lost (the receive buffer overflowed): nothing kept, and
// no place is trusted until a frame is found again.
void LoseFraming(LineFraming& f);

// The line has been silent since its last character: the next one is a
// weak start.
void NotePause(LineFraming& f);

// The next decision about what f.text holds, with f moved past it; nothing
// when more characters are needed. Several Dropped decisions in a row come
// as one.
std::optional<FramingDecision> NextDecision(LineFraming& f);

// How many more characters must come before the next decision can be made
// (1 to 160).
int CharactersNeeded(const LineFraming& f);

}  // namespace le
