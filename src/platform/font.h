#pragma once
// Font of a control or a drawing surface. Each face name is drawn with an
// installed face of nearly the same metrics (fontFamilyFor), at the given
// point size, so that captions fit their controls as they were laid out.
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

// Family of the application's own texts (menus, message boxes, printouts):
// the sans face below.
const char* applicationFontFamily();

// Installed family drawn for a face name: "MS Sans Serif", "Arial" and any
// other sans face -> "Liberation Sans" (the metrics of Arial); "Courier New",
// "Courier" and "Terminal" -> "Liberation Mono" (those of Courier New); "MS
// Serif" and "Times New Roman" -> "Liberation Serif". The names are compared
// without regard to case; an unknown name draws the sans face.
const char* fontFamilyFor(const std::string& face);
// Width of the drawn face in percent of its own: "MS Sans Serif", the small
// face the windows were laid out with, runs about 6 % narrower than Arial's
// metrics at the windows' sizes, so it is drawn at 94 %; every other face at
// 100 %.
int fontStretchFor(const std::string& face);

}  // namespace le
