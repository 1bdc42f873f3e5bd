#pragma once
// The text convention of every settings and data file: one item per line,
// lines ending in CR LF, read item by item, always rewritten whole.
//
// Writing: bare texts unchanged, quoted texts between double quotes, numbers
// in their print form with one trailing blank (" 50 ").
// Reading: an item ends at a comma or at the end of its line; leading blanks
// are skipped and surrounding double quotes removed (a quoted item may hold
// commas); a bare item also loses its trailing blanks, so " 50 " reads as
// "50". An empty line is one empty item. Lines may end in CR LF, LF or CR.
// Reading past the last item is a run-time error (62). The UTF-8 byte-order
// mark that some editors put first is no part of the first item.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace le {

// A text file's bytes without the UTF-8 byte-order mark (EF BB BF) that some
// editors write first: the mark is no part of the first line. Every reader
// of the station's text files takes the file's bytes through it.
std::string_view withoutUtf8Mark(std::string_view bytes);

// Why bytes that begin with the byte-order mark of UTF-16 or UTF-32 are no
// text the station reads, said of a file: "it is written in UTF-16 (it
// begins with the bytes FF FE), ..."; empty for any other bytes.
std::string wideTextFault(std::string_view bytes);

// The lines of a file's bytes (CR LF, LF or CR endings; a leading UTF-8
// byte-order mark dropped); a line end after the last line starts no new
// one. For readers that take whole lines.
std::vector<std::string> splitLines(const std::string& bytes);

class LineItemWriter {
public:
    LineItemWriter& text(std::string_view s);    // bare
    LineItemWriter& quoted(std::string_view s);  // "s"
    LineItemWriter& number(double v);            // " 50 "
    const std::string& bytes() const { return out_; }
    // Rewrites the file whole (temporary file + rename). False on failure.
    bool save(std::string_view winPath) const;
    // The same with the file's permissions set (secret files: owner only).
    bool save(std::string_view winPath, std::filesystem::perms perms) const;
    // Appends the lines to the file (logs such as the history).
    bool append(std::string_view winPath) const;

private:
    std::string out_;
};

class LineItemReader {
public:
    explicit LineItemReader(std::string content);
    // nullopt when the file does not exist or cannot be read.
    static std::optional<LineItemReader> open(std::string_view winPath);

    bool atEnd() const;                 // no item left (only blanks/empty tail)
    std::string readText();             // one item as text
    double readNumber();                // one item as a number (13 when not one; empty item 0)
    // One item read as a number and kept as its decimal text ("08" -> "8").
    std::string readNumberText();
    // The rest of the current line whole (commas kept), like a line read.
    std::string readLine();

private:
    std::string nextItem();
    void skipLineEnd();

    std::string s_;
    size_t pos_ = 0;
    // Where atEnd's last look found the next item (or the end): everything
    // from pos_ up to it is blank, so no blank is looked at twice.
    mutable size_t nextItemAt_ = 0;
};

}  // namespace le
