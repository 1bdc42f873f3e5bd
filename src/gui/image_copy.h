#pragma once
// A widget's own copy of a canvas's picture. The copy is not shared with the
// canvas: a shared image would make the canvas's next stroke copy the whole
// picture before it draws (a trace area twice a second, a status lamp at
// every frame), where only the few pixels drawn since need to be copied here.
#include <QImage>
#include <QRect>
#include <optional>

namespace le::gui {

class ImageCopy {
public:
    // Brings the copy up to date with the image. changed: the pixels that
    // may differ from the copy, when known. Returns the area to repaint (the
    // rows of it whose pixels did differ; empty when none did), or nullopt
    // when all of it must be.
    std::optional<QRect> update(const QImage& image, std::optional<QRect> changed);
    const QImage& image() const { return image_; }

private:
    QImage image_;
};

}  // namespace le::gui
