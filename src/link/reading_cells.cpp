/*
 * Turns one reading into its cell text, plain or multiplied by the engine's coefficient.
 */
#include "link/reading_cells.h"

#include "link/frame_slots.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace le {

std::string readingCellText(int reading, const ReadingCellRule& rule, bool coefficientView,
                            const std::string& coefficientText) {
    // Tested before the coefficient: otherwise 255 with coefficient 2 would show 510.
    if (rule.zeroForNoReading && reading == NoReading) return "0";
    if (coefficientView && rule.usesCoefficient) {
        try {
            return cstr(reading * cdbl(coefficientText));
        } catch (const RuntimeError&) {
        }
    }
    return cstr(reading);
}

}  // namespace le
