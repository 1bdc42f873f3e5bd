// A widget's copy of a canvas's picture: brought up to date by copying the
// changed pixels only, and never sharing its pixels with the canvas (the
// canvas's next stroke would then copy its whole picture first).
#include <gtest/gtest.h>

#include "gui/image_copy.h"

namespace le::gui {
namespace {

TEST(ImageCopyTest, CopiesTheChangedPixelsAndSharesNothing) {
    QImage canvas(64, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    ImageCopy copy;
    EXPECT_EQ(copy.update(canvas, QRect(0, 0, 4, 4)), std::nullopt);  // the first time: all of it
    EXPECT_EQ(copy.image(), canvas);
    const uchar* canvasPixels = canvas.constBits();
    const uchar* copyPixels = copy.image().constBits();

    for (int x = 10; x < 20; ++x) reinterpret_cast<QRgb*>(canvas.scanLine(7))[x] = qRgb(255, 0, 0);
    EXPECT_EQ(canvas.constBits(), canvasPixels);  // drawn in place
    EXPECT_EQ(copy.update(canvas, QRect(10, 7, 10, 1)), QRect(10, 7, 10, 1));
    EXPECT_EQ(copy.image(), canvas);
    EXPECT_EQ(copy.image().constBits(), copyPixels);

    // Nothing changed, an area drawn again as it was, an area partly
    // outside of which one row differs, then a new size.
    EXPECT_EQ(copy.update(canvas, QRect()), QRect());
    for (int x = 10; x < 20; ++x) reinterpret_cast<QRgb*>(canvas.scanLine(7))[x] = qRgb(255, 0, 0);
    EXPECT_EQ(copy.update(canvas, QRect(0, 0, 64, 32)), QRect());
    canvas.setPixel(63, 31, qRgb(0, 0, 255));
    EXPECT_EQ(copy.update(canvas, QRect(60, 28, 10, 10)), QRect(60, 31, 4, 1));
    EXPECT_EQ(copy.image(), canvas);
    QImage bigger(80, 40, QImage::Format_RGB32);
    bigger.fill(Qt::black);
    EXPECT_EQ(copy.update(bigger, QRect(0, 0, 1, 1)), std::nullopt);
    EXPECT_EQ(copy.image(), bigger);
    EXPECT_EQ(copy.update(QImage(), std::nullopt), std::nullopt);
    EXPECT_TRUE(copy.image().isNull());
}

}  // namespace
}  // namespace le::gui
