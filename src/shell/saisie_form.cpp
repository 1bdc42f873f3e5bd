/*
 * Lays out a small input box from a table of caption and value pairs, then adds its two buttons
 * and a timer that fires once. Limits, current value and button actions are not set here.
 */
#include "shell/saisie_form.h"

#include "state/colors.h"

namespace le {

namespace {

constexpr Color ValueLabelColor = 14737632;

}  // namespace

SaisieForm::SaisieForm(Station& st) : StationForm(st, "Saisie") {
    setCaption("  Input parameters");
    setBorderStyle(3);
    setControlBox(false);
    setWidth(3600);
    setHeight(2955);
    setBackColor(ColorPanel);

    struct Row {
        Label* caption;
        const char* text;
        Control* value;
    };
    // Table order is screen order, not label number order: tops run 120, 480, 840, 1200 and 1560,
    // which leaves the buttons at 2040 clear.
    const Row rows[] = {{&Label5, "Line :", &Label1},
                        {&Label7, "Min :", &Label3},
                        {&Label6, "Value :", &Label2},
                        {&Label8, "Max :", &Label4},
                        {&Label9, "Enter Value :", &Text1}};
    int top = 120;
    for (const Row& r : rows) {
        r.caption->setCaption(r.text);
        r.caption->move(120, top, 1095, 255);
        r.caption->setBackStyle(0);
        r.value->move(1260, top, 2175, 255);
        top += 360;
    }
    for (Label* l : {&Label1, &Label2, &Label3, &Label4}) l->setBackColor(ValueLabelColor);
    Text1.setAlignment(2);
    // Must follow the loop, whose move gives every value control a height of 255.
    Text1.setHeight(285);

    ValidationSaisie.setCaption("OK");
    ValidationSaisie.move(240, 2040, 1455, 375);
    // Enter presses this button, and Escape the other one.
    ValidationSaisie.setDefault(true);
    AnnulerSaisie.setCaption("Cancel");
    AnnulerSaisie.move(1860, 2040, 1455, 375);
    AnnulerSaisie.setCancel(true);

    Timer17.setInterval(100);
    Timer17.setEnabled(true);
    // The entry takes the keyboard focus in the renderer; the timer only
    // marks the moment and stops.
    Timer17.onTimer = [this] { Timer17.setEnabled(false); };
}

}  // namespace le
