/*
 * Sets up a small fixed window for one engine's CAL value; the constructor gives only captions,
 * places, colours and a timer interval, and leaves Label2 and Text1 without text.
 */
#include "scheduler/ref_capteur_lfc2_form.h"

#include "state/colors.h"

namespace le {

RefCapteurLFC2Form::RefCapteurLFC2Form(Station& st) : StationForm(st, "RefCapteurLFC2") {
    setCaption("    Capteur LFC-2  (CAL)");
    setBackColor(ColorPanel);
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 2535, 1785);

    Label1.setCaption("Select LE-");
    Label1.move(240, 120, 735, 255);
    Label2.move(960, 120, 375, 255);
    Label3.setCaption("Value CAL :");
    Label3.move(240, 480, 915, 255);
    for (Label* l : {&Label1, &Label2, &Label3}) l->setBackColor(ColorPanel);
    Text1.move(1200, 465, 375, 255);
    Text1.setAlignment(2);
    Text1.setBackColor(ColorPanel);
    // The rule runs the full 2535 of the width given to move(), so the two numbers have to change
    // together.
    Line2.setPoints(0, 840, 2535, 840);

    Font big;
    big.size = 12;
    big.bold = true;
    Valide.setCaption("Valide ");
    Valide.move(120, 1080, 1095, 495);
    Valide.setFont(big);
    Command1.setCaption("Cancel");
    Command1.move(1320, 1080, 1095, 495);
    Command1.setFont(big);

    Timer1.setInterval(20);
}

}  // namespace le
