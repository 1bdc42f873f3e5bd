#pragma once
// Texts of the reading cells of an engine's row and of its wear-counter
// column.
#include <string>

namespace le {

struct ReadingCellRule {
    bool zeroForNoReading;  // 255 (no reading) shows "0"
    bool usesCoefficient;   // the coefficient view multiplies the reading
};

// The cell text of one reading. In the coefficient view a coefficient text
// that is no number leaves the plain reading shown, so one bad coefficient
// never hides the others or stops the frame.
std::string readingCellText(int reading, const ReadingCellRule& rule, bool coefficientView,
                            const std::string& coefficientText);

}  // namespace le
