// The title-bar boxes under a real window manager: the station's windows on
// an X server of their own with openbox, each asking for the boxes its design
// gives it (the Motif hints, the window type), and what openbox then offers
// (_NET_WM_ALLOWED_ACTIONS); a click with real X input on the close box that
// openbox draws on a window without a control box runs the window's
// query-unload, which decides. Fails where Xvfb, openbox or xdotool is
// missing (skipped with LE_SKIP_DESKTOP_TESTS=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "desktop_session.h"
#include "gui/form_window.h"
#include "gui/renderer.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/form.h"

namespace le::gui {
namespace {

class BoxForm : public Form {
public:
    BoxForm(const char* name, int border, bool controlBox, bool minMax) : Form(name) {
        setCaption(name);
        setBorderStyle(border);
        setControlBox(controlBox);
        setMinButton(minMax);
        setMaxButton(minMax);
        move(1500, 1500, 4500, 3000);
        Label1.move(150, 150, 3000, 300);
        Label1.setCaption(name);
    }
    Label Label1{this, "Label1"};
};

struct TitleBarBoxesTest : ::testing::Test {
    static void SetUpTestSuite() { DesktopSession::start(); }
    static void TearDownTestSuite() { DesktopSession::stop(); }

    void SetUp() override {
        LE_DESKTOP_OR_FAIL();
        Form::hooks() = {};
        Control::changeHook() = nullptr;
        Form::popupHook() = nullptr;
        Dialogs::instance().reset();
        EventLoop::setCurrent(&loop);
        renderer = std::make_unique<Renderer>();
    }
    void TearDown() override {
        renderer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventLoop::setCurrent(nullptr);
    }

    // Shows the form and waits until openbox manages its window.
    xcb_window_t shown(Form& f) {
        f.show();
        renderer->syncNow();
        QWidget* w = renderer->windowOf(f);
        if (!w) return XCB_WINDOW_NONE;
        const auto id = static_cast<xcb_window_t>(w->winId());
        DesktopSession::waitFor([id] { return !DesktopSession::property(id, "_NET_WM_ALLOWED_ACTIONS").empty(); });
        return id;
    }
    static bool offers(xcb_window_t w, const char* action) {
        const std::vector<std::string> all = DesktopSession::atomNames(w, "_NET_WM_ALLOWED_ACTIONS");
        return std::find(all.begin(), all.end(), std::string("_NET_WM_ACTION_") + action) != all.end();
    }

    EventLoop loop{EventLoop::Mode::Simulated};
    std::unique_ptr<Renderer> renderer;
};

// Motif hints: flags (1 functions, 2 decorations), functions (2 resize,
// 4 move, 8 minimise, 16 maximise, 32 close), decorations (2 border,
// 4 resize handle, 8 title, 16 menu, 32 minimise, 64 maximise).
TEST_F(TitleBarBoxesTest, WindowManagerIsAskedForTheDesignsBoxes) {
    struct Case {
        const char* name;
        int border;
        bool controlBox, minMax;
        std::vector<std::uint32_t> motif;  // flags, functions, decorations
        const char* type;
        std::vector<const char*> offered, notOffered;  // by openbox
    };
    const std::vector<Case> cases{
        // A sizable window with every box.
        {"Every box", 2, true, true, {3, 2 | 4 | 8 | 16 | 32, 2 | 4 | 8 | 16 | 32 | 64}, "_NET_WM_WINDOW_TYPE_NORMAL",
         {"CLOSE", "MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE", "MOVE"}, {}},
        // A fixed dialog without a control box: a title bar, no box; openbox
        // still offers to close and minimise it, not to resize or maximise.
        {"No box", 3, false, false, {3, 4, 2 | 8}, "_NET_WM_WINDOW_TYPE_DIALOG", {"MOVE"},
         {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
        // A fixed dialog with its control box: the close box alone.
        {"Close box only", 3, true, true, {3, 4 | 32, 2 | 8 | 16}, "_NET_WM_WINDOW_TYPE_DIALOG", {"CLOSE", "MOVE"},
         {"RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}},
    };
    std::vector<std::unique_ptr<BoxForm>> forms;
    for (const Case& c : cases) {
        forms.push_back(std::make_unique<BoxForm>(c.name, c.border, c.controlBox, c.minMax));
        const xcb_window_t w = shown(*forms.back());
        ASSERT_NE(w, XCB_WINDOW_NONE) << c.name;
        const std::vector<std::uint32_t> motif = DesktopSession::property(w, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 3u) << c.name;
        EXPECT_EQ(std::vector<std::uint32_t>(motif.begin(), motif.begin() + 3), c.motif) << c.name;
        const std::vector<std::string> types = DesktopSession::atomNames(w, "_NET_WM_WINDOW_TYPE");
        ASSERT_FALSE(types.empty()) << c.name;
        EXPECT_EQ(types.front(), c.type) << c.name;
        for (const char* a : c.offered) EXPECT_TRUE(offers(w, a)) << c.name << " offers " << a;
        for (const char* a : c.notOffered) EXPECT_FALSE(offers(w, a)) << c.name << " does not offer " << a;
    }
}

// openbox draws a close box on a window whose design has none. A click on it
// is a close asked by the user: the window's query-unload decides. Refused,
// the window stays shown and loaded; allowed, it is unloaded and its window
// goes.
TEST_F(TitleBarBoxesTest, CloseBoxOfAWindowWithoutControlBoxAsksItsQueryUnload) {
    int asked = 0;
    bool refuse = true;
    FormSlot<BoxForm> slot("No box", [&] {
        auto f = std::make_shared<BoxForm>("No box", 3, false, false);
        f->onQueryUnload = [&](int mode) {
            EXPECT_EQ(mode, 0);
            ++asked;
            return refuse;
        };
        return f;
    });
    const xcb_window_t w = shown(slot());
    ASSERT_NE(w, XCB_WINDOW_NONE);
    ASSERT_TRUE(offers(w, "CLOSE")) << "openbox draws a close box";

    // The close box: at the right end of openbox's title bar, above the
    // window's top-right corner.
    auto clickCloseBox = [&] {
        const std::vector<std::uint32_t> frame = DesktopSession::property(w, "_NET_FRAME_EXTENTS");  // l, r, t, b
        ASSERT_EQ(frame.size(), 4u);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            DesktopSession::connection(),
            xcb_translate_coordinates(DesktopSession::connection(), w, DesktopSession::root(), 0, 0), nullptr);
        ASSERT_NE(at, nullptr);
        QWidget* window = renderer->windowOf(*slot.peek());
        const int x = at->dst_x + window->width() + static_cast<int>(frame[1]) - 11;
        const int y = at->dst_y - static_cast<int>(frame[2]) / 2;
        std::free(at);
        ASSERT_TRUE(DesktopSession::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    };

    clickCloseBox();
    EXPECT_TRUE(DesktopSession::waitFor([&] { return asked == 1; })) << "the click reached the window";
    EXPECT_TRUE(slot.loaded());
    ASSERT_NE(renderer->windowOf(*slot.peek()), nullptr);
    EXPECT_TRUE(renderer->windowOf(*slot.peek())->isVisible()) << "refused: the window stays";

    refuse = false;
    clickCloseBox();
    EXPECT_TRUE(DesktopSession::waitFor([&] { return !slot.loaded(); })) << "allowed: the window is unloaded";
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace le::gui
