#pragma once
// A whole station under the renderer: the real Qt windows on the offscreen
// platform, a throw-away drive C: and the simulated clock.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gui_test_support.h"
#include "platform/paths.h"
#include "station/station.h"

namespace le::gui {

struct StationGuiFixture : RendererFixture {
    StationGuiFixture() {
        if (const char* old = std::getenv("LE_STATION_HOME")) oldHome_ = old;
        std::string tmpl = (std::filesystem::temp_directory_path() / "le-station-gui-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) home_ = tmpl;
        ::setenv("LE_STATION_HOME", home_.c_str(), 1);
        setDriveCRoot({});
        std::filesystem::create_directories(driveCRoot() / "Station");
        setCurrentDirectory("C:\\Station");
    }
    ~StationGuiFixture() override {
        st.reset();
        setCurrentDirectory("");
        setDriveCRoot({});
        if (oldHome_.empty()) ::unsetenv("LE_STATION_HOME");
        else ::setenv("LE_STATION_HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    // Saves a grab as a PNG in the temporary home, and also at the path the
    // environment variable `keepVar` names, when it is set.
    void keep(const QImage& image, const char* name, const char* keepVar) {
        const auto png = std::filesystem::path(home_) / name;
        ASSERT_TRUE(image.save(QString::fromStdString(png.string()), "PNG"));
        if (const char* keepAt = std::getenv(keepVar))
            std::filesystem::copy_file(png, keepAt, std::filesystem::copy_options::overwrite_existing);
    }

    std::string home_, oldHome_;
    std::unique_ptr<Station> st;
};

}  // namespace le::gui
