/*
 * Builds the window once, in its constructor: fixed positions, captions, colours and timer
 * intervals. The control arrays are filled here in index order, and the wear-counter routines
 * later address them by those indexes, so an element's index ties it to its engine, counter or
 * row. The window starts in read mode, with the code boxes and counter buttons disabled and the
 * selection buttons and brace hidden. The layout pass then shows or enables them according to
 * Check1 and the activated engines.
 */
#include "service/usures_form.h"

#include <string>

#include "common/screen.h"
#include "state/colors.h"

namespace le {

namespace {

constexpr Color WindowGrey = 12632256;   // &HC0C0C0
constexpr Color BannerBlue = 16711680;   // &HFF0000
constexpr Color LegendGrey = 8421504;    // &H808080

// Tops of the 12 rows of a counter column.
constexpr std::array<int, 12> RowTops{4080, 4320, 4560, 4920, 5520, 5760, 6000, 6360, 6840, 7080, 7320, 7680};

void banner(Label& l, const char* caption, int top, int height) {
    l.setCaption(caption);
    l.move(480, top, 9135, height);
    l.setBackColor(BannerBlue);
    l.setForeColor(ColorWhite);
    l.setFontSize(12);
    l.setAlignment(2);
}

void step(Label& l, const char* caption, int top) {
    l.setCaption(caption);
    l.move(600, top, 1215, 375);
    l.setBackColor(ColorPanel);
    l.setFontSize(18);
}

void centred(Label& l, const std::string& caption, int left, int top, int width, int height = 255) {
    l.setCaption(caption);
    l.move(left, top, width, height);
    l.setAlignment(2);
    l.setBackColor(WindowGrey);
}

}  // namespace

UsuresForm::UsuresForm(Station& st) : StationForm(st, "Usures") {
    setCaption("       Hardware uptimes in hours");
    setBorderStyle(3);
    move(0, 0, 10080, 9030);
    // Must come after move, which would otherwise put the window back at 0, 0.
    centreOnScreen(*this);
    setBackColor(WindowGrey);

    // Step 1: the banner first, so that the step label lies in front of it.
    banner(Label2, "Password --> For resetting the counters  (active in Phase 5)", 240, 435);
    step(Label1, " Step 1", 270);
    Check1.setCaption("Activated");
    Check1.move(480, 960, 1095, 255);
    Check1.setBackColor(WindowGrey);

    static constexpr const char* Counters[] = {"Counter S-Lamp", "Counter H-Lamp", "Counter Magnetron"};
    static constexpr int CodeTops[] = {1080, 1560, 2040};
    static constexpr int ButtonTops[] = {1080, 1515, 1995};
    Line* joins[] = {&Line2, &Line3, &Line4};
    for (int k = 0; k < 3; ++k) {
        TextBox& code = Text1.add(k);
        code.move(1680, CodeTops[k], 975, 285);
        code.setAlignment(2);
        code.setFontSize(13.5);
        code.setPasswordChar('*');
        code.setEnabled(false);
        // Each join runs level from the code box to its counter button, 120 below the top of the
        // box. For k = 0 the box ends at 2655, the line spans 2760 to 3360 at height 1200, and the
        // button begins at 3480.
        joins[k]->setPoints(2760, CodeTops[k] + 120, 3360, CodeTops[k] + 120);
        CommandButton& b = Activation.add(k);
        b.setCaption(Counters[k]);
        b.move(3480, ButtonTops[k], 2055, 375);
        b.setBackColor(ColorIdle);
        b.setEnabled(false);
    }
    Label7.setCaption("Write");
    Label7.move(3480, 720, 2055, 255);
    Label7.setBackColor(WindowGrey);
    Label7.setVisible(false);

    // Two mirrored halves share the tip at (5880, 1680): the first three lines climb to 1080, the
    // next three descend to 2280, so the brace spans the three counter buttons.
    Line5.setPoints(5880, 1680, 5760, 1560);
    Line6.setPoints(5760, 1560, 5760, 1200);
    Line7.setPoints(5760, 1200, 5640, 1080);
    Line8.setPoints(5880, 1680, 5760, 1800);
    Line9.setPoints(5760, 1800, 5760, 2160);
    Line10.setPoints(5760, 2160, 5640, 2280);
    for (Line* l : braceLines()) l->setVisible(false);

    centred(Label11, "Selection", 6000, 720, 3570);
    centred(Label6, "ERASE", 6000, 1200, 3570);
    Label6.setVisible(false);
    for (int i = 0; i < WearColumnCount; ++i) {
        CommandButton& b = BoutonErase.add(i);
        b.setCaption("LE-" + std::to_string(i + 1));
        b.move(6000 + 600 * i, 1515, 600, 375);
        // The back colour is the selection state itself: a click turns ColorIdle into ColorArmed
        // and any other colour into ColorIdle. Starting with another colour would make the first
        // click deselect instead of select.
        b.setBackColor(ColorIdle);
        b.setVisible(false);
    }

    // Step 2.
    banner(Label4, "Read Counters (3)    [Stamp]                    ( active in Phase 5)", 2880, 430);
    step(Label3, " Step 2", 2910);

    int g = 0;
    // g runs on through both loops so that every rule gets its own index: 0 to 4 for the
    // horizontal ones, 5 to 13 for the vertical ones.
    for (int y : {3960, 5400, 6720, 8040, 8640}) GridLine.add(g++).setPoints(480, y, 9600, y);
    for (int x : {480, 1800, 2880, 3960, 5040, 6120, 7200, 8280, 9600}) GridLine.add(g++).setPoints(x, 3960, x, 8640);

    static constexpr const char* Groups[] = {"S_Lamp", "H_Lamp", "Magnetron"};
    static constexpr int GroupTops[] = {4440, 5880, 7200};
    for (int k = 0; k < 3; ++k) centred(Label38.add(k), Groups[k], 600, GroupTops[k], 1095);

    for (int i = 0; i < WearColumnCount; ++i) {
        centred(Label5.add(i), "LE-" + std::to_string(i + 1), 1800 + 1080 * i, 3600, 1095);
        for (int row = 0; row < 12; ++row) {
            // column(i) picks a separate label array for each engine, while the row index means
            // the same in all of them. Row 7, for instance, is the H_Lamp hours at height 6360.
            // The 1080 step matches the vertical rules: engine index 2 starts at 4080, between the
            // rules at 3960 and 5040.
            Label& cell = column(i).add(row);
            cell.setCaption("00000000");
            cell.move(1920 + 1080 * i, RowTops[static_cast<std::size_t>(row)], 855, 225);
            cell.setAlignment(2);
            // The hours cells are black; their text stays the default colour
            // until the first reply turns it green.
            cell.setBackColor(row % 4 == 3 ? ColorBlack : WindowGrey);
        }
        CommandButton& read = ReadCDM.add(i);
        read.setCaption("Read");
        read.move(1920 + 1080 * i, 8160, 855, 375);
    }
    static constexpr const char* Legend[] = {"L", "M", "H", "Hours"};
    for (int row = 0; row < 12; ++row) {
        Label& l = Label37.add(row);
        l.setCaption(Legend[row % 4]);
        // 8400 is 1920 + 1080 * 6, the place a seventh engine column would take, so the legend
        // lines up with the cells row by row.
        l.move(8400, RowTops[static_cast<std::size_t>(row)], 855, 225);
        l.setAlignment(2);
        if (row % 4 == 3) {
            l.setBackColor(ColorBlack);
            l.setForeColor(ColorRunning);
        } else {
            l.setBackColor(LegendGrey);
        }
    }

    Timer1.setInterval(50);
    Timer5.setInterval(200);
    Timer8.setInterval(2000);
    // An enabled Timer8 means that the hold is running, and the layout pass keeps the counter
    // buttons disabled for as long as it is. It therefore starts off and is switched on by a
    // counter press.
    Timer8.setEnabled(false);
}

}  // namespace le
