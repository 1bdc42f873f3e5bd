#pragma once
// The two files of the light-probe references, read and written only here:
//
// Level.LFC2b.ini, 16 lines: the CAL reference of LE1..LE8 as typed
// ("---" or a number), then the same references as numbers 0..255, each
// written " 120 ". The file first created holds 17 lines "0" (the 17th is
// never read; the first rewrite leaves 16).
//
// Level.LFC3b.ini, 23 lines: eight pairs of values kept unchanged (A0, B0,
// A1, B1 ... B7), the thresholds H1 and H2 of LE1's light regulation, the
// daily test window's START hour and minute and STOP hour and minute (two
// digits each), and a last "0" that is not used.
//
// Reading gives each item on its own: an item the file does not reach, or
// one that cannot be taken the way it is asked for, is left out (nullopt) and
// the caller keeps what it had for it.
#include <array>
#include <optional>
#include <string>

#include "platform/byte.h"

namespace le {

class Station;

inline constexpr const char* Lfc2FileName = "Level.LFC2b.ini";
inline constexpr const char* Lfc3FileName = "Level.LFC3b.ini";

// How the items that are texts in the file are taken: as they stand, or
// read as numbers and kept as their decimal text ("08" gives "8", "---" is
// left out), as the start-up reads them.
enum class ItemReading { AsText, AsNumber };

struct Lfc2FileItems {
    std::array<std::optional<std::string>, 8> texts;   // lines 1..8
    std::array<std::optional<Byte>, 8> references;     // lines 9..16, 0..255
    bool whole() const;                                // every item taken
};

struct Lfc3Settings {
    std::array<std::string, 8> pairA;
    std::array<std::string, 8> pairB;
    std::string h1, h2;
    // START hour, START minute, STOP hour, STOP minute.
    std::array<std::string, 4> times;
};

struct Lfc3FileItems {
    std::array<std::optional<std::string>, 8> pairA;
    std::array<std::optional<std::string>, 8> pairB;
    std::optional<std::string> h1, h2;
    std::array<std::optional<std::string>, 4> times;
    bool whole() const;
};

std::string Lfc2FilePath(const Station& st);
std::string Lfc3FilePath(const Station& st);

// nullopt when the file is missing or cannot be read. The references are
// always read as numbers.
std::optional<Lfc2FileItems> ReadLfc2File(const Station& st, ItemReading texts);
std::optional<Lfc3FileItems> ReadLfc3File(const Station& st, ItemReading items);

// Rewrite the file whole; false when it cannot be written. The texts must
// hold no comma (the callers check what they store).
bool WriteLfc2File(const Station& st, const std::array<std::string, 8>& texts, const std::array<Byte, 8>& references);
bool WriteLfc3File(const Station& st, const Lfc3Settings& settings);

// After a reader (the start-up, a dialog's opening) read the file: when it
// could not be read whole, says so once in the error log under the reader's
// window and routine; `reported` is that file's flag, shared by its readers
// and cleared when the file reads whole again.
void NoteLfcFileRead(Station& st, const std::string& window, const std::string& routine, const char* fileName,
                     bool whole, Byte& reported);

// The files a first start creates.
bool CreateDefaultLfc2File(const Station& st);
bool CreateDefaultLfc3File(const Station& st);

}  // namespace le
