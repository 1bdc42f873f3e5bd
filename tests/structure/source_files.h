#pragma once
// The sources the structure tests read: every .h and .cpp file below src/,
// by its path under src/ ("link/lost_link.cpp") and its text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace le {

struct SourceFile {
    std::string path;
    std::string text;
};

inline std::filesystem::path sourceDir() { return std::filesystem::path(LE_STATION_SOURCE_DIR) / "src"; }

inline std::string readSource(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

inline std::vector<SourceFile> sourceFiles() {
    namespace fs = std::filesystem;
    const fs::path src = sourceDir();
    std::vector<SourceFile> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        out.push_back({fs::relative(entry.path(), src).generic_string(), readSource(entry.path())});
    }
    return out;
}

}  // namespace le
