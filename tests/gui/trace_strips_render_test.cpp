// The trace strips as the user sees them: the main window through the
// renderer with eight engines tracing, and the texts the sampling tick
// prints (they need Qt's fonts, which only a GUI application has).
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "gui/form_view.h"
#include "station_gui_fixture.h"
#include "platform/bitmap_file.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "shell/software_settings_form.h"
#include "station/station.h"
#include "traces/strip_layout.h"

namespace le::gui {
namespace {

struct TraceStripsRenderTest : StationGuiFixture {
    TraceStripsRenderTest() {
        st = std::make_unique<Station>();
        st->Log().show();
        loop.advance(1500);  // the start-up
    }

    LogForm& log() { return st->Log(); }
    SharedState& s() { return st->s; }

    // Pixels of colour c in the picture's twip rectangle (both corners in).
    int countIn(const QImage& img, int x1, int y1, int x2, int y2, Color c) {
        int n = 0;
        for (int y = y1 / 15; y <= y2 / 15 && y < img.height(); ++y)
            for (int x = x1 / 15; x <= x2 / 15 && x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                if (rgb(qRed(px), qGreen(px), qBlue(px)) == c) ++n;
            }
        return n;
    }
    const QImage& picture() { return log().Picture13.canvas().image(); }

    // Engine i's readings at time step k: slow waves, a different one each.
    void feed(int i, int k) {
        auto wave = [&](double base, double amp, double period) {
            return static_cast<int>(base + amp * std::sin(2 * M_PI * (k + 7 * i) / period));
        };
        s().MatTemperature[i] = wave(60 + 5 * i, 15, 80);
        s().LpcValue[i] = wave(150, 60, 50);
        s().LfcValue[i] = wave(110, 40, 70);
        s().VisValue[i] = wave(200, 20, 30);
        s().IrValue[i] = wave(90, 25, 45);
        s().RhValue[i] = wave(40, 10, 90);
    }

};

TEST_F(TraceStripsRenderTest, MainWindowWithEightEnginesTracing) {
    for (int i = 0; i < EngineCount; ++i) {
        st->SoftwareSettings().Check1[i].setValue(1);
        s().LEPhase[i] = i == 7 ? 6 : 5;  // LE8 stopping: its band is grey
        s().TempLimitLine[i] = 60;
    }
    // Forty seconds of samples.
    for (int k = 0; k < 80; ++k) {
        for (int i = 0; i < EngineCount; ++i) feed(i, k);
        loop.advance(500);
    }
    renderer->syncNow();
    QWidget* w = window(log());
    ASSERT_NE(w, nullptr);
    FormView* view = renderer->viewOf(log());
    ASSERT_NE(view, nullptr);
    QWidget* area = view->widgetOf(log().Picture13);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->isVisible());
    EXPECT_EQ(area->height(), 281);

    // What the user sees of the area: in every strip the curves' colours.
    const QImage seen = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < EngineCount; ++i) {
        const StripLayout& l = StripLayouts[static_cast<std::size_t>(i)];
        const int x1 = l.x0 + 100, x2 = l.x0 + 2200, y1 = l.y0 + 10, y2 = l.y0 + 2080;
        EXPECT_GT(countIn(seen, x1, y1, x2, y2, 16711935), 20) << "LPC of LE" << i + 1;
        EXPECT_GT(countIn(seen, x1, y1, x2, y2, 65280), 20) << "LFC of LE" << i + 1;
        EXPECT_GT(countIn(seen, x1, y1, x2, y2, ColorYellow), 20) << "MAT of LE" << i + 1;
        EXPECT_GT(countIn(seen, x1, y1, x2, y2, 6579455), 20) << "IR of LE" << i + 1;
    }
    EXPECT_GT(countIn(seen, 7100, 2200, 9300, 4200, 5723991), 100) << "LE8's phase-6 band";

    const auto png = std::filesystem::path(home_) / "log-traces.png";
    ASSERT_TRUE(w->grab().save(QString::fromStdString(png.string()), "PNG"));
    if (const char* keep = std::getenv("LE_STATION_KEEP_TRACE_SCREENSHOT"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(TraceStripsRenderTest, TextsOfTheTickStandWhereTheyBelong) {
    // LE6 stopping with a limit line of 60: " 60 C" in white from (4198, 3253).
    s().LEPhase[5] = 6;
    s().TempLimitLine[5] = 60;
    s().TraceCursor[5] = 100;
    loop.advance(700);
    ASSERT_GT(s().TraceCursor[5], 100);
    EXPECT_GT(countIn(picture(), 4198, 3253, 4198 + 450, 3253 + 150, ColorWhite), 10);
    EXPECT_EQ(countIn(picture(), 4198 - 150, 3253, 4198 - 1, 3253 + 150, ColorWhite), 0);
    EXPECT_EQ(countIn(picture(), 4198, 3253 - 45, 4198 + 450, 3253 - 1, ColorWhite), 0);
    // The mark of the new phase: " 6" in yellow from (x0 + 7 c - 140, y0 + 80)
    // at the first cursor after the change (101), in the saved snapshot too.
    const int markX = 2343 + 7 * 101 - 140, markY = 2115 + 80;
    EXPECT_GT(countIn(picture(), markX, markY, markX + 200, markY + 150, ColorYellow), 3);
    EXPECT_EQ(countIn(picture(), markX - 150, markY, markX - 1, markY + 150, ColorYellow), 0);
    const auto saved = readBmpFile(hostPath("C:\\Station\\Img\\LE6-0000.bmp"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_GT(countIn(*saved, markX, markY, markX + 200, markY + 150, ColorYellow), 3);

    // LE2's first sample after the start: "LE2" in grey from (2343 + 1960,
    // 53), and the phase mark " 5" in yellow from (x0 + 7 - 140, 80), held
    // inside the strip rather than written into LE1's.
    s().LEPhase[1] = 5;
    loop.advance(700);
    ASSERT_EQ(s().TraceCursor[1], 1);
    EXPECT_GT(countIn(picture(), 4303, 53, 4303 + 300, 53 + 150, 8421504), 5);
    EXPECT_EQ(countIn(picture(), 4303 - 150, 53, 4302, 53 + 150, 8421504), 0);
    EXPECT_GT(countIn(picture(), 2343, 80, 2343 + 200, 80 + 150, ColorYellow), 3);
    EXPECT_EQ(countIn(picture(), 2100, 0, 2325, 400, ColorYellow), 0);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
