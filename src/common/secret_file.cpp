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

// One line as its item: quotes removed, a bare text without its surrounding
// blanks; a blank line is an empty item.
std::string lineItem(const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) return {};
    return LineItemReader(line).readText();
}

// Text: no control byte but the line ends and tabs, and no byte that is not
// part of a UTF-8 character (a password may hold letters beyond ASCII).
bool isText(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            ++i;
            continue;
        }
        const std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

std::string lines(std::size_t n) { return n == 1 ? "1 line" : std::to_string(n) + " lines"; }

SecretFile fault(std::string why) { return {{}, std::move(why)}; }

}  // namespace

SecretFile ReadSecretFile(std::string_view winPath, int count) {
    const fs::path path = hostPath(winPath);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (path.empty() || !fs::exists(status)) return fault("it is missing");
    if (fs::is_directory(status)) return fault("a folder stands in its place");
    if (!fs::is_regular_file(status)) return fault("it is not a file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > LongestSecretFile)
        return fault("it is " + std::to_string(size) + " bytes long, where a few short lines are expected");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fault(std::strerror(errno != 0 ? errno : EACCES));
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = std::move(read).str();
    if (in.bad()) return fault("it cannot be read");
    if (bytes.size() > LongestSecretFile)
        return fault("it is " + std::to_string(bytes.size()) + " bytes long, where a few short lines are expected");
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return fault("it is empty");
    if (!isText(bytes)) return fault("it holds bytes that are not text");
    const std::vector<std::string> all = splitLines(bytes);
    if (all.size() < static_cast<std::size_t>(count))
        return fault("it holds " + lines(all.size()) + ", not " + std::to_string(count));
    SecretFile file;
    for (int k = 0; k < count; ++k) file.items.push_back(lineItem(all[static_cast<std::size_t>(k)]));
    return file;
}

}  // namespace le
