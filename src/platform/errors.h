#pragma once
// Run-time errors of the station's code. The windows' routines follow the
// desktop platform's model: a failing statement raises an error that either
// ends the handler or, where a routine says so, is skipped.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace le {

enum ErrorNumber {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrPastEndOfFile = 62,
    ErrPathAccess = 75,
    ErrPathNotFound = 76,
    ErrInvalidProperty = 380,
    ErrPortOpen = 8005,     // port already open
    ErrPortNotOpen = 8018,  // operation needs an open port
    ErrBadPort = 8002,      // invalid port number / device could not be opened
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& what)
        : std::runtime_error(what), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// An error that escaped a handler, where it happened: the window, the handler
// (a control's event "Timer3.Timer", "MSComm1.OnComm", "Command1(2).Click",
// or the window's own "Load", "QueryUnload"; a routine of the station names
// itself) and the error's message.
struct HandlerError {
    std::string window;  // empty when no window is concerned
    std::string handler;
    std::string message;
    // "Log.Timer3.Timer: Subscript out of range"
    std::string text() const {
        std::string where = window.empty() ? handler : handler.empty() ? window : window + "." + handler;
        return where.empty() ? message : where + ": " + message;
    }
};

// Text that comes from outside the station (the bytes of a file, a name in a
// folder, a frame) wherever it is shown or written: every byte that is not
// printable ASCII written as \xHH, so that what stands there shows byte for
// byte (garbage that happens to read as UTF-8 included) and nothing a
// terminal, an editor or a list would take for a character or a control of
// its own (an escape, a C1 control, a change of writing direction, a line
// end). Printable ASCII passes unchanged, so a text the station made itself
// reads as it was made. A reader of a file the station writes lines of its
// own into passes the characters beyond ASCII that those lines hold (kept,
// each a whole UTF-8 character) as they stand.
inline std::string outsideText(std::string_view text, std::span<const std::string_view> kept = {}) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // The length of the kept character at text[i], else 0.
    const auto keptAt = [&](std::size_t i) -> std::size_t {
        for (const std::string_view k : kept)
            if (!k.empty() && text.substr(i, k.size()) == k) return k.size();
        return 0;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i++];
        } else if (const std::size_t n = keptAt(i); n > 0) {
            out += text.substr(i, n);
            i += n;
        } else {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
            ++i;
        }
    }
    return out;
}

// The characters beyond ASCII that the station writes into lines of its own
// that it reads back: the degree sign of an SHT alarm's history line
// ("LE1  Alarm SHT (PC) to 45" followed by the degree sign and "C"). They
// are printable, never a control or a change of direction.
inline constexpr std::string_view StationOwnCharacters[] = {"\xC2\xB0"};

// An item of a file or a box as a message quotes it: between double quotes,
// at most 40 bytes, the rest counted ("1111...\" (5000 characters)"), as
// outsideText writes it (a message never carries a NUL or a line end).
inline std::string quotedItem(std::string_view text) {
    constexpr std::size_t Shown = 40;
    return "\"" + outsideText(text.substr(0, Shown)) +
           (text.size() <= Shown ? "\"" : "...\" (" + std::to_string(text.size()) + " characters)");
}

// Runs one statement and swallows a run-time error: the "go on with the next
// statement" rule of the routines that trap errors.
template <class F>
bool resumeNext(F&& statement) {
    try {
        statement();
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

}  // namespace le
