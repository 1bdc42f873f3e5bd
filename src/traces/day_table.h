#pragma once
// The datalogger viewer's table of one day file and the viewer's own state.
//
// DayTable: texts in rows 0..3000 and columns 0..30. Row 1 holds the file's
// header (column 0 the time, column 1 the date of its creation), rows 3 on
// the records: column 0 the time, column 1 the date, column 2 + k channel k.
// Rows 0 and 2 stay empty. A row or column outside the table reads as an
// empty cell and is never written, whatever a pointer or a zoom asks for.
#include <array>
#include <string>
#include <vector>

namespace le {

class DayTable {
public:
    static constexpr long LastRow = 3000;
    static constexpr int Columns = 31;
    static constexpr long FirstRecordRow = 3;
    static constexpr long HeaderRow = 1;

    DayTable() : rows_(LastRow + 1) {}

    static bool inside(long row, int column) {
        return row >= 0 && row <= LastRow && column >= 0 && column < Columns;
    }
    const std::string& cell(long row, int column) const {
        static const std::string empty;
        return inside(row, column) ? rows_[row][column] : empty;
    }
    void set(long row, int column, std::string text) {
        if (inside(row, column)) rows_[row][column] = std::move(text);
    }
    void clear() {
        for (auto& r : rows_)
            for (auto& c : r) c.clear();
    }

private:
    std::vector<std::array<std::string, Columns>> rows_;
};

// Channels drawn as curves (0..17); 18..26 are never drawn.
inline constexpr int CurveChannels = 18;

// The viewer's state while its window is loaded (numbers and flags 0, texts
// empty when the window is created).
struct DayViewerState {
    DayTable table;

    // File choice and loading.
    std::string chosenMonthText;
    int chosenMonth = 0;      // 1..12, 0 before a month is chosen
    long chosenYear = 0;
    bool fileListReady = false;
    std::string dayFileName;
    long rowEnd = 0;          // first row after the last record read

    // Curves.
    std::array<double, CurveChannels> curveValue{};
    std::array<int, CurveChannels> curvePrevious{};  // 0..255
    long xScale = 0, yScale = 0, rowOffset = 0;

    // Pointer, drag and zoom.
    long pointerRecord = 0;
    int pointerLevel = 0;
    long zoomPointerRecord = 0;
    bool dragging = false;
    long dragStartRecord = 0;
    int dragStartLevel = 0;
    long dragRecord = 0;
    int dragLevel = 0;
    long zoomStart = 0, zoomEnd = 0, zoomSpan = 0, zoomFactor = 0;
    bool zoomRequest = false;
    bool tempBandShown = false;
    int rampStep = 0;
};

}  // namespace le
