// Tab stops of list items, and printed documents as PDF files.
#include <fstream>

#include "gui/print_sink.h"
#include "gui/tab_list_delegate.h"
#include "gui_test_support.h"

namespace le::gui {
namespace {

TEST(ListTabStops, StopsInDialogUnitsOfAQuarterCharacter) {
    struct Case {
        std::vector<int> stops;
        int x;
        int expected;
    };
    // Average character width 8 pixels: one dialog unit is 2 pixels.
    const Case cases[] = {
        {{}, 0, 64},            // default: every 32 units
        {{}, 64, 128},
        {{16}, 10, 32},         // one value: a stop at each multiple
        {{16}, 32, 64},
        {{40, 100}, 0, 80},     // several: the next one given
        {{40, 100}, 80, 200},
        {{40, 100}, 200, 320},  // past the last: on with the last spacing
        {{40, 100}, 250, 320},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabListDelegate::nextStop(c.stops, 8.0, c.x), c.expected) << "x " << c.x;
}

TEST(PrintSink, DocumentBecomesAPdfFile) {
    testApplication();
    const auto file = std::filesystem::temp_directory_path() / "le-station-print-test.pdf";
    std::filesystem::remove(file);
    PrintedDocument doc{{"  08:00:00    14/12/2026    000    Start"}, {"page two"}};
    ASSERT_TRUE(printDocumentToPdf(doc, file));
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace le::gui
