#pragma once
// The whole station shown through the renderer (offscreen), on a throw-away
// drive C: (LE_STATION_HOME a new temporary folder, C:\Station the program
// folder and current directory) and the simulated clock at 14/12/2026 08:00.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gui_test_support.h"
#include "platform/paths.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "state/colors.h"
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
        loop.setWallClock(WallTime{2026, 12, 14, 8, 0, 0});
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

    // The station, built on first use.
    Station& station() {
        if (!st) st = std::make_unique<Station>();
        return *st;
    }
    // The start-selection row of engine i marked for a mode (a column of
    // StartModeTable), as the main window's list mode marks it, and the
    // window shown.
    void markRow(int i, int column) {
        for (int c = 0; c <= 8; ++c) st->s.StartModeTable(i, c) = c == column ? 1 : 0;
        SelectionStartForm& w = st->SelectionStart();
        w.nameLabel(i).setBackColor(ColorSelected);
        w.modeLabel(i).setBackColor(ColorSelected);
        w.Timer1.setEnabled(true);
        w.show();
    }
    // Runs `act` inside the transfer notice's modal loop, the notice
    // standing (raised as a parameter read raises it); false when no notice
    // came.
    bool whileTheNoticeStands(const std::function<void(Form& notice)>& act) {
        bool came = false;
        Form::hooks().modal = [&](Form& f) {
            if (f.name() != "OKTransfert") return;
            came = true;
            renderer->syncNow();
            processQt();
            act(f);
        };
        st->s.NoticeText = "Reading the settings on LE1 went well ! ";
        st->Log().Timer44.setEnabled(true);
        advance(2500);
        Form::hooks().modal = nullptr;
        return came;
    }
    // A file of the program folder C:\Station, written whole.
    void putProgramFile(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomic(hostPath("C:\\Station\\" + name), bytes));
    }
    // Runs the simulated clock, then brings every window on screen in step.
    void advance(long long ms) {
        loop.advance(ms);
        processQt();
        renderer->syncNow();
    }
    // A grab of a window's client area saved in the temporary home (for a
    // look while a test is written), and returned.
    QImage grabAndKeep(const Form& f, const std::string& name) {
        QImage img = grabClient(f);
        img.save(QString::fromStdString((std::filesystem::path(home_) / (name + ".png")).string()), "PNG");
        if (const char* dir = std::getenv("LE_STATION_KEEP_GRABS"))
            img.save(QString::fromStdString((std::filesystem::path(dir) / (name + ".png")).string()), "PNG");
        return img;
    }

    std::string home_, oldHome_;
    std::unique_ptr<Station> st;
};

}  // namespace le::gui
