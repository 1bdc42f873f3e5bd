#pragma once
// What the serial link keeps of one engine's line between reads (the link's
// framing, link/frame_finder.h and link/line_framing.h, works on it): the
// characters read and not framed yet, the places in them where a frame may
// begin and how far each is trusted, and the answers owed to frames taken.
//
// Places on the line are counted in characters since the port was opened.
#include <array>
#include <string>
#include <vector>

namespace le {

// Why a place on the line may be the first character of a frame.
enum class StartKind : unsigned char {
    PortOpened,  // the first character after the port was opened
    Pause,       // the first character after the line was silent a while
    FrameEnd,    // right after a frame taken
    AfterWindow  // right after 160 characters at such a place that were no frame
};

struct FrameStart {
    long long at = 0;
    StartKind kind = StartKind::PortOpened;
};

// An answer owed: 30 ms after a frame was taken, with that frame's echo.
struct OwedAnswer {
    long long dueMs = 0;
    std::array<int, 32> echo{};
    // A whole frame that failed to convert right after one in step is
    // answered once with the last good frame's echo, but only when nothing
    // came after it on the line (then it really was one whole frame): the
    // place where it ended. -1 for the answer of a frame taken.
    long long failedEnd = -1;
};

struct LineFraming {
    std::string text;                 // characters read and not framed yet
    long long textAt = 0;             // place of text[0]
    long long arrived = 0;            // characters come from the line, read or waiting
    // Places a frame may begin, in line order, none before textAt; a port
    // just opened has its first character.
    std::vector<FrameStart> starts{FrameStart{}};
    long long confirmAt = -1;         // a window in step at an untrusted place, waiting for the next
    std::vector<OwedAnswer> answers;  // in the order of their frames
    // Frames taken since the program started, and how many of them the COM
    // watchdog had seen at its last check: a board that delivered a frame
    // since then is talking, however late the station read it.
    long long framesTaken = 0;
    long long framesSeenByComWatchdog = 0;
};

}  // namespace le
