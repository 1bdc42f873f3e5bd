#pragma once
// Run-time errors of the station's code. The windows' routines follow the
// desktop platform's model: a failing statement raises an error that either
// ends the handler or, where a routine says so, is skipped.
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

// Text that comes from outside the station (the bytes of a file, a name the
// station did not make) as a message quotes it: every byte that is not
// printable ASCII written as \xHH, so that the message shows what stands
// there byte for byte (garbage that happens to read as UTF-8 included) and
// nothing a terminal or an editor would take for a character or a control
// of its own. The station's own texts are not passed through it.
inline std::string outsideText(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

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
