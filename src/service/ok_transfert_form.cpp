/*
 * Lays out a small notice with a single label and fills in its text on loading.
 */
#include "service/ok_transfert_form.h"

#include "common/screen.h"
#include "station/station.h"

namespace le {

namespace {

constexpr Color NoticeColor = 12648384;  // &HC0FFC0

}  // namespace

OKTransfertForm::OKTransfertForm(Station& st) : StationForm(st, "OKTransfert") {
    setBorderStyle(1);
    setControlBox(false);
    move(0, 0, 4905, 1230);
    setBackColor(NoticeColor);
    Label1.move(120, 480, 4455, 255);
    Label1.setAlignment(2);
    Label1.setBackColor(NoticeColor);
}

// NoticeText is read once, here, so it must be set before the window loads.
void OKTransfertForm::load() {
    Label1.setCaption(st_.s.NoticeText);
    setCaption(" Warning !");
    setLeft(Screen::width() / 2);
    setTop(Screen::height() / 2);
}

}  // namespace le
