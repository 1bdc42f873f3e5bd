#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/errors.h"

namespace le {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void overflow(std::string_view what) {
    throw RuntimeError(ErrOverflow, "Overflow: " + std::string(what));
}

enum class Scan { Number, NotANumber, OutOfRange };

// Whether a number out of range is too large (else too small): the place of
// its first significant digit, from the point, plus its exponent.
bool tooLarge(std::string_view intDigits, std::string_view fracDigits, long long exponent) {
    const size_t lead = intDigits.find_first_not_of('0');
    if (lead != std::string_view::npos) return exponent + static_cast<long long>(intDigits.size() - lead) - 1 > 0;
    const size_t fracLead = fracDigits.find_first_not_of('0');
    return fracLead != std::string_view::npos && exponent - static_cast<long long>(fracLead) - 1 > 0;
}

// Reads [sign] digits [. digits] [E|D [sign] digits] from s at pos into
// value. The exponent is taken only when at least one digit follows its
// letter, so "1e" stops before the letter. NotANumber (pos unchanged) when
// no digit of the mantissa is found; OutOfRange (pos past the number) when a
// double cannot hold its value, with value an infinity of its sign when it
// is too large, 0 when too small.
Scan scanDecimal(std::string_view s, size_t& pos, double& value) {
    const size_t begin = pos;
    size_t p = pos;
    bool plus = false, negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        plus = s[p] == '+';
        negative = s[p] == '-';
        ++p;
    }
    const size_t intBegin = p;
    while (p < s.size() && isDigit(s[p])) ++p;
    const std::string_view intDigits = s.substr(intBegin, p - intBegin);
    std::string_view fracDigits;
    if (p < s.size() && s[p] == '.') {
        const size_t fracBegin = ++p;
        while (p < s.size() && isDigit(s[p])) ++p;
        fracDigits = s.substr(fracBegin, p - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty()) return Scan::NotANumber;
    size_t letter = std::string_view::npos;
    long long exponent = 0;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E' || s[p] == 'd' || s[p] == 'D')) {
        size_t q = p + 1;
        const bool expNegative = q < s.size() && s[q] == '-';
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (q < s.size() && isDigit(s[q])) {
            letter = p;
            for (; q < s.size() && isDigit(s[q]); ++q)
                if (exponent < 1000000) exponent = exponent * 10 + (s[q] - '0');  // out of range either way
            if (expNegative) exponent = -exponent;
            p = q;
        }
    }
    pos = p;
    // The standard conversion takes neither a leading plus nor the exponent
    // letter D: such a number is converted from a mended copy.
    std::string_view number = s.substr(begin, p - begin);
    std::string mended;
    if (plus || (letter != std::string_view::npos && (s[letter] == 'd' || s[letter] == 'D'))) {
        mended.assign(number.substr(plus ? 1 : 0));
        for (char& c : mended)
            if (c == 'd' || c == 'D') c = 'E';
        number = mended;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        const double outside = tooLarge(intDigits, fracDigits, exponent) ? HUGE_VAL : 0.0;
        value = negative ? -outside : outside;
        return Scan::OutOfRange;
    }
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) return Scan::NotANumber;
    value = v;
    return Scan::Number;
}

// "&H..." hexadecimal, "&O..." or "&..." octal, from pos (at the '&').
// Four hex digits or less are a 16-bit value, more a 32-bit one, the high bit
// being the sign as in the platform's integer literals (&HFFFF is -1).
// NotANumber when no digit follows the prefix; OutOfRange beyond 32 bits.
Scan scanRadix(std::string_view s, size_t& pos, double& value) {
    size_t p = pos + 1;
    int radix = 8;
    if (p < s.size() && (s[p] == 'h' || s[p] == 'H')) {
        radix = 16;
        ++p;
    } else if (p < s.size() && (s[p] == 'o' || s[p] == 'O')) {
        ++p;
    }
    std::uint64_t acc = 0;
    size_t digits = 0;
    bool beyond32Bits = false;
    while (p < s.size()) {
        int dv = hexValue(s[p]);
        if (dv < 0 || dv >= radix) break;
        if (!beyond32Bits) acc = acc * radix + dv;
        if (acc > 0xFFFFFFFFull) beyond32Bits = true;
        ++digits;
        ++p;
    }
    if (digits == 0) return Scan::NotANumber;
    pos = p;
    if (beyond32Bits) {
        value = HUGE_VAL;
        return Scan::OutOfRange;
    }
    if (acc <= 0xFFFF)
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(acc));
    else
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
    return Scan::Number;
}

