#pragma once
// Locale-free number rules of the station's code.
#include <optional>
#include <string>
#include <string_view>

#include "platform/byte.h"

namespace le {

// The one conversion of a number read from a file or typed into a box: the
// whole text, blanks around it allowed, is one decimal number ([sign] digits
// [. digits] [E or D [sign] digits], a point as the decimal point) or an
// "&H" / "&O" form of at most 32 bits, and its value fits a double. Never
// raises: nothing when the text is empty, holds anything else ("NaN",
// "1,5", binary bytes) or names a value out of range (1E+309, or a value
// other than 0 too small to hold, such as 1E-400). The caller takes its
// default for nothing and says so once.
std::optional<double> toNumber(std::string_view text);

// Numeric value of a text: the number the text begins with, blanks skipped,
// a point as the decimal point (optional sign and exponent); 0 when the text
// does not begin with a number. "&H" hexadecimal prefixes are honoured. For
// texts of the station's own making (the clock, captions it wrote); never
// raises: a number too large for a double (1E+309, "&H" beyond 32 bits)
// reads as the largest double of its sign, one too small as 0.
double val(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);

// Checked conversions (banker's rounding first): out of range is an
// overflow run-time error.
int cint(double v);        // 16-bit signed
long clng(double v);       // 32-bit signed
Byte cbyte(double v);      // 0..255

// Conversion of a text that must be a number, for the readers that trap a
// failing statement: as toNumber, but a type-mismatch error when the text is
// no number (e.g. "---" or "") and an overflow when it is out of range.
double cdbl(std::string_view text);

// Text of a number as the platform converts it to a string: "50", "-3",
// "2.5", "0.1" (up to 15 significant digits, no exponent for ordinary sizes).
std::string cstr(double v);

// The print form: a blank where a minus sign would stand, then the digits
// (Str$): " 50", "-3".
std::string strNum(double v);

// The print form followed by one trailing blank, as numbers are written
// into files and printed: " 50 ".
std::string printNum(double v);

}  // namespace le
