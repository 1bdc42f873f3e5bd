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

// A decimal number split into its parts, ready to be converted.
struct DecimalParts {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

// Reads [sign] digits [. digits] [E|D [sign] digits] from s at pos. The
// exponent is taken only when at least one digit follows its letter, so
// "1e" stops before the letter. Returns false (pos unchanged) when no digit
// of the mantissa is found.
bool scanDecimal(std::string_view s, size_t& pos, DecimalParts& out) {
    size_t p = pos;
    DecimalParts d;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        d.negative = s[p] == '-';
        ++p;
    }
    while (p < s.size() && isDigit(s[p])) d.intDigits += s[p++];
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && isDigit(s[p])) d.fracDigits += s[p++];
    }
    if (d.intDigits.empty() && d.fracDigits.empty()) return false;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E' || s[p] == 'd' || s[p] == 'D')) {
        size_t q = p + 1;
        bool expNegative = false;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
            expNegative = s[q] == '-';
            ++q;
        }
        if (q < s.size() && isDigit(s[q])) {
            long long e = 0;
            while (q < s.size() && isDigit(s[q])) {
                // Saturate: anything this large is out of range either way.
                if (e < 1000000) e = e * 10 + (s[q] - '0');
                ++q;
            }
            d.exponent = expNegative ? -e : e;
            p = q;
        }
    }
    pos = p;
    out = std::move(d);
    return true;
}

double toDouble(const DecimalParts& d) {
    std::string text = d.intDigits.empty() ? std::string("0") : d.intDigits;
    if (!d.fracDigits.empty()) text += "." + d.fracDigits;
    text += "e" + std::to_string(d.exponent);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Decide between too large and too small from the position of the
        // first significant digit.
        size_t lead = d.intDigits.find_first_not_of('0');
        long long magnitude;
        if (lead != std::string::npos) {
            magnitude = d.exponent + static_cast<long long>(d.intDigits.size() - lead) - 1;
        } else {
            size_t fracLead = d.fracDigits.find_first_not_of('0');
            if (fracLead == std::string::npos) return 0.0;
            magnitude = d.exponent - static_cast<long long>(fracLead) - 1;
        }
        if (magnitude > 0) overflow(text);
        v = 0.0;
    }
    return d.negative ? -v : v;
}

// "&H..." hexadecimal, "&O..." or "&..." octal, from pos (at the '&').
// Four hex digits or less are a 16-bit value, more a 32-bit one, the high bit
// being the sign as in the platform's integer literals (&HFFFF is -1).
// Returns false when no digit follows the prefix.
bool scanRadix(std::string_view s, size_t& pos, double& value) {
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
    while (p < s.size()) {
        int dv = hexValue(s[p]);
        if (dv < 0 || dv >= radix) break;
        acc = acc * radix + dv;
        if (acc > 0xFFFFFFFFull) overflow(std::string(s.substr(pos)));
        ++digits;
        ++p;
    }
    if (digits == 0) return false;
    if (acc <= 0xFFFF)
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(acc));
    else
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
    pos = p;
    return true;
}

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isEdgeBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

double val(std::string_view text) {
    // Blanks, tabs and line feeds are ignored wherever they stand, so drop
    // them first and read the number the rest begins with.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isValBlank(c)) s += c;
    size_t pos = 0;
    if (!s.empty() && s[0] == '&') {
        double v = 0;
        return scanRadix(s, pos, v) ? v : 0.0;
    }
    DecimalParts d;
    if (!scanDecimal(s, pos, d)) return 0.0;
    return toDouble(d);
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
    size_t b = 0, e = text.size();
    while (b < e && isEdgeBlank(text[b])) ++b;
    while (e > b && isEdgeBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    size_t pos = 0;
    double v = 0;
    bool ok;
    if (!s.empty() && s[0] == '&') {
        ok = scanRadix(s, pos, v);
    } else {
        DecimalParts d;
        ok = scanDecimal(s, pos, d);
        if (ok && pos == s.size()) v = toDouble(d);
    }
    if (!ok || pos != s.size())
        throw RuntimeError(ErrTypeMismatch, "Type mismatch: \"" + std::string(text) + "\" is not a number");
    return v;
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
