/*
 * Shows a warning box with a blinking frame, a drawn warning sign and room for a detail text of
 * variable height. The constructor sets colours and timers and lays the box out for one detail
 * line; setDetailLines can be called again to stretch it. The sign is drawn at load.
 */
#include "shell/boite_dialogue_form.h"

#include <algorithm>

#include "state/colors.h"

namespace le {

BoiteDialogueForm::BoiteDialogueForm(Station& st) : StationForm(st, "BoiteDialogue") {
    setCaption(" Warning !");
    setBackColor(ColorCleared);
    setBorderStyle(3);
    setControlBox(false);
    setWidth(4560);
    setStartUpPosition(StartUpCenterScreen);

    Picture1.move(480, 240, 480, 480);
    Picture1.setBorderStyle(0);
    Picture1.setBackColor(ColorPanel);

    setFrameColor(ColorBlack);

    for (Label* l : {&Label1, &Label2, &Label3}) {
        l->setForeColor(ColorRed);
        l->setBackColor(ColorCleared);
        l->setFont(Font{"MS Sans Serif", 12, true});
    }
    OkValide.setCaption("OK");
    setDetailLines(1);

    Timer1.setInterval(500);
    // Just one of the two timers runs at a time: each handler starts the other and stops itself.
    // The frame stays black for the first 500 ms, then alternates.
    Timer1.setEnabled(true);
    Timer2.setInterval(500);
    Timer2.setEnabled(false);

    // The frame blinks: red for half a second, then the window's grey.
    Timer1.onTimer = [this] {
        setFrameColor(ColorRed);
        Timer2.setEnabled(true);
        Timer1.setEnabled(false);
    };
    Timer2.onTimer = [this] {
        setFrameColor(ColorCleared);
        Timer1.setEnabled(true);
        Timer2.setEnabled(false);
    };
}

void BoiteDialogueForm::load() {
    drawPicture();
    setAlwaysOnTop(true);
}

void BoiteDialogueForm::setDetailLines(int lines) {
    // Counts below 1 are treated as 1. Label2 grows by this amount, and everything beneath it, the
    // frame's bottom and the window height shift equally.
    const int more = DetailLineHeight * (std::max(lines, 1) - 1);
    setHeight(3255 + more);
    const int bottom = 2280 + more;
    Line1.setPoints(240, 840, 4320, 840);
    Line2.setPoints(4320, 840, 4320, bottom);
    Line3.setPoints(4320, bottom, 240, bottom);
    Line4.setPoints(240, bottom, 240, 840);
    Label1.move(480, 1080, 3615, 255);
    Label2.move(480, 1440, 3615, 255 + more);
    Label3.move(480, 1800 + more, 3615, 255);
    OkValide.move(1320, 2640 + more, 1815, 495);
}

void BoiteDialogueForm::setFrameColor(Color c) {
    for (Line* l : {&Line1, &Line2, &Line3, &Line4}) l->setBorderColor(c);
}

// A small warning sign: a red triangle with an exclamation mark.
void BoiteDialogueForm::drawPicture() {
    Picture1.cls();
    for (int y = 60; y <= 420; y += 15) {
        // The half width grows from 0 at y = 60 to 180 at y = 420, so the base runs from x = 60 to
        // 420. The white mark is drawn afterwards, or the red lines would cover it.
        const double half = (y - 60) * 0.5;
        Picture1.line(240 - half, y, 240 + half, y, ColorRed);
    }
    Picture1.box(225, 180, 255, 330, ColorWhite, true);
    Picture1.box(225, 360, 255, 390, ColorWhite, true);
}

}  // namespace le
