// The station's main window through the renderer, on a throw-away drive C:
// and the simulated clock: its start-up gives it its caption and size.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gui_test_support.h"
#include "platform/paths.h"
#include "gui/form_view.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"

namespace le::gui {
namespace {

struct StationWindowTest : RendererFixture {
    StationWindowTest() {
        if (const char* old = std::getenv("LE_STATION_HOME")) oldHome_ = old;
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-station-gui-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) home_ = tmpl;
        ::setenv("LE_STATION_HOME", home_.c_str(), 1);
        setDriveCRoot({});
        std::filesystem::create_directories(driveCRoot() / "Station");
        setCurrentDirectory("C:\\Station");
        loop.setWallClock(WallTime{2026, 12, 14, 8, 0, 0});
    }
    ~StationWindowTest() override {
        st.reset();
        setCurrentDirectory("");
        setDriveCRoot({});
        if (oldHome_.empty()) ::unsetenv("LE_STATION_HOME");
        else ::setenv("LE_STATION_HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    std::string home_, oldHome_;
    std::unique_ptr<Station> st;
};

TEST_F(StationWindowTest, MainWindowShowsWithItsCaptionAndSize) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(1500);  // the start-up timer and the first clock tick
    renderer->syncNow();
    QWidget* w = window(st->Log());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "  Vorelt Light Engine Control (RS232)        (PC version 1.86)");
    EXPECT_EQ(w->size(), QSize(13150 / 15, 10920 / 15));

    const QImage shot = w->grab().toImage();
    const auto png = std::filesystem::path(home_) / "log.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(png.string()), "PNG"));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(StationWindowTest, EightEngineRowsInUseAreDrawn) {
    st = std::make_unique<Station>();
    st->Log().show();
    loop.advance(1500);
    for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);  // engine in use
    loop.advance(1000);
    renderer->syncNow();
    QWidget* w = window(st->Log());
    ASSERT_NE(w, nullptr);
    FormView* view = renderer->viewOf(st->Log());
    ASSERT_NE(view, nullptr);
    LogForm& log = st->Log();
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
    const QImage shot = w->grab().toImage();
    const auto png = std::filesystem::path(home_) / "log-rows.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(png.string()), "PNG"));
    if (const char* keep = std::getenv("LE_STATION_KEEP_SCREENSHOT")) std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
