// The hardware-test window and the start-sequence debugger through the
// renderer: what the user sees of their design, the plot's drawing and the
// debugger's list.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "station_gui_fixture.h"
#include "common/selected_engine.h"
#include "gui/form_view.h"
#include "gui/qt_convert.h"
#include "platform/paths.h"
#include "service/espion_start_form.h"
#include "service/tests_materiel_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le::gui {
namespace {

struct ServiceWindowsTest : StationGuiFixture {
    ServiceWindowsTest() {
        st = std::make_unique<Station>();
        st->Log().show();
        loop.advance(1500);
    }

    static QRgb rgbOf(Color c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

};

TEST_F(ServiceWindowsTest, HardwareTestWindowShowsItsPlot) {
    TestsMaterielForm& w = st->TestsMateriel();
    w.show();
    w.Check3.userClick();  // the grid
    w.Check6.userClick();  // the LPC level dots
    loop.advance(600);
    renderer->syncNow();
    processQt();

    QWidget* win = window(w);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), "  Hardward Tests");
    EXPECT_EQ(win->size(), QSize(7860 / 15, 9360 / 15));

    QWidget* plot = widget(w, w.Picture1);
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    const QImage shot = plot->grab().toImage();
    // Grid dots on the lowest level (value 0 at y 2710), 49 twips apart; the
    // LPC level dots at y 1860; black between them.
    int grey = 0, magenta = 0, black = 0;
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < shot.height(); ++y) {
            const QRgb px = shot.pixel(x, y);
            if (px == qRgb(192, 192, 192)) ++grey;
            else if (px == qRgb(255, 0, 255)) ++magenta;
            else if (px == qRgb(0, 0, 0)) ++black;
        }
    }
    EXPECT_GE(grey, 6 * 50) << "six grid levels of dots";
    EXPECT_GE(magenta, 40) << "the LPC level dots";
    EXPECT_GT(black, shot.width() * shot.height() / 2);

    // The design: the engine options LE7 and LE8 beside the frame, the hidden
    // pointer labels not shown, the title on its light cyan.
    for (int k = 0; k < 8; ++k) {
        QWidget* option = widget(w, w.Option2[k]);
        ASSERT_NE(option, nullptr) << k;
        EXPECT_TRUE(option->isVisible()) << k;
    }
    QWidget* hidden = widget(w, w.Label10);
    EXPECT_TRUE(hidden == nullptr || !hidden->isVisible());
    QWidget* title = widget(w, w.Label3);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->grab().toImage().pixel(3, 3), rgbOf(TestsMaterielForm::TitleColor));

    const auto png = std::filesystem::path(home_) / "tests-materiel.png";
    EXPECT_TRUE(win->grab().toImage().save(QString::fromStdString(png.string()), "PNG"));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The engine chosen in the hardware-test window is marked on its name tile
// in the main window, in a green close to the running one. The mark lasts
// while the window shows that engine: when the choice moves (here or from
// another window) or the window closes, the tile looks as its engine's
// phase says, never lit for an engine that is off.
TEST_F(ServiceWindowsTest, HardwareTestMarkLeavesTheTileWhenTheChoiceEnds) {
    LogForm& log = st->Log();
    for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);
    const auto tileColour = [&](int i) {
        advance(0);
        QWidget* tile = widget(log, log.Label26[i]);
        EXPECT_TRUE(tile && tile->isVisible()) << "tile " << i;
        return tile ? tile->grab().toImage().pixelColor(2, 2) : QColor();
    };
    enum class End { ChosenHere, SelectedElsewhere, Closed };
    struct Case {
        End end;
        const char* how;
        int phase;
        Color after;
    };
    const Case cases[] = {
        {End::ChosenHere, "LE2 chosen in the window", 0, ColorIdle},
        {End::SelectedElsewhere, "LE3 selected by another window", 0, ColorIdle},
        {End::Closed, "the window closed", 0, ColorIdle},
        {End::Closed, "the window closed", 5, ColorRunning},
        {End::Closed, "the window closed", 6, ColorStopping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + ", LE7 in phase " + std::to_string(c.phase));
        st->s.LEPhase[6] = 0;
        SelectEngine(*st, 1);
        TestsMaterielForm& w = st->TestsMateriel();
        w.show();
        advance(100);
        w.Option2[6].userClick();
        EXPECT_EQ(tileColour(6), toQColor(ColorParamTarget)) << "LE7 marked while the window shows it";
        st->s.LEPhase[6] = c.phase;
        switch (c.end) {
            case End::ChosenHere: w.Option2[1].userClick(); break;
            case End::SelectedElsewhere: SelectEngine(*st, 3); break;
            case End::Closed: w.userClose(); break;
        }
        EXPECT_EQ(tileColour(6), toQColor(c.after));
        if (st->TestsMateriel.peek()) w.userClose();
        advance(1000);  // the status refresh keeps it
        EXPECT_EQ(tileColour(6), toQColor(c.after));
    }
    keep(window(log)->grab().toImage(), "tiles-after-test-window.png", "LE_STATION_KEEP_SCREENSHOT");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ServiceWindowsTest, DebuggerListIsWhiteOnDarkGrey) {
    EspionStartForm& w = st->EspionStart();
    w.show();
    w.List1.addItem(" LE-1   Step= 003     Starting M ");
    w.List1.addItem(" LE-1   Step= 004    ");
    loop.advance(400);
    renderer->syncNow();
    processQt();

    QWidget* win = window(w);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->windowTitle(), "  Debugger startup (Start LE)");
    EXPECT_EQ(win->size(), QSize(7080 / 15, 10485 / 15));
    EXPECT_TRUE(w.PrintList1.enabled());

    QWidget* list = widget(w, w.List1);
    ASSERT_NE(list, nullptr);
    const QImage shot = list->grab().toImage();
    int dark = 0, white = 0;
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < 40 && y < shot.height(); ++y) {
            const QRgb px = shot.pixel(x, y);
            if (px == qRgb(64, 64, 64)) ++dark;
            else if (qRed(px) > 200 && qGreen(px) > 200 && qBlue(px) > 200) ++white;
        }
    }
    EXPECT_GT(dark, shot.width() * 20);
    EXPECT_GT(white, 30) << "the lines' text";
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 20), qRgb(64, 64, 64));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
