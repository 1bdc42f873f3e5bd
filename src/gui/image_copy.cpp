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
    // Only the rows whose pixels differ are copied and repainted: a picture
    // drawn again as it was (a bar cleared and drawn at the same height at
    // every tick) costs no paint.
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* from = image.constScanLine(y) + area.left() * bytesPerPixel;
        uchar* to = image_.scanLine(y) + area.left() * bytesPerPixel;
        if (std::memcmp(to, from, rowBytes) == 0) continue;
        std::memcpy(to, from, rowBytes);
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return QRect();
    return QRect(area.left(), first, area.width(), last - first + 1);
}

}  // namespace le::gui
