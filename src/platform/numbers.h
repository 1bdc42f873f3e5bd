#pragma once
// Locale-free number rules of the station's code.
#include <string>
#include <string_view>

#include "platform/byte.h"

namespace le {

// Numeric value of a text: the number the text begins with, blanks skipped,
// a point as the decimal point (optional sign and exponent); 0 when the text
// does not begin with a number. "&H" hexadecimal prefixes are honoured.
double val(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);

// Checked conversions (banker's rounding first): out of range is an
// overflow run-time error.
int cint(double v);        // 16-bit signed
long clng(double v);       // 32-bit signed
Byte cbyte(double v);      // 0..255

// Conversion of a text that must be a number (a type-mismatch error when it
// is not, e.g. "---" or ""): leading/trailing blanks allowed.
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
