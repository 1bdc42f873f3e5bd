/*
 * Lays out the two-button box and wires "No" to close it; the constructor gives "Yes" a caption
 * but no click action.
 */
#include "shell/fen_question_form.h"


namespace le {

FenQuestionForm::FenQuestionForm(Station& st) : StationForm(st, "FenQuestion") {
    setCaption(" ");
    setBorderStyle(3);
    setControlBox(false);
    setWidth(3600);
    setHeight(1725);
    setStartUpPosition(StartUpCenterScreen);

    Label1.move(120, 360, 3255, 255);
    Label1.setAlignment(2);
    Ret1.setCaption("Yes");
    Ret1.move(240, 960, 1455, 495);
    Ret2.setCaption("No");
    Ret2.move(1920, 960, 1455, 495);

    Ret2.onClick = [this] { unloadMe(); };
}

// Until the first load, printMargin() returns an empty string.
void FenQuestionForm::load() { margin_ = std::string(19, ' '); }

}  // namespace le
