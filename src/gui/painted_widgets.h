#pragma once
// Widgets that paint a snapshot of a control: the picture box (its canvas
// image inside its border), the line and the shape. They keep copies of what
// they paint, so they never reach back into the control.
#include <QImage>
#include <QPen>
#include <QWidget>
#include <optional>

#include "gui/image_copy.h"

namespace le::gui {

class PictureWidget : public QWidget {
public:
    explicit PictureWidget(QWidget* parent);
    // Width of the sunken border in pixels (0 without border).
    int border() const { return border_; }
    void setBorder(int px);
    // The canvas's image; changed: the pixels that differ from the image
    // shown so far, when known (only they are drawn again).
    void setImage(const QImage& image, std::optional<QRect> changed = std::nullopt);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ImageCopy image_;
    int border_ = 2;
};

// A frame: an etched border whose top runs through the middle of the
// caption, which stands on the frame's back colour near the left corner.
class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent);
    void setCaption(const QString& caption);
    void setBordered(bool bordered);
    // A disabled frame shows its caption greyed; what it holds keeps its
    // own look.
    void setCaptionEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    bool bordered_ = true;
    bool captionEnabled_ = true;
};

// A straight line between two points given relative to the widget.
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent);
    void setLine(QPoint a, QPoint b, const QPen& pen, bool drawn);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint a_, b_;
    QPen pen_;
    bool drawn_ = true;
};

struct ShapeLook {
    int shape = 0;          // 0 rectangle, 1 square, 2 oval, 3 circle, 4/5 rounded
    bool opaque = false;    // back style 1: the back colour fills the shape first
    QColor back;
    int fillStyle = 1;      // 0 solid, 1 transparent, 2..7 hatches
    QColor fill;
    QColor border;
    int borderWidth = 1;
    bool operator==(const ShapeLook&) const = default;
};

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent);
    void setLook(const ShapeLook& look);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ShapeLook look_;
};

}  // namespace le::gui
