#pragma once
// The whole station on the test's own desktop (DesktopSession: Xvfb, openbox,
// xdotool), shown through the renderer, on the simulated clock, with
// simulated boards on in-memory lines: what the desktop tests share.
// Fails where the desktop cannot be made (skipped with
// LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "common/connect_engines.h"
#include "common/simulated_boards.h"
#include "desktop_session.h"
#include "gui/station_gui_fixture.h"
#include "platform/memory_link.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"

namespace le::gui {

struct StationOnDesktop : StationGuiFixture {
    static void SetUpTestSuite() { DesktopSession::start(); }
    static void TearDownTestSuite() { DesktopSession::stop(); }
    void SetUp() override {
        LE_DESKTOP_OR_FAIL();
        links.install();
    }
    ~StationOnDesktop() override {
        Form::hooks().modal = nullptr;
        while (QWidget* open = QApplication::activePopupWidget()) open->close();
        // The station goes before the lines and boards it works with.
        st.reset();
        boards.clear();
    }

    static xcb_window_t idOf(QWidget* w) { return w ? static_cast<xcb_window_t>(w->winId()) : 0; }
    // Where a window stands in openbox's stacking, from the bottom (-1: not
    // managed).
    static int stackPlace(QWidget* w) {
        const std::vector<std::uint32_t> order = DesktopSession::stacking();
        const auto it = std::find(order.begin(), order.end(), idOf(w));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    static QImage screenShot() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
    static void keepShot(const QImage& shot, const std::string& name) {
        if (const char* dir = std::getenv("LE_STATION_KEEP_SHOTS"))
            shot.save(QString::fromStdString((std::filesystem::path(dir) / name).string()), "PNG");
    }
    // A screenshot kept once the windows have painted.
    static void keepPainted(const std::string& name) {
        DesktopSession::waitFor([] { return false; }, 300);
        keepShot(screenShot(), name);
    }

    // A list mode chosen for engine index i from its row menu through the
    // station's code (the tile pressed with the right button leaves no menu
    // to answer).
    void chooseMode(LogForm& log, int i, MenuItem& item) {
        MouseEvent press;
        press.button = 2;
        log.Label26[i].userMouseDown(press);
        item.userClick();
        advance(100);  // the window's opening one-shot
    }
    // The same with real X input: a click on the tile opens the row menu, a
    // click on the item chooses it. False when the menu or its item did not
    // come.
    bool chooseByMouse(LogForm& log, int i, const QString& caption) {
        QWidget* tile = widget(log, log.Label26[i]);
        if (!tile) return false;
        const bool chosen = DesktopSession::clickAndChoose(tile->mapToGlobal(tile->rect().center()), caption);
        advance(100);  // the window's opening one-shot
        return chosen;
    }

    // The main window up, engines 0..n-1 on simulated boards (each one's
    // highest phase noted at every answer it takes), connected.
    LogForm& stationWithEngines(int n) {
        LogForm& log = station().Log();
        log.show();
        advance(1500);
        for (int i = 0; i < n; ++i) {
            sim::Board& b = boards.add(i + 1, sim::BoardConfig::fast());
            b.onAnswer = [this, i, &b](const sim::AnswerBytes&) {
                highestPhase[i] = std::max(highestPhase[i], b.phase());
                if (onBoardAnswer) onBoardAnswer(i, b);
            };
            st->SoftwareSettings().Check1[i].setValue(1);  // engine in use
        }
        std::vector<int> engines;
        for (int i = 0; i < n; ++i) engines.push_back(i);
        ConnectEngines(station(), engines, [this](long long ms) { advance(ms); },
                       [this](int port) { return boards.has(port); });
        EXPECT_TRUE(DesktopSession::waitFor([&] { return DesktopSession::frameOf(window(log)).has_value(); }))
            << "openbox never framed the main window";
        return log;
    }

    std::string history() { return readFileBytes(hostPath("C:\\Station\\Histo.txt")).value_or(""); }
    bool inHistory(const std::string& entry) { return history().find(entry) != std::string::npos; }

    MemoryLinkRegistry links;
    SimulatedBoards boards{loop, links};
    int highestPhase[EngineCount] = {};
    std::function<void(int i, const sim::Board& b)> onBoardAnswer;
};

}  // namespace le::gui
