// The hardware-test window and the start-sequence debugger through the
// renderer: what the user sees of their design, the plot's drawing and the
// debugger's list.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "station_gui_fixture.h"
#include "gui/form_view.h"
#include "platform/paths.h"
#include "service/espion_start_form.h"
#include "service/tests_materiel_form.h"
#include "shell/log_form.h"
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
