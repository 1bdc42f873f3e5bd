#pragma once
// Windows bitmap (.bmp) files, encoded and decoded here so that colours come
// back exactly and the written format never depends on an image library.
//
// Written: 24 bits a pixel, uncompressed, rows bottom-up, each row padded to
// a multiple of 4 bytes, 96 dots per inch.
// Read: 24 and 32 bits a pixel (plain or with bit-field masks), 1, 4 and 8
// bits a pixel with a palette; rows bottom-up or top-down. Compressed
// (run-length) files and anything malformed are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>

namespace le {

// The file's bytes for an image (any format; pixels are taken as opaque RGB).
std::string encodeBmp24(const QImage& image);
// The image of a file's bytes, Format_RGB32; nullopt when they are not a
// bitmap this reader handles.
std::optional<QImage> decodeBmp(std::string_view bytes);

// Whole-file helpers on host paths. The write goes through a temporary file
// and a rename. False / nullopt on any failure (missing folder, bad file).
bool writeBmpFile(const std::filesystem::path& p, const QImage& image);
std::optional<QImage> readBmpFile(const std::filesystem::path& p);

}  // namespace le
