/*
 * Gathers lines into the pages of open_ until endDoc() takes them out as one document, records it
 * and passes it to the sink.
 */
#include "platform/printer.h"

#include <algorithm>
#include <utility>

namespace le {

void Printer::print(std::string line) {
    if (open_.empty()) open_.emplace_back();
    open_.back().push_back(std::move(line));
}

void Printer::newPage() {
    // With nothing open, this yields two pages, the first blank.
    if (open_.empty()) open_.emplace_back();
    open_.emplace_back();
}

void Printer::endDoc() {
    // Emptied before the sink runs, so lines it prints begin a new document.
    PrintedDocument doc = std::exchange(open_, {});
    // Drops one page only: {A}, {}, {} becomes {A}, {}.
    if (doc.size() > 1 && doc.back().empty()) doc.pop_back();
    const bool anyLine = std::any_of(doc.begin(), doc.end(), [](const PrintedPage& p) { return !p.empty(); });
    if (!anyLine) return;
    documents_.push_back(doc);
    // The sink gets its own copy: it may print again while it runs.
    if (sink_) sink_(doc);
}

void Printer::reportFiled(const std::string& file) {
    if (filed_) filed_(file);
}

void Printer::reset() {
    open_.clear();
    documents_.clear();
    sink_ = nullptr;
    filed_ = nullptr;
}

Printer& printer() {
    static Printer instance;
    return instance;
}

}  // namespace le
