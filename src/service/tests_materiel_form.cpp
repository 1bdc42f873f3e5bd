#include "service/tests_materiel_form.h"

#include <string>

#include "platform/errors.h"
#include "station/station.h"

namespace le {

namespace {
constexpr Color WindowColor = 16761024;  // RGB(192,192,255)
}

TestsMaterielForm::TestsMaterielForm(Station& st) : StationForm(st, "TestsMateriel") {
    setCaption("  Hardward Tests");
    setBackColor(WindowColor);
    setBorderStyle(3);
    move(0, 0, 7860, 9360);

    auto label = [](Label& l, const char* caption, int left, int top, int width) {
        l.setCaption(caption);
        l.move(left, top, width, 255);
        l.setBackColor(WindowColor);
    };
    label(Label1, "(1)  Select Light Engine", 480, 120, 1815);
    label(Label2, "(2)  Select and Activate Test", 480, 480, 2175);

    Frame2.setCaption("Light Engine Selection ");
    Frame2.move(480, 1080, 2175, 3495);
    Frame2.setBackColor(WindowColor);
    for (int k = 0; k < 8; ++k) {
        OptionButton& o = Option2.add(k);
        o.setCaption("LE" + std::to_string(k + 1));
        o.setBackColor(WindowColor);
        if (k < 6) {
            o.setContainer(&Frame2);
            o.move(600, 480 + 360 * k, 735, 255);
        } else {
            // LE7 and LE8 lie over the frame without belonging to it: an
            // option group of their own.
            o.move(1080, 3720 + 360 * (k - 6), 735, 255);
        }
    }
    Option2[0].setValue(true);

    Frame1.setCaption("Tests V1, V2, M ");
    Frame1.move(3000, 1080, 2175, 3495);
    Frame1.setBackColor(WindowColor);
    const char* tests[] = {"All Off", "All On", "Motor (M) On", "FAN (V1, V2) On"};
    for (int k = 0; k < 4; ++k) {
        OptionButton& o = Option1.add(k);
        o.setCaption(tests[k]);
        o.setContainer(&Frame1);
        o.move(240, 480 + 360 * k, 1815, 255);
        o.setBackColor(WindowColor);
        o.setEnabled(false);
    }
    Option1[0].setValue(true);
    int top = 2040;
    for (Label* l : {&Label4, &Label5, &Label6}) {
        l->setContainer(&Frame1);
        l->move(240, top, 1695, 255);
        l->setBackColor(SpeedLabelColor);
        top += 360;
    }

    Frame3.setCaption(" Add ON Relais ");
    Frame3.move(5400, 1080, 2175, 3495);
    Frame3.setBackColor(WindowColor);
    Check1.setCaption("Relais (LE-x) QTH");
    Check1.move(5640, 1560, 1815, 255);
    Check1.setBackColor(WindowColor);
    Check1.setEnabled(false);
    Check2.setCaption("Relais (LE-x) Alarm");
    Check2.move(5640, 1920, 1815, 255);
    Check2.setBackColor(WindowColor);
    Check2.setEnabled(false);

    StartTestLE.setCaption("Start");
    StartTestLE.move(5880, 7560, 1695, 495);
    StoptTestLE.setCaption("Stop");
    StoptTestLE.move(5880, 8160, 1695, 495);

    Timer1.setInterval(300);
    Timer4.setInterval(500);
    Timer3.setEnabled(false);

    // The engine choice, test outputs, relay tests, start and stop, the
    // timers' work and the closing are attached with the hardware tests.
}

void TestsMaterielForm::load() {
    // Each step goes on after a failure of the one before.
    resumeNext([&] { setAlwaysOnTop(true); });
    resumeNext([&] {
        if (st_.s.PortActive[st_.s.SelectedLE - 1] == 1) {
            Check1.setEnabled(true);
            Check2.setEnabled(true);
            for (int k = 0; k < 4; ++k) Option1[k].setEnabled(true);
        }
    });
    for (Label* l : {&Label4, &Label5, &Label6}) {
        l->setCaption("");
        l->setBackColor(SpeedLabelColor);
    }
}

}  // namespace le
