/*
 * Stores the port choices as a flat run of quoted items, where position alone ties an item to its
 * row.
 */
#include "shell/com_settings_file.h"

#include "platform/errors.h"
#include "platform/line_item_file.h"

namespace le {

std::string comSettingsPath(const std::string& programFolder) { return programFolder + "\\ParamComx2.ini"; }

std::array<ComPortRowRead, ComSettingsRows> readComSettings(const std::string& programFolder) {
    std::array<ComPortRowRead, ComSettingsRows> rows;
    auto reader = LineItemReader::open(comSettingsPath(programFolder));
    if (!reader) return rows;
    auto next = [&]() -> std::optional<std::string> {
        std::optional<std::string> item;
        // An error in one read leaves that item empty and the loop goes on, so a file of five
        // items fills rows 0 and 1 and only the port number of row 2.
        resumeNext([&] { item = reader->readText(); });
        return item;
    };
    for (ComPortRowRead& row : rows) {
        // Port number first, then flag: the same order as in writeComSettings.
        row.portNumber = next();
        row.enabled = next();
    }
    return rows;
}

bool writeComSettings(const std::string& programFolder, const std::array<ComPortRow, ComSettingsRows>& rows) {
    LineItemWriter w;
    for (const ComPortRow& row : rows) w.quoted(row.portNumber).quoted(row.enabled);
    return w.save(comSettingsPath(programFolder));
}

}  // namespace le
