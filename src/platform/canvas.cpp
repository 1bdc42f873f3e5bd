/*
 * Draws lines, boxes, points and text, given in twips, into a 32-bit image that is made only when
 * pixels are first needed. Each drawing call first asks makeImage, then writes pixels clipped to
 * the image, and records the touched area twice: in dirty_, which tells repaintDrawn what to
 * restore on erasing, and in changed_, which takeChangedArea hands out and resets. Pixel writes
 * that skip this record would survive an erase. A full repaint lays down the back colour and the
 * picture again, so changing either discards the drawing. The current point, in twips, decides
 * where print writes.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include "platform/bitmap_file.h"

namespace le {

namespace {

// Coordinates are held to +-2^26 pixels before any arithmetic, so that the
// line stepping below never overflows; such figures lie far outside any
// picture and are clipped anyway.
constexpr double kMaxPixelCoordinate = double(1 << 26);
// Largest side of an image, in pixels.
constexpr int kMaxSide = 16384;

// Floors and does not truncate, so the pixel grid runs on evenly below zero: -1 twip is pixel -1,
// 29 twips is pixel 1. NaN is taken out first because it cannot be converted to an integer.
long long pixelOf(double twips) {
    if (std::isnan(twips)) return 0;
    const double px = std::floor(twips / TwipsPerPixel);
    return static_cast<long long>(std::clamp(px, -kMaxPixelCoordinate, kMaxPixelCoordinate));
}

// Sizes round to the nearest pixel, unlike positions: 22 twips give 1 pixel, 23 give 2. The
// negated test sends NaN to 0 along with zero and negative sizes.
int sideOf(double twips) {
    if (!(twips > 0)) return 0;
    return static_cast<int>(std::min<double>(std::lround(twips / TwipsPerPixel), kMaxSide));
}

// Color keeps red in its lowest byte and blue in its third, the reverse of QRgb, so the channels
// are taken apart and put together again. System colours are resolved first, since they are not
// channel values.
QRgb toPixel(Color c) {
    const Color v = resolveColor(c);
    return qRgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

Color toColor(QRgb px) { return rgb(qRed(px), qGreen(px), qBlue(px)); }

// On and off runs of the patterned styles, in pixels.
std::span<const int> patternOf(DrawStyle s) {
    static constexpr int dash[] = {18, 6};
    static constexpr int dot[] = {3, 3};
    static constexpr int dashDot[] = {9, 6, 3, 6};
    static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    // Runs at even positions are drawn and those at odd positions are gaps. An empty span means an
    // unbroken line, and callers test for that before adding up the runs.
    switch (s) {
        case DrawStyle::Dash: return dash;
        case DrawStyle::Dot: return dot;
        case DrawStyle::DashDot: return dashDot;
        case DrawStyle::DashDotDot: return dashDotDot;
        default: return {};
    }
}

// Qt's font classes need a QGuiApplication. Without one, or with only a QCoreApplication, text is
// measured by the estimates below and not drawn.
bool haveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// 12 points give 16 pixels, 8 points give 11. The floor of 1 keeps the size valid for
// QFont::setPixelSize, which needs more than 0.
int fontPixelSize(const Font& f) {
    // Points at 96 dots per inch: 15 twips a pixel.
    return std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0)));
}

QFont toQFont(const Font& f) {
    QFont q(QString::fromLatin1(fontFamilyFor(f.name)));
    q.setPixelSize(fontPixelSize(f));
    q.setStretch(fontStretchFor(f.name));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStyleStrategy(QFont::NoAntialias);
    return q;
}

// Without Qt's fonts: a line 1.2 times the pixel size high, characters
// 0.55 times it wide.
int estimatedLineHeight(const Font& f) { return static_cast<int>(std::lround(fontPixelSize(f) * 1.2)); }

int estimatedWidth(const Font& f, std::string_view text) {
    long long chars = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++chars;  // count UTF-8 characters, not bytes
    // 10 characters in a 16-pixel font come to 88 pixels.
    return static_cast<int>(std::lround(static_cast<double>(chars) * fontPixelSize(f) * 0.55));
}

}  // namespace

// The narrowing is lossless, as pixelOf holds its result within 2^26 either way.
int twipsToPixel(double twips) { return static_cast<int>(pixelOf(twips)); }

// Negative values and system colours not listed here become black; a plain colour passes through
// unchanged.
Color resolveColor(Color c) {
    if (c < 0) return ColorBlack;
    if (!isSystemColor(c)) return c;
    switch (c) {
        case ColorIdle: return rgb(212, 208, 200);
        case ColorWindow: return ColorWhite;
        case ColorWindowText:
        case ColorButtonText: return ColorBlack;
        default: return ColorBlack;
    }
}

Canvas::Canvas(double widthTwips, double heightTwips, Color back) : backColor_(back) {
    setSize(widthTwips, heightTwips);
}

void Canvas::setSize(double widthTwips, double heightTwips) {
    // Asked before every drawing and every look of the renderer: the same
    // size again is answered without rounding.
    if (widthTwips == sizeTwips_[0] && heightTwips == sizeTwips_[1]) return;
    // Kept even when the pixel size turns out the same, so the shortcut above works on the next
    // call.
    sizeTwips_[0] = widthTwips;
    sizeTwips_[1] = heightTwips;
    const int w = sideOf(widthTwips);
    const int h = sideOf(heightTwips);
    // Different twips can round to the same pixels; the image and its records then stay as they
    // are.
    if (w == size_.width() && h == size_.height()) return;
    size_ = QSize(w, h);
    QImage old = image_;
    image_ = QImage();
    dirty_.clear();
    // A blank canvas stays blank: its pixels are made when first needed.
    if (!old.isNull() && makeImage()) {
        // The old content keeps its place at the top left. Newly gained space shows the back
        // colour and picture that makeImage has just painted.
        const int cw = std::min(w, old.width());
        const int ch = std::min(h, old.height());
        for (int y = 0; y < ch; ++y)
            std::memcpy(image_.scanLine(y), old.constScanLine(y), static_cast<std::size_t>(cw) * 4);
        // The copied pixels may hold drawing whose rectangles were cleared above, so the whole
        // copied part counts as drawn on and the next erase restores it.
        if (cw > 0 && ch > 0) markDirty(0, 0, cw - 1, ch - 1);
    }
    markChanged();
}

// Does nothing when the image exists, so it can be asked before each drawing. False means the
// canvas has no area, and the caller must not touch pixels.
bool Canvas::makeImage() const {
    if (!image_.isNull()) return true;
    if (size_.isEmpty()) return false;
    image_ = QImage(size_, QImage::Format_RGB32);
    paintBack();
    return true;
}

// Rewrites the whole image and therefore replaces the changed area with all of it. The picture
// sits at the top left, cut to the image; what it does not cover keeps the back colour. Its rows
// can be copied raw because decodeBmp delivers the same 32-bit format.
void Canvas::paintBack() const {
    changed_ = image_.rect();
    image_.fill(toPixel(backColor_));
    if (picture_.isNull()) return;
    const int cw = std::min(image_.width(), picture_.width());
    for (int y = 0; y < std::min(image_.height(), picture_.height()); ++y)
        std::memcpy(image_.scanLine(y), picture_.constScanLine(y), static_cast<std::size_t>(cw) * 4);
}

// After a full repaint no drawing is left, so the dirty rectangles would only cause needless work.
void Canvas::repaint() {
    dirty_.clear();
    if (image_.isNull()) {
        // Blank, it shows the back colour already; a picture needs pixels.
        if (!picture_.isNull()) makeImage();
        return;
    }
    paintBack();
}

// Both corners are inclusive. Clipping comes before the narrowing to int, and an area wholly
// outside the image adds nothing.
void Canvas::addChanged(long long x1, long long y1, long long x2, long long y2) {
    x1 = std::max(x1, 0LL);
    y1 = std::max(y1, 0LL);
    x2 = std::min<long long>(x2, image_.width() - 1);
    y2 = std::min<long long>(y2, image_.height() - 1);
    if (x1 > x2 || y1 > y2) return;
    changed_ |= QRect(QPoint(static_cast<int>(x1), static_cast<int>(y1)), QPoint(static_cast<int>(x2), static_cast<int>(y2)));
}

// Each call returns what changed since the call before and starts afresh; taking the area twice
// gives an empty one the second time.
QRect Canvas::takeChangedArea() const {
    const QRect area = changed_;
    changed_ = QRect();
    return area;
}

// The rectangle may reach outside the image; repaintDrawn clips it when it is used.
void Canvas::markDirty(long long x1, long long y1, long long x2, long long y2) {
    addChanged(x1, y1, x2, y2);
    // Drawing goes on where it was: a point next to the last rectangle
    // widens it.
    if (!dirty_.empty()) {
        DirtyRect& last = dirty_.back();
        // Touching is enough to merge: after a rectangle ending at x 10, one starting at 11 on the
        // same rows widens it, one starting at 12 does not. Only the latest rectangle is compared,
        // which keeps the cost small.
        if (x1 <= last.x2 + 1 && x2 >= last.x1 - 1 && y1 <= last.y2 + 1 && y2 >= last.y1 - 1) {
            last = {std::min(last.x1, x1), std::min(last.y1, y1), std::max(last.x2, x2), std::max(last.y2, y2)};
            return;
        }
    }
    constexpr std::size_t MaxRects = 16;
    if (dirty_.size() < MaxRects) {
        dirty_.push_back({x1, y1, x2, y2});
        return;
    }
    // Too many apart: one rectangle around them all.
    DirtyRect all{x1, y1, x2, y2};
    for (const DirtyRect& r : dirty_)
        all = {std::min(all.x1, r.x1), std::min(all.y1, r.y1), std::max(all.x2, r.x2), std::max(all.y2, r.y2)};
    // The joined rectangle may take in pixels never drawn on. Restoring those changes nothing, as
    // they already show the back colour or picture.
    dirty_.assign(1, all);
}

// Only the pixels drawn on since the last repaint go back to the back
// colour and the picture: a picture cleared many times a second costs what
// was drawn on it, not its size.
void Canvas::repaintDrawn() {
    if (image_.isNull() || dirty_.empty()) {
        dirty_.clear();
        return;
    }
    const QRgb back = toPixel(backColor_);
    for (const DirtyRect& r : dirty_) {
        // Erasing alters pixels too, so the area must also be reported as changed.
        addChanged(r.x1, r.y1, r.x2, r.y2);
        const long long x1 = std::max(r.x1, 0LL);
        const long long y1 = std::max(r.y1, 0LL);
        const long long x2 = std::min<long long>(r.x2, image_.width() - 1);
        const long long y2 = std::min<long long>(r.y2, image_.height() - 1);
        if (x1 > x2 || y1 > y2) continue;
        for (long long y = y1; y <= y2; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
            std::fill(line + x1, line + x2 + 1, back);
            if (y >= picture_.height()) continue;
            // The picture may be narrower than the rectangle: for x 5 to 9 and a picture 8 wide,
            // cw is 8 and only pixels 5 to 7 are copied over the back colour. Without a picture
            // its height is 0 and the row has already been skipped.
            const long long cw = std::min<long long>(x2 + 1, picture_.width());
            if (cw <= x1) continue;
            const auto* pic = reinterpret_cast<const QRgb*>(picture_.constScanLine(static_cast<int>(y)));
            std::copy(pic + x1, pic + cw, line + x1);
        }
    }
    dirty_.clear();
}

// Leaves the current point alone, which clear resets as well.
void Canvas::eraseDrawing() {
    repaintDrawn();
    printed_.clear();
}

// The full repaint removes the drawing, so the record of printed texts goes with it.
void Canvas::setBackColor(Color c) {
    backColor_ = c;
    repaint();
    printed_.clear();
    markChanged();
}

void Canvas::clear() {
    eraseDrawing();
    currentX_ = 0;
    currentY_ = 0;
    markChanged();
}

// Corners are inclusive and must come ordered, the lower one first; a reversed pair draws nothing.
// The image must exist already.
void Canvas::fillPixels(long long x1, long long y1, long long x2, long long y2, QRgb px) {
    x1 = std::max(x1, 0LL);
    y1 = std::max(y1, 0LL);
    x2 = std::min<long long>(x2, image_.width() - 1);
    y2 = std::min<long long>(y2, image_.height() - 1);
    if (x1 > x2 || y1 > y2) return;
    markDirty(x1, y1, x2, y2);
    for (long long y = y1; y <= y2; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        std::fill(line + x1, line + x2 + 1, px);
    }
}

void Canvas::plot(long long x, long long y, QRgb px, int width) {
    if (width <= 1) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height()) {
            markDirty(x, y, x, y);
            reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)))[x] = px;
        }
        return;
    }
    // The wide pen ends in fillPixels, which marks its own area.
    plotUnmarked(x, y, px, width);
}

// With a thin pen the written pixel is not recorded, so the caller has to mark it.
void Canvas::plotUnmarked(long long x, long long y, QRgb px, int width) {
    if (width <= 1) {
        if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
            reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)))[x] = px;
        return;
    }
    // A wide pen: a square of width pixels around the point.
    const long long lo = (width - 1) / 2;
    const long long hi = width / 2;
    fillPixels(x - lo, y - lo, x + hi, y + hi, px);
}

// Tells whether a step falls on a drawn run. With the dash pattern of 18 on and 6 off, phase 20
// lies 2 into the gap and phase 24 starts the next dash. Pens wider than one pixel ignore the
// pattern.
bool Canvas::patternOn(long long phase) const {
    const auto runs = patternOf(drawStyle_);
    if (runs.empty() || drawWidth_ > 1) return true;
    int total = 0;
    for (int r : runs) total += r;
    long long at = phase % total;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (at < runs[i]) return i % 2 == 0;
        at -= runs[i];
    }
    return true;
}

// Steps along the longer axis, one pixel a step, and rounds the position on the shorter one. phase
// carries the pattern position from one segment to the next, and withLast = false leaves the end
// point to the segment that follows. The image must exist already.
void Canvas::segment(long long x1, long long y1, long long x2, long long y2, QRgb px, long long& phase,
                     bool withLast) {
    const long long dx = x2 - x1, dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps along the major axis
    const long long dMinor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long a1 = xMajor ? x1 : y1;
    const long long b1 = xMajor ? y1 : x1;
    // A segment of no length still draws its single point, whatever withLast says.
    const long long last = withLast || n == 0 ? n : n - 1;

    // Only the steps whose major coordinate can touch the image are walked.
    const long long margin = drawWidth_;
    const long long lo = -margin;
    const long long hi = (xMajor ? image_.width() : image_.height()) + margin;
    // From a1 = -100 going right with a pen of 1, lo is -1 and the walk starts at step 99. Going
    // left the limits swap, as the coordinate falls with each step.
    long long from = sMajor > 0 ? lo - a1 : a1 - hi;
    long long to = sMajor > 0 ? hi - a1 : a1 - lo;
    from = std::max(from, 0LL);
    to = std::min(to, last);

    // Minor offset of step i rounded to the nearest pixel, halves away from
    // the start.
    const auto minorAt = [&](long long i) { return b1 + sMinor * (n == 0 ? 0 : (2 * i * dMinor + n) / (2 * n)); };
    // Same rule as patternOn: a wide pen or a style without runs draws unbroken.
    const bool solid = drawWidth_ > 1 || patternOf(drawStyle_).empty();
    if (drawWidth_ <= 1 && from <= to) {
        // A thin pen writes its pixels straight into the image, walking its
        // dash pattern along (the same as patternOn at each step).
        uchar* bits = image_.bits();
        const qsizetype perLine = image_.bytesPerLine();
        const long long w = image_.width(), h = image_.height();
        const std::span<const int> runs = patternOf(drawStyle_);
        std::size_t run = 0;
        long long inRun = 0;
        if (!solid) {
            long long total = 0;
            for (int r : runs) total += r;
            // The skipped steps count as well, so clipping does not shift the pattern: 99 skipped
            // steps at phase 0 are 99 % 24 = 3 pixels into a dash.
            inRun = (phase + from) % total;
            while (inRun >= runs[run]) inRun -= runs[run++];
        }
        // The minor offset (2 i dMinor + n) / 2n, kept as a quotient and a
        // remainder that each step moves on by 2 dMinor (never more than 2n).
        const long long twoN = 2 * std::max(n, 1LL);
        // For n = 4 and dMinor = 2 the start is 4 of 8. Each step adds 4 to the rest, giving minor
        // offsets 0, 1, 1, 2, 2. Coordinates held to 2^26 keep the product near 2^55 at most, well
        // inside 64 bits.
        const long long start = n == 0 ? 0 : 2 * from * dMinor + n;
        long long quotient = start / twoN;
        long long rest = start % twoN;
        const long long stepRest = n == 0 ? 0 : 2 * dMinor;
        for (long long i = from; i <= to; ++i) {
            const long long b = b1 + sMinor * quotient;
            rest += stepRest;
            if (rest >= twoN) {
                rest -= twoN;
                ++quotient;
            }
            // The pattern moves on before the gap is skipped; otherwise the walk would never leave
            // a gap.
            if (!solid) {
                const bool on = run % 2 == 0;
                if (++inRun == runs[run]) {
                    inRun = 0;
                    run = (run + 1) % runs.size();
                }
                if (!on) continue;
            }
            const long long a = a1 + sMajor * i;
            const long long x = xMajor ? a : b, y = xMajor ? b : a;
            // The walk was limited on the major axis only, and with the margin around it, so both
            // coordinates still need the test.
            if (x >= 0 && y >= 0 && x < w && y < h) reinterpret_cast<QRgb*>(bits + y * perLine)[x] = px;
        }
    } else {
        for (long long i = from; i <= to; ++i) {
            if (!solid && !patternOn(phase + i)) continue;
            const long long a = a1 + sMajor * i;
            const long long b = minorAt(i);
            if (xMajor)
                plotUnmarked(a, b, px, drawWidth_);
            else
                plotUnmarked(b, a, px, drawWidth_);
        }
    }
    if (from <= to) {
        // The walked steps as one area, with the pen's width around them.
        const long long aLo = std::min(a1 + sMajor * from, a1 + sMajor * to) - margin;
        const long long aHi = std::max(a1 + sMajor * from, a1 + sMajor * to) + margin;
        // The minor offset only grows along the walk, so its two ends bound the whole stretch.
        const long long bLo = std::min(minorAt(from), minorAt(to)) - margin;
        const long long bHi = std::max(minorAt(from), minorAt(to)) + margin;
        if (xMajor)
            markDirty(aLo, bLo, aHi, bHi);
        else
            markDirty(bLo, aLo, bHi, aHi);
    }
    // Counts the full length, even when nothing was visible. A side from 0 to 10 without its last
    // point adds 10, so the next side's first pixel follows on.
    phase += last + 1;
}

void Canvas::line(double x1, double y1, double x2, double y2, Color c) {
    if (drawStyle_ != DrawStyle::Transparent && makeImage()) {
        long long phase = 0;
        segment(pixelOf(x1), pixelOf(y1), pixelOf(x2), pixelOf(y2), toPixel(c), phase);
        markChanged();
    }
    // The current point moves to the end even when the style is transparent or there is no image
    // to draw on.
    currentX_ = x2;
    currentY_ = y2;
}

void Canvas::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    currentX_ = x2;
    currentY_ = y2;
    if (!makeImage()) return;
    // The corners may come in any order; sorting them also gives fillPixels the order it needs.
    const long long left = std::min(pixelOf(x1), pixelOf(x2));
    const long long right = std::max(pixelOf(x1), pixelOf(x2));
    const long long top = std::min(pixelOf(y1), pixelOf(y2));
    const long long bottom = std::max(pixelOf(y1), pixelOf(y2));
    const QRgb px = toPixel(c);
    // A filled box ignores the draw style, so it is painted even when that is transparent.
    if (filled) {
        fillPixels(left, top, right, bottom, px);
    } else if (drawStyle_ != DrawStyle::Transparent) {
        long long phase = 0;
        // A box without width or height is a single line. Drawn as four sides it would run back
        // over itself and fill the gaps of a pattern.
        if (left == right || top == bottom) {
            segment(left, top, right, bottom, px, phase);
        } else {
            // Clockwise from the top-left corner, each corner drawn once, so
            // that a pattern runs on evenly around the box.
            segment(left, top, right, top, px, phase, false);
            segment(right, top, right, bottom, px, phase, false);
            segment(right, bottom, left, bottom, px, phase, false);
            segment(left, bottom, left, top, px, phase, false);
        }
    }
    markChanged();
}

// The draw style is not consulted: a point is set even in the transparent style, with the full pen
// width.
void Canvas::pset(double x, double y, Color c) {
    currentX_ = x;
    currentY_ = y;
    if (!makeImage()) return;
    plot(pixelOf(x), pixelOf(y), toPixel(c), drawWidth_);
    markChanged();
}

void Canvas::print(std::string_view text) {
    // The text and its position are recorded even when no fonts or pixels are available. Beyond
    // the limit the oldest entry is dropped.
    printed_.push_back({currentX_, currentY_, std::string(text)});
    if (printed_.size() > PrintedTextLimit) printed_.pop_front();
    int lineHeight = estimatedLineHeight(font_);
    if (haveFonts()) {
        const QFont qf = toQFont(font_);
        const QFontMetrics fm(qf);
        lineHeight = fm.height();
        if (!text.empty() && makeImage()) {
            QPainter p(&image_);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setFont(qf);
            p.setPen(QColor::fromRgb(toPixel(foreColor_)));
            // drawText places the baseline, so the ascent is added to put the top of the line at
            // the current point.
            const QPoint origin(twipsToPixel(currentX_), twipsToPixel(currentY_) + fm.ascent());
            const QString qs = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            p.drawText(origin, qs);
            p.end();
            // What the text covers, with a margin for glyphs that reach past
            // their box.
            const QRect r = fm.boundingRect(qs).translated(origin).adjusted(-4, -4, 4, 4);
            markDirty(r.left(), std::min(r.top(), origin.y() - fm.ascent()), r.right(),
                      std::max(r.bottom(), origin.y() + fm.descent()));
            markChanged();
        }
    }
    // Printing ends its line: the next text starts at the left edge one line lower. An empty text
    // moves down too, without drawing.
    currentX_ = 0;
    currentY_ += static_cast<double>(lineHeight) * TwipsPerPixel;
}

// Measures with the same QFont that print draws with, in twips; without fonts it uses the
// estimate.
double Canvas::textWidth(std::string_view text) const {
    if (!haveFonts()) return static_cast<double>(estimatedWidth(font_, text)) * TwipsPerPixel;
    const QFontMetrics fm(toQFont(font_));
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<double>(fm.horizontalAdvance(s)) * TwipsPerPixel;
}

// The same line height by which print moves the current point down.
double Canvas::textHeight() const {
    if (!haveFonts()) return static_cast<double>(estimatedLineHeight(font_)) * TwipsPerPixel;
    return static_cast<double>(QFontMetrics(toQFont(font_)).height()) * TwipsPerPixel;
}

// Answers -1 outside the canvas. A blank canvas is answered from the back colour without making
// its pixels, and a system colour comes back as its resolved value.
Color Canvas::point(double x, double y) const {
    const long long px = pixelOf(x), py = pixelOf(y);
    if (px < 0 || py < 0 || px >= size_.width() || py >= size_.height()) return -1;
    if (image_.isNull()) return toColor(toPixel(backColor_));  // blank
    return toColor(reinterpret_cast<const QRgb*>(image_.constScanLine(static_cast<int>(py)))[px]);
}

bool Canvas::loadPicture(const std::filesystem::path& hostPath) {
    auto img = readBmpFile(hostPath);
    // On failure the old picture and the drawing stay untouched.
    if (!img) return false;
    picture_ = std::move(*img);
    repaint();
    printed_.clear();
    markChanged();
    return true;
}

// The repaint leaves only the back colour, and a canvas that never had pixels stays blank.
void Canvas::removePicture() {
    picture_ = QImage();
    repaint();
    printed_.clear();
    markChanged();
}

// False also for an image without pixels, which writeBmpFile refuses.
bool Canvas::savePicture(const std::filesystem::path& hostPath) const { return writeBmpFile(hostPath, image()); }

}  // namespace le
