/*
 * Builds the parameter window: the register rows, the buttons for board and disk, and a drawn
 * picture of a hard disk. The constructor sets looks and places but leaves the value and title
 * captions unset; the values are put in later through the working copy, which lives in the
 * captions of Label59. Number and title labels are indexed by row, value labels by register
 * number, so code going from one to the other must add or subtract FirstRegister.
 */
#include "service/dravo_parameters_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/register_table.h"

namespace le {

namespace {

void bold(Control& c) {
    // Changes a copy of the control's font and sets it back, so the other font properties stay as
    // they were.
    Font f = c.font();
    f.bold = true;
    c.setFont(f);
}

// The height is the same for the whole set of buttons; callers choose the width.
void button(CommandButton& b, const char* caption, Color back, int left, int top, int width, bool isBold) {
    b.setCaption(caption);
    b.setBackColor(back);
    b.move(left, top, width, 615);
    if (isBold) bold(b);
}

// A disc of radius r (twips) as rows of pixels.
void disc(PictureBox& p, double cx, double cy, double r, Color c) {
    for (double dy = -r; dy <= r; dy += 15) {
        // Half the chord at height dy: for r 75 and dy 45 it is 60. The max keeps a rounding error
        // at the rim from giving sqrt a negative number.
        const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
        p.line(cx - half, cy + dy, cx + half, cy + dy, c);
    }
}

// The picture of the window's disk corner: an opened hard-disk drive, its
// platter, spindle and head arm, drawn to the picture's size.
void drawHardDisk(PictureBox& p) {
    // Later shapes cover earlier ones, so the order runs from the case up to the arm and the
    // corner squares.
    const double w = p.width(), h = p.height();
    p.setBackColor(16744576);  // the window's own colour around the drive
    p.box(60, 30, w - 75, h - 45, rgb(70, 70, 78), true);         // case
    p.box(60, 30, w - 75, h - 45, rgb(30, 30, 34), false);        // its edge
    // The centre lies left of the middle to leave room for the arm. For a picture of 1215 by 975
    // it is at 513.6, 480, with a platter radius of 414.
    const double cx = 60 + (w - 135) * 0.42, cy = 30 + (h - 75) * 0.5;
    disc(p, cx, cy, (h - 75) * 0.46, rgb(205, 208, 214));        // platter
    disc(p, cx, cy, (h - 75) * 0.30, rgb(180, 184, 192));
    disc(p, cx, cy, 75, rgb(90, 90, 96));                        // spindle
    const double px = w - 180, py = h - 150;                     // arm pivot
    for (int k = -1; k <= 1; ++k) p.line(px + 15 * k, py, cx + 150 + 15 * k, cy - 120, rgb(40, 40, 44));
    disc(p, px, py, 60, rgb(150, 150, 156));
    for (double x : {90.0, w - 120}) for (double y : {60.0, h - 90}) p.box(x, y, x + 30, y + 30, rgb(150, 150, 156), true);
}

}  // namespace

DravoParametersForm::DravoParametersForm(Station& st) : StationForm(st, "DravoParameters") {
    setCaption(" DRAVO Parameters");
    setBorderStyle(3);
    move(0, 0, 9360, 9315);
    setStartUpPosition(StartUpCenterScreen);
    setBackColor(16744576);  // &HFF8080

    for (int k = 0; k < RegisterRowCount; ++k) {
        // Rows run from the bottom up: row 0 at 8640, row 31 at 1200. OpenRegisterValueBox also
        // counts upwards when it places its box, so a change of direction here must be made there
        // too.
        const int top = 8640 - 240 * k;
        const Color stripe = (k % 2 == 0) ? EvenRowColor : OddRowColor;
        Label& number = Label58.add(k);
        number.move(480, top, 375, 255);
        number.setCaption(std::to_string(FirstRegister + k));
        number.setBackColor(16744576);
        // Keyed by register number, unlike its two neighbours; workingCopy and setWorkingCopy rely
        // on this offset.
        Label& value = Label59.add(FirstRegister + k);
        value.move(960, top, 495, 255);
        value.setAlignment(2);
        value.setBackColor(stripe);
        Label& title = Label61.add(k);
        title.move(1560, top, 3255, 255);
        title.setBackColor(stripe);
    }

    Label64.move(480, 480, 3255, 375);
    Label64.setFontSize(13.5);
    Label64.setBackColor(16744576);
    Label1.setCaption("Param : 03.03.2011");
    Label1.move(7440, 4320, 1815, 255);
    Label1.setBackColor(16744576);
    Image1.move(6480, 6120, 1215, 975);
    Image1.setBorderStyle(0);
    // Comes after the move, since the drawing takes its proportions from the picture's size at
    // this moment.
    drawHardDisk(Image1);
    Line30.setPoints(6000, 2835, 8160, 2835);
    Line1.setPoints(6825, 5685, 7425, 5685);

    button(ParamZero, "Reset Display", ColorIdle, 5400, 1200, 1455, true);
    button(ReadConfig, "Read Settings", 8454016, 5400, 2520, 1455, true);
    button(WriteConfig, "Write Settings", 5518335, 7440, 2520, 1455, true);
    button(ParamDefault, "Default Settings", 16776960, 5400, 3600, 3495, true);
    // The trailing blank sets this disk button's caption apart from the board button's "Read
    // Settings".
    button(ReadParamHdd, "Read Settings ", 12648384, 5400, 5400, 1455, false);
    button(WriteConfHdd, "Store New Settings ", 8438015, 7440, 5400, 1455, false);
    button(CDMQuitter, "Quit", ColorIdle, 7440, 7800, 1455, false);

    Timer1.setInterval(300);
}

}  // namespace le
