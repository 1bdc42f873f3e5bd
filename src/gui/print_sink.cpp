/*
 * Paints a document's lines of text onto sheets, sending them to the default printer, or to a
 * time-stamped PDF when there is no default printer or painting on it fails. Both routes share one
 * painting routine, so pages break by the same rule on either. The installed sink takes each
 * document down this path and reports a file only when one was written.
 */
#include "gui/print_sink.h"

#include <cstdio>
#include <system_error>

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "gui/qt_convert.h"
#include "platform/paths.h"

namespace le::gui {

namespace {

// Lines in the application font at 10 points, from the top of the printable
// area; a page too long for the sheet goes on over the next sheet.
bool paint(QPrinter& printer, const PrintedDocument& doc) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    QFont font(QString::fromLatin1(applicationFontFamily()));
    font.setPointSizeF(10);
    p.setFont(font);
    // Measured against the printer, so that line heights come in its device pixels, the unit of
    // the page height below.
    const QFontMetrics fm(font, &printer);
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    bool first = true;
    for (const PrintedPage& page : doc) {
        // Beginning the painter already opens the first sheet, so a new one is asked for only
        // between pages.
        if (!first) printer.newPage();
        first = false;
        int y = fm.ascent();
        for (const std::string& line : page) {
            // y is the baseline: the descent is added to test whether the whole line still fits
            // above the bottom edge.
            if (y + fm.descent() > pageHeight) {
                printer.newPage();
                y = fm.ascent();
            }
            p.drawText(0, y, qs(line));
            y += fm.lineSpacing();
        }
    }
    return p.end();
}

}  // namespace

bool printDocumentToPdf(const PrintedDocument& doc, const std::filesystem::path& file) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    return paint(printer, doc);
}

std::filesystem::path printDocument(const PrintedDocument& doc) {
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        if (paint(printer, doc)) return {};
        std::fprintf(stderr, "le-station: the default printer refused the document; printing to a file\n");
    }
    const std::filesystem::path folder = stationHome() / "prints";
    std::error_code ec;
    // With an error code a failure does not throw here; it surfaces when the PDF cannot be
    // written.
    std::filesystem::create_directories(folder, ec);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    std::filesystem::path file = folder / ("print-" + stamp.toStdString() + ".pdf");
    // A name already taken gets a counter, starting with "-2" before the extension.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("print-" + stamp.toStdString() + "-" + std::to_string(n) + ".pdf");
    if (!printDocumentToPdf(doc, file)) {
        std::fprintf(stderr, "le-station: could not print to %s\n", file.string().c_str());
        return {};
    }
    return file;
}

void installPrintSink() {
    printer().setSink([](const PrintedDocument& doc) {
        const std::filesystem::path file = printDocument(doc);
        if (!file.empty()) printer().reportFiled(file.string());
    });
}

}  // namespace le::gui
