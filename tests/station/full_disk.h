#pragma once
// A disk that fills up under a station test: the write-space limit of the
// platform's file layer, which every write of the station goes through
// (appends, whole-file saves, bitmaps). From fill(n) on the disk takes n more
// bytes, then refuses as a full disk does, counting its refusals; spaceBack()
// lifts the limit, and so does the end of the test.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/paths.h"
#include "shell/boite_dialogue_form.h"

namespace le {

struct FullDisk {
    ~FullDisk() { spaceBack(); }
    void fill(std::uintmax_t bytesLeft = 0) { setWriteSpaceLimit(bytesLeft); }
    void spaceBack() { setWriteSpaceLimit(std::nullopt); }
    // The writes the full disk refused since fill(): one for each try of a
    // file it no longer takes.
    std::uintmax_t refusedWrites() const { return writesRefusedForSpace(); }
};

// Counts the showings of the warning box that names a file not written.
struct FileWarnings {
    FileWarnings() {
        Form::hooks().shown = [this](Form& f) {
            if (auto* box = dynamic_cast<BoiteDialogueForm*>(&f); box && box->Label1.caption() == FileNotWrittenHeadline)
                shown.push_back(box->Label2.caption());
        };
    }
    ~FileWarnings() { Form::hooks().shown = nullptr; }
    std::vector<std::string> shown;  // the file named each time
};

// True when the bytes are whole lines only: each ends in CR LF, none holds
// another line end.
inline bool wholeLines(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace le
