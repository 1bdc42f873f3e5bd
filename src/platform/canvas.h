#pragma once
// Drawing surface of a picture box (or of a window's own client area): a
// persistent image that keeps what is drawn on it until it is cleared, in
// the station's units.
//
// - Coordinates are twips, origin at the top-left corner, y downwards; a
//   coordinate t falls on pixel floor(t / 15), both when drawing and when
//   reading a point back, so what is drawn at t is read back at t.
// - Colours are colour numbers (r + 256 g + 65536 b); system colours are
//   resolved to fixed RGB values (resolveColor). Nothing is anti-aliased:
//   every pixel drawn holds exactly the colour asked for.
// - Anything outside the image is clipped silently.
// - The image is background colour, then the loaded picture (if any) at the
//   top-left corner, then the drawing. Clearing, a new back colour or a new
//   picture repaints back colour and picture and loses the drawing.
// - Text needs a QGuiApplication (Qt's fonts do); every other operation works
//   in a plain process. Without one, print() draws nothing but still moves
//   the text position, and the text sizes are estimates from the point size.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QRect>

#include "platform/color.h"
#include "platform/font.h"
#include "platform/screen_changes.h"

namespace le {

constexpr int TwipsPerPixel = 15;

// Pixel holding a twip coordinate (rounds down, also below 0).
int twipsToPixel(double twips);

// The RGB colour number drawn for a colour number. System colours map to
// fixed values: button face (ColorIdle) RGB(212, 208, 200), window
// background white, window and button text black; an unknown system colour
// or a negative number draws black.
Color resolveColor(Color c);

// Line patterns of the drawing style, as the platform numbers them. The
// patterns apply to lines one pixel wide; wider lines are always solid.
enum class DrawStyle {
    Solid = 0,
    Dash = 1,        // 18 pixels on, 6 off
    Dot = 2,         // 3 on, 3 off
    DashDot = 3,     // 9 on, 6 off, 3 on, 6 off
    DashDotDot = 4,  // 9 on, 3 off, 3 on, 3 off, 3 on, 3 off
    Transparent = 5, // lines and outlines draw nothing
    InsideSolid = 6, // solid
};

class Canvas {
public:
    Canvas() = default;
    Canvas(double widthTwips, double heightTwips, Color back = ColorIdle);

    // Size in twips (pixels = twips / 15, to the nearest pixel). What is
    // drawn stays at the top-left; new area shows back colour and picture.
    void setSize(double widthTwips, double heightTwips);
    int pixelWidth() const { return size_.width(); }
    int pixelHeight() const { return size_.height(); }

    Color backColor() const { return backColor_; }
    // A new back colour erases the drawing (the loaded picture stays).
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c) { foreColor_ = c; }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    void setFontSize(double points) { font_.size = points; }
    DrawStyle drawStyle() const { return drawStyle_; }
    void setDrawStyle(DrawStyle s) { drawStyle_ = s; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }

    // Text position and end of the last figure drawn, in twips.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Erases the drawing to the back colour, keeps the loaded picture and
    // puts the text position back at (0, 0).
    void clear();

    // Both end points included; the drawing style's pattern starts at
    // (x1, y1). The text position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2, Color c);
    // Box with corners (x1, y1) and (x2, y2), both included: its outline in
    // the drawing style, or filled solid. The text position moves to (x2, y2).
    void box(double x1, double y1, double x2, double y2, Color c, bool filled);
    // One point (drawWidth pixels square). The text position moves there.
    void pset(double x, double y, Color c);

    // Prints one line of text with its top-left corner at the text position,
    // in the font and the fore colour, without a background box; then the
    // text position goes to x 0 of the next line (y + textHeight).
    void print(std::string_view text);
    double textWidth(std::string_view text) const;
    double textHeight() const;

