// The station's main window through the renderer, on a throw-away drive C:
// and the simulated clock: its start-up gives it its caption and size.
#include <filesystem>

#include "station_gui_fixture.h"
#include "gui/form_view.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::gui {
namespace {

using StationWindowTest = StationGuiFixture;

TEST_F(StationWindowTest, MainWindowShowsWithItsCaptionAndSize) {
    station().Log().show();
    advance(1500);  // the start-up timer and the first clock tick
    QWidget* w = window(st->Log());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "  Vorelt Light Engine Control (RS232)        (PC version 1.86)");
    EXPECT_EQ(w->size(), QSize(13150 / 15, 10920 / 15));

    keep(w->grab().toImage(), "log.png", "LE_STATION_KEEP_LOG_SCREENSHOT");
    EXPECT_GT(std::filesystem::file_size(std::filesystem::path(home_) / "log.png"), 1000u);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(StationWindowTest, EightEngineRowsInUseAreDrawn) {
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);  // engine in use
    advance(1000);
    QWidget* w = window(log);
    ASSERT_NE(w, nullptr);
    FormView* view = renderer->viewOf(log);
    ASSERT_NE(view, nullptr);
    int previousTop = -1;
    for (int i = 0; i < 8; ++i) {
        QWidget* row = view->widgetOf(log.Picture5[i]);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_TRUE(row->isVisible()) << "row " << i;
        EXPECT_GT(row->y(), previousTop) << "rows stand one under the other";
        previousTop = row->y();
        EXPECT_EQ(log.Label26[i].caption(), "LE" + std::to_string(i + 1));
        QWidget* tile = view->widgetOf(log.Label26[i]);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isVisible()) << "tile " << i;
    }
    keep(w->grab().toImage(), "log-rows.png", "LE_STATION_KEEP_SCREENSHOT");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
