#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <QGuiApplication>

#include "platform/bitmap_file.h"
#include "platform/canvas.h"
#include "platform/paths.h"

namespace le {
namespace {

namespace fs = std::filesystem;

constexpr Color Blue = rgb(0, 0, 128);
constexpr Color Green = ColorGreen;
constexpr Color BarIdle = rgb(224, 224, 224);

// Text needs Qt's fonts, which need a QGuiApplication; made once for the
// whole test program, off screen.
bool ensureGuiApp() {
    static QGuiApplication* app = [] {
        if (QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    return app != nullptr;
}

// A canvas whose pixel (px, py) is read at the twips of the pixel's corner.
Color pixel(const Canvas& c, int px, int py) { return c.point(px * 15.0, py * 15.0); }

class CanvasFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "canvas-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(CanvasTest, TwipsFallOnPixelsFifteenToOne) {
    struct Case { double twips; int pixel; };
    for (auto [t, p] : {Case{0, 0}, Case{14, 0}, Case{14.99, 0}, Case{15, 1}, Case{7013, 467}, Case{-1, -1},
                        Case{-15, -1}, Case{-16, -2}})
        EXPECT_EQ(twipsToPixel(t), p) << t;

    Canvas trace(9340, 4215, ColorBlack);  // sizes go to the nearest pixel
    EXPECT_EQ(trace.pixelWidth(), 623);
    EXPECT_EQ(trace.pixelHeight(), 281);

    Canvas bar(11535, 375, BarIdle);
    bar.pset(7005, 150, Green);
    EXPECT_EQ(bar.point(7005, 150), Green);
    EXPECT_EQ(bar.point(7013, 164), Green);  // same pixel 467, 10
    EXPECT_EQ(bar.point(6999, 150), BarIdle);
    EXPECT_EQ(bar.point(7020, 150), BarIdle);
}

TEST(CanvasTest, PointOutsideIsMinusOneAndSystemColoursResolve) {
    Canvas c(150, 150, ColorIdle);
    EXPECT_EQ(c.point(0, 0), rgb(212, 208, 200));
    EXPECT_EQ(c.point(-1, 0), -1);
    EXPECT_EQ(c.point(0, 150), -1);
    EXPECT_EQ(c.point(150, 0), -1);
    EXPECT_EQ(Canvas().point(0, 0), -1);
    c.setBackColor(ColorWindow);
    EXPECT_EQ(c.point(0, 0), ColorWhite);
    c.line(0, 0, 135, 0, ColorWindowText);
    EXPECT_EQ(c.point(135, 0), ColorBlack);
}

TEST(CanvasTest, LinesCoverBothEndsInTheirExactColour) {
    Canvas c(1500, 1500, ColorBlack);
    const Color odd = rgb(255, 205, 176);
    c.line(150, 300, 600, 300, odd);  // pixels 10..40 on row 20
    for (int x = 10; x <= 40; ++x) EXPECT_EQ(pixel(c, x, 20), odd) << x;
    EXPECT_EQ(pixel(c, 9, 20), ColorBlack);
    EXPECT_EQ(pixel(c, 41, 20), ColorBlack);
    EXPECT_EQ(pixel(c, 25, 19), ColorBlack);
    EXPECT_EQ(c.currentX(), 600);
    EXPECT_EQ(c.currentY(), 300);

    c.line(750, 750, 0, 0, Green);  // diagonal, drawn from its far end
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(pixel(c, i, i), Green) << i;
    EXPECT_EQ(pixel(c, 1, 0), ColorBlack);

    c.line(300, 1200, 300, 1200, ColorWhite);  // a zero-length line is one point
    EXPECT_EQ(pixel(c, 20, 80), ColorWhite);
}

TEST(CanvasTest, LinesLeavingThePictureAreClipped) {
    Canvas c(1500, 300, ColorBlack);  // 100 x 20 pixels
    c.line(-3000, 150, 30000, 150, ColorWhite);
    EXPECT_EQ(pixel(c, 0, 10), ColorWhite);
    EXPECT_EQ(pixel(c, 99, 10), ColorWhite);
    c.line(-1e12, -1e12, 1e12, 1e12, ColorRed);  // must neither hang nor crash
    c.line(750, -500000, 750, 1e15, ColorYellow);
    EXPECT_EQ(pixel(c, 50, 0), ColorYellow);
    EXPECT_EQ(pixel(c, 50, 19), ColorYellow);
    // A point off the picture changes nothing.
    c.pset(-15, 285, ColorGreen);
    c.pset(1500, 0, ColorGreen);
    EXPECT_EQ(pixel(c, 0, 19), ColorBlack);
    EXPECT_EQ(pixel(c, 99, 0), ColorBlack);
}

TEST(CanvasTest, DottedLinesLeaveGapsAndWideLinesAreSolid) {
    Canvas c(1500, 1500, ColorBlack);
    c.setDrawStyle(DrawStyle::Dot);
    c.line(0, 0, 1485, 0, ColorWhite);  // 100 pixels: 3 on, 3 off
    int on = 0;
    for (int x = 0; x < 100; ++x) {
        const bool lit = pixel(c, x, 0) == ColorWhite;
        EXPECT_EQ(lit, (x % 6) < 3) << x;
        on += lit;
    }
    EXPECT_EQ(on, 51);

    // A line that starts outside keeps its dots where they fall from its
    // start: 45 pixels to the left, so the first visible pixel is off.
    c.line(-675, 150, 1485, 150, ColorWhite);
    for (int x = 0; x < 100; ++x) EXPECT_EQ(pixel(c, x, 10) == ColorWhite, (x + 45) % 6 < 3) << x;

    // A dotted vertical line has gaps too; a point is never dotted.
    c.line(300, 0, 300, 1485, ColorWhite);
    EXPECT_EQ(pixel(c, 20, 2), ColorWhite);
    EXPECT_EQ(pixel(c, 20, 4), ColorBlack);
    c.pset(600, 600, Green);
    EXPECT_EQ(pixel(c, 40, 40), Green);

    c.setDrawStyle(DrawStyle::Transparent);
    c.line(0, 1200, 1485, 1200, ColorWhite);
    EXPECT_EQ(pixel(c, 4, 80), ColorBlack);

    // Three pixels wide, centred on the line, and solid whatever the style.
    c.setDrawStyle(DrawStyle::Dot);
    c.setDrawWidth(3);
    c.line(0, 750, 1485, 750, ColorRed);
    for (int x : {0, 4, 50, 99}) {
        EXPECT_EQ(pixel(c, x, 49), ColorRed) << x;
        EXPECT_EQ(pixel(c, x, 50), ColorRed) << x;
        EXPECT_EQ(pixel(c, x, 51), ColorRed) << x;
    }
    EXPECT_EQ(pixel(c, 50, 48), ColorBlack);
    EXPECT_EQ(pixel(c, 50, 52), ColorBlack);
}

TEST(CanvasTest, BoxesOutlinedOrFilledIncludeBothCorners) {
    Canvas c(1500, 1500, ColorBlack);
    c.box(150, 150, 450, 300, ColorWhite, false);  // pixels 10..30 x 10..20
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(pixel(c, x, 10), ColorWhite) << x;
        EXPECT_EQ(pixel(c, x, 20), ColorWhite) << x;
    }
    for (int y = 10; y <= 20; ++y) {
        EXPECT_EQ(pixel(c, 10, y), ColorWhite) << y;
        EXPECT_EQ(pixel(c, 30, y), ColorWhite) << y;
    }
    EXPECT_EQ(pixel(c, 20, 15), ColorBlack);  // inside stays
    EXPECT_EQ(pixel(c, 31, 20), ColorBlack);
    EXPECT_EQ(pixel(c, 10, 21), ColorBlack);

    // Corners in any order; the filled box covers both of them.
    const Color timeBox = rgb(160, 160, 255);
    c.box(1200, 1050, 600, 750, timeBox, true);  // pixels 40..80 x 50..70
    for (int x : {40, 60, 80})
        for (int y : {50, 60, 70}) EXPECT_EQ(pixel(c, x, y), timeBox) << x << "," << y;
    EXPECT_EQ(pixel(c, 39, 60), ColorBlack);
    EXPECT_EQ(pixel(c, 81, 60), ColorBlack);
    EXPECT_EQ(pixel(c, 60, 71), ColorBlack);

    // A box of zero width is one pixel wide: the green start mark on a bar.
    Canvas bar(11535, 375, BarIdle);
    bar.box(0, 185, 0, 375, rgb(0, 255, 0), true);
    EXPECT_EQ(bar.point(0, 185), Green);
    EXPECT_EQ(bar.point(0, 370), Green);
    EXPECT_EQ(bar.point(15, 185), BarIdle);
    EXPECT_EQ(bar.point(0, 170), BarIdle);
}

TEST(CanvasTest, DottedBoxOutlineHasGaps) {
    Canvas c(3000, 3000, ColorBlack);
    c.setDrawStyle(DrawStyle::Dot);
    c.box(0, 0, 1500, 1500, ColorWhite, false);  // a 101-pixel square
    int lit = 0, dark = 0;
    for (int i = 0; i <= 100; ++i)
        for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 100}, std::pair{0, i}, std::pair{100, i}})
            (pixel(c, x, y) == ColorWhite ? lit : dark)++;
    EXPECT_GT(lit, 150);
    EXPECT_GT(dark, 150);
    EXPECT_EQ(pixel(c, 50, 50), ColorBlack);
}

