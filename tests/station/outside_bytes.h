#pragma once
// Bytes from outside the station (a file, a name in a folder) that must
// never reach a screen or a log as they stand: an escape that would colour
// a terminal, a delete, a byte no UTF-8 text holds, a C1 control and a
// right-to-left override each written in UTF-8, and a plain line. Each with
// a name for a test case and the way the station writes it (\xHH for every
// byte that is not printable ASCII; the plain line unchanged). None holds
// an underscore, a comma or a line end, so that each can stand in a day
// file's name and in a history line.
#include <ostream>
#include <string>
#include <vector>

namespace le {

struct OutsideBytes {
    const char* name;
    std::string bytes;
    std::string written;
};
// A test case is named, never its bytes printed.
inline void PrintTo(const OutsideBytes& b, std::ostream* os) { *os << b.name; }

inline const std::vector<OutsideBytes>& outsideBytes() {
    static const std::vector<OutsideBytes> cases = {
        {"an escape", "a\x1b[31mred", "a\\x1B[31mred"},
        {"a delete", "a\x7f" "b", "a\\x7Fb"},
        {"a byte no UTF-8 holds", "\xff" "x", "\\xFFx"},
        {"a C1 control in UTF-8", "a\xc2\x85" "b", "a\\xC2\\x85b"},
        {"a right-to-left override", "a\xe2\x80\xae" "gpj.exe", "a\\xE2\\x80\\xAEgpj.exe"},
        {"a plain line", "LE1  Starting LE ", "LE1  Starting LE "},
    };
    return cases;
}

}  // namespace le
