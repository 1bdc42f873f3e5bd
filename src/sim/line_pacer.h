#pragma once
// How a board's frames go out on its line, as a real board sends them: each
// frame at line speed (19200 baud, 10 bits a character: 0.52 ms each), a few
// characters reaching the other end at a time, as a USB adapter hands them
// over, and optionally with a pause inside every frame. Without pacing a
// frame goes out in one write (the pause, if any, between two writes).
//
// Driven by time without threads: queue() each frame as the board sends it,
// then write what due() returns whenever the clock passes nextDueUs(). It
// also tells which frame an answer follows (the last one whose last
// character went out before the answer came), for the echo check.
#include <deque>
#include <optional>
#include <string>

#include "sim/frame_codec.h"

namespace le::sim {

struct PacingConfig {
    bool pace = false;            // at line speed, a few characters at a time
    long long gapInsideMs = 0;    // a pause inside every frame (0: none)
    int gapAfterChars = 80;       // after this many of its characters
    long long charMicros = 521;   // one character at 19200 baud, 10 bits
};

class LinePacer {
public:
    explicit LinePacer(PacingConfig config = {}) : config_(config) {}

    // A frame sent at nowUs: it goes out after what is still queued.
    void queue(const std::string& frame, long long nowUs);
    // The characters due by nowUs, in order (empty when none), and how many
    // frames' last characters are among them.
    struct Due {
        std::string bytes;
        int framesEnded = 0;
    };
    Due due(long long nowUs);
    std::optional<long long> nextDueUs() const;

    // The values of the last whole frame whose last character went out by
    // atUs (nothing when it was no frame), for the echo check.
    std::optional<SlotValues> frameBefore(long long atUs) const;

private:
    struct Piece {
        long long dueUs;
        std::string bytes;
        bool endsFrame;
    };
    struct Sent {
        long long endUs;
        std::optional<SlotValues> values;
    };
    PacingConfig config_;
    std::deque<Piece> pieces_;
    std::deque<Sent> sent_;  // the last few frames
    long long lineFreeUs_ = 0;
    std::size_t nextSize_ = 0;
};

// Whether an answer carries the echo of a frame: every slot the station
// echoes unchanged (all but the commands in slots 0, 2, 4, 6, 8, 12, 24
// and 31) holds the frame's value.
bool answerEchoes(const AnswerBytes& answer, const SlotValues& frame);

}  // namespace le::sim
