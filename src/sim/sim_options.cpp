#include "sim/sim_options.h"

#include <charconv>

namespace le::sim {

namespace {

bool parseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string simUsage() {
    return "usage: dravo-sim [--boards N] [--period-ms P] [--home DIR] [--fast] [--slip-every MS] [--timing]\n"
           "  --boards N     simulate N boards on COM1..COMN (1 to 14, default 8)\n"
           "  --period-ms P  send a frame every P ms (at least 50, default 500)\n"
           "  --home DIR     station home holding ports/ (default $LE_STATION_HOME\n"
           "                 or ~/.local/share/le-station)\n"
           "  --fast         short start and stop phases\n"
           "  --slip-every MS\n"
           "                 every MS ms (at least 100) the next frame of every board\n"
           "                 slips by one character: one added, the next time one lost\n"
           "  --timing       also log \"board <n> frame <us>\" when a frame is sent and\n"
           "                 \"board <n> answer <us>\" when an answer is received, in\n"
           "                 microseconds of the system's monotonic clock\n";
}

std::string parseSimOptions(const std::vector<std::string>& args, SimOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--fast") {
            out.fast = true;
        } else if (a == "--timing") {
            out.timing = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--boards") {
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > kMaxBoards)
                return "--boards needs a number from 1 to 14";
            out.boards = static_cast<int>(n);
        } else if (a == "--period-ms") {
            if (!value(v) || !parseNumber(v, n) || n < kMinPeriodMs || n > 3600000)
                return "--period-ms needs a number of milliseconds from 50 to 3600000";
            out.periodMs = n;
        } else if (a == "--slip-every") {
            if (!value(v) || !parseNumber(v, n) || n < 100 || n > 3600000)
                return "--slip-every needs a number of milliseconds from 100 to 3600000";
            out.slipEveryMs = n;
        } else if (a == "--home") {
            if (!value(v) || v.empty()) return "--home needs a folder";
            out.home = v;
        } else {
            return "unknown argument: " + a;
        }
    }
    return {};
}

}  // namespace le::sim
