#pragma once
// The screen the station's windows are placed on, in twips. Until the
// renderer gives the real one it is a nominal desktop of 1280 x 1024 pixels
// (15 twips a pixel), so that windows are placed alike with and without a
// display.
namespace le {

class Screen {
public:
    static constexpr int NominalWidth = 1280 * 15;
    static constexpr int NominalHeight = 1024 * 15;
    static int width() { return size().w; }
    static int height() { return size().h; }
    static void setSize(int widthTwips, int heightTwips) { size() = {widthTwips, heightTwips}; }

private:
    struct Size {
        int w = NominalWidth;
        int h = NominalHeight;
    };
    static Size& size() {
        static Size s;
        return s;
    }
};

}  // namespace le
