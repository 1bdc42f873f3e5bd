/*
 * Builds the LFC alarm window in its constructor, which places the controls, gives them their
 * starting values and sets the timers' intervals. Moving a limit's scroll bar rewrites the text
 * under it through showLimit, and load calls the same method once for both bars. Of the timers,
 * only Timer3 gets its tick here.
 */
#include "operation/control_lfc_alarm_form.h"

#include <array>
#include <string>

#include "platform/errors.h"
#include "station/station.h"

namespace le {

ControlLfcAlarmForm::ControlLfcAlarmForm(Station& st) : StationForm(st, "ControlLfcAlarm") {
    setCaption("LFC Alarm Control" + std::string(103, ' ') + "Save --->");
    setBorderStyle(3);
    setControlBox(false);
    move(0, 0, 7500, 8400);
    setStartUpPosition(StartUpCenterScreen);

    mnuFile.setCaption("File");
    mnuResetAlarm.setCaption("Reset Alarm");
    mnuQuit.setCaption("Quit");

    Frame1.setCaption(" Adjust Alarm  ");
    Frame1.move(5520, 1440, 1695, 5775);
    Label4.setCaption("Min");
    Label4.setContainer(&Frame1);
    Label4.move(240, 240, 495, 255);
    Label5.setCaption("Max");
    Label5.setContainer(&Frame1);
    Label5.move(960, 240, 495, 255);
    for (int k = 0; k < 2; ++k) {
        VScrollBar& bar = VScroll1.add(k);
        bar.setContainer(&Frame1);
        bar.move(360 + 720 * k, 600, 255, 4590);
        // The range is reversed so that moving the thumb up raises the limit.
        bar.setRange(255, 0);
        bar.setLargeChange(10);
        bar.setValue(130);
        Label& text = Label3.add(k);
        text.setCaption("---");
        text.setAlignment(2);
        text.setContainer(&Frame1);
        text.move(240 + 720 * k, 5280, 495, 255);
        // Attached after setValue, so the starting 130 does not run it and the text stays at
        // dashes until load. onScroll shares it, so the text also follows the thumb during a drag.
        bar.onChange = [this, k] { showLimit(k); };
        bar.onScroll = bar.onChange;
    }

    Frame2.setCaption(" LFC Read ");
    Frame2.move(240, 1080, 5055, 6135);
    for (int i = 0; i < 6; ++i) {
        CheckBox& c = Check1.add(i);
        c.setCaption(" ");
        c.setContainer(&Frame2);
        c.move(360 + 720 * i, 600, 255, 255);
        PictureBox& bar = Picture3.add(i);
        bar.setContainer(&Frame2);
        // Tick box, level bar and title share one centre, about 487 + 720 * i, so a change to one
        // width needs its left edge moved too.
        bar.move(420 + 720 * i, 960, 135, 4864);
        Label& title = engineTitle(i);
        title.setCaption("LE-" + std::to_string(i + 1));
        title.setAlignment(2);
        title.setContainer(&Frame2);
        title.move(240 + 720 * i, 240, 495, 255);
    }

    Label2.move(240, 600, 2415, 255);
    Picture5.move(5880, 240, 480, 480);
    Picture5.setBorderStyle(0);
    Label1.setCaption("Alarm  (Reset)");
    Label1.setAlignment(2);
    Label1.move(4560, 360, 1215, 255);
    Label12.move(2880, 600, 2415, 255);
    Label12.setForeColor(255);
    Label12.setFontBold(true);
    Check2.setCaption("Warning Indicator Active ");
    Check2.move(240, 7320, 2415, 255);
    Check2.setVisible(false);

    // Placed by the monitor tick; at first where the design values put them.
    for (Line* l : {&MinLine, &MaxLine}) {
        // One unit is 18 twips, as on the scroll bars (4590 / 255), so 130 puts both lines at
        // 5300. MinLine ends within the Min scroll bar; MaxLine runs on past the Max one.
        l->setPoints(480, 7640 - 18 * 130, l == &MinLine ? 6000 : 7000, 7640 - 18 * 130);
        l->setBorderStyle(3);
        l->setBorderColor(qbColor(1));
        l->setOverControls(true);
    }

    Timer1.setInterval(200);
    Timer2.setInterval(50);
    Timer3.setInterval(2000);
    Timer4.setInterval(300);
    Timer5.setInterval(500);
    Timer5.setEnabled(false);
    Timer6.setInterval(500);
    Timer6.setEnabled(false);

    // The icon is hidden once, 2 s after the load.
    Timer3.onTimer = [this] {
        Picture5.setVisible(false);
        // A timer repeats until disabled; left on, it would hide the icon again every 2 s, even
        // after an alarm had shown it.
        Timer3.setEnabled(false);
    };
}

// The titles are separate members, so the table gives them an index: 0 is Label6, 5 is Label11.
// The range is checked first because the array's own indexing does not check it.
Label& ControlLfcAlarmForm::engineTitle(int engineIndex) {
    std::array<Label*, 6> titles{&Label6, &Label7, &Label8, &Label9, &Label10, &Label11};
    if (engineIndex < 0 || engineIndex > 5) throw RuntimeError(ErrSubscript, "Subscript out of range");
    return *titles[engineIndex];
}

void ControlLfcAlarmForm::showLimit(int k) { Label3[k].setCaption(std::to_string(VScroll1[k].value())); }

void ControlLfcAlarmForm::load() {
    setAlwaysOnTop(true);
    // The limits read as their scroll bars stand from the start, not only
    // once a bar has moved (the file often holds the design value).
    showLimit(0);
    showLimit(1);
}

}  // namespace le
