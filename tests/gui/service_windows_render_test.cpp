// The display coefficients window, the wear-counter window and the
// occupation viewer as the user sees them: the real Qt widgets of the
// renderer (offscreen), checked on grabbed pixels.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QLineEdit>

#include "dayplan/visualiser_images_hms_form.h"
#include "gui/form_view.h"
#include "station_gui_fixture.h"
#include "platform/bitmap_file.h"
#include "platform/paths.h"
#include "service/coefficients_form.h"
#include "service/usures_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "state/colors.h"
#include "station/station.h"

namespace le::gui {
namespace {

struct ServiceWindowsRenderTest : StationGuiFixture {
    ServiceWindowsRenderTest() {
        st = std::make_unique<Station>();
        st->Log().show();
        loop.advance(1500);  // the start-up
    }

    // The colour number of the grabbed pixel under a twip position.
    static Color at(const QImage& img, int x, int y) {
        const QRgb px = img.pixel(x / 15, y / 15);
        return rgb(qRed(px), qGreen(px), qBlue(px));
    }
    bool shown(const Form& f, const Control& c) {
        QWidget* w = renderer->viewOf(f)->widgetOf(c);
        return w && w->isVisible();
    }

};

TEST_F(ServiceWindowsRenderTest, CoefficientsShowTheColumnsOfTheActivatedEngines) {
    for (int i : {0, 2, 3, 4, 5}) st->SoftwareSettings().Check1[i].setValue(1);
    st->Log().mnuCoeff.userClick();
    loop.advance(300);
    renderer->syncNow();
    processQt();
    CoefficientsForm& w = st->Coefficients();
    ASSERT_TRUE(window(w)->isVisible());
    EXPECT_FALSE(shown(w, w.Label6[1]));  // LE-2 not activated
    EXPECT_FALSE(shown(w, w.Text2[0]));
    EXPECT_TRUE(shown(w, w.Text3[0]));
    EXPECT_EQ(widget(w, w.Text3[0])->x(), 5880 / 15);
    EXPECT_EQ(widget<QLineEdit>(w, w.Text8[11])->text(), "2");
    EXPECT_FALSE(shown(w, w.Text1[7]));  // a row never shown
    const QImage shot = grabClient(w);
    EXPECT_EQ(at(shot, 300, 500), 16744576);  // the heading "Data From LE"
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ServiceWindowsRenderTest, WearCounterCodesAreMaskedAndTheStepLabelsInFront) {
    st->SoftwareSettings().Check1[0].setValue(1);
    st->Log().mnuArdwUptime.userClick();
    loop.advance(300);
    UsuresForm& w = st->Usures();
    w.Check1.userClick();
    loop.advance(250);
    w.Text1[0].userType("secret");
    renderer->syncNow();
    processQt();
    auto* code = widget<QLineEdit>(w, w.Text1[0]);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    EXPECT_EQ(code->displayText().indexOf("secret"), -1);
    EXPECT_TRUE(shown(w, w.BoutonErase[0]));
    EXPECT_FALSE(shown(w, w.BoutonErase[1]));
    EXPECT_FALSE(shown(w, w.ReadCDM[1]));
    const QImage shot = grabClient(w);
    EXPECT_EQ(at(shot, 620, 290), ColorPanel);       // " Step 1" lies on the banner
    EXPECT_EQ(at(shot, 9000, 300), 16711680);        // the banner's blue beside it
    EXPECT_EQ(at(shot, 1930, 4930), ColorBlack);     // an hours cell
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ServiceWindowsRenderTest, OccupationViewerShowsTheBarsInFrontOfTheHourGrid) {
    QImage bar(769, 25, QImage::Format_RGB32);
    bar.fill(qRgb(224, 224, 224));
    for (int y = 0; y < 25; ++y)
        for (int x = 100; x < 200; ++x) bar.setPixel(x, y, qRgb(0, 255, 0));
    std::filesystem::create_directories(hostPath("C:\\Station\\Images_Traces"));
    ASSERT_TRUE(writeBmpFile(hostPath("C:\\Station\\Images_Traces\\02.01.2025_02.bmp"), bar));
    VisualiserImagesHMSForm& w = st->VisualiserImagesHMS();
    w.show();
    loop.advance(150);
    const auto& days = w.List3.items();
    const auto day = std::find(days.begin(), days.end(), " 2025.01.02");
    ASSERT_NE(day, days.end());
    w.List3.userSelect(static_cast<int>(day - days.begin()));
    renderer->syncNow();
    processQt();
    const QImage shot = grabClient(w);
    EXPECT_EQ(at(shot, 720 + 150 * 15, 720 + 150), ColorRunning);  // LE-1's bar over the grid
    EXPECT_EQ(at(shot, 720 + 480, 660), 8388608);                 // a dot of the 1 h line between bars
    EXPECT_EQ(at(shot, 720 + 480, 1440 + 60), ColorBarIdle);      // covered by LE-2's bar
    // The row names beside the bars are not covered: each shows its text.
    for (int i = 0; i < 8; ++i) {
        int dark = 0;
        for (int y = (720 + 720 * i) / 15; y < (975 + 720 * i) / 15; ++y)
            for (int x = 120 / 15; x < 615 / 15; ++x) dark += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << "LE-" << i + 1;
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
