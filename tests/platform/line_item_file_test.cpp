/*
 * Checks that files of items, one per line or parted by commas, are written with exact bytes and
 * read back item by item. The tests on the drive fixture save under a C: path and compare the raw
 * bytes below root_; the others hand a string straight to the reader. A reader moves forward with
 * each read, so the expectations on one reader depend on their order. Reading past the last item
 * raises an error, which errorOf turns into a number to compare.
 */
#include "platform/line_item_file.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/temp_drive_fixture.h"

namespace le {
namespace {

// Gives 0 when f raises nothing, so a missing error shows as a mismatch. An exception that is no
// RuntimeError passes through and fails the test.
int errorOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

using LineItemFileTest = TempDriveTest;

TEST_F(LineItemFileTest, WrittenAndReadBackByteForByte) {
    LineItemWriter w;
    // The last two items differ in the file (an empty line and a line with one blank) although
    // both read back as empty text.
    w.number(50).number(-3).number(2.5).quoted("0").quoted("Vorelt, Bench 2").text("1.01").text("").text(" ");
    const std::string expected =
        " 50 \r\n"
        "-3 \r\n"
        " 2.5 \r\n"
        "\"0\"\r\n"
        "\"Vorelt, Bench 2\"\r\n"
        "1.01\r\n"
        "\r\n"
        " \r\n";
    EXPECT_EQ(w.bytes(), expected);

    fs::create_directories(root_ / "Station");
    ASSERT_TRUE(w.save("C:\\Station\\Test.ini"));
    EXPECT_EQ(readFileBytes(root_ / "Station" / "Test.ini"), expected);

    auto r = LineItemReader::open("C:\\Station\\Test.ini");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readNumber(), 50);
    EXPECT_EQ(r->readNumber(), -3);
    EXPECT_EQ(r->readNumberText(), "2.5");
    // The item was written in quotes, yet it still reads as a number.
    EXPECT_EQ(r->readNumber(), 0);
    // The quotes keep the comma inside the item; written bare, this text would come back as two
    // items.
    EXPECT_EQ(r->readText(), "Vorelt, Bench 2");
    EXPECT_EQ(r->readText(), "1.01");
    EXPECT_TRUE(r->atEnd());  // only blank lines left, yet each is an item
    EXPECT_EQ(r->readText(), "");
    EXPECT_EQ(r->readText(), "");
    EXPECT_EQ(errorOf([&] { r->readText(); }), ErrPastEndOfFile);

    // Written again from what was read, the file is unchanged.
    LineItemWriter again;
    again.number(50).number(-3).number(2.5).quoted("0").quoted("Vorelt, Bench 2").text("1.01").text("").text(" ");
    // This save goes over the existing file, so equal bytes also show that nothing was added to
    // the old content.
    ASSERT_TRUE(again.save("C:\\Station\\Test.ini"));
    EXPECT_EQ(readFileBytes(root_ / "Station" / "Test.ini"), expected);
}

// A line end closes the item before it and starts no further one: "a,b\r\nc\r\n" gives three
// items, not four. A comma does promise another item, so "a,\r\nb" has an empty one in the middle.
TEST(LineItemReader, ItemsEndAtCommasAndLineEnds) {
    using V = std::vector<std::string>;
    struct Case {
        const char* content;
        V items;
    } cases[] = {
        {"a,b\r\nc\r\n", {"a", "b", "c"}},  // a comma in a bare text splits it
        {"  x  \r\n", {"x"}},
        {"\t 50 \r\n", {"50"}},
        {"\"  q  \"\r\n", {"  q  "}},
        {"\"a,b\",c\r\n", {"a,b", "c"}},
        {"  \"a\" junk,b\r\n", {"a", "b"}},
        {"\"open\r\nnext\r\n", {"open", "next"}},  // an unclosed quote ends with its line
        {"1\n2\n", {"1", "2"}},                    // bare line feeds
        {"1\r2", {"1", "2"}},
        {"\r\n\r\nz", {"", "", "z"}},  // an empty line is one empty item
        {"a,\r\nb", {"a", "", "b"}},
        {"last", {"last"}},
    };
    for (const auto& c : cases) {
        LineItemReader r(c.content);
        V got;
        // The limit stops a reader that never reports the end; no row holds more than three items.
        while (got.size() < 10) {
            try {
                got.push_back(r.readText());
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), ErrPastEndOfFile);
                break;
            }
        }
        EXPECT_EQ(got, c.items) << testing::PrintToString(std::string(c.content));
    }
}

