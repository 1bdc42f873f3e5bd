// The station's main window through the renderer, on a throw-away drive C:
// and the simulated clock: its start-up gives it its caption and size.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gui_test_support.h"
#include "platform/paths.h"
#include "shell/log_form.h"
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

}  // namespace
}  // namespace le::gui