// The number at the start of s.
Scan scanNumber(std::string_view s, size_t& pos, double& value) {
    if (!s.empty() && s[0] == '&') return scanRadix(s, pos, value);
    return scanDecimal(s, pos, value);
}

bool isEdgeBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The whole text (blanks around it dropped) as one number.
Scan wholeNumber(std::string_view text, double& value) {
    size_t b = 0, e = text.size();
    while (b < e && isEdgeBlank(text[b])) ++b;
    while (e > b && isEdgeBlank(text[e - 1])) --e;
    const std::string_view s = text.substr(b, e - b);
    size_t pos = 0;
    const Scan scan = scanNumber(s, pos, value);
    if (scan == Scan::Number && pos != s.size()) return Scan::NotANumber;
    if (scan == Scan::OutOfRange && pos != s.size()) return Scan::NotANumber;
    return scan;
}

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::optional<double> toNumber(std::string_view text) {
    double v = 0;
    if (wholeNumber(text, v) != Scan::Number) return std::nullopt;
    return v;
}

double val(std::string_view text) {
    // Blanks, tabs and line feeds are ignored wherever they stand, so drop
    // them first and read the number the rest begins with.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isValBlank(c)) s += c;
    size_t pos = 0;
    double v = 0;
    switch (scanNumber(s, pos, v)) {
    case Scan::Number:
        return v;
    case Scan::OutOfRange:
        return std::isinf(v) ? std::copysign(std::numeric_limits<double>::max(), v) : 0.0;
    case Scan::NotANumber:
        break;
    }
    return 0.0;
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double f = std::floor(v);
    double frac = v - f;  // exact: f and v are adjacent in magnitude
    if (frac < 0.5) return f;
    if (frac > 0.5) return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

int cint(double v) {
    double r = roundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) overflow(cstr(v) + " is not an integer");
    return static_cast<int>(r);
}

long clng(double v) {
    double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) overflow(cstr(v) + " is not a long");
    return static_cast<long>(r);
}

Byte cbyte(double v) { return Byte(v); }

double cdbl(std::string_view text) {
    double v = 0;
    switch (wholeNumber(text, v)) {
    case Scan::Number:
        return v;
    case Scan::OutOfRange:
        overflow(quotedItem(text) + " is out of range");
    case Scan::NotANumber:
        break;
    }
    throw RuntimeError(ErrTypeMismatch, "Type mismatch: " + quotedItem(text) + " is not a number");
}

std::string cstr(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    if (v == 0.0) return "0";
    // A whole number below 1E+15 is its digits: the general conversion below
    // gives the same text, at many times the cost (readings are whole).
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        char whole[24];
        auto res = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(v));
        return std::string(whole, res.ptr);
    }

    // Fifteen significant digits, then drop the trailing zeros.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));  // d.ddddddddddddddde[+-]xx
    size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (isDigit(c)) digits += c;
    int exp10 = 0;
    std::string_view expText = sci.substr(ePos + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = v < 0 ? "-" : "";
    if (exp10 >= 15 || exp10 < -5) {
        // Very large or very small: mantissa and exponent ("1E+15", "1.5E-07").
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exp10 < 0 ? "E-" : "E+";
        std::string e = std::to_string(std::abs(exp10));
        if (e.size() < 2) e = "0" + e;
        out += e;
    } else if (exp10 < 0) {
        out += "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    } else {
        size_t intLen = static_cast<size_t>(exp10) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return out;
}

std::string strNum(double v) {
    std::string s = cstr(v);
    return s[0] == '-' ? s : " " + s;
}

std::string printNum(double v) { return strNum(v) + " "; }

}  // namespace le
