#pragma once
// Command line of dravo-sim:
//   dravo-sim [--boards N] [--period-ms P] [--home DIR] [--fast] [--slip-every MS] [--timing]
#include <string>
#include <vector>

namespace le::sim {

struct SimOptions {
    int boards = 8;           // boards on COM1..COMN
    long long periodMs = 500; // frame period of every board
    std::string home;         // station home holding ports/; empty: the default
    bool fast = false;        // short start and stop phases
    // Every this many ms, one frame of every board slips by one character,
    // by turns one added and one lost; 0: never.
    long long slipEveryMs = 0;
    bool timing = false;      // log when each frame is sent and each answer comes
    bool help = false;
};

inline constexpr int kMaxBoards = 14;  // the station's port numbers go to 14
inline constexpr long long kMinPeriodMs = 50;

// Parses the arguments after the program name. Returns an error text, empty
// on success.
std::string parseSimOptions(const std::vector<std::string>& args, SimOptions& out);

std::string simUsage();

}  // namespace le::sim
