#pragma once
// The display coefficients: their file Coefficients2.ini (120 items,
// engine-major: item 15 i + j is row j of engine index i) and the routines of
// the window Coefficients that shows and edits them. The shared table
// CoefficientTable changes only at start-up, at the window's load pass and at
// its save, so an edit takes effect on the display once the window closes.
#include <array>
#include <optional>
#include <string>

#include "common/save_failure.h"

namespace le {

class Station;
struct SharedState;

// The 15 rows of one engine in a new file: LPC, LFC, VIS, RH, IR 1; VCC 4;
// BAT 2; the unused rows 0.
extern const std::array<const char*, 15> DefaultCoefficients;

// "<ProgramFolder>\Coefficients2.ini".
std::string coefficientsFilePath(const Station& st);

// True when a coefficient text is a decimal number, with a point as the
// decimal point (blanks around it and a sign allowed), and a usable
// coefficient (below): a comma, a quote, anything after the number, a
// hexadecimal or octal form and an exponent make it none.
bool isCoefficientNumber(const std::string& text);

// A coefficient the display can multiply a reading by: a number of the one
// conversion (platform/numbers.h: toNumber) whose product with the largest
// reading, 255, is still a number (1E+309, NaN, &HFFFFFFFFF and 1E+308 are
// none).
inline constexpr double LargestReading = 255;
bool isUsableCoefficient(const std::string& text);

// The rows the display multiplies by: LPC, LFC, VIS, RH, IR (rows 0 to 4).
inline constexpr int DisplayCoefficientRows = 5;
// Replaces every text of those rows of CoefficientTable that is no usable
// coefficient by its default; gives how many (replaced) and which, as
// "LE1 RH \"1E+309\", LE2 LPC \"NaN\"".
std::string TakeUsableDisplayCoefficients(SharedState& s, int& replaced);

// Load pass (Timer1, once, 50 ms after the window loads): hides the unused
// rows, fills the boxes and the table from the file; items the file lacks
// take their defaults, and a missing or short file is reported once; an item
// of the rows the display uses that is no usable coefficient takes its
// default too, and is said in the same message.
void CoefficientsLoadPass(Station& st);

// Layout pass (Timer2, every 200 ms): packs the columns of the activated
// engines among LE1..LE6 to the left and hides the others (it never shows a
// column again; LE7 and LE8 never move).
void CoefficientsLayoutPass(Station& st);

// Save (the window's unload): an edited box that holds no number is refused
// with one message naming each such field, and keeps the value it had; then
// the 120 texts go into the file, written whole, and into the table. A save
// that fails says so (unless the caller says it: the exit asks about every
// file it could not save at once) and gives the file and the reason. Before
// the load pass has run nothing was shown, so nothing is saved.
std::optional<FileNotSaved> CoefficientsSave(Station& st, bool sayFailure = true);

}  // namespace le
