/*
 * Turns the simulator's command line into a SimOptions and works out whether a frame sent under
 * those options fits its period. The arguments are gone through once, left to right: options that
 * take milliseconds are looked up in one table, the others are told apart by a chain of
 * comparisons, and the first thing wrong ends the parse with its text. The parser does not call
 * the period check, so a frame that is too long passes it; the check has to be asked for
 * separately, once the options are filled.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <set>

#include "sim/line_pacer.h"

namespace le::sim {

namespace {

// The whole text must be the number: from_chars stops at the first character that does not belong,
// so "50ms" leaves p short of end and is refused. Empty text, a leading blank or plus sign, and a
// value too large for long long fail through ec. A minus sign is read, which leaves negative
// numbers to the caller's bounds. After a failure `out` may still have changed ("50ms" stores 50).
bool parseNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// One hour. In microseconds that is 3,600,000,000, past 32 bits but far inside long long, which
// the frame arithmetic below uses.
constexpr long long kMostMs = 3600000;

}  // namespace

// The bounds and defaults in this text are typed by hand: a change to kEvery, kMaxBoards or a
// default in SimOptions has to be repeated here.
std::string simUsage() {
    return "usage: dravo-sim [--boards N] [--period-ms P] [--home DIR] [--fast] [--timing]\n"
           "                 [--pace] [--gap-inside MS] [--numbers LAYOUT]\n"
           "                 [--slip-every MS] [--noise-every MS]\n"
           "                 [--short-every MS] [--long-every MS]\n"
           "                 [--silence-every MS [--silence-for MS]] [--late-start MS]\n"
           "  --boards N     simulate N boards on COM1..COMN (1 to 14, default 8)\n"
           "  --period-ms P  send a frame every P ms (at least 50, default 500)\n"
           "  --home DIR     station home holding ports/ (default $LE_STATION_HOME\n"
           "                 or ~/.local/share/le-station); a missing DIR is made\n"
           "                 only when the folder above it exists\n"
           "  --fast         short start and stop phases\n"
           "  --timing       also log \"board <n> frame <us>\" as a frame's last\n"
           "                 character goes out and \"board <n> answer <us>\" when an\n"
           "                 answer is received, in microseconds of the system's\n"
           "                 monotonic clock\n"
           "How a frame goes out (by default in one write):\n"
           "  --pace         at line speed (19200 baud, 83 ms a frame), a few\n"
           "                 characters at a time, as through a USB adapter\n"
           "  --gap-inside MS\n"
           "                 a pause of MS ms (1 to 10000) after the 80th character\n"
           "                 of every frame\n"
           "                 A frame (its characters when paced, and its pause) must\n"
           "                 go out within the period: options that make it longer\n"
           "                 are refused\n"
           "  --numbers LAYOUT\n"
           "                 how the numbers are written in their five characters:\n"
           "                 right (\"  123\", the default), left (\"123  \"), around\n"
           "                 (\" 123 \"), zeros (\"00123\"), or any printf pattern of\n"
           "                 five characters with a field of 1 to 5, right-aligned,\n"
           "                 left-aligned (-) or zero-padded (0), such as \"%3d  \",\n"
           "                 \"  %-3d\" or \" %03d \"\n"
           "Line faults, each every MS ms (at least 100) for the next frame of every board:\n"
           "  --slip-every MS    the frame slips by one character: one added, the\n"
           "                     next time one lost\n"
           "  --noise-every MS   a burst of 13 characters of line noise inside it\n"
           "  --short-every MS   the frame cut to 100 characters\n"
           "  --long-every MS    the frame run on to 200 characters\n"
           "  --silence-every MS no frames for a while (--silence-for MS, default 3000)\n"
           "A board that takes its start late:\n"
           "  --late-start MS    every board takes a start MS ms (1 to 60000) after the\n"
           "                     first answer that carried it; meanwhile it shows phase\n"
           "                     0 and no echo and is deaf to the answers that carry it\n"
           "                     again; a stop received meanwhile drops it\n"
           "Each fault is logged (\"slip +1\", \"noise\", \"short\", \"long\", \"silence\"); each\n"
           "answer as \"board <n> rx\" and its 32 values, then \"board <n> echo own\" when\n"
           "it echoes the last frame the board sent whole, else \"board <n> echo other\".\n";
}

// Fields are written as their options are met, so after an error `out` keeps what came before it.
// --help does not end the parse: a wrong argument after it is still reported.
std::string parseSimOptions(const std::vector<std::string>& args, SimOptions& out) {
    // Options that take a number of milliseconds, and its bounds.
    struct Every {
        const char* name;
        // A pointer to member lets one row name the field it fills; only long long fields can
        // stand here.
        long long SimOptions::*field;
        long long least, most;
    };
    // Both bounds are inclusive. As no lower bound is 0, the 0 that means "never" or "none" is had
    // only by leaving the option out.
    static const Every kEvery[] = {
        {"--period-ms", &SimOptions::periodMs, kMinPeriodMs, kMostMs},
        {"--gap-inside", &SimOptions::gapInsideMs, 1, 10000},
        {"--slip-every", &SimOptions::slipEveryMs, 100, kMostMs},
        {"--noise-every", &SimOptions::noiseEveryMs, 100, kMostMs},
        {"--short-every", &SimOptions::shortEveryMs, 100, kMostMs},
        {"--long-every", &SimOptions::longEveryMs, 100, kMostMs},
        {"--silence-every", &SimOptions::silenceEveryMs, 100, kMostMs},
        {"--silence-for", &SimOptions::silenceForMs, 1, kMostMs},
        {"--late-start", &SimOptions::lateStartMs, 1, 60000},
    };
    // Each option once, as the station's own command line takes them.
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // -h and --help share one entry, so giving both counts as twice. Values do not enter the
        // set, because value() steps over them: "--period-ms 500 --silence-for 500" is no
        // repetition.
        if (!given.insert(a == "-h" ? "--help" : a).second)
            return (a == "-h" || a == "--help" ? std::string("--help (-h)") : a) + " is given twice";
        // Moves the loop's own index on to the value, so that the next round starts behind it. `a`
        // was bound before and still names the option. With no argument left it returns false and
        // `v` stays empty.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        const Every* every = nullptr;
        for (const Every& e : kEvery)
            if (a == e.name) every = &e;
        if (every) {
            // The order matters: the text is parsed only if there is one, and `n` is compared only
            // once it holds a parsed number. --slip-every 99 is refused, 100 is taken.
            if (!value(v) || !parseNumber(v, n) || n < every->least || n > every->most)
                return std::string(every->name) + " needs a number of milliseconds from " +
                       std::to_string(every->least) + " to " + std::to_string(every->most);
            out.*(every->field) = n;
        } else if (a == "--fast") {
            out.fast = true;
        } else if (a == "--timing") {
            out.timing = true;
        } else if (a == "--pace") {
            out.pace = true;
        } else if (a == "--numbers") {
            // A missing value and a layout that cannot be used both end as an empty optional, and
            // so in the same message.
            const auto writer = value(v) ? ParseNumberWriter(v) : std::nullopt;
            if (!writer)
                return "--numbers needs right, left, around, zeros or a pattern of five characters such as "
                       "\"%3d  \", \"  %-3d\" or \" %03d \"";
            out.numbers = *writer;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--boards") {
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > kMaxBoards)
                return "--boards needs a number from 1 to 14";
            // The bounds check above has already limited `n` to 1..14, so the narrowing loses
            // nothing.
            out.boards = static_cast<int>(n);
        } else if (a == "--home") {
            // An empty folder name is refused because an empty `home` stands for the default.
            if (!value(v) || v.empty()) return "--home needs a folder";
            out.home = v;
        } else {
            return "unknown argument: " + a;
        }
    }
    // Checked after the loop, so the two options may come in either order. The set is asked, not
    // silenceForMs, whose default of 3000 does not show whether the option was given.
    if (given.count("--silence-for") && !given.count("--silence-every"))
        return "--silence-for needs --silence-every (how often the boards fall silent)";
    return {};
}

// Without pacing the characters count as taking no time, so --gap-inside 200 alone gives 200000.
// With pacing the time per character is the default of PacingConfig: a pacer set up with another
// value would no longer match this figure.
long long frameMicros(const SimOptions& o) {
    const long long chars = o.pace ? static_cast<long long>(kStatusFrameLength) * PacingConfig{}.charMicros : 0;
    return chars + o.gapInsideMs * 1000;
}

std::string frameFitsPeriod(const SimOptions& o) {
    const long long frame = frameMicros(o);
    // A frame exactly as long as the period still fits: 500000 microseconds pass at --period-ms
    // 500.
    if (frame <= o.periodMs * 1000) return {};
    // Rounds to a tenth of a millisecond in whole numbers: 83250 + 50 = 83300, divided by 100 is
    // 833, written "83.3".
    const auto ms = [](long long us) {
        const long long tenths = (us + 50) / 100;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    };
    // The speed and the pause are mentioned only if they add to the frame: a period of 50 with an
    // unpaced pause of 60 reads "a frame takes 60.0 ms with its pause of 60 ms, longer than the
    // period of 50 ms".
    return "a frame takes " + ms(frame) + " ms" + (o.pace ? " at line speed" : "") +
           (o.gapInsideMs > 0 ? " with its pause of " + std::to_string(o.gapInsideMs) + " ms" : "") +
           ", longer than the period of " + std::to_string(o.periodMs) +
           " ms: the boards would fall behind without bound (a longer --period-ms, or a shorter --gap-inside)";
}

}  // namespace le::sim
