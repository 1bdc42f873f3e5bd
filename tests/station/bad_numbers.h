#pragma once
// The bad numbers that a damaged file or a careless entry brings: too large
// and too small for a double, not a number, hexadecimal beyond 32 bits,
// 5,000 digits, nothing, binary bytes. Each with a name for a test case and
// the way a report in the error log quotes it.
#include <string>
#include <vector>

namespace le {

struct BadNumber {
    const char* name;
    std::string text;
    std::string quoted;
};

inline const std::vector<BadNumber>& badNumbers() {
    static const std::vector<BadNumber> numbers = {
        {"Overflow", "1E+309", "\"1E+309\""},
        {"NegativeOverflow", "-1E+309", "\"-1E+309\""},
        {"NaN", "NaN", "\"NaN\""},
        {"HexBeyond32Bits", "&HFFFFFFFFF", "\"&HFFFFFFFFF\""},
        {"Underflow", "1e-400", "\"1e-400\""},
        {"FiveThousandDigits", std::string(5000, '9'), "\"" + std::string(40, '9') + "...\" (5000 characters)"},
        {"Empty", "", "\"\""},
        {"Binary", std::string("\x00\x01\xff\x1b", 4), "\"\\x00\\x01\\xFF\\x1B\""},
    };
    return numbers;
}

}  // namespace le