TEST(CanvasTest, ClearAndBackColourEraseTheDrawing) {
    Canvas c(300, 300, BarIdle);
    c.pset(150, 150, Blue);
    c.setCurrentX(100);
    c.setCurrentY(200);
    c.clear();
    EXPECT_EQ(c.point(150, 150), BarIdle);
    EXPECT_EQ(c.currentX(), 0);
    EXPECT_EQ(c.currentY(), 0);

    c.pset(150, 150, Blue);
    c.setBackColor(ColorWhite);
    EXPECT_EQ(c.backColor(), ColorWhite);
    EXPECT_EQ(c.point(150, 150), ColorWhite);
    EXPECT_EQ(c.point(0, 0), ColorWhite);
}

// A clear repaints only what was drawn: whatever was drawn, far apart or
// across, thin or wide, none of it is left behind.
TEST(CanvasTest, ClearLeavesNothingOfScatteredDrawings) {
    Canvas fresh(3000, 2000, BarIdle);
    Canvas c(3000, 2000, BarIdle);
    c.line(0, 150, 2985, 150, Blue);      // two lines far apart
    c.line(0, 1800, 2985, 1800, Blue);
    c.line(2985, 0, 0, 1985, Green);      // across everything, backwards
    c.setDrawWidth(5);
    c.line(1500, 0, 1530, 1985, Blue);    // steep and wide
    c.setDrawWidth(1);
    c.setDrawStyle(DrawStyle::Dot);
    c.line(0, 900, 2985, 960, Green);
    c.setDrawStyle(DrawStyle::Solid);
    for (int k = 0; k < 40; ++k) c.pset(60.0 * k, 37.0 * k, Blue);  // more spots than rectangles kept
    c.box(600, 600, 900, 750, Green, true);
    ASSERT_NE(c.image(), fresh.image());
    c.clear();
    EXPECT_EQ(c.image(), fresh.image());
}

