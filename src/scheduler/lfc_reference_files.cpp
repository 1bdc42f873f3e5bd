/*
 * Reads and writes the two files as plain sequences of items, where position alone tells what an
 * item is; the readers must therefore follow the order of the writers exactly. Each item is read
 * through take, which turns a failed read into nullopt, and whole() tells afterwards whether one
 * was left out. The writers gather their items first and save them in one call, whose result goes
 * back to the caller.
 */
#include "scheduler/lfc_reference_files.h"

#include "common/error_log.h"
#include "platform/errors.h"
#include "platform/line_item_file.h"
#include "platform/numbers.h"
#include "station/station.h"

namespace le {

namespace {

// One item, or nothing when the file does not reach it or it cannot be
// taken; the next item is read either way.
template <class T, class F>
std::optional<T> take(F&& read) {
    // Assigned only when the read returns a value, so a read that fails leaves it empty.
    std::optional<T> out;
    resumeNext([&] { out = read(); });
    return out;
}

std::optional<std::string> textItem(LineItemReader& r, ItemReading how) {
    if (how == ItemReading::AsText) return take<std::string>([&] { return r.readText(); });
    return take<std::string>([&] { return cstr(cint(r.readNumber())); });
}

template <std::size_t N>
bool allTaken(const std::array<std::optional<std::string>, N>& a) {
    for (const auto& x : a)
        if (!x) return false;
    return true;
}

}  // namespace

bool Lfc2FileItems::whole() const {
    for (const auto& r : references)
        if (!r) return false;
    return allTaken(texts);
}

bool Lfc3FileItems::whole() const { return allTaken(pairA) && allTaken(pairB) && h1 && h2 && allTaken(times); }

std::string Lfc2FilePath(const Station& st) { return st.s.ProgramFolder + "\\" + Lfc2FileName; }
std::string Lfc3FilePath(const Station& st) { return st.s.ProgramFolder + "\\" + Lfc3FileName; }

std::optional<Lfc2FileItems> ReadLfc2File(const Station& st, ItemReading texts) {
    auto r = LineItemReader::open(Lfc2FilePath(st));
    if (!r) return std::nullopt;
    Lfc2FileItems items;
    // All eight texts come before the first reference, so these two loops cannot be merged into
    // one per engine, as the pairs of the other file are.
    for (auto& t : items.texts) t = textItem(*r, texts);
    for (auto& ref : items.references) ref = take<Byte>([&] { return cbyte(r->readNumber()); });
    return items;
}

std::optional<Lfc3FileItems> ReadLfc3File(const Station& st, ItemReading how) {
    auto r = LineItemReader::open(Lfc3FilePath(st));
    if (!r) return std::nullopt;
    Lfc3FileItems items;
    for (int i = 0; i < 8; ++i) {
        items.pairA[i] = textItem(*r, how);
        items.pairB[i] = textItem(*r, how);
    }
    // Sixteen items have been read by now: H1 is the 17th, H2 the 18th, and the times are the 19th
    // to 22nd.
    items.h1 = textItem(*r, how);
    items.h2 = textItem(*r, how);
    for (auto& t : items.times) t = textItem(*r, how);
    // The 23rd item is not used.
    return items;
}

bool WriteLfc2File(const Station& st, const std::array<std::string, 8>& texts, const std::array<Byte, 8>& references) {
    LineItemWriter w;
    for (const std::string& t : texts) w.text(t);
    for (Byte b : references) w.number(b);
    return w.save(Lfc2FilePath(st));
}

bool WriteLfc3File(const Station& st, const Lfc3Settings& settings) {
    LineItemWriter w;
    for (int i = 0; i < 8; ++i) w.text(settings.pairA[i]).text(settings.pairB[i]);
    w.text(settings.h1).text(settings.h2);
    for (const std::string& t : settings.times) w.text(t);
    // Brings the count to 16 + 2 + 4 + 1 = 23 items.
    w.text("0");
    return w.save(Lfc3FilePath(st));
}

void NoteLfcFileRead(Station& st, const std::string& window, const std::string& routine, const char* fileName,
                     bool whole, Byte& reported) {
    if (whole) {
        reported = 0;
        return;
    }
    // Two failed reads, a whole one and another failed one give two log entries, for the first and
    // the last.
    if (reported == 1) return;
    reported = 1;
    LogError(st, {window, routine, std::string(fileName) + ": missing or damaged, the values in hand are kept"},
             fileName);
}

bool CreateDefaultLfc2File(const Station& st) {
    LineItemWriter w;
    for (int k = 0; k < 17; ++k) w.text("0");
    return w.save(Lfc2FilePath(st));
}

bool CreateDefaultLfc3File(const Station& st) {
    Lfc3Settings d;
    d.pairA.fill("0");
    d.pairB.fill("0");
    d.h1 = "0";
    d.h2 = "0";
    // A test window from 08:00 to 21:30. H1 and H2 at "0" keep LE1's regulation from stopping or
    // starting it, since it acts only on a threshold above 0.
    d.times = {"08", "00", "21", "30"};
    return WriteLfc3File(st, d);
}

}  // namespace le
