/*
 * Reads a small file of secrets into UTF-8 items, or gives the reason why it cannot.
 * ReadSecretFile checks what stands at the path and how long it is, loads the bytes and hands them
 * to SecretsOfBytes. That one refuses wide encodings, cuts the text into lines up to a DOS end
 * mark, then checks, unquotes and converts each wanted line. The first fault ends the work, and
 * its text may name a line number or a size but not the content.
 */
#include "common/secret_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/line_item_file.h"
#include "platform/paths.h"

namespace le {

namespace {

constexpr char DosEndOfFile = '\x1A';

// One line as its item: quotes removed, a bare text without its surrounding
// blanks; a blank line is an empty item.
std::string lineItem(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) return {};
    return LineItemReader(line).readText();
}

bool quotedLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '"';
}

// Where a DOS end-of-file mark outside the quotes lies on the line, or npos.
std::size_t endOfFileMark(const std::string& line) {
    // The quote state starts afresh on each line. In "ab"^Z the mark is found at position 4; in
    // "a^Zb" the quote is still open there, so the mark belongs to the item.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == DosEndOfFile && !quoted) return i;
    }
    return std::string::npos;
}

// The file's lines up to its end, or up to a DOS end-of-file mark outside
// the quotes (a line that holds nothing before the mark is no line).
std::vector<std::string> linesBeforeEnd(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::string& line : splitLines(bytes)) {
        const std::size_t mark = endOfFileMark(line);
        if (mark == std::string::npos) {
            out.push_back(std::move(line));
            continue;
        }
        line.resize(mark);
        if (line.find_first_not_of(" \t") != std::string::npos) out.push_back(std::move(line));
        break;
    }
    return out;
}

// Takes an unsigned char because, as a negative signed char, a byte from 0x80 up would compare
// below 0x20 and an accented letter would be refused as a control.
bool isControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence length, 0 for one that cannot begin a sequence. A
        // Latin-1 0xE9 followed by "t" announces three bytes, but what follows is no continuation
        // byte, so the text is not UTF-8.
        const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Writes at most three bytes, enough for the code page's signs: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string lines(std::size_t n) { return n == 1 ? "1 line" : std::to_string(n) + " lines"; }

// Leaves the items empty, so secrets already gathered before a bad line are dropped and the caller
// gets the full count or none.
SecretFile fault(std::string why) { return {{}, std::move(why)}; }

std::string tooLong(std::uintmax_t size) {
    return "it is " + std::to_string(size) + " bytes long, where a few short lines are expected";
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    // 0x80 to 0x9F; 0 where the code page leaves the code free.
    static constexpr char16_t High[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Codes outside the table, and its free ones, keep their own number: 0x80 becomes 0x20AC,
        // 0x81 stays 0x81 and 0xE9 stays 0xE9.
        const char32_t u = c >= 0x80 && c <= 0x9F && High[c - 0x80] != 0 ? High[c - 0x80] : c;
        appendUtf8(out, u);
    }
    return out;
}

SecretFile SecretsOfBytes(const std::string& file, int count) {
    if (std::string wide = wideTextFault(file); !wide.empty()) return fault(std::move(wide));
    const std::string bytes(withoutUtf8Mark(file));
    if (bytes.find_first_not_of(" \t\r\n\x1A") == std::string::npos) return fault("it is empty");
    const std::vector<std::string> all = linesBeforeEnd(bytes);
    if (all.size() < static_cast<std::size_t>(count))
        return fault("it holds " + lines(all.size()) + ", not " + std::to_string(count));
    SecretFile secrets;
    for (int k = 0; k < count; ++k) {
        const std::string& line = all[static_cast<std::size_t>(k)];
        const std::string where = "its line " + std::to_string(k + 1);
        // Looks at the raw line, so a NUL outside the quotes is refused too; the control
        // characters below are looked for only in the unquoted item.
        if (line.find('\0') != std::string::npos) return fault(where + " holds a NUL byte");
        std::string item = lineItem(line);
        for (const char c : item)
            if (isControl(static_cast<unsigned char>(c)))
                return fault(where + " holds a control character " +
                             (quotedLine(line) ? "inside its quotes" : "in its text"));
        // Each line in its own encoding: an older station's letters are not
        // UTF-8, and a line edited since may be.
        secrets.items.push_back(isUtf8(item) ? std::move(item) : Windows1252ToUtf8(item));
    }
    return secrets;
}

SecretFile ReadSecretFile(std::string_view winPath, int count) {
    const fs::path path = hostPath(winPath);
    std::error_code ec;
    if (path.empty()) return fault("it is missing");
    const fs::file_status status = fs::status(path, ec);
    // The status follows links, so a link to nothing counts as not existing and gets its own
    // wording here.
    if (!fs::exists(status)) {
        const std::string standing = strangeEntry(winPath);
        return fault(standing.empty() ? "it is missing" : "it is " + standing);
    }
    if (fs::is_directory(status)) return fault("a folder stands in its place");
    if (!fs::is_regular_file(status)) return fault("it is not a file");
    const std::uintmax_t size = fs::file_size(path, ec);
    // Refuses an oversized file before loading it. When the size cannot be had, or the file grows
    // meanwhile, the same limit on the bytes read catches it.
    if (!ec && size > LongestSecretFile) return fault(tooLong(size));
    std::ifstream in(path, std::ios::binary);
    if (!in) return fault(std::strerror(errno != 0 ? errno : EACCES));
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = std::move(read).str();
    if (in.bad()) return fault("it cannot be read");
    if (bytes.size() > LongestSecretFile) return fault(tooLong(bytes.size()));
    return SecretsOfBytes(bytes, count);
}

}  // namespace le
