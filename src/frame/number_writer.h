#pragma once
// How a board writes the number of a slot into the slot's five characters.
// A board formats every slot the same way: a field of 1 to 5 characters at a
// fixed column of the slot, the digits right-aligned in blanks, left-aligned,
// or padded with leading zeros inside it, as printf writes "%3d", "%-3d" and
// "%03d"; blanks fill the rest of the slot. A number longer than its field
// runs on to the right of it, as printf's does. So "%3d  " writes 7 as
// "  7  " and 123 as "123  ", "  %-3d" writes "  7  " and "  123", " %03d "
// writes " 007 " and " 123 ".
//
// Shared by the board simulator (which writes frames this way) and the
// station's link (which takes a window as a frame only when one writer could
// have written all of its slots).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace le {

struct NumberWriter {
    enum class Align : unsigned char { Right, Left, Zeros };
    Align align = Align::Right;
    int width = 5;  // the field, 1..5 characters
    int at = 0;     // the field's first column in the slot, 0..4

    bool operator==(const NumberWriter&) const = default;

    // The five characters of `value` (0 or more); nothing when its digits do
    // not fit into the slot from the field's column on.
    std::optional<std::string> write(int value) const {
        if (value < 0) return std::nullopt;
        const std::string digits = std::to_string(value);
        std::string field = digits;
        if (static_cast<int>(digits.size()) < width) {
            const std::string pad(static_cast<std::size_t>(width) - digits.size(), align == Align::Zeros ? '0' : ' ');
            field = align == Align::Left ? digits + pad : pad + digits;
        }
        if (at < 0 || at + static_cast<int>(field.size()) > 5) return std::nullopt;
        std::string slot(static_cast<std::size_t>(at), ' ');
        slot += field;
        slot.resize(5, ' ');
        return slot;
    }

    // The printf pattern of the whole slot: "%5d", "%3d  ", "  %-3d", " %03d ".
    std::string pattern() const {
        std::string p(static_cast<std::size_t>(at), ' ');
        p += '%';
        if (align == Align::Left) p += '-';
        if (align == Align::Zeros) p += '0';
        p += std::to_string(width);
        p += 'd';
        p += std::string(static_cast<std::size_t>(5 - at - width), ' ');
        return p;
    }
};

// Every writer that fits every value 0..255 (three digits) into its slot: a
// field of 1 to 5 characters, right- or left-aligned or zero-padded, at each
// column where a three-digit number still ends inside the slot. Writers that
// write the same texts (a left-aligned field of 1, 2 or 3 at one column) are
// listed once each as they are named, not merged.
inline std::vector<NumberWriter> AllNumberWriters() {
    std::vector<NumberWriter> all;
    for (auto align : {NumberWriter::Align::Right, NumberWriter::Align::Left, NumberWriter::Align::Zeros})
        for (int width = 1; width <= 5; ++width)
            for (int at = 0; at + (width > 3 ? width : 3) <= 5; ++at) all.push_back({align, width, at});
    return all;
}

// A writer by its pattern ("%3d  ", "  %-3d", " %03d ": blanks, %, an
// optional - or 0, the field's width, d, blanks, five characters in all when
// the field is counted at its width) or by one of the names the simulator
// has always had: right ("%5d"), left ("%-5d"), around (" %-4d": a blank
// before the digits, the rest after) and zeros ("%05d"). Nothing for any
// other text, or a writer that cannot write 255.
inline std::optional<NumberWriter> ParseNumberWriter(std::string_view text) {
    if (text == "right") return NumberWriter{NumberWriter::Align::Right, 5, 0};
    if (text == "left") return NumberWriter{NumberWriter::Align::Left, 5, 0};
    if (text == "around") return NumberWriter{NumberWriter::Align::Left, 4, 1};
    if (text == "zeros") return NumberWriter{NumberWriter::Align::Zeros, 5, 0};
    NumberWriter w;
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    w.at = static_cast<int>(k);
    if (k >= text.size() || text[k++] != '%') return std::nullopt;
    w.align = NumberWriter::Align::Right;
    if (k < text.size() && text[k] == '-') w.align = NumberWriter::Align::Left, ++k;
    else if (k < text.size() && text[k] == '0') w.align = NumberWriter::Align::Zeros, ++k;
    if (k >= text.size() || text[k] < '1' || text[k] > '5') return std::nullopt;
    w.width = text[k++] - '0';
    if (k >= text.size() || text[k++] != 'd') return std::nullopt;
    std::size_t after = 0;
    while (k < text.size() && text[k] == ' ') ++k, ++after;
    if (k != text.size() || w.at + w.width + static_cast<int>(after) != 5) return std::nullopt;
    if (!w.write(255)) return std::nullopt;
    return w;
}

}  // namespace le
