// The two light-probe reference dialogs through the renderer: no close box,
// the LFC-3 dialog narrow at its opening with the diagnostics panel beyond
// its edge, wide after a click on its hidden area with the regulation's
// values in view, and a refused entry leaving it open on top.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <QLabel>
#include <QLineEdit>

#include "gui/form_view.h"
#include "gui/form_window.h"
#include "station_gui_fixture.h"
#include "platform/paths.h"
#include "scheduler/lfc3_regulation.h"
#include "scheduler/ref_capteur_lfc2_form.h"
#include "scheduler/ref_level_trig_lfc3_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::gui {
namespace {

struct LfcDialogsTest : StationGuiFixture {
    LfcDialogsTest() {
        loop.setWallClock(WallTime{2026, 12, 14, 9, 30, 0});
    }
    void shown() {
        renderer->syncNow();
        processQt();
    }
    void save(const QImage& img, const char* name) {
        const auto png = std::filesystem::path(home_) / name;
        img.save(QString::fromStdString(png.string()), "PNG");
        if (const char* keep = std::getenv("LE_STATION_KEEP_SCREENSHOT"))
            std::filesystem::copy_file(png, std::filesystem::path(keep).replace_filename(name),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    static bool closeBox(QWidget* w) { return w->windowFlags().testFlag(Qt::WindowCloseButtonHint); }

};

TEST_F(LfcDialogsTest, Lfc3DialogWidensOntoTheRegulationsValues) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(3500);
    st->SoftwareSettings().Check4[0].setValue(1);
    st->Log().Label42[0].userMouseDown(MouseEvent{1, 0, 100, 100});
    loop.advance(100);
    RefLevelTrigLFC3Form& d = st->RefLevelTrigLFC3();
    // One regulation tick: reading 200, reference 100, phase 5.
    st->Log().Label42[0].setCaption("200");
    st->s.CalReference[0] = 100;
    st->s.LEPhase[0] = 5;
    RegulationLFC3LE1(*st);
    shown();

    QWidget* win = window(d);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(closeBox(win));
    const QImage narrow = grabClient(d);
    auto* watts = widget<QLabel>(d, d.Label27);
    ASSERT_NE(watts, nullptr);
    EXPECT_EQ(watts->text(), "510");
    // Beyond the narrow edge.
    EXPECT_GE(watts->geometry().left(), narrow.width());

    d.Picture2.userClick();
    shown();
    const QImage wide = grabClient(d);
    save(wide, "lfc3-wide.png");
    EXPECT_GT(wide.width(), watts->geometry().right());
    EXPECT_GT(wide.width(), narrow.width() + 150);
    EXPECT_TRUE(watts->isVisible());
    EXPECT_EQ(widget<QLabel>(d, d.Label25)->text(), "510 We");
    EXPECT_EQ(widget<QLabel>(d, d.Label16)->text(), "200");

    // A refused hour leaves the dialog on screen with what was typed.
    d.Text3.setText("25");
    Dialogs::instance().scriptAnswer(AnswerOk);  // the user's OK on the message
    d.Valide.userClick();
    shown();
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(widget<QLineEdit>(d, d.Text3)->text(), "25");
    ASSERT_FALSE(Dialogs::instance().shown().empty());
    EXPECT_EQ(Dialogs::instance().shown().back().text, "START test hour must be a whole number from 00 to 23 ");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(LfcDialogsTest, Lfc2DialogHasNoCloseBoxAndShowsItsEngine) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(3500);
    st->SoftwareSettings().Check4[1].setValue(1);
    st->Log().Label37[1].userMouseDown(MouseEvent{1, 0, 200, 100});
    loop.advance(50);
    RefCapteurLFC2Form& d = st->RefCapteurLFC2();
    shown();
    QWidget* win = window(d);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(closeBox(win));
    save(grabClient(d), "lfc2.png");
    EXPECT_EQ(widget<QLabel>(d, d.Label2)->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(d, d.Text1)->text(), "0");
    d.Command1.userClick();
    shown();
    EXPECT_FALSE(st->RefCapteurLFC2.loaded());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
