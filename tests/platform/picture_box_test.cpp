// A picture box's surface follows the control's size also when the size was
// set by move(), and the texts printed on a surface can be read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/bitmap_file.h"
#include "platform/form.h"
#include "platform/picture_box.h"

namespace le {
namespace {

namespace fs = std::filesystem;

struct Window : Form {
    Window() : Form("Window") {}
    PictureBox Bar{this, "Bar"};
};

TEST(PictureBoxTest, AMovedBoxLoadsAndSavesPicturesAtItsNewSize) {
    std::string tmpl = (fs::temp_directory_path() / "picture-box-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    QImage red(769, 25, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(writeBmpFile(dir / "red.bmp", red));

    Window w;
    w.Bar.move(720, 720, 11535, 375);  // no setter ran: the surface still has the design size
    ASSERT_TRUE(w.Bar.loadPicture(dir / "red.bmp"));
    ASSERT_TRUE(w.Bar.savePicture(dir / "saved.bmp"));
    const auto saved = readBmpFile(dir / "saved.bmp");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 769);
    EXPECT_EQ(saved->pixel(700, 10) & 0xFFFFFF, 0xFF0000u);

    Window v;
    v.Bar.move(0, 0, 3000, 375);
    v.Bar.setBackColor(ColorWhite);
    EXPECT_EQ(v.Bar.point(2900, 100), ColorWhite);
    fs::remove_all(dir);
}

TEST(PictureBoxTest, PrintedTextsAreKeptUntilTheDrawingIsErased) {
    Canvas c(3000, 1500, ColorWhite);
    c.setCurrentX(100);
    c.setCurrentY(50);
    c.print("16:00");
    c.setCurrentX(500);
    c.setCurrentY(60);
    c.print("0001 h 05");
    ASSERT_EQ(c.printedTexts().size(), 2u);
    EXPECT_EQ(c.printedTexts()[0].x, 100);
    EXPECT_EQ(c.printedTexts()[0].y, 50);
    EXPECT_EQ(c.printedTexts()[1].text, "0001 h 05");
    c.setSize(6000, 1500);  // a resize keeps the drawing
    EXPECT_EQ(c.printedTexts().size(), 2u);
    c.clear();
    EXPECT_TRUE(c.printedTexts().empty());
    c.print("a");
    c.setBackColor(ColorBlack);
    EXPECT_TRUE(c.printedTexts().empty());
    for (std::size_t k = 0; k < Canvas::PrintedTextLimit + 10; ++k) c.print(std::to_string(k));
    ASSERT_EQ(c.printedTexts().size(), Canvas::PrintedTextLimit);
    EXPECT_EQ(c.printedTexts().front().text, "10");
}

}  // namespace
}  // namespace le
