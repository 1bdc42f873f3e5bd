#include "traces/day_file_load.h"

#include <regex>
#include <vector>

#include "platform/line_item_file.h"
#include "traces/datalog_channels.h"

namespace le {

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> items(const std::string& line) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = line.find(',', from);
        out.push_back(trimmed(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

}  // namespace

std::optional<DayFileName> ParseDayFileName(const std::string& name) {
    static const std::regex pattern(R"(LE-([0-9]{1,3})_([0-9]{2})\.([0-9]{2})\.([0-9]{4})\.[cC][vV][sS])");
    std::smatch m;
    if (!std::regex_match(name, m, pattern)) return std::nullopt;
    return DayFileName{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

DayFileHeader LoadDayTable(const std::string& bytes, DayTable& table, long& rowEnd) {
    EmptyTable(table);
    const std::vector<std::string> lines = splitLines(bytes);
    DayFileHeader header;
    if (!lines.empty()) {
        const std::vector<std::string> h = items(lines[0]);
        header.time = h[0];
        if (h.size() > 1) header.date = h[1];
    }
    SetTableCell(table, HeaderRow, 0, header.time);
    SetTableCell(table, HeaderRow, 1, header.date);

    // The records follow the header. The recorder writes a line of one blank
    // between them, which is skipped as every blank line is; a file without
    // it (copied or edited) has its first record on the second line.
    long r = FirstRecordRow;
    for (std::size_t n = 1; n < lines.size() && r <= DayTable::LastRow; ++n) {
        if (trimmed(lines[n]).empty()) continue;
        const std::vector<std::string> row = items(lines[n]);
        for (int c = 0; c < DataloggerItemCount && c < static_cast<int>(row.size()); ++c) SetTableCell(table, r, c, row[c]);
        ++r;
    }
    rowEnd = r;
    return header;
}

}  // namespace le
