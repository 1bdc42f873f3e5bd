#pragma once
// Font of a control or a drawing surface. Any face name maps to the one fixed
// application font when rendered, at the given point size.
#include <string>

namespace le {

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Family the station draws every text with, so that every machine draws alike.
const char* applicationFontFamily();

}  // namespace le