    // What was printed since the drawing was last erased (clearing, a new
    // back colour or picture), oldest first, at most the last
    // PrintedTextLimit texts: each text with the text position it was
    // printed at. The station's pictures are read back this way, since the
    // glyphs depend on the fonts at hand (and need a QGuiApplication).
    struct PrintedText {
        double x = 0;
        double y = 0;
        std::string text;
    };
    static constexpr std::size_t PrintedTextLimit = 256;
    const std::deque<PrintedText>& printedTexts() const { return printed_; }

    // Colour number of the pixel under (x, y); -1 outside the image.
    Color point(double x, double y) const;

    // Loads a Windows bitmap as the background picture and repaints (the
    // drawing is lost). False, with nothing changed, when the file is missing
    // or not a bitmap.
    bool loadPicture(const std::filesystem::path& hostPath);
    // Forgets the background picture and repaints (the drawing is lost).
    void removePicture();
    bool hasPicture() const { return !picture_.isNull(); }
    // Saves the whole image (picture and drawing) as a 24-bit Windows
    // bitmap. False when it cannot be written or the image is empty.
    bool savePicture(const std::filesystem::path& hostPath) const;

    // Whether what is drawn can show: the flag of the window it is drawn on
    // (shown or hidden), which must outlive the canvas; without one it can.
    // A hidden window is brought in step when it is shown again, so a
    // drawing on it does not count as a change of the screen.
    void setShownFlag(const bool* shown) { shown_ = shown; }

    // For the renderer: the image and a counter that changes with it.
    const QImage& image() const {
        makeImage();
        return image_;
    }
    // Nothing drawn on it since it was made (and no picture loaded): all
    // of it is the back colour, and its pixels are not made until they are
    // drawn on or looked at, so that a window's pictures cost no memory and
    // no filling while they hold nothing (most of them at start-up, many
    // for ever).
    bool blank() const { return image_.isNull(); }
    std::uint64_t revision() const { return revision_; }
    // For the renderer: the pixels changed since it last asked (empty when
    // none), forgotten once taken, so that a screen shows again only what
    // was drawn and not the whole picture.
    QRect takeChangedArea() const;

private:
    void markChanged() {
        ++revision_;
        if (!shown_ || *shown_) ++screenChanges();
    }
    bool makeImage() const;  // the pixels of a blank canvas; false when it has no area
    void paintBack() const;   // back colour, then the picture, over the whole image
    void repaint();  // the same, and nothing drawn since
    void repaintDrawn();  // the same, over what was drawn since the last repaint
    void markDirty(long long x1, long long y1, long long x2, long long y2);
    void eraseDrawing();  // repaint what was drawn, and what was printed is gone
    void fillPixels(long long x1, long long y1, long long x2, long long y2, QRgb px);
    void plot(long long x, long long y, QRgb px, int width);
    void plotUnmarked(long long x, long long y, QRgb px, int width);  // the caller marks the area
    // Draws the segment's pixels (the last one only when asked); the
    // pattern phase runs on across calls.
    void segment(long long x1, long long y1, long long x2, long long y2, QRgb px, long long& phase,
                 bool withLast = true);
    bool patternOn(long long phase) const;

    mutable QImage image_;  // null while blank
    QSize size_;            // in pixels
    QImage picture_;
    double sizeTwips_[2] = {-1, -1};  // the size last asked for
    Color backColor_ = ColorIdle;
    Color foreColor_ = ColorWindowText;
    Font font_;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    int drawWidth_ = 1;
    double currentX_ = 0;
    double currentY_ = 0;
    std::uint64_t revision_ = 0;
    const bool* shown_ = nullptr;
    std::deque<PrintedText> printed_;
    // Pixels drawn on since the last repaint: a few rectangles, so that two
    // lines far apart are not repainted as the whole area between them.
    struct DirtyRect {
        long long x1, y1, x2, y2;
    };
    std::vector<DirtyRect> dirty_;
    // Pixels changed since the renderer last took them (screen bookkeeping,
    // hence mutable).
    mutable QRect changed_;
    void addChanged(long long x1, long long y1, long long x2, long long y2);
};

}  // namespace le
