/*
 * Four widgets that paint themselves from stored state. Nearly every setter returns when the value
 * is the one already held, otherwise stores it and calls update(), so painting happens later in
 * paintEvent from the fields alone. Only the picture's image setter can narrow the repaint to a
 * part of the widget. Pictures and frames track the mouse with no button held, while lines and
 * shapes let its events through to what lies under them.
 */
#include "gui/painted_widgets.h"

#include <algorithm>

#include <QPainter>
#include <qdrawutil.h>

namespace le::gui {

// ---- PictureWidget ----
PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    // Qt erases nothing before the paint, so paintEvent must cover every pixel itself; its first
    // fillRect over rect() does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureWidget::setBorder(int px) {
    if (px == border_) return;
    border_ = px;
    update();
}

void PictureWidget::setImage(const QImage& image, std::optional<QRect> changed) {
    // No value means repaint everything, an empty rectangle means nothing to repaint. Any other is
    // in image coordinates: with a border of 2, a change at (0, 0) sized 10x10 repaints (2, 2)
    // sized 10x10, cut to the widget.
    const std::optional<QRect> repaint = image_.update(image, changed);
    // The drawing's origin is the inner corner.
    if (!repaint) update();
    else if (!repaint->isEmpty()) update(repaint->translated(border_, border_) & rect());
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inner = rect().adjusted(border_, border_, -border_, -border_);
    // The canvas covers the whole control; what lies under the border is
    // hidden, as the drawing's origin is the inner corner.
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.save();
    // The clip keeps an image larger than the inner area off the border; it is lifted again before
    // the panel's edge is drawn.
    p.setClipRect(inner);
    p.drawImage(inner.topLeft(), image_.image());
    p.restore();
    if (border_ > 0) qDrawWinPanel(&p, rect(), palette(), true);
}

// ---- FrameWidget ----
FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setMouseTracking(true);
}

void FrameWidget::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void FrameWidget::setBordered(bool bordered) {
    if (bordered == bordered_) return;
    bordered_ = bordered;
    update();
}

void FrameWidget::setCaptionEnabled(bool enabled) {
    if (enabled == captionEnabled_) return;
    captionEnabled_ = enabled;
    update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    if (!bordered_) return;
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    // The top edge runs through the middle of the caption's height: with a font 16 high it lies at
    // y = 8.
    const int top = fm.height() / 2;
    qDrawShadeRect(&p, QRect(0, top, width(), height() - top), palette(), true, 1);
    if (caption_.isEmpty()) return;
    // The filled rectangle breaks the edge behind the text. It is capped at the frame's right
    // side: a caption 50 wide in a frame of 40 gets 32.
    const QRect text(8, 0, std::min(width() - 8, fm.horizontalAdvance(caption_) + 2), fm.height());
    p.fillRect(text, palette().color(QPalette::Window));
    p.setPen(palette().color(captionEnabled_ ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

// ---- LineWidget ----
LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setLine(QPoint a, QPoint b, const QPen& pen, bool drawn) {
    if (a == a_ && b == b_ && pen == pen_ && drawn == drawn_) return;
    a_ = a;
    b_ = b;
    pen_ = pen;
    drawn_ = drawn;
    update();
}

void LineWidget::paintEvent(QPaintEvent*) {
    if (!drawn_) return;
    QPainter p(this);
    p.setPen(pen_);
    if (a_ == b_) p.drawPoint(a_);
    else p.drawLine(a_, b_);
}

// ---- ShapeWidget ----
ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setLook(const ShapeLook& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

namespace {
// Style 1 and unknown values give no brush, leaving the inside unfilled.
Qt::BrushStyle hatchOf(int fillStyle) {
    switch (fillStyle) {
        case 0: return Qt::SolidPattern;
        case 2: return Qt::HorPattern;
        case 3: return Qt::VerPattern;
        case 4: return Qt::BDiagPattern;
        case 5: return Qt::FDiagPattern;
        case 6: return Qt::CrossPattern;
        case 7: return Qt::DiagCrossPattern;
        default: return Qt::NoBrush;
    }
}
}  // namespace

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRectF r = QRectF(rect());
    // These shapes keep equal sides, centred: in 100x60 the side is 60 and x runs from 20 to 80.
    if (look_.shape == 1 || look_.shape == 3 || look_.shape == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    // A pen straddles its outline, so half its width is taken off each side to keep the stroke
    // inside the widget.
    const double w = std::max(1, look_.borderWidth);
    const QRectF body = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    auto draw = [&](const QBrush& brush, const QPen& pen) {
        p.setBrush(brush);
        p.setPen(pen);
        switch (look_.shape) {
            case 2:
            case 3: p.drawEllipse(body); break;
            case 4:
            case 5: {
                const double radius = std::min(body.width(), body.height()) / 6;
                p.drawRoundedRect(body, radius, radius);
                break;
            }
            default: p.drawRect(body); break;
        }
    };
    if (look_.shape >= 2) p.setRenderHint(QPainter::Antialiasing);
    // The back goes first, without an outline, so that it shows between the lines of a hatch.
    if (look_.opaque) draw(QBrush(look_.back), Qt::NoPen);
    const Qt::BrushStyle hatch = hatchOf(look_.fillStyle);
    QPen pen(look_.border, w);
    pen.setJoinStyle(Qt::MiterJoin);
    // As w is at least 1, a border width of zero needs NoPen here, or a one-pixel outline would
    // appear.
    draw(hatch == Qt::NoBrush ? QBrush() : QBrush(look_.fill, hatch), look_.borderWidth > 0 ? pen : QPen(Qt::NoPen));
}

}  // namespace le::gui
