/*
 * Turns a QImage into the bytes of a 24-bit bitmap and back, with helpers that do the same against
 * a file on disk. Encoding appends the headers and then the rows to one string. Decoding works in
 * stages that must keep their order: header fields first, then masks or palette, then a check that
 * all pixel rows lie inside the bytes, and only then the pixel loop, which reads without further
 * bounds checks. All numbers pass through the little-endian helpers put16, put32 and get, so the
 * host's byte order plays no part.
 */
#include "platform/bitmap_file.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/paths.h"

namespace le {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch
// Largest image accepted on reading: far beyond any picture of the station,
// small enough that a forged header cannot ask for gigabytes.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;

// Low byte first, as the format stores all its numbers: 24 becomes 18 00 in hex.
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads n bytes (at most 4) as a little-endian number, starting from the highest byte. It does not
// check the range: the caller must have made sure that at + n lies within b.
std::uint32_t get(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// One colour channel described by a bit-field mask, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // A zero mask keeps max at 0, so value() answers 0 for that channel instead of dividing by
    // zero.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    int value(std::uint32_t px) const {
        if (max == 0) return 0;
        // The largest channel value maps to 255. With mask 0x7C00 the shift is 10 and max is 31,
        // so 31 gives 255 and 16 gives 16 * 255 / 31 = 131. An 8-bit mask gives its byte back
        // unchanged.
        return static_cast<int>(((px & mask) >> shift) * 255 / max);
    }
};

}  // namespace

std::string encodeBmp24(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16, 2
    // pixels take 6 and a stride of 8.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::string out;
    out.reserve(offset + dataSize);
    out += "BM";
    // Size of the whole file: a 2 by 2 image has 2 rows of 8 bytes, so 54 + 16 = 70.
    put32(out, offset + dataSize);
    put32(out, 0);  // reserved
    put32(out, offset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h));  // positive: rows bottom-up
    put16(out, 1);                              // planes
    put16(out, 24);                             // bits a pixel
    put32(out, kCompressionNone);
    put32(out, dataSize);
    put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(kPixelsPerMetre));
    put32(out, 0);  // colours used
    put32(out, 0);  // important colours

    // The loop below reads rows as QRgb values, which holds only for a 32-bit format; other
    // formats are converted first.
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::size_t start = out.size();
        for (int x = 0; x < w; ++x) {
            // The format stores blue first, then green, then red.
            out.push_back(static_cast<char>(qBlue(line[x])));
            out.push_back(static_cast<char>(qGreen(line[x])));
            out.push_back(static_cast<char>(qRed(line[x])));
        }
        out.append(stride - (out.size() - start), '\0');
    }
    return out;
}

std::optional<QImage> decodeBmp(std::string_view b) {
    // The 54 bytes demanded here cover each fixed header field read below; the last one ends at
    // byte 50.
    if (b.size() < kFileHeaderSize + kInfoHeaderSize || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t dataOffset = get(b, 10, 4);
    const std::uint32_t headerSize = get(b, 14, 4);
    // The sum is made in 64 bits, so a header size near 2^32 cannot wrap round and pass.
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + std::uint64_t{headerSize} > b.size()) return std::nullopt;

    const auto width = static_cast<std::int32_t>(get(b, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(get(b, 22, 4));
    const std::uint32_t planes = get(b, 26, 2);
    const std::uint32_t bits = get(b, 28, 2);
    const std::uint32_t compression = get(b, 30, 4);
    std::uint32_t coloursUsed = get(b, 46, 4);

    const bool topDown = rawHeight < 0;
    // Widened before the sign is turned, because the negative of the lowest 32-bit number does not
    // fit in 32 bits.
    const std::int64_t height = topDown ? -std::int64_t{rawHeight} : rawHeight;
    // The product of two 31-bit sides fits in 64 bits. The limit is 2^26 pixels, so 8192 by 8192
    // is just accepted; it also keeps the height within int for the QImage below.
    if (planes != 1 || width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxPixels) return std::nullopt;

    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 24 && bits != 32) return std::nullopt;

    // Pixel layout of the true-colour formats.
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    std::size_t paletteAt = kFileHeaderSize + headerSize;
    if (compression == kCompressionBitFields) {
        if (bits != 32) return std::nullopt;
        // Masks follow a 40-byte header, or lie inside a longer one.
        const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
        if (at + 12 > b.size()) return std::nullopt;
        // The masks stand in the order red, green, blue and replace the defaults above.
        for (int i = 0; i < 3; ++i) masks[i] = get(b, at + 4 * i, 4);
        if (headerSize == kInfoHeaderSize) paletteAt += 12;
    } else if (compression != kCompressionNone) {
        return std::nullopt;
    }

    std::vector<QRgb> palette;
    if (paletted) {
        const std::uint32_t maxColours = 1u << bits;
        // Zero stands for the full palette, 16 colours at 4 bits; a larger count than the pixels
        // can index is cut to the same figure.
        if (coloursUsed == 0 || coloursUsed > maxColours) coloursUsed = maxColours;
        if (paletteAt + std::uint64_t{coloursUsed} * 4 > b.size()) return std::nullopt;
        // Sized for every index the pixel bits can form, so an index past the stored colours reads
        // black and not past the end.
        palette.resize(maxColours, qRgb(0, 0, 0));
        for (std::uint32_t i = 0; i < coloursUsed; ++i) {
            const std::size_t at = paletteAt + 4 * i;
            palette[i] = qRgb(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                              static_cast<unsigned char>(b[at]));
        }
    }

    // Rows are padded to whole 32-bit units: 10 pixels at 1 bit take 4 bytes, 5 pixels at 24 bits
    // take 16.
    const std::uint64_t stride = ((std::uint64_t{static_cast<std::uint32_t>(width)} * bits + 31) / 32) * 4;
    if (dataOffset < kFileHeaderSize + kInfoHeaderSize ||
        dataOffset + stride * static_cast<std::uint64_t>(height) > b.size())
        return std::nullopt;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    QImage img(width, static_cast<int>(height), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        // In a bottom-up file of 3 rows, image row 0 is file row 2.
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        const std::size_t row = dataOffset + static_cast<std::size_t>(stride * static_cast<std::uint64_t>(fileRow));
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                const std::size_t at = row + 3 * static_cast<std::size_t>(x);
                line[x] = qRgb(static_cast<unsigned char>(b[at + 2]), static_cast<unsigned char>(b[at + 1]),
                               static_cast<unsigned char>(b[at]));
            } else if (bits == 32) {
                const std::uint32_t px = get(b, row + 4 * static_cast<std::size_t>(x), 4);
                line[x] = qRgb(red.value(px), green.value(px), blue.value(px));
            } else {
                // Paletted: the leftmost pixel sits in the highest bits.
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                const auto byte = static_cast<unsigned char>(b[row + bit / 8]);
                // At 4 bits, pixel 0 is shifted down by 4 and pixel 1 by 0. At 1 bit, pixel 10
                // lies in byte 1 with a shift of 8 - 1 - 2 = 5.
                const int shift = 8 - static_cast<int>(bits) - static_cast<int>(bit % 8);
                line[x] = palette[(byte >> shift) & ((1u << bits) - 1)];
            }
        }
    }
    return img;
}

bool writeBmpFile(const std::filesystem::path& p, const QImage& image) {
    // Refused before encoding, so that no file of headers without pixels is written.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
    return writeFileAtomic(p, encodeBmp24(image));
}

std::optional<QImage> readBmpFile(const std::filesystem::path& p) {
    auto bytes = readFileBytes(p);
    if (!bytes) return std::nullopt;
    return decodeBmp(*bytes);
}

}  // namespace le
