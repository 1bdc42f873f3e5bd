#pragma once
// The screen the station's windows are placed on, in twips. Until the
// renderer gives the real one it is a nominal desktop of 1280 x 1024 pixels
// (15 twips a pixel), so that windows are placed alike with and without a
// display. With it, the room a window's frame takes beyond the window's own
// Width and Height (its borders and title bar): nominal too until the
// renderer has seen a real frame.
namespace le {

class Screen {
public:
    static constexpr int NominalWidth = 1280 * 15;
    static constexpr int NominalHeight = 1024 * 15;
    static int width() { return size().w; }
    static int height() { return size().h; }
    static void setSize(int widthTwips, int heightTwips) { size() = {widthTwips, heightTwips}; }

    // A titled window's frame: 4 pixels of border each side, a 26-pixel
    // title bar.
    static constexpr int NominalFrameWidth = 8 * 15;
    static constexpr int NominalFrameHeight = 30 * 15;
    static int frameWidth() { return frame().w; }
    static int frameHeight() { return frame().h; }
    static void setFrame(int widthTwips, int heightTwips) { frame() = {widthTwips, heightTwips}; }

private:
    struct Size {
        int w = NominalWidth;
        int h = NominalHeight;
    };
    static Size& size() {
        static Size s;
        return s;
    }
    static Size& frame() {
        static Size f{NominalFrameWidth, NominalFrameHeight};
        return f;
    }
};

}  // namespace le
