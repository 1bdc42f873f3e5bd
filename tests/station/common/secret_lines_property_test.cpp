// The lines of a file of secrets, for generated files (fixed seed): every
// secret written in UTF-8 or in an older station's Windows code page (each
// line in its own: one edited since may be in the other), after the UTF-8
// byte-order mark or not, with any line ends and any trailer after it (a ^Z,
// a line of random bytes) reads back as the secret in UTF-8; a NUL or a
// control character put inside one refuses the file and names its line.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/secret_file.h"

namespace le {
namespace {

// The letters a secret is made of, in UTF-8.
std::vector<std::string> alphabet(bool windows) {
    std::vector<std::string> out;
    for (char c = ' '; c < 0x7F; ++c)
        if (c != '"') out.emplace_back(1, c);
    // Latin-1 letters; in an older station's file, E0-FF (each followed by a
    // plain letter below, so that the bytes never read as UTF-8 by chance).
    for (int b = windows ? 0xE0 : 0xC0; b <= 0xFF; ++b) out.push_back(Windows1252ToUtf8(std::string(1, char(b))));
    for (const char* sign : {"\u20AC", "\u0152", "\u0178", "\u2019"}) out.emplace_back(sign);
    return out;
}

// The Windows code page's byte of each character it writes.
const std::map<std::string, char>& windowsBytes() {
    static const std::map<std::string, char> bytes = [] {
        std::map<std::string, char> m;
        for (int b = 0; b < 256; ++b) m[Windows1252ToUtf8(std::string(1, char(b)))] = char(b);
        return m;
    }();
    return bytes;
}

struct Generated {
    std::vector<std::string> secrets;  // UTF-8
    std::vector<std::string> lines;    // as written, quotes included
    std::string trailer;
    std::string lineEnd;
    bool mark = false;  // the UTF-8 byte-order mark first
    std::string bytes() const {
        std::string out = mark ? "\xEF\xBB\xBF" : "";
        for (const std::string& l : lines) out += l + lineEnd;
        return out + trailer;
    }
};

Generated generate(std::mt19937& rng, int count) {
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // All lines in one encoding, or each in its own.
    const int encodings = pick(4);
    Generated g;
    g.lineEnd = std::vector<std::string>{"\r\n", "\n", "\r"}[static_cast<std::size_t>(pick(3))];
    g.mark = pick(4) == 0;
    for (int k = 0; k < count; ++k) {
        const bool windows = encodings == 0 ? false : encodings == 1 ? true : pick(2) == 0;
        const std::vector<std::string> letters = alphabet(windows);
        std::string secret, written;
        for (int n = 1 + pick(16); n > 0; --n) {
            const std::string& letter = letters[static_cast<std::size_t>(pick(static_cast<int>(letters.size())))];
            secret += letter;
            written += windows ? std::string(1, windowsBytes().at(letter)) : letter;
            if (windows && static_cast<unsigned char>(written.back()) >= 0x80) {
                secret += 'x';
                written += 'x';
            }
        }
        g.secrets.push_back(secret);
        g.lines.push_back("\"" + written + "\"");
    }
    std::string junk;
    for (int n = pick(40); n > 0; --n) junk += static_cast<char>(pick(256));
    switch (pick(4)) {
        case 0: break;
        case 1: g.trailer = "\x1A"; break;
        case 2: g.trailer = "\"" + junk + "\"" + g.lineEnd; break;  // a third line in any encoding
        default: g.trailer = "\x1A" + junk; break;
    }
    return g;
}

TEST(SecretLinesProperty, EverySecretReadsBackWhateverFollowsIt) {
    std::mt19937 rng(20261216);
    for (int n = 0; n < 3000; ++n) {
        const int count = 2 + n % 2;
        const Generated g = generate(rng, count);
        const SecretFile file = SecretsOfBytes(g.bytes(), count);
        ASSERT_EQ(file.fault, "") << "case " << n;
        ASSERT_EQ(file.items, g.secrets) << "case " << n;
    }
}

TEST(SecretLinesProperty, ANulOrAControlInsideASecretRefusesTheFileAndNamesItsLine) {
    std::mt19937 rng(1612);
    for (int n = 0; n < 3000; ++n) {
        const int count = 2 + n % 2;
        Generated g = generate(rng, count);
        const int line = std::uniform_int_distribution<int>(0, count - 1)(rng);
        std::string& written = g.lines[static_cast<std::size_t>(line)];
        // Any byte below 0x20 but the line ends and a tab, or DEL.
        char bad;
        do bad = static_cast<char>(std::uniform_int_distribution<int>(0, 0x20)(rng));
        while (bad == '\r' || bad == '\n' || bad == '\t');
        if (bad == 0x20) bad = 0x7F;
        written.insert(1 + std::uniform_int_distribution<std::size_t>(0, written.size() - 2)(rng), 1, bad);
        const SecretFile file = SecretsOfBytes(g.bytes(), count);
        const std::string where = "its line " + std::to_string(line + 1);
        const std::string why = bad == '\0' ? " holds a NUL byte" : " holds a control character inside its quotes";
        ASSERT_EQ(file.fault, where + why) << "case " << n;
        ASSERT_TRUE(file.items.empty());
    }
}

}  // namespace
}  // namespace le