TEST(CanvasTest, ResizingKeepsTheDrawingAtTheTopLeft) {
    Canvas c(300, 300, BarIdle);  // 20 x 20
    c.box(0, 0, 285, 285, Blue, true);
    c.setSize(600, 450);  // 40 x 30
    EXPECT_EQ(c.pixelWidth(), 40);
    EXPECT_EQ(c.pixelHeight(), 30);
    EXPECT_EQ(pixel(c, 19, 19), Blue);
    EXPECT_EQ(pixel(c, 20, 5), BarIdle);
    EXPECT_EQ(pixel(c, 5, 29), BarIdle);
    c.setSize(150, 150);
    EXPECT_EQ(pixel(c, 9, 9), Blue);
    EXPECT_EQ(c.point(150, 0), -1);
    c.setSize(0, 150);
    EXPECT_EQ(c.point(0, 0), -1);
    c.line(0, 0, 100, 100, Blue);  // an empty canvas ignores drawing
    c.setSize(150, 150);
    EXPECT_EQ(pixel(c, 0, 0), BarIdle);
}

// A canvas with nothing drawn on it is its back colour and makes no pixels
// (most of a window's pictures at start-up): they are made when something is
// drawn or they are looked at, and hold then what they would have held had
// they been made at once.
TEST(CanvasTest, BlankCanvasMakesItsPixelsOnlyWhenDrawnOnOrLookedAt) {
    struct Case {
        const char* what;
        std::function<void(Canvas&)> act;
        bool staysBlank;
    };
    const Case cases[] = {
        {"resized", [](Canvas& c) { c.setSize(600, 450); }, true},
        {"new back colour", [](Canvas& c) { c.setBackColor(Green); }, true},
        {"cleared", [](Canvas& c) { c.clear(); }, true},
        {"a point read", [](Canvas& c) { EXPECT_EQ(c.point(150, 150), c.backColor()); }, true},
        {"a line drawn transparent",
         [](Canvas& c) {
             c.setDrawStyle(DrawStyle::Transparent);
             c.line(0, 0, 285, 285, Blue);
         },
         true},
        {"a line", [](Canvas& c) { c.line(0, 0, 285, 285, Blue); }, false},
        {"a box", [](Canvas& c) { c.box(30, 30, 90, 120, Blue, true); }, false},
        {"a point", [](Canvas& c) { c.pset(150, 150, Blue); }, false},
        {"resized, then a line", [](Canvas& c) { c.setSize(600, 450); c.line(0, 435, 585, 0, Blue); }, false},
        {"looked at", [](Canvas& c) { (void)c.image(); }, false},
    };
    for (const Case& k : cases) {
        Canvas lazy(300, 300, BarIdle);
        Canvas made(300, 300, BarIdle);
        (void)made.image();  // its pixels made at once
        EXPECT_TRUE(lazy.blank());
        EXPECT_FALSE(made.blank());
        k.act(lazy);
        k.act(made);
        EXPECT_EQ(lazy.blank(), k.staysBlank) << k.what;
        EXPECT_EQ(lazy.pixelWidth(), made.pixelWidth()) << k.what;
        EXPECT_EQ(lazy.point(150, 150), made.point(150, 150)) << k.what;
        EXPECT_EQ(lazy.image(), made.image()) << k.what;
        EXPECT_FALSE(lazy.blank()) << k.what;
    }
    // Without an area there is nothing to make.
    Canvas none(0, 300, BarIdle);
    none.line(0, 0, 100, 100, Blue);
    EXPECT_TRUE(none.blank());
    EXPECT_TRUE(none.image().isNull());
}

