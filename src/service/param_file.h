#pragma once
// ParamSt.ini: the register working copy on disk, one bank (not one per
// engine). 32 lines and nothing else: line k+1 is the text of row k, bare,
// ended by CR LF.
#include <array>
#include <optional>
#include <string>

namespace le {

struct SharedState;

using RegisterTexts = std::array<std::string, 32>;

// ProgramFolder + "\ParamSt.ini".
std::string paramFilePath(const SharedState& s);

// Rewrites the file whole. False when it cannot be written.
bool writeParamFile(const std::string& winPath, const RegisterTexts& rows);

// Reads the file item by item, in groups of 32 filling rows 0..31 in turn,
// starting from all "0": a file of 64 items leaves the second group, an empty
// file leaves every row "0", and a last group that is cut short leaves the
// rows it does not reach at the value of the group before. Nothing when the
// file is missing or cannot be read. The texts are not checked here; every
// value is checked before it is sent to a board.
std::optional<RegisterTexts> readParamFile(const std::string& winPath);

}  // namespace le