TEST(LineItemReader, NumbersAndTheirDecimalText) {
    LineItemReader r("08\r\n 50 \r\n\"7\"\r\n\r\n-0012.50\r\n---\r\n12abc\r\n5\r\n");
    EXPECT_EQ(r.readNumberText(), "8");
    EXPECT_EQ(r.readNumber(), 50);
    EXPECT_EQ(r.readNumber(), 7);
    EXPECT_EQ(r.readNumber(), 0);  // empty item
    EXPECT_EQ(r.readNumberText(), "-12.5");
    // Neither "---" nor "12abc" is a number; the second is not cut down to 12.
    EXPECT_EQ(errorOf([&] { r.readNumber(); }), ErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { r.readNumber(); }), ErrTypeMismatch);
    EXPECT_EQ(r.readNumber(), 5);  // a failed item is still consumed
    EXPECT_EQ(errorOf([&] { r.readNumber(); }), ErrPastEndOfFile);
    EXPECT_EQ(errorOf([&] { r.readNumberText(); }), ErrPastEndOfFile);
}

TEST(LineItemReader, LineReadKeepsCommas) {
    LineItemReader r("Vorelt, Bench 2\r\n 5 \r\nx,rest, of line\nend");
    EXPECT_EQ(r.readLine(), "Vorelt, Bench 2");
    EXPECT_EQ(r.readNumber(), 5);
    EXPECT_EQ(r.readText(), "x");
    // The read of "x" also took its comma, so the line read starts right behind it and keeps the
    // later one.
    EXPECT_EQ(r.readLine(), "rest, of line");
    EXPECT_EQ(r.readLine(), "end");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readLine(); }), ErrPastEndOfFile);
}

// No content at all is not the same as an empty line, which counts as one empty item.
TEST(LineItemReader, EmptyContentHasNoItem) {
    LineItemReader r("");
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readText(); }), ErrPastEndOfFile);
}

TEST_F(LineItemFileTest, SaveRewritesWholeAppendAddsAndMissingFilesDoNotOpen) {
    EXPECT_FALSE(LineItemReader::open("C:\\Missing.ini"));
    EXPECT_FALSE(LineItemReader::open("C:\\"));  // a folder is no file
    EXPECT_FALSE(LineItemWriter().text("x").save("D:\\Elsewhere.ini"));

    LineItemWriter longer;
    // The first file is made much longer than the second, so any rest of it left behind by the
    // next save would show in the bytes.
    for (int i = 0; i < 52; ++i) longer.number(i);
    ASSERT_TRUE(longer.save("\\Param4LogStart.ini"));
    ASSERT_TRUE(LineItemWriter().number(1).save("\\Param4LogStart.ini"));
    EXPECT_EQ(readFileBytes(root_ / "Param4LogStart.ini"), " 1 \r\n");
    // Only the saved name is in the folder: the two saves left no helper file beside it.
    EXPECT_EQ(rawNames(root_), (std::vector<std::string>{"Param4LogStart.ini"}));

    // The first append creates the file, the second adds a line. Read back, the bare text loses
    // its leading blanks but keeps the runs of blanks inside.
    ASSERT_TRUE(LineItemWriter().text("  12:00:00    01/02/2024    000    a").append("C:\\Histo.txt"));
    ASSERT_TRUE(LineItemWriter().text("  12:00:01    01/02/2024    000    b").append("C:\\Histo.txt"));
    auto r = LineItemReader::open("C:\\Histo.txt");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->readText(), "12:00:00    01/02/2024    000    a");
    EXPECT_EQ(r->readText(), "12:00:01    01/02/2024    000    b");
    EXPECT_TRUE(r->atEnd());
}

TEST_F(LineItemFileTest, SecretFileSavedOwnerOnly) {
    fs::create_directories(root_ / "WINDOWS" / "system32");
    ASSERT_TRUE(LineItemWriter().quoted("op").quoted("svc").save("C:\\WINDOWS\\system32\\Name.inc",
                                                                  fs::perms::owner_read | fs::perms::owner_write));
    // The whole mode is compared, so a single right for the group or for others would fail the
    // test.
    EXPECT_EQ(fs::status(root_ / "WINDOWS" / "system32" / "Name.inc").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace le
