/*
 * Builds the recorder window once, in its constructor: fixed places, captions, colours and timer
 * periods, with no recording logic. The index of a tick box is its channel number, and the set-up
 * step and the passes rely on that to match boxes with ticks. Captions left empty here are filled
 * later by DatalogSetUp, DatalogActivate or a recording pass.
 */
#include "traces/datalog2_form.h"

#include <string>


namespace le {

namespace {

constexpr Color WindowColor = 16761024;  // &HFFC0C0

void label(Label& l, const char* caption, int left, int top, int width) {
    l.setCaption(caption);
    l.move(left, top, width, 255);
    l.setBackColor(WindowColor);
}

}  // namespace

Datalog2Form::Datalog2Form(Station& st) : StationForm(st, "Datalog2") {
    setCaption("  Datalogger (2015) type 2    (8 x Dataloggers)");
    setBackColor(WindowColor);
    setBorderStyle(3);
    move(0, 0, 6345, 8430);
    setStartUpPosition(StartUpCenterScreen);

    Line1.setPoints(0, 1080, 6345, 1080);
    Line2.setPoints(0, 4680, 6345, 4680);
    label(Label1, "Nom du fichier (du jour)", 360, 240, 2415);
    label(Label2, "", 360, 600, 5895);
    label(Label15, "LE-1", 5400, 120, 735);
    // Has to follow label(), which gives every label a height of 255, too low for 18-point text.
    Label15.setHeight(495);
    Label15.setFontSize(18);
    Label15.setAlignment(2);

    for (int k = 0; k < ChannelCount; ++k) {
        CheckBox& c = Check1.add(k);
        c.setBackColor(WindowColor);
        // Nine boxes to a column, filled downwards: k = 13 gives column 1, row 4, so left 2640 and
        // top 2760.
        const int column = k / 9, row = k % 9;
        c.move(360 + 2280 * column, 1320 + 360 * row, 2055, 255);
        // The name table ends at 17, so the test keeps k = 18 to 26 from reading past it. Those
        // boxes still exist, hidden, because the recorder loops over all 27.
        c.setCaption(k < 18 ? DataloggerChannelNames[k] : "----------");
        if (k >= 18) c.setVisible(false);
    }

    GroupeSelectionMorva.setCaption(" 'Agro'");
    GroupeSelectionMorva.move(360, 5280, 1335, 375);
    TotalSelection.setCaption("Complete");
    TotalSelection.move(1800, 5280, 1215, 375);
    EffacerLesCoches.setCaption("Erase");
    EffacerLesCoches.move(3120, 5280, 1215, 375);
    List1.move(4920, 4920, 1095, 1785);
    List1.setEnabled(false);
    label(Label3, "Recording number :", 360, 6320, 1545);
    Picture1.move(1920, 6240, 975, 375);
    label(Label19, "0", 0, 60, 975);
    Label19.setContainer(&Picture1);
    Label19.setAlignment(2);
    // Replaces the colour label() has just set; DatalogFlashEnd returns to this same colour after
    // a flash.
    Label19.setBackColor(ColorWindow);

    Frame1.setCaption("  Timing ");
    Frame1.move(360, 6960, 2655, 975);
    Frame1.setBackColor(WindowColor);
    label(Label4, "Recording", 120, 240, 1095);
    Label4.setContainer(&Frame1);
    label(Label6, "", 1320, 240, 1215);
    Label6.setContainer(&Frame1);
    label(Label5, "HMS System", 120, 600, 1095);
    Label5.setContainer(&Frame1);
    label(Label9, "", 1320, 600, 1215);
    Label9.setContainer(&Frame1);
    struct Bracket { Label* l; const char* text; int left, top; };
    // The brackets enclose the time labels: "]" at 2535 is 1320 + 1215, their right edge.
    for (const Bracket& b : {Bracket{&Label7, "[", 1215, 240}, Bracket{&Label8, "]", 2535, 240},
                             Bracket{&Label10, "[", 1215, 600}, Bracket{&Label11, "]", 2535, 600}}) {
        label(*b.l, b.text, b.left, b.top, 90);
        b.l->setContainer(&Frame1);
    }

    DatalogActivation.setCaption(" Activate");
    DatalogActivation.move(4920, 6840, 1095, 375);
    DatalogArret.setCaption(" Desactivate");
    DatalogArret.move(4920, 7320, 1095, 375);
    DatalogQuit.setCaption("Quit");
    DatalogQuit.move(4920, 7800, 1095, 375);

    Timer1.setInterval(60000);
    Timer2.setInterval(1000);
    // Stays off until flash() enables it; DatalogFlashEnd turns it off again.
    Timer2.setEnabled(false);
    Timer4.setInterval(20);
}

}  // namespace le
