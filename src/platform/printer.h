#pragma once
// The default printer, used as a line printer: lines of plain text are
// collected into pages, and ending the document hands the pages printed so
// far over as one document; the next line printed begins a new document.
// The application plugs in a sink that prints a document for real; every
// ended document is also kept, so that tests can read what was printed.
#include <functional>
#include <string>
#include <vector>

namespace le {

using PrintedPage = std::vector<std::string>;
using PrintedDocument = std::vector<PrintedPage>;
using PrintSink = std::function<void(const PrintedDocument&)>;

class Printer {
public:
    // One line of text on the current page.
    void print(std::string line);
    // Ends the current page; the next line goes on a new one.
    void newPage();
    // Hands the document over (to the sink, and to documents()). A document
    // with nothing printed is not handed over; a trailing empty page left by
    // newPage() is dropped.
    void endDoc();

    // Documents ended so far, oldest first.
    const std::vector<PrintedDocument>& documents() const { return documents_; }
    // The pages of the document not yet ended (empty when none is open).
    const PrintedDocument& openDocument() const { return open_; }

    // Receives each ended document. An exception it throws reaches the
    // caller of endDoc(); the document is recorded before the sink runs.
    void setSink(PrintSink sink) { sink_ = std::move(sink); }

    // A sink that printed a document into a file (no printer) says so here;
    // the report goes to whoever tells the user where it went.
    void reportFiled(const std::string& file);
    void setFiledReport(std::function<void(const std::string& file)> report) { filed_ = std::move(report); }

    // Forgets the open document, the ended ones and the sink.
    void reset();

private:
    PrintedDocument open_;
    std::vector<PrintedDocument> documents_;
    PrintSink sink_;
    std::function<void(const std::string&)> filed_;
};

// The station's one printer.
Printer& printer();

}  // namespace le
