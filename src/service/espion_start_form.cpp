/*
 * Builds the window's controls once in the constructor, then load() puts the texts, the language
 * choice and the list back to their starting state.
 */
#include "service/espion_start_form.h"

#include "common/screen.h"

namespace le {

EspionStartForm::EspionStartForm(Station& st) : StationForm(st, "EspionStart") {
    setCaption(IdleCaption);
    setBorderStyle(3);
    move(0, 0, 7080, 10485);
    centreOnScreen(*this);

    ViderLaListe.setCaption("Empty list");
    ViderLaListe.move(240, 240, 1215, 495);
    OptionButton& english = Option1.add(0);
    english.setCaption("Anglais");
    english.move(2160, 240, 855, 255);
    OptionButton& french = Option1.add(1);
    french.setCaption("Français");
    french.move(2160, 480, 975, 255);
    english.setValue(true);
    PrintList1.setCaption("Print List");
    PrintList1.move(5520, 240, 1215, 495);
    PrintList1.setEnabled(false);
    List1.move(120, 960, 6855, 9420);
    List1.setBackColor(ListColor);
    List1.setForeColor(ColorWhite);

    Timer1.setInterval(330);
}

// english() reads Option1[0], so ticking it here makes each load start in English with an emptied
// list. The timer and the enabled state of PrintList1 stay as they were.
void EspionStartForm::load() {
    Option1[0].setValue(true);
    ViderLaListe.setCaption("Empty list");
    PrintList1.setCaption("Print List");
    setCaption(IdleCaption);
    List1.clear();
}

}  // namespace le
