#pragma once
// Reading a file of secrets (the login's password file, the wear-counter
// access-code file): one quoted item a line. What it holds is never said;
// why it cannot be read is: a file that is missing, a folder in its place, a
// file the station may not open, an empty one, one far longer than a few
// short lines, one with bytes that are not text, or one with fewer lines than
// its secrets.
#include <string>
#include <string_view>
#include <vector>

namespace le {

// Longer than this, a file of a few short secrets is damaged.
inline constexpr std::size_t LongestSecretFile = 4096;

struct SecretFile {
    std::vector<std::string> items;  // one a line, quotes removed; empty when the file is of no use
    std::string fault;               // why the file is of no use ("it is empty"); empty when it reads
};

// The first `lines` items of the file of the Windows path.
SecretFile ReadSecretFile(std::string_view winPath, int lines);

}  // namespace le
