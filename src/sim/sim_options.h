#pragma once
// Command line of dravo-sim:
//   dravo-sim [--boards N] [--period-ms P] [--home DIR] [--fast] [--timing]
//             [--pace] [--gap-inside MS] [--numbers LAYOUT]
//             [--slip-every MS] [--noise-every MS] [--short-every MS]
//             [--long-every MS] [--silence-every MS [--silence-for MS]]
//             [--late-start MS]
#include <string>
#include <vector>

#include "sim/frame_codec.h"

namespace le::sim {

struct SimOptions {
    int boards = 8;           // boards on COM1..COMN
    long long periodMs = 500; // frame period of every board
    std::string home;         // station home holding ports/; empty: the default
    bool fast = false;        // short start and stop phases
    bool timing = false;      // log when each frame is sent and each answer comes
    // How a frame goes out: at line speed a few characters at a time, and
    // with a pause of this many ms after its 80th character (0: none).
    bool pace = false;
    long long gapInsideMs = 0;
    // How the boards write the numbers of their slots.
    NumberWriter numbers;
    // Line faults, each every so many ms for the next frame of every board
    // (0: never): a one-character slip (by turns one added and one lost), a
    // burst of line noise inside the frame, the frame cut short or run on,
    // and silence (no frames for silenceForMs).
    long long slipEveryMs = 0;
    long long noiseEveryMs = 0;
    long long shortEveryMs = 0;
    long long longEveryMs = 0;
    long long silenceEveryMs = 0;
    long long silenceForMs = 3000;
    // Every board takes a start this long after the first answer that
    // carried it, showing nothing meanwhile (0: at once; BoardConfig).
    long long lateStartMs = 0;
    bool help = false;
};

inline constexpr int kMaxBoards = 14;  // the station's port numbers go to 14
inline constexpr long long kMinPeriodMs = 50;

// What the fault options do to a frame.
inline constexpr int kNoiseChars = 13;    // a noise burst, put in at character 80
inline constexpr int kShortFrameChars = 100;
inline constexpr int kLongFrameChars = 200;

// Parses the arguments after the program name. Returns an error text, empty
// on success: an unknown option, one given twice, a wrong value or
// --silence-for without --silence-every is refused.
std::string parseSimOptions(const std::vector<std::string>& args, SimOptions& out);

// How long one frame takes to go out with these options, in microseconds:
// its characters at line speed when paced, and the pause inside it.
long long frameMicros(const SimOptions& o);
// Empty when every frame goes out within its period; else why not: a board
// whose frames take longer than the period between them falls behind
// without bound, its line never pausing between frames.
std::string frameFitsPeriod(const SimOptions& o);

std::string simUsage();

}  // namespace le::sim
