#pragma once
// Prints the station's printer documents through Qt's print support: on the
// default printer, or into a PDF file in $LE_STATION_HOME/prints/ when no
// printer is set up.
#include <filesystem>

#include "platform/printer.h"

namespace le::gui {

// Makes the station's printer print every ended document.
void installPrintSink();
// One document as a PDF file; false when it cannot be written.
bool printDocumentToPdf(const PrintedDocument& doc, const std::filesystem::path& file);
// One document on the default printer, or as a new PDF file in the prints
// folder when there is none. Returns the PDF file, or an empty path.
std::filesystem::path printDocument(const PrintedDocument& doc);

}  // namespace le::gui
