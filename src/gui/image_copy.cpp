#include "gui/image_copy.h"

#include <cstring>

namespace le::gui {

std::optional<QRect> ImageCopy::update(const QImage& image, std::optional<QRect> changed) {
    const bool sameShape = !image_.isNull() && image.size() == image_.size() && image.format() == image_.format();
    if (!changed || !sameShape || image.depth() % 8 != 0) {
        image_ = image.copy();  // a deep copy, so the canvas keeps its image unshared
        return std::nullopt;
    }
    const QRect area = *changed & image.rect();
    if (area.isEmpty()) return QRect();
    const int bytesPerPixel = image.depth() / 8;
    const std::size_t rowBytes = std::size_t(area.width()) * bytesPerPixel;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(image_.scanLine(y) + area.left() * bytesPerPixel,
                    image.constScanLine(y) + area.left() * bytesPerPixel, rowBytes);
    return area;
}

}  // namespace le::gui
