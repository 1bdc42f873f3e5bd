/*
 * Turns a requested face name into the family to draw and its width percentage. Both lookups match
 * the whole lower-cased name, so "Arial Bold" falls through to the defaults.
 */
#include "platform/font.h"

#include <algorithm>
#include <cctype>

namespace le {

namespace {

std::string lower(std::string s) {
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// String literals: the returned pointers stay valid for the whole run and are not freed.
constexpr const char* SansFamily = "Liberation Sans";
constexpr const char* MonoFamily = "Liberation Mono";
constexpr const char* SerifFamily = "Liberation Serif";

}  // namespace

const char* applicationFontFamily() { return SansFamily; }

const char* fontFamilyFor(const std::string& face) {
    const std::string f = lower(face);
    if (f == "courier new" || f == "courier" || f == "terminal" || f == "fixedsys" || f == "lucida console")
        return MonoFamily;
    if (f == "ms serif" || f == "times new roman" || f == "times")
        return SerifFamily;
    return SansFamily;
}

int fontStretchFor(const std::string& face) {
    const std::string f = lower(face);
    return f == "ms sans serif" ? 94 : 100;
}

}  // namespace le
