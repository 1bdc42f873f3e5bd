#include "service/register_values.h"

#include "state/register_table.h"

namespace le {

namespace {

// The value of a text made only of decimal digits (blanks around them
// allowed); nothing for any other text. Large values saturate above 255.
std::optional<int> wholeNumber(std::string_view text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > 1000) v = 1000;
    }
    return v;
}

}  // namespace

std::optional<int> registerByte(int row, std::string_view text) {
    std::optional<int> v = wholeNumber(text);
    if (!v || *v > 255) return std::nullopt;
    const RegisterRow& r = RegisterTable[row];
    if (*v == wholeNumber(r.defaultValue)) return v;
    std::optional<int> mn = wholeNumber(r.minText);
    std::optional<int> mx = wholeNumber(r.maxText);
    // A Min or Max text that is not a number (the clock rows) bounds nothing.
    if ((mn && *v < *mn) || (mx && *v > *mx)) return std::nullopt;
    return v;
}

RegisterCheck checkRegisterValues(const std::array<std::string, 32>& texts) {
    RegisterBank bank{};
    for (int k = 1; k < 32; ++k) {
        std::optional<int> v = registerByte(k, texts[k]);
        if (!v) return {std::nullopt, k};
        bank[k] = static_cast<std::uint8_t>(*v);
    }
    return {bank, -1};
}

std::string registerRefusalText(int row, std::string_view text) {
    const RegisterRow& r = RegisterTable[row];
    std::string lo = wholeNumber(r.minText) ? std::string(r.minText) : "0";
    std::string hi = wholeNumber(r.maxText) ? std::string(r.maxText) : "255";
    std::string range = lo + "-" + hi;
    return "Register " + std::to_string(FirstRegister + row) + " : the value \"" + std::string(text) +
           "\" is not valid (" + range + "), nothing is sent ! ";
}

}  // namespace le
