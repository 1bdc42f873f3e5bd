#pragma once
// The text lines of a register bank as the read-settings window lists them:
// filled by its list tick and by the engine start routines, read back by
// line position.
#include <string>

namespace le {

class Station;

// Refresh line: the register number (32..63), three blanks, the value
// right-aligned in three characters ("58   115", "63     0").
std::string registerRefreshLine(int reg, int value);
// Start line: the row number (00..31) in two digits, three blanks, the value
// without leading blanks ("31   0").
std::string registerStartLine(int row, int value);

// The engine start routines' filling of the read-settings window's list of
// engine index i: cleared, then the 32 start lines of its bank in
// ParamTable, row 31 first.
void ListStartRegisters(Station& st, int i);

}  // namespace le
