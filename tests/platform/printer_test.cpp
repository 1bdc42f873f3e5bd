/*
 * Checks how printed lines gather into pages and documents: print adds a line to the open page,
 * newPage starts another, and endDoc hands the document over to the kept list and to a sink if one
 * is set. The first two tests use their own Printer; the last works on the shared one and so
 * resets it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer.h"

namespace le {
namespace {

TEST(PrinterTest, DocumentsSplitAtEndDocAndPagesAtNewPage) {
    Printer p;
    p.print(" ");
    p.print("          Print Debugger - Stamp");
    p.newPage();
    p.print("line 3");
    EXPECT_TRUE(p.documents().empty());  // nothing handed over before endDoc
    p.endDoc();
    p.print("next document");
    p.endDoc();

    ASSERT_EQ(p.documents().size(), 2u);
    EXPECT_EQ(p.documents()[0], (PrintedDocument{{" ", "          Print Debugger - Stamp"}, {"line 3"}}));
    EXPECT_EQ(p.documents()[1], (PrintedDocument{{"next document"}}));
    EXPECT_TRUE(p.openDocument().empty());
}

TEST(PrinterTest, EmptyDocumentsAndTrailingBlankPagesAreNotHandedOver) {
    Printer p;
    p.endDoc();
    p.newPage();
    p.endDoc();
    EXPECT_TRUE(p.documents().empty());

    p.print("a");
    p.newPage();
    p.endDoc();
    p.newPage();  // a blank page before a printed one stays
    p.print("b");
    p.endDoc();
    ASSERT_EQ(p.documents().size(), 2u);
    EXPECT_EQ(p.documents()[0], (PrintedDocument{{"a"}}));
    EXPECT_EQ(p.documents()[1], (PrintedDocument{{}, {"b"}}));
}

TEST(PrinterTest, SinkReceivesEachEndedDocumentAndResetForgetsAll) {
    Printer& p = printer();
    EXPECT_EQ(&p, &printer());
    // Must come before setSink, since reset also drops the sink.
    p.reset();
    std::vector<PrintedDocument> sent;
    p.setSink([&sent](const PrintedDocument& d) { sent.push_back(d); });
    for (int i = 1; i <= 77; ++i) {
        p.print("entry " + std::to_string(i));
        // Entries 1 to 76 form the first document, all on one page as no newPage is called; entry
        // 77 is left for the endDoc after the loop.
        if (i == 76) p.endDoc();
    }
    p.endDoc();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].at(0).size(), 76u);
    EXPECT_EQ(sent[1], (PrintedDocument{{"entry 77"}}));
    EXPECT_EQ(p.documents(), sent);

    p.print("pending");
    p.reset();
    EXPECT_TRUE(p.documents().empty());
    EXPECT_TRUE(p.openDocument().empty());
    p.print("after reset");
    p.endDoc();  // the sink was forgotten too
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(p.documents().size(), 1u);
    // Removes the "after reset" document, which would otherwise stay in the shared printer.
    p.reset();
}

}  // namespace
}  // namespace le