TEST_F(CanvasFileTest, SavedBitmapLoadsBackWithExactColours) {
    Canvas bar(11535, 375, BarIdle);  // 769 x 25: rows need padding
    bar.box(7170, 0, 9120, 360, rgb(0, 255, 0), true);
    bar.box(9130, 0, 9140, 360, rgb(0, 255, 255), true);
    bar.line(0, 315, 12240, 315, Blue);
    bar.pset(15, 15, rgb(1, 2, 3));
    const fs::path file = dir / "13.12.2024_02.bmp";
    ASSERT_TRUE(bar.savePicture(file));

    Canvas viewer(11535, 375, BarIdle);
    ASSERT_TRUE(viewer.loadPicture(file));
    EXPECT_TRUE(viewer.hasPicture());
    EXPECT_EQ(viewer.image(), bar.image());
    EXPECT_EQ(viewer.point(7200, 150), ColorGreen);
    EXPECT_EQ(viewer.point(9135, 150), ColorCyan);
    EXPECT_EQ(viewer.point(15, 15), rgb(1, 2, 3));

    // The file is a 24-bit bitmap of the picture's size.
    const auto bytes = readFileBytes(file);
    ASSERT_TRUE(bytes);
    const std::size_t stride = (769 * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes->size(), 54 + stride * 25);
    EXPECT_EQ(bytes->substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[28]), 24);
}

