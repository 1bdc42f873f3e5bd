/*
 * Builds the hardware-test window in its constructor: engine choice, test choice, relay boxes,
 * start and stop, and the sensor plot with its settings and timers. The plot code relies on the
 * values given here as its start state, so a trace box, the speed box or its interval changed here
 * must be changed in TestPlotSettings as well. Loading only keeps the window on top and resets the
 * speed labels; the test buttons and relay boxes are left disabled here.
 */
#include "service/tests_materiel_form.h"

#include <string>

#include "platform/errors.h"
#include "common/screen.h"

namespace le {

namespace {

void placeLabel(Label& l, const char* caption, int left, int top, int width, Color back) {
    l.setCaption(caption);
    l.move(left, top, width, 255);
    l.setBackColor(back);
}

void placeCheck(CheckBox& c, const char* caption, int top, int width, int value) {
    c.setCaption(caption);
    c.move(360, top, width, 255);
    c.setBackColor(TestsMaterielForm::WindowColor);
    c.setValue(value);
}

}  // namespace

TestsMaterielForm::TestsMaterielForm(Station& st) : StationForm(st, "TestsMateriel") {
    setCaption("  Hardward Tests");
    setBackColor(WindowColor);
    setBorderStyle(3);
    move(0, 0, 7860, 9360);
    setStartUpPosition(StartUpCenterScreen);

    placeLabel(Label1, "(1)  Select Light Engine", 480, 120, 1815, WindowColor);
    placeLabel(Label2, "(2)  Select and Activate Test", 480, 480, 2175, WindowColor);

    Frame2.setCaption("Light Engine Selection ");
    Frame2.move(480, 1080, 2175, 3495);
    Frame2.setBackColor(WindowColor);
    for (int k = 0; k < 8; ++k) {
        OptionButton& o = Option2.add(k);
        o.setCaption("LE" + std::to_string(k + 1));
        o.setBackColor(WindowColor);
        if (k < 6) {
            o.setContainer(&Frame2);
            // Positions here count from the frame, those in the other branch from the window. The
            // sixth button stands at 1080 + 480 + 1800 = 3360 on the window, so 3720 is the next
            // row, and 480 + 600 = 1080 is the same left edge.
            o.move(600, 480 + 360 * k, 735, 255);
        } else {
            // LE7 and LE8 continue the column over the frame without
            // belonging to it: an option group of their own.
            o.move(1080, 3720 + 360 * (k - 6), 735, 255);
        }
    }
    Option2[0].setValue(true);

    Frame1.setCaption("Tests V1, V2, M ");
    Frame1.move(3000, 1080, 2175, 3495);
    Frame1.setBackColor(WindowColor);
    // Same order as the test output codes of slot 31: 0 nothing, 1 all, 2 motor M, 3 fans.
    const char* tests[] = {"All Off", "All On", "Motor (M) On", "FAN (V1, V2) On"};
    for (int k = 0; k < 4; ++k) {
        OptionButton& o = Option1.add(k);
        o.setCaption(tests[k]);
        o.setContainer(&Frame1);
        o.move(240, 480 + 360 * k, 1815, 255);
        o.setBackColor(WindowColor);
        o.setEnabled(false);
    }
    Option1[0].setValue(true);
    int top = 2040;
    for (Label* l : {&Label4, &Label5, &Label6}) {
        l->setContainer(&Frame1);
        l->move(240, top, 1695, 255);
        l->setBackColor(SpeedLabelColor);
        top += 360;
    }

    Frame3.setCaption(" Add ON Relais ");
    Frame3.move(5400, 1080, 2175, 3495);
    Frame3.setBackColor(WindowColor);
    // The relay boxes lie over the frame without belonging to it.
    Check1.setCaption("Relais (LE-x) QTH");
    // Window coordinates that match the rows inside the test frame: 1080 + 480 puts this box level
    // with the first test button, and 1920 the next with the second.
    Check1.move(5640, 1560, 1815, 255);
    Check1.setBackColor(WindowColor);
    Check1.setEnabled(false);
    Check2.setCaption("Relais (LE-x) Alarm");
    Check2.move(5640, 1920, 1815, 255);
    Check2.setBackColor(WindowColor);
    Check2.setEnabled(false);

    StartTestLE.setCaption("Start");
    StartTestLE.move(5880, 7560, 1695, 495);
    StoptTestLE.setCaption("Stop");
    StoptTestLE.move(5880, 8160, 1695, 495);
    // The stop takes its click whatever box, notice or pop-up menu stands (a
    // parameter read's transfer notice among them).
    StoptTestLE.setReachableUnderModal(true);
    StoptTestLE.setStopControl(true);

    // The plot.
    Label3.setCaption("Tests capteurs LPC, LFC, Temp. Magnetron / Holder");
    Label3.move(360, 5040, 7215, 345);
    Label3.setAlignment(2);
    Label3.setFontBold(true);
    Label3.setFontSize(12);
    Label3.setBackColor(TitleColor);
    // Rows within a group stand 240 apart, and steps of 480 set off the groups: plot settings,
    // LPC, LFC, temperatures.
    placeCheck(Check4, "Time Base / Frozen ", 5640, 1815, 0);
    placeCheck(Check9, "Speed slow / fast ", 5880, 1815, 0);
    placeCheck(Check3, "Grille Off / On", 6120, 1815, 0);
    placeCheck(Check5, "LPC sensor photodiode ", 6600, 2055, 1);
    placeCheck(Check6, "LPC level ", 6840, 1815, 0);
    placeCheck(Check7, "LFC sensor Solar ", 7320, 1815, 1);
    placeCheck(Check8, "LFC level ", 7560, 1815, 0);
    placeCheck(Check10, "Temp. Magnetron", 8040, 1935, 1);
    placeCheck(Check11, "Temp. Holder", 8280, 1935, 0);

    // The plot code's fixed numbers assume this size: the baseline at 2710, the third bar ending
    // at 2255 and the level dots reaching 2940 must stay inside 3015.
    Picture1.move(2520, 5640, 3015, 3015);
    // Must stay the black with which the frozen display blanks a bar's column, or the columns
    // would show as stripes.
    Picture1.setBackColor(ColorBlack);
    // The plot keeps no image of its own on the original desktop.
    Picture1.setAutoRedraw(false);

    placeLabel(Label12, "Step :", 5880, 5640, 495, WindowColor);
    placeLabel(Label9, " ", 6720, 5640, 855, ReadoutColor);
    Label9.setAlignment(2);
    placeLabel(Label14, "Tension Y:", 5880, 5880, 855, WindowColor);
    placeLabel(Label15, "", 6720, 5880, 855, ReadoutColor);
    Label15.setAlignment(2);
    ClearScreen.setCaption("Clear Screen");
    ClearScreen.move(5880, 6600, 1695, 375);

    placeLabel(Label10, "", 360, 4800, 975, WindowColor);
    placeLabel(Label11, "", 1440, 4800, 975, WindowColor);
    placeLabel(Label7, "T2, Dessiner la grille", 360, 8760, 1815, WindowColor);
    placeLabel(Label8, "T3, Base de Temps en X", 2280, 8760, 1815, WindowColor);
    placeLabel(Label13, "T4,  1 Hz", 4200, 8760, 1215, WindowColor);
    // Hidden here, but TestPlotMouseMove still writes the pointer position into Label10 and
    // Label11.
    for (Label* l : {&Label10, &Label11, &Label7, &Label8, &Label13}) l->setVisible(false);

    Timer1.setInterval(300);
    Timer2.setInterval(10);
    // Off until a grid is asked for; the short interval then draws it almost at once, and the
    // handler switches the timer off again.
    Timer2.setEnabled(false);
    Timer3.setInterval(500);
    Timer4.setInterval(500);
}

void TestsMaterielForm::load() {
    // The tests are enabled for an engine with an active port by the
    // station's load handler.
    setAlwaysOnTop(true);
    // The constructor gives these labels no caption; their text is set here, anew with each load.
    for (Label* l : {&Label4, &Label5, &Label6}) {
        l->setCaption("");
        l->setBackColor(SpeedLabelColor);
    }
}

}  // namespace le
