/*
 * Writes the 32 register texts as line items and reads them back, reporting failure through the
 * return value.
 */
#include "service/param_file.h"

#include "platform/line_item_file.h"
#include "state/shared_state.h"

namespace le {

std::string paramFilePath(const SharedState& s) { return s.ProgramFolder + "\\ParamSt.ini"; }

bool writeParamFile(const std::string& winPath, const RegisterTexts& rows) {
    LineItemWriter w;
    for (const std::string& t : rows) w.text(t);
    return w.save(winPath);
}

// The index wraps at 32: with 40 items, items 33..40 replace rows 0..7 and rows 8..31 keep items
// 9..32.
std::optional<RegisterTexts> readParamFile(const std::string& winPath) {
    std::optional<LineItemReader> in = LineItemReader::open(winPath);
    if (!in) return std::nullopt;
    RegisterTexts rows;
    rows.fill("0");
    for (int k = 0; !in->atEnd(); k = (k + 1) % 32) rows[k] = in->readText();
    return rows;
}

}  // namespace le