TEST_F(CanvasFileTest, ClearKeepsTheLoadedPictureUntilItIsRemoved) {
    Canvas source(300, 300, ColorBlack);
    source.box(0, 0, 135, 135, ColorGreen, true);
    ASSERT_TRUE(source.savePicture(dir / "p.bmp"));

    Canvas c(450, 450, BarIdle);  // larger than the picture
    c.pset(300, 300, Blue);
    ASSERT_TRUE(c.loadPicture(dir / "p.bmp"));
    EXPECT_EQ(c.point(300, 300), BarIdle);  // loading repaints
    EXPECT_EQ(c.point(0, 0), ColorGreen);
    EXPECT_EQ(c.point(200, 200), ColorBlack);
    EXPECT_EQ(c.point(400, 400), BarIdle);

    c.box(0, 0, 435, 435, Blue, true);
    c.clear();
    EXPECT_EQ(c.point(0, 0), ColorGreen);
    EXPECT_EQ(c.point(200, 200), ColorBlack);
    EXPECT_EQ(c.point(400, 400), BarIdle);
    c.setBackColor(ColorWhite);
    EXPECT_EQ(c.point(0, 0), ColorGreen);
    EXPECT_EQ(c.point(400, 400), ColorWhite);

    c.removePicture();
    EXPECT_FALSE(c.hasPicture());
    EXPECT_EQ(c.point(0, 0), ColorWhite);
}

TEST_F(CanvasFileTest, MissingOrBadFilesFailAndChangeNothing) {
    Canvas c(300, 300, BarIdle);
    c.pset(0, 0, Blue);
    EXPECT_FALSE(c.loadPicture(dir / "missing.bmp"));
    ASSERT_TRUE(writeFileAtomic(dir / "bad.bmp", "BM not a bitmap at all, really not one"));
    EXPECT_FALSE(c.loadPicture(dir / "bad.bmp"));
    EXPECT_EQ(c.point(0, 0), Blue);
    EXPECT_FALSE(c.hasPicture());

    EXPECT_FALSE(c.savePicture(dir / "no-such-folder" / "x.bmp"));
    EXPECT_FALSE(Canvas().savePicture(dir / "empty.bmp"));
    EXPECT_FALSE(fs::exists(dir / "empty.bmp"));
}

