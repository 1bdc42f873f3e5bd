#pragma once
// The check that every register value passes before it is sent to a board,
// whatever filled the working copy (typed, read from ParamSt.ini, defaults).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/parameter_write_frame.h"

namespace le {

// The byte value of register row `row` (0..31) given as `text`, or nothing
// when the text is refused. Accepted: a whole number in decimal digits
// (blanks around it allowed, leading zeros allowed) from 0 to 255 that lies
// within the row's Min and Max where those texts are numbers, or that equals the
// row's own default (rows 22 and 29 default to 0, below their Min of 1).
std::optional<int> registerByte(int row, std::string_view text);

// Checks rows 1..31 of a working copy (row 0 is never sent and is written as
// 0). On success the bank to send; otherwise the row of the first bad value.
struct RegisterCheck {
    std::optional<RegisterBank> bank;
    int badRow = -1;
};
RegisterCheck checkRegisterValues(const std::array<std::string, 32>& texts);

// The message that refuses the bad value of a row.
std::string registerRefusalText(int row, std::string_view text);

}  // namespace le
