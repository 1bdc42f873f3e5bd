/*
 * Builds the alarm window once, with its menu, labels, level bar, reference bar and timers, and
 * maps plain indexes onto its menu items. The constructor sets the geometry that the drawing code
 * in sht_alarm.cpp relies on. That code reaches the items through engineItem, sourceItem and
 * stateItem, which return references to the form's own members and throw on an index out of range.
 */
#include "operation/shtpc_form.h"

#include <array>
#include <string>

#include "platform/errors.h"
#include "station/station.h"

namespace le {

namespace {

void place(Label& l, const char* caption, int left, int top, int width, bool centred) {
    l.setCaption(caption);
    l.move(left, top, width, 255);
    if (centred) l.setAlignment(2);
}

// The alarm icon: a red square with a white exclamation mark.
void drawAlarmIcon(PictureBox& p) {
    // The background goes first, as the boxes lie on top of it. In the 480 wide picture the square
    // keeps a margin of 60 on each side and the mark is centred on 240. It is drawn once; later
    // only its visibility changes.
    p.setBackColor(ColorIdle);
    p.box(60, 60, 420, 420, rgb(255, 0, 0), true);
    p.box(210, 120, 270, 300, rgb(255, 255, 255), true);
    p.box(210, 330, 270, 375, rgb(255, 255, 255), true);
}

}  // namespace

SHTPCForm::SHTPCForm(Station& st) : StationForm(st, "SHTPC") {
    setCaption(" SHT Alarm Control (PC)");
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 5760, 7410);
    setStartUpPosition(StartUpCenterScreen);

    mnuFileSHT.setCaption("File");
    mnuLES.setCaption("Light Engine Selection");
    for (int i = 0; i < 6; ++i) engineItem(i).setCaption("LE" + std::to_string(i + 1) + " active");
    mnuSHTSelAD1.setCaption("Input Selection");
    mnuHolderThermo.setCaption("SHT");
    mnuSHTChannel0.setCaption("Channel 0 (AD1)");
    mnuSHTChannel1.setCaption("Channel 1 (AD1)");
    mnuSHTChannel2.setCaption("Channel 2 (AD1)");
    mnuSHTChannel3.setCaption("Channel 3 (AD1)");
    mnuSHTUnselect.setCaption("Unselect");
    mnuSep1.setCaption("-");
    mnuSHTRAlarm.setCaption("Reset Alarm");
    mnuSep2.setCaption("-");
    mnuSHTQuit.setCaption("Quit");

    Line1.setPoints(0, 0, 5760, 0);
    place(Label7, " ", 720, 240, 3615, false);
    Label7.setForeColor(255);
    Label7.setFontBold(true);
    Picture5.move(4800, 360, 480, 480);
    Picture5.setBorderStyle(0);
    drawAlarmIcon(Picture5);
    place(Label3, "Source", 720, 720, 615, true);
    place(Label4, "Reference level", 1680, 720, 1335, true);
    place(Label1, "Alarm  (Reset)", 4440, 1080, 1095, true);
    // Element 0 has to exist before the monitor tick, which draws the level into Picture3[0].
    Picture3.add(0).move(960, 1680, 135, 4830);

    VScrollBar& reference = VScroll1.add(0);
    reference.move(2160, 1560, 255, 5175);
    // The range runs downwards, 255 at the top and 0 at the bottom, so that raising the slider
    // raises the level, as on the drawn scale.
    reference.setRange(255, 0);
    reference.setLargeChange(10);
    reference.setSmallChange(1);
    reference.setValue(130);

    Picture1.move(2640, 4920, 2895, 255);
    Picture1.setBorderStyle(0);
    // Hidden until drawBoardLimit has a limit to show and moves the tag beside its line.
    Picture1.setVisible(false);
    place(Label2, "Channel", 600, 6600, 855, true);
    place(Label5, "---", 840, 6960, 375, true);
    place(Label6, "---", 2040, 6960, 495, true);

    Timer1.setInterval(100);
    Timer2.setInterval(500);
    // Both blink timers start disabled, so the text does not blink until one of them is enabled.
    Timer2.setEnabled(false);
    Timer3.setInterval(500);
    Timer3.setEnabled(false);
}

MenuItem& SHTPCForm::engineItem(int engineIndex) {
    std::array<MenuItem*, 6> items{&mnuSHTLE1, &mnuSHTLE2, &mnuSHTLE3, &mnuSHTLE4, &mnuSHTLE5, &mnuSHTLE6};
    if (engineIndex < 0 || engineIndex > 5) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *items[engineIndex];
}

// The index is the ShtSource value itself, so 4 gives the SHT item. ShtSourceNone (5) has no entry
// here and would throw.
MenuItem& SHTPCForm::sourceItem(int source) {
    std::array<MenuItem*, 5> items{&mnuSHTChannel0, &mnuSHTChannel1, &mnuSHTChannel2, &mnuSHTChannel3,
                                   &mnuHolderThermo};
    if (source < 0 || source > 4) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *items[source];
}

MenuItem& SHTPCForm::stateItem(int line) {
    std::array<MenuItem*, 12> items{&mnuSHTLE1,      &mnuSHTLE2,      &mnuSHTLE3,      &mnuSHTLE4,
                                    &mnuSHTLE5,      &mnuSHTLE6,      &mnuSHTUnselect, &mnuSHTChannel0,
                                    &mnuSHTChannel1, &mnuSHTChannel2, &mnuSHTChannel3, &mnuHolderThermo};
    if (line < 0 || line > 11) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *items[line];
}

void SHTPCForm::load() {
    // Kept above all other windows, alarm icon hidden.
    setAlwaysOnTop(true);
    Picture5.setVisible(false);
}

}  // namespace le