// Bitmap bytes built by hand: headers, then rows.
std::string bmpHeader(int width, int height, int bits, std::uint32_t compression, std::uint32_t dataOffset,
                      std::uint32_t colours = 0) {
    std::string h = "BM";
    auto put = [&h](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(0, 4);
    put(0, 4);
    put(dataOffset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    put(compression, 4);
    put(0, 4);
    put(0, 4);
    put(0, 4);
    put(colours, 4);
    put(0, 4);
    return h;
}

TEST(BitmapFileTest, ReadsPalettedAndTopDownThirtyTwoBitFiles) {
    // 8 bits a pixel, 3 x 2, two palette entries, rows bottom-up.
    std::string p8 = bmpHeader(3, 2, 8, 0, 54 + 8, 2);
    p8 += std::string("\x00\x00\xFF\x00", 4);  // entry 0: red (B, G, R, 0)
    p8 += std::string("\x80\x00\x00\x00", 4);  // entry 1: dark blue
    p8 += std::string("\x00\x01\x00\x00", 4);  // bottom row: red, blue, red + padding
    p8 += std::string("\x01\x01\x01\x00", 4);  // top row: blue
    auto img = decodeBmp(p8);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->size(), QSize(3, 2));
    EXPECT_EQ(img->pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img->pixel(1, 1), qRgb(0, 0, 128));
    EXPECT_EQ(img->pixel(2, 0), qRgb(0, 0, 128));

    // 32 bits a pixel, 2 x 2, negative height: rows top-down.
    std::string p32 = bmpHeader(2, -2, 32, 0, 54);
    p32 += std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8);
    p32 += std::string("\x07\x08\x09\x00\x0A\x0B\x0C\x00", 8);
    img = decodeBmp(p32);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(0, 0), qRgb(3, 2, 1));
    EXPECT_EQ(img->pixel(1, 1), qRgb(12, 11, 10));
}

TEST(BitmapFileTest, RefusesMalformedFiles) {
    QImage img(5, 3, QImage::Format_RGB32);
    img.fill(qRgb(9, 8, 7));
    const std::string good = encodeBmp24(img);
    ASSERT_TRUE(decodeBmp(good));
    EXPECT_EQ(*decodeBmp(good), img);

    auto patched = [&good](std::size_t at, char v) {
        std::string s = good;
        s[at] = v;
        return s;
    };
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"not BM", patched(0, 'X')},
        {"truncated rows", good.substr(0, good.size() - 1)},
        {"run-length compressed", patched(30, 1)},
        {"16 bits a pixel", patched(28, 16)},
        {"zero width", patched(18, 0)},
        {"huge width", patched(21, 0x7F)},
        {"data offset past the end", patched(11, 0x7F)},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeBmp(c.bytes)) << c.what;
}

TEST(CanvasTextTest, PrintDrawsInTheForeColourWithinItsTextBox) {
    ASSERT_TRUE(ensureGuiApp());
    Canvas c(3000, 1500, ColorBlack);
    c.setFont(Font{"Terminal", 6});
    c.setForeColor(ColorYellow);
    c.setCurrentX(300);
    c.setCurrentY(150);
    const double w = c.textWidth(" 60 C");
    const double h = c.textHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    c.print(" 60 C");
    EXPECT_EQ(c.currentX(), 0);
    EXPECT_EQ(c.currentY(), 150 + h);

    std::set<Color> colours;
    int inside = 0;
    const int x0 = 20, y0 = 10, x1 = x0 + static_cast<int>(w / 15), y1 = y0 + static_cast<int>(h / 15);
    for (int y = 0; y < c.pixelHeight(); ++y)
        for (int x = 0; x < c.pixelWidth(); ++x) {
            const Color px = pixel(c, x, y);
            colours.insert(px);
            if (px == ColorYellow) {
                EXPECT_TRUE(x >= x0 && x < x1 && y >= y0 && y < y1) << x << "," << y;
                ++inside;
            }
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(colours, (std::set<Color>{ColorBlack, ColorYellow}));  // no blended pixels

    // A larger point size gives larger text.
    c.setFontSize(18);
    EXPECT_GT(c.textHeight(), h);
    EXPECT_GT(c.textWidth(" 60 C"), w);
}

TEST(CanvasTextTest, WithoutAGuiApplicationPrintOnlyMovesTheTextPosition) {
    if (QCoreApplication::instance()) GTEST_SKIP() << "a Qt application already exists in this process";
    Canvas c(1500, 1500, ColorBlack);
    c.setCurrentY(100);
    c.print("Wait ...");
    EXPECT_GT(c.currentY(), 100);
    EXPECT_GT(c.textWidth("Wait ..."), 0);
    EXPECT_EQ(c.point(0, 100), ColorBlack);
}

}  // namespace
}  // namespace le
