/*
 * Turns items into file text and file text back into items. The writer's calls gather lines in one
 * string, and nothing reaches the disk until save or append hands over the whole of it. The reader
 * holds the whole content and moves one position through it, which item reads and line reads
 * share, so the two can be mixed.
 */
#include "platform/line_item_file.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace le {

namespace {

constexpr const char* LineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

LineItemWriter& LineItemWriter::text(std::string_view s) {
    out_.append(s).append(LineEnd);
    return *this;
}

// s goes out as it is, so it must hold no double quote and no line end: nextItem would end the
// item there.
LineItemWriter& LineItemWriter::quoted(std::string_view s) {
    out_.append("\"").append(s).append("\"").append(LineEnd);
    return *this;
}

LineItemWriter& LineItemWriter::number(double v) {
    out_.append(printNum(v)).append(LineEnd);
    return *this;
}

bool LineItemWriter::save(std::string_view winPath) const {
    return writeFileAtomic(hostPath(winPath), out_);
}

bool LineItemWriter::save(std::string_view winPath, std::filesystem::perms perms) const {
    return writeFileAtomic(hostPath(winPath), out_, perms);
}

// The gathered lines stay in out_, so a second call adds them all again.
bool LineItemWriter::append(std::string_view winPath) const {
    return appendFileBytes(hostPath(winPath), out_);
}

LineItemReader::LineItemReader(std::string content) : s_(std::move(content)) {
    // The size difference is 3 with a mark and 0 without, so reading starts just behind the mark.
    pos_ = s_.size() - withoutUtf8Mark(s_).size();
}

std::optional<LineItemReader> LineItemReader::open(std::string_view winPath) {
    auto bytes = readFileBytes(hostPath(winPath));
    if (!bytes) return std::nullopt;
    return LineItemReader(std::move(*bytes));
}

bool LineItemReader::atEnd() const {
    // A read may have moved pos_ past the place found last time. A comma is no blank, so a tail of
    // "," is not the end.
    if (nextItemAt_ < pos_) nextItemAt_ = pos_;
    while (nextItemAt_ < s_.size() && (isBlank(s_[nextItemAt_]) || isLineEnd(s_[nextItemAt_]))) ++nextItemAt_;
    return nextItemAt_ >= s_.size();
}

// Takes one line end only: CR LF goes as a pair, while of LF LF the second stays and reads as an
// empty line.
void LineItemReader::skipLineEnd() {
    if (pos_ < s_.size() && s_[pos_] == '\r') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
}

std::string LineItemReader::nextItem() {
    // Tested before blanks are skipped, so a tail of blanks alone gives one empty item and no
    // error.
    if (pos_ >= s_.size()) throw RuntimeError(ErrPastEndOfFile, "Input past end of file");
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;

    std::string item;
    if (pos_ < s_.size() && s_[pos_] == '"') {
        // Quoted: everything up to the closing quote, commas included; what
        // follows the quote up to the item's end is dropped.
        size_t start = ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '"' && !isLineEnd(s_[pos_])) ++pos_;
        // Without a closing quote the item ends with its line.
        item = s_.substr(start, pos_ - start);
        if (pos_ < s_.size() && s_[pos_] == '"') ++pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_])) ++pos_;
        size_t end = pos_;
        while (end > start && isBlank(s_[end - 1])) --end;
        item = s_.substr(start, end - start);
    }

    // Takes just one separator: "a,\r\n" gives "a" and then an empty item, but after "a," at the
    // very end of the content the next read throws.
    if (pos_ < s_.size() && s_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    return item;
}

std::string LineItemReader::readText() { return nextItem(); }

double LineItemReader::readNumber() {
    std::string item = nextItem();
    // An empty item (an empty line, or nothing between two commas) reads as 0.
    if (item.find_first_not_of(" \t") == std::string::npos) return 0.0;
    return cdbl(item);
}

std::string LineItemReader::readNumberText() { return cstr(readNumber()); }

std::string LineItemReader::readLine() {
    if (pos_ >= s_.size()) throw RuntimeError(ErrPastEndOfFile, "Input past end of file");
    // Starts where the last read stopped: after the "1," of "1,b,c" it returns "b,c", but after
    // the last item of a line it returns the next line.
    size_t start = pos_;
    while (pos_ < s_.size() && !isLineEnd(s_[pos_])) ++pos_;
    std::string line = s_.substr(start, pos_ - start);
    skipLineEnd();
    return line;
}

std::string_view withoutUtf8Mark(std::string_view bytes) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    // substr cuts its length to what is there, so shorter input just compares unequal.
    if (bytes.substr(0, Mark.size()) == Mark) bytes.remove_prefix(Mark.size());
    return bytes;
}

std::string wideTextFault(std::string_view bytes) {
    struct WideMark {
        std::string_view bytes, shown, encoding;
    };
    // The four-byte marks first: UTF-32's little-endian mark begins as
    // UTF-16's does.
    static constexpr WideMark Marks[] = {{std::string_view("\xFF\xFE\0\0", 4), "FF FE 00 00", "UTF-32"},
                                         {std::string_view("\0\0\xFE\xFF", 4), "00 00 FE FF", "UTF-32"},
                                         {"\xFF\xFE", "FF FE", "UTF-16"},
                                         {"\xFE\xFF", "FE FF", "UTF-16"}};
    for (const WideMark& m : Marks)
        if (bytes.substr(0, m.bytes.size()) == m.bytes)
            return "it is written in " + std::string(m.encoding) + " (it begins with the bytes " +
                   std::string(m.shown) + "), which the station does not read: save it as plain text, in UTF-8";
    return {};
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t i = bytes.size() - withoutUtf8Mark(bytes).size();
    while (i < bytes.size()) {
        std::size_t j = bytes.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines.push_back(bytes.substr(i));
            break;
        }
        lines.push_back(bytes.substr(i, j - i));
        if (bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ++j;
        i = j + 1;
    }
    return lines;
}

}  // namespace le
