#pragma once
// What the serial link keeps of one engine's line between reads (the link's
// framing, link/frame_finder.h and link/line_framing.h, works on it): the
// characters read and not framed yet, where the next frame is expected and
// why, what the search for the step has seen, and the answer owed.
//
// Places on the line are counted in characters since the port was opened.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace le {

// Why the link expects a frame to begin at `LineFraming::at`.
enum class StartKind : unsigned char {
    Search,    // nowhere known: the link looks for the step
    FrameEnd,  // right after a frame taken, with no pause between
    Pause      // the first character after the line was silent a while
};

// The answer owed to the newest frame taken (its time is the engine's
// answer timer's), with its echo.
struct OwedAnswer {
    bool owed = false;
    std::array<int, 32> echo{};
    // A whole frame that failed to convert right after one in step is
    // answered once with the last good frame's echo, but only when nothing
    // came after it on the line (then it really was one whole frame): the
    // place where it ended. -1 for the answer of a frame taken.
    long long failedEnd = -1;
    // The place right after the frame, and up to where the characters that
    // come next may still be its own: a frame whose every slot begins with
    // blanks may have been read that many characters early (its own last
    // blanks still to come). How many of those have come.
    long long end = 0;
    long long tailEnd = 0;
    // The earliest place the frame can have ended: a frame whose every slot
    // ends in blanks may have been read with the next frame's first blanks.
    // Once a frame's worth of characters has come after it (or will have
    // as the answer reaches the board), a newer frame may be whole: the
    // board waits on that one, and this answer is past.
    long long earliestEnd = 0;
    long long tailSeen = 0;
    // The latest moment its last character (of those come) can have come,
    // on the loop's count: the answer is due AnswerDelayMs after it.
    long long lastMs = 0;
};

// The bank reply awaited: `from` is the place on the line up to which
// characters had come when the answer asking for it was written, less the
// few characters a window may read early (-1: none awaited).
struct BankAsk {
    long long from = -1;
    long long askedMs = 0;   // when that answer was written
    int framesSeen = 0;      // frames begun at or after `from` that were not the reply
    long long firstAt = -1;  // where the first of them began
    bool firstEarly = false; // it was on the line before the request could reach the board
    bool firstFollowsFrame = false;  // it began right where a frame ended (no pause between)
    // Characters since the asking place (since the first frame, once one has
    // begun) that were no frame of the board: noise between pauses, the rest
    // of a frame run on. The reply's place moves on by them.
    long long burstChars = 0;
};

// The search for the step: for each place modulo a frame's length, how many
// windows in a row, a frame apart, read as a status frame in step, up to
// the window that begins at `lastAt`.
struct StepStreak {
    long long lastAt = -1;
    int count = 0;
};

struct LineFraming {
    std::string text;                 // characters read and not framed yet
    long long textAt = 0;             // place of text[0]
    long long arrived = 0;            // characters come from the line, read or waiting
    long long lastArrivalMs = -1;     // when the last of them came (-1: none since the port opened)

    StartKind kind = StartKind::Search;
    long long at = 0;                 // FrameEnd, Pause: where the next frame is expected
    bool afterFrame = false;          // `at` is the end of the last frame taken (a pause between or not)
    long long openedMs = 0;           // when the port was opened
    // Places before which the line paused (nothing came for LinePauseMs),
    // not yet reached by the characters read; in line order.
    std::vector<long long> pauses;
    long long segmentAt = 0;          // the last pause reached: no window begins before it

    // The parameter bank this engine's board was asked for, awaited as the
    // board's reply: its next frame, or the one after when it had begun that
    // frame before the request reached it (link/frame_finder.h).
    BankAsk bank;
    // Where the deliveries of the line's characters to the station began
    // and the earliest their first character can have come (-1: the port
    // could not tell), from the one that holds the asking place on, while
    // it is awaited and no frame has begun since.
    std::vector<std::pair<long long, long long>> deliveries;
    // A bank reply taken only once the line shows it whole: a pause right
    // after it, or a status frame in step right behind it.
    bool bankPending = false;
    std::array<int, 32> bankValues{};  // its slots

    // Every window that begins at `searchedTo` or later is still to be
    // looked at; `streaks` holds, per place modulo 160, the windows in step.
    long long searchedTo = 0;
    std::array<StepStreak, 160> streaks{};
    long long seedAt = -1;            // Search: a single window in step here may be taken (a frame
                                      // may begin right after characters where one was expected)

    OwedAnswer answer;
    // Frames taken since the program started, and how many of them the COM
    // watchdog had seen at its last check (or at the COM-port window's
    // last OK): a board that delivered a frame since then is talking,
    // however late the station read it.
    long long framesTaken = 0;
    long long framesSeenByComWatchdog = 0;
    // When characters last came from the line, whatever they made (-1:
    // never), kept across the port's reopenings: the lost-link watchdog
    // tells a board that talks out of step from one that says nothing.
    long long heardMs = -1;
    // Told of every frame taken, after it was handled (for what watches the
    // line from outside: the checks of the fuzz target and of the tests).
    std::function<void(const std::array<int, 32>& values)> onTaken;
};

}  // namespace le
