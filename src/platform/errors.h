#pragma once
// Run-time errors of the station's code. The windows' routines follow the
// desktop platform's model: a failing statement raises an error that either
// ends the handler or, where a routine says so, is skipped.
#include <stdexcept>
#include <string>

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
