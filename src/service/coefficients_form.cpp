/*
 * Builds the coefficients window: headings, row labels, the eight columns of boxes and their
 * headers, and the timer intervals. Labels and boxes of one row share rowTop, and a column's boxes
 * and header share columnLeft, which keeps the grid aligned. The unused rows are created as well,
 * so that a row number is a valid index in every column; the load pass hides them later and fills
 * the boxes, which get no text here.
 */
#include "service/coefficients_form.h"

#include <string>

#include "common/screen.h"

namespace le {

namespace {

constexpr Color HeadingColor = 16744576;  // &HFF8080

struct RowText {
    const char* shortName;
    const char* description;
    const char* unit;
};

// The shown rows; the others have an empty name and unit and dots only.
RowText rowText(int row) {
    switch (row) {
    case 0: return {"[LPC]", "Lamp Plasma Control", "[AU]"};
    case 1: return {"[LFC]", "Light Flux Control", "[%]"};
    case 2: return {"[VIS]", "Light Intensity [W/m2]", "[W/m2]"};
    case 3: return {"[RH]", "Relative Humidity at Samples", "[%]"};
    case 4: return {"[IR]", "IR Light Intensity", "[%]"};
    case 10: return {"[VCC]", "Processor Supply Power", "[+5V]"};
    case 11: return {"[BAT]", "Setup Battery Voltage (Li)", "[+3V]"};
    default: return {"", "", ""};
    }
}

// The description followed by leader dots, to a common length.
std::string withLeader(const std::string& description) {
    constexpr std::size_t Length = 44;
    // "Light Flux Control" with its blank is 19 characters and gets 25 dots. An empty description
    // becomes 44 dots, and one longer than the common length would not be cut.
    std::string s = description.empty() ? std::string() : description + " ";
    while (s.size() < Length) s += '.';
    return s;
}

// Two blocks with a step of 360: row 4 lies at 2400, row 9 at 4200, and row 10 starts anew at
// 5280, which leaves room for the second heading at 4800.
int rowTop(int row) { return row < 10 ? 960 + 360 * row : 5280 + 360 * (row - 10); }

}  // namespace

CoefficientsForm::CoefficientsForm(Station& st) : StationForm(st, "Coefficients") {
    // The blanks push the save hint to the right, towards the close box.
    setCaption("  LE Data" + std::string(160, ' ') + "---- Save ---> ");
    setBorderStyle(3);
    move(0, 0, 11130, 7515);
    centreOnScreen(*this);
    setBackColor(ColorPanel);

    auto heading = [](Label& l, const char* caption, int top) {
        l.setCaption(caption);
        l.move(240, top, 4575, 255);
        l.setBackColor(HeadingColor);
        l.setFontBold(true);
    };
    heading(Label4, "Data From LE", 480);
    heading(Label5, "DRAVO Voltages", 4800);

    for (int row = 0; row < CoefficientRows; ++row) {
        const RowText t = rowText(row);
        const int top = rowTop(row);
        Label& name = Label1.add(row);
        name.setCaption(t.shortName);
        name.move(240, top, 495, 255);
        name.setBackColor(ColorPanel);
        Label& description = Label2.add(row);
        description.setCaption(withLeader(t.description));
        description.move(720, top, 3375, 255);
        description.setBackColor(ColorPanel);
        Label& unit = Label3.add(row);
        unit.setCaption(t.unit);
        unit.move(4320, top, 615, 255);
        unit.setBackColor(ColorPanel);
    }

    for (int i = 0; i < 8; ++i)
        for (int row = 0; row < CoefficientRows; ++row) {
            // Added under its row number, so boxes(i)[row] matches CoefficientTable(row, i).
            TextBox& b = boxes(i).add(row);
            b.move(columnLeft(i), rowTop(row), 615, 285);
            b.setAlignment(2);
        }
    for (int i = 0; i < 8; ++i) {
        // The first six headers are made here as array elements, so header(i) can be used for them
        // only after this loop.
        Label& h = i < CoefficientPackedColumns ? Label6.add(i) : (i == 6 ? Label7 : Label8);
        h.setCaption("LE-" + std::to_string(i + 1));
        h.move(columnLeft(i), 480, 615, 255);
        h.setAlignment(2);
        h.setBackColor(ColorPanel);
    }

    Timer1.setInterval(50);
    Timer2.setInterval(200);
}

// Lets callers treat the array elements and the two single labels alike. Valid for 0 to 7; a
// larger index would also give Label8.
Label& CoefficientsForm::header(int i) {
    if (i < CoefficientPackedColumns) return Label6[i];
    return i == 6 ? Label7 : Label8;
}

}  // namespace le
