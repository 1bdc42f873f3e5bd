/*
 * Builds the QTH alarm window's menu, channel columns, threshold scroll bar and timers; the
 * supervision itself runs in qth_alarm.cpp. Its functions read the ticked items, the boxes and the
 * scroll bar straight from these controls, which therefore are the settings. The monitor tick
 * starts and cancels Timer2, whose end confirms an alarm.
 */
#include "operation/halogen_form.h"

#include <array>
#include <string>

#include "platform/errors.h"
#include "station/station.h"

namespace le {

HalogenForm::HalogenForm(Station& st) : StationForm(st, "Halogen") {
    setCaption("  QTH Alarm Control");
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 4680, 7440);
    setStartUpPosition(StartUpCenterScreen);

    mnuFile.setCaption("File");
    mnuLightEngineSelection.setCaption("Light Engine Selection");
    for (int i = 0; i < 6; ++i) engineItem(i).setCaption("LE" + std::to_string(i + 1) + " active");
    mnuSep1.setCaption("-");
    mnuResetAlarm.setCaption("Reset Alarm");
    mnuSep2.setCaption("-");
    mnuQuit.setCaption("Quit");

    // The channel numbers stand below the frame's caption, the boxes below
    // them.
    Frame1.setCaption("  Channel  (AD1-X) ");
    Frame1.move(240, 120, 2175, 915);
    for (int k = 0; k < 4; ++k) {
        CheckBox& c = Check1.add(k);
        c.setCaption(" ");
        c.setContainer(&Frame1);
        c.move(240 + 480 * k, 540, 255, 255);
        Label& n = Label1.add(k);
        n.setCaption(std::to_string(k));
        n.setContainer(&Frame1);
        n.move(240 + 480 * k, 270, 255, 255);
        PictureBox& bar = Picture1.add(k);
        // The foot lies at 1610 + 4830 = 6440, the height QthThresholdLineY gives for 0, so bars
        // and dotted line share one origin: a threshold of 100 is drawn at 6440 - 1800 = 4640.
        bar.move(480 + 480 * k, 1610, 135, 4830);
        Label& value = Label78.add(k);
        value.setCaption("---");
        value.setAlignment(2);
        value.move(360 + 480 * k, 6540, 375, 255);
    }
    Label& threshold = Label78.add(4);
    threshold.setCaption("---");
    threshold.setAlignment(2);
    threshold.move(3480, 6540, 495, 255);

    // The threshold: 255 at the top, 1 at the bottom.
    VScroll1.move(3600, 1440, 255, 5055);
    VScroll1.setRange(255, 1);
    VScroll1.setLargeChange(10);
    // Set before onChange is attached, so Label78[4] keeps its dashes until the value first
    // changes.
    VScroll1.setValue(1);
    VScroll1.onChange = [this] { Label78[4].setCaption(std::to_string(VScroll1.value())); };
    VScroll1.onScroll = VScroll1.onChange;

    Picture5.move(3960, 120, 480, 480);
    Picture5.setBorderStyle(0);
    Picture3.add(1).move(3960, 120, 480, 480);
    Picture3[1].setBorderStyle(0);
    Label3.setCaption("Alarm  (Reset)");
    Label3.setAlignment(2);
    Label3.move(2640, 720, 1815, 255);
    Label2.move(240, 1110, 2175, 255);
    Label2.setForeColor(255);
    Label2.setFontBold(true);

    Timer3.setInterval(100);
    Timer2.setInterval(3000);
    // Off until the monitor tick finds the watched engine in phase 5 with its relay command on.
    Timer2.setEnabled(false);
    Timer4.setInterval(500);
    // Both blink timers begin disabled; each tick enables the other and disables its own, so one
    // start keeps the pair alternating.
    Timer4.setEnabled(false);
    Timer5.setInterval(500);
    Timer5.setEnabled(false);
}

MenuItem& HalogenForm::engineItem(int engineIndex) {
    std::array<MenuItem*, 6> items{&mnuLP1Active, &mnuLP2Active, &mnuLP3Active,
                                   &mnuLP4Active, &mnuLP5Active, &mnuLP6Active};
    // Tested before indexing: -1 or 6 throws here instead of reading outside the six pointers.
    if (engineIndex < 0 || engineIndex > 5) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *items[engineIndex];
}

void HalogenForm::load() {
    // Kept above all other windows. The station resets the alarm after this
    // (the window's onLoad).
    setAlwaysOnTop(true);
}

}  // namespace le
