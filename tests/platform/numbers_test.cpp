/*
 * Fixes the results of the conversions between text and numbers, of rounding and narrowing, and of
 * the colour palette, mostly by tables of inputs. The three readers of text differ in how they
 * meet bad input: val takes what the text begins with and raises nothing, toNumber returns an
 * empty optional, and cdbl raises a type mismatch or an overflow. Doubles are compared exactly,
 * without a tolerance, so a change in the last digit fails. The tests share no state and can run
 * in any order.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/color.h"

namespace le {
namespace {

// Returns 0 when f raises nothing, so a test can ask for one error number or merely for a result
// other than 0.
int errorOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Blanks, tabs and line feeds are skipped even between digits ("1 2 3" is 123), but a carriage
// return ends the number ("12\r3" is 12). An exponent without digits is dropped, so "1e" is 1. Hex
// values wrap by size: &HFFFF is 65535 - 65536 = -1, while &H10000 no longer fits 16 bits and
// stays 65536. A bare & means octal: &17 is 1 * 8 + 7 = 15.
TEST(Val, ReadsTheNumberTheTextBeginsWith) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},          {"abc", 0},        {"50", 50},         {" 50 ", 50},
        {"-3", -3},       {"+7", 7},         {"08", 8},          {"2.5", 2.5},
        {".5", 0.5},      {"-.25", -0.25},   {"1 2 3", 123},     {" \t1\n2", 12},
        {"- 4", -4},      {"12abc", 12},     {"1,5", 1},         {"1.5.3", 1.5},
        {"1e3", 1000},    {"1D2", 100},      {"2.5E-1", 0.25},   {"1e", 1},
        {"1e+", 1},       {"-", 0},          {".", 0},           {"+-1", 0},
        {"&H1F", 31},     {"&hff", 255},     {"&HFFFF", -1},     {"&H8000", -32768},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},    {"&17", 15},
        {"&H", 0},        {"&HZ", 0},        {"12\r3", 12},      {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, ANumberOutOfRangeReadsAsTheLargestOfItsSignAndNeverRaises) {
    constexpr double Largest = std::numeric_limits<double>::max();
    // &H100000000 is one past the 32-bit range and gives the largest double instead of wrapping to
    // 0.
    for (const char* text : {"1e400", "1E+309x", "&H100000000", "&HFFFFFFFFF", "1e999999999999999999999"})
        EXPECT_EQ(val(text), Largest) << text;
    EXPECT_EQ(val("-1E+309"), -Largest);
    EXPECT_EQ(val(std::string(5000, '9')), Largest);
    EXPECT_EQ(val("0." + std::string(5000, '0') + "1"), 0);
    EXPECT_EQ(val("-1e-400"), 0);
    // The length of the text alone is no overflow: leading zeros add nothing to the value.
    EXPECT_EQ(val(std::string(5000, '0') + "7"), 7);
}

// The bad numbers a damaged file or a careless entry brings: no number, and
// nothing raised.
TEST(ToNumber, TakesOnlyAWholeNumberADoubleHoldsAndNeverRaises) {
    // "0e-400" is good because its value really is zero, while "1e-400" is among the bad ones,
    // since a double could hold it only as 0. "1e-310" is below the normal range but still held.
    struct Good {
        std::string text;
        double value;
    } good[] = {{"50", 50},         {" 50 ", 50},        {"-3", -3},           {"+7", 7},
                {"08", 8},          {"2.5", 2.5},        {".5", 0.5},          {"5.", 5},
                {"1E3", 1000},      {"1D2", 100},        {"-1.5e-3", -0.0015}, {"&H10", 16},
                {"&HFFFF", -1},     {"&HFFFFFFFF", -1},  {"&O17", 15},         {"\t7\r\n", 7},
                {"0e-400", 0},      {"1e-310", 1e-310},  {"1.7976931348623157E+308", 1.7976931348623157e308},
                {std::string(5000, '0') + "42", 42}};
    for (const auto& c : good) {
        const auto v = toNumber(c.text);
        // The check must stop the test here, because the next line reads the optional's value.
        ASSERT_TRUE(v.has_value()) << '"' << c.text.substr(0, 30) << '"';
        EXPECT_EQ(*v, c.value) << '"' << c.text.substr(0, 30) << '"';
    }
    // Texts val would read in part, such as "12abc" or "1 2", are refused whole. The strings with
    // zero bytes are built with an explicit length, as a plain literal would end at the first
    // zero.
    const std::string bad[] = {"1E+309", "-1E+309", "NaN", "nan", "Inf", "-inf", "&HFFFFFFFFF", "1e-400",
                               std::string(5000, '9'), "0." + std::string(5000, '0') + "1", "", "   ", "---",
                               "abc", "12abc", "1 2", "1,5", "1e", ".", "-", "+-1", "&H", "&HZ", "0x10",
                               std::string("\x00\x01\xff\xfe", 4), std::string("1\x00", 2), "\"5\""};
    for (const std::string& text : bad) EXPECT_FALSE(toNumber(text).has_value()) << '"' << text.substr(0, 30) << '"';
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in, out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Conversions, OutOfRangeIsAnOverflow) {
    // Rounding comes before the range check, and a half goes to the even neighbour. So -32768.5
    // becomes -32768 and fits, while 32767.5 becomes 32768 and overflows.
    EXPECT_EQ(cint(32767.4), 32767);
    EXPECT_EQ(cint(-32768.5), -32768);
    EXPECT_EQ(errorOf([] { cint(32767.5); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { cint(-32768.6); }), ErrOverflow);
    EXPECT_EQ(clng(2147483647.0), 2147483647L);
    EXPECT_EQ(errorOf([] { clng(2147483648.0); }), ErrOverflow);
    // NaN compares false with both limits, so a plain "too small or too large" test would let it
    // through.
    EXPECT_EQ(errorOf([] { cint(std::numeric_limits<double>::quiet_NaN()); }), ErrOverflow);

    EXPECT_EQ(int(cbyte(255.4)), 255);
    EXPECT_EQ(int(cbyte(0.5)), 0);
    EXPECT_EQ(int(cbyte(254.5)), 254);
    EXPECT_EQ(int(Byte(-0.5)), 0);  // rounds to 0 first, then fits
    // 255.5 rounds to the even 256, one too many, where 254.5 above rounds down to 254.
    EXPECT_EQ(errorOf([] { cbyte(255.5); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { cbyte(-0.6); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { Byte b(std::numeric_limits<double>::quiet_NaN()); }), ErrOverflow);
}

TEST(Cdbl, AcceptsOnlyAWholeNumber) {
    struct Good {
        const char* text;
        double value;
    } good[] = {{"50", 50}, {" 50 ", 50}, {"-3", -3}, {"08", 8}, {"2.5", 2.5}, {".5", 0.5}, {"5.", 5}, {"1E3", 1000}, {"&H10", 16}, {"\t7\r\n", 7}};
    for (const auto& c : good) EXPECT_EQ(cdbl(c.text), c.value) << '"' << c.text << '"';

    for (const char* bad : {"", "   ", "---", "abc", "12abc", "1 2", "1e", ".", "-", "&H", "1,5", "\"5\""})
        EXPECT_EQ(errorOf([&] { cdbl(bad); }), ErrTypeMismatch) << '"' << bad << '"';
    // Well-formed but too large is an overflow, not a type mismatch; callers can tell the two
    // apart.
    EXPECT_EQ(errorOf([] { cdbl("1e999"); }), ErrOverflow);
    EXPECT_EQ(errorOf([] { cdbl("&HFFFFFFFFF"); }), ErrOverflow);
    // The message quotes a long text only in part.
    try {
        cdbl(std::string(5000, '7') + "x");
        // Without this line the test would pass silently if cdbl raised nothing.
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Type mismatch: \"" + std::string(40, '7') + "...\" (5001 characters) is not a number");
    }
}

// At most 15 significant digits are printed. A whole number of 15 digits is written out, and 1e15,
// which needs 16, turns to the exponent form, with a sign and at least two exponent digits.
// Negative zero prints without its minus.
TEST(Cstr, PrintsLikeTheStringConversionOfADouble) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {50, "50"},
        {-3, "-3"},
        {2.5, "2.5"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits hide the binary noise
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {1500, "1500"},
        {100.125, "100.125"},
        {2147483647, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {999999999999999, "999999999999999"},    // the largest whole number written out
        {-999999999999999, "-999999999999999"},
        {-1e15, "-1E+15"},
        {1e16, "1E+16"},
        {255, "255"},
        {-1, "-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(cstr(c.v), c.text) << c.v;
}

// strNum puts a blank in front of a number that is not negative, zero included; printNum adds one
// more blank behind, whatever the sign.
TEST(PrintForm, BlankStandsWhereAMinusWould) {
    EXPECT_EQ(strNum(50), " 50");
    EXPECT_EQ(strNum(-3), "-3");
    EXPECT_EQ(strNum(0), " 0");
    EXPECT_EQ(strNum(0.5), " 0.5");
    EXPECT_EQ(printNum(50), " 50 ");
    EXPECT_EQ(printNum(-3), "-3 ");
}

TEST(QbColor, PaletteOfSixteen) {
    EXPECT_EQ(qbColor(0), 0);
    EXPECT_EQ(qbColor(1), 8388608);
    EXPECT_EQ(qbColor(2), 32768);
    EXPECT_EQ(qbColor(7), 12632256);
    EXPECT_EQ(qbColor(10), 65280);
    EXPECT_EQ(qbColor(12), 255);
    EXPECT_EQ(qbColor(13), 16711935);
    EXPECT_EQ(qbColor(14), 65535);
    EXPECT_EQ(qbColor(15), 16777215);
    // Just outside either end of 0 to 15 an error must be raised; which number it carries is left
    // open.
    EXPECT_NE(errorOf([] { qbColor(16); }), 0);
    EXPECT_NE(errorOf([] { qbColor(-1); }), 0);
}

}  // namespace
}  // namespace le
