// Where windows open under a real window manager: a window that the program
// places, shows at once after another and resizes right after (as the
// start-selection window's opening does) has its frame, title bar included,
// where its Left and Top put it, never above the top of the screen; the
// station's start-selection window first opens inside the screen. Fails
// where Xvfb, openbox or xdotool is missing (skipped with
// LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include "desktop_session.h"
#include "gui/station_gui_fixture.h"
#include "platform/form.h"
#include "scheduler/selection_start_form.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"

namespace le::gui {
namespace {

class PlacedForm : public Form {
public:
    PlacedForm(const char* name, int left, int top) : Form(name) {
        setCaption(name);
        setBorderStyle(1);
        move(left, top, 4500, 3000);
        Label1.move(150, 150, 3000, 300);
        Label1.setCaption(name);
    }
    Label Label1{this, "Label1"};
};

struct WindowPlacementTest : StationGuiFixture {
    static void SetUpTestSuite() { DesktopSession::start(); }
    static void TearDownTestSuite() { DesktopSession::stop(); }
    void SetUp() override {
        LE_DESKTOP_OR_FAIL();
    }

    // Waits until the window's frame stands at `at` (the window manager and
    // the renderer's check answer in their own time); its last frame.
    std::optional<QRect> settledAt(QWidget* window, QPoint at) {
        std::optional<QRect> frame;
        DesktopSession::waitFor(
            [&] {
                frame = DesktopSession::frameOf(window);
                return frame && frame->topLeft() == at;
            });
        return frame;
    }
};

// Windows shown one right after the other, each placed by the program and
// resized at once after its showing: each frame, title bar included, lies
// where the window was put.
TEST_F(WindowPlacementTest, WindowsShownAtOnceKeepTheirTitleBarWhereTheyWerePut) {
    const struct {
        const char* name;
        int left, top;
    } places[] = {{"At the corner", 0, 0}, {"At the top", 3000, 0}, {"Further in", 1500, 2250}};
    std::vector<std::unique_ptr<PlacedForm>> forms;
    for (const auto& p : places) {
        forms.push_back(std::make_unique<PlacedForm>(p.name, p.left, p.top));
        forms.back()->show();
        renderer->syncNow();
        forms.back()->setHeight(4500);
        renderer->syncNow();
    }
    for (std::size_t k = 0; k < forms.size(); ++k) {
        const QPoint wanted(places[k].left / 15, places[k].top / 15);
        const std::optional<QRect> frame = settledAt(window(*forms[k]), wanted);
        ASSERT_TRUE(frame) << places[k].name << ": no frame";
        EXPECT_EQ(frame->topLeft(), wanted) << places[k].name;
        EXPECT_EQ(forms[k]->left(), places[k].left) << places[k].name << ": the form keeps its place";
        EXPECT_EQ(forms[k]->top(), places[k].top) << places[k].name;
    }
}

// The start-selection window's first opening, by the row menu's "normal"
// soon after the start: its title bar is on the screen, at its top left
// corner (no position saved yet), above the window's menu bar.
TEST_F(WindowPlacementTest, StartSelectionWindowFirstOpensInsideTheScreen) {
    LogForm& log = station().Log();
    log.show();
    advance(1500);
    for (int i = 0; i < 8; ++i) st->SoftwareSettings().Check1[i].setValue(1);  // engines in use
    advance(1000);
    // LE3's tile (the right button: no row menu to answer), then the row
    // menu's "normal".
    MouseEvent press;
    press.button = 2;
    log.Label26[2].userMouseDown(press);
    log.MListeNormal.userClick();
    advance(100);  // the window's opening one-shot: its height and place
    SelectionStartForm& w = st->SelectionStart();
    ASSERT_TRUE(w.visible());
    const std::optional<QRect> frame = settledAt(window(w), QPoint(0, 0));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topLeft(), QPoint(0, 0)) << "the title bar lies above the top of the screen";
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.top(), 0);

    // On the screen: the title bar's band above the window holds the window
    // manager's title bar, not the desktop's black.
    // The window manager paints its title bar in its own time: the screen
    // is grabbed until the band shows something else than the desktop.
    // (The toolkit learns where the window manager put the window a moment
    // after the frame is settled.)
    QRect inner;
    DesktopSession::waitFor([&] {
        inner = QRect(window(w)->mapToGlobal(QPoint(0, 0)), window(w)->size());
        return inner.top() > 0;
    });
    ASSERT_GT(inner.top(), 0) << "no room for a title bar above the window";
    QImage screen;
    QColor title;
    DesktopSession::waitFor([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        title = screen.pixelColor(inner.left() + 200, inner.top() / 2);
        return title != QColor(0, 0, 0);
    });
    keep(screen, "start-selection-first-opening.png", "LE_STATION_KEEP_SCREENSHOT");
    EXPECT_NE(title, QColor(0, 0, 0)) << "the band above the window is the bare desktop";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
