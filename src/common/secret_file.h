#pragma once
// Reading a file of secrets (the login's password file, the wear-counter
// access-code file): one quoted item a line. What it holds is never said;
// why it cannot be read is: a file that is missing, a link to nothing, a
// folder in its place, a file the station may not open, an empty one, one
// written in UTF-16 or UTF-32, one far longer than a few short lines, one
// with fewer lines than its secrets, or a secret's line that no secret can
// be (a NUL byte on it, a control character inside its quotes).
//
// The lines are taken as they stand, as older stations wrote them: a DOS
// end-of-file mark (^Z) outside the quotes ends the file, and the lines after
// the secrets are not looked at. The UTF-8 byte-order mark an editor may put
// first is no part of the first line; a file in UTF-16 or UTF-32 is refused
// and named so. Each secret's line is in UTF-8 when it reads as UTF-8, else
// in the Windows Western code page of the older stations (Latin-1 letters),
// each line on its own (one edited since may be in the other); each secret
// is handed over in UTF-8, so that it compares with the text typed as that
// text would be written in its line's encoding.
#include <string>
#include <string_view>
#include <vector>

namespace le {

// Longer than this, a file of a few short secrets is damaged.
inline constexpr std::size_t LongestSecretFile = 4096;

struct SecretFile {
    std::vector<std::string> items;  // one a line, quotes removed, in UTF-8; empty when the file is of no use
    std::string fault;               // why the file is of no use ("it is empty"); empty when it reads
};

// The first `lines` items of the file of the Windows path.
SecretFile ReadSecretFile(std::string_view winPath, int lines);

// The secrets of a file's bytes (what ReadSecretFile does once it has them).
SecretFile SecretsOfBytes(const std::string& bytes, int lines);

// A text of the Windows Western code page (1252) in UTF-8: its letters
// beyond ASCII are those of Latin-1, plus the typographic signs of
// 0x80-0x9F; the five codes it leaves free stay the controls of that number.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace le
