// The fonts made ready at start-up on a thread of their own: the thread
// ends whether or not Qt's application came (a program that stops before
// must not hang), and with the application there it fills Qt's font
// database while the main thread lays out its first text, as the first
// window does.
#include <QFontMetrics>

#include "gui/font_preparation.h"
#include "gui/qt_convert.h"
#include "gui_test_support.h"

namespace le::gui {
namespace {

TEST(FontPreparationTest, EndsWithoutTheApplication) {
    FontPreparation fonts;  // never told the application exists
    fonts.awaitConfiguration();
    fonts.finish();  // joins the thread: a hang fails the test by its time limit
}

TEST(FontPreparationTest, FillsQtsFontsAlongsideTheFirstTextLaidOut) {
    FontPreparation fonts;
    testApplication();
    fonts.applicationMade();
    fonts.awaitConfiguration();
    const QFontMetrics metrics(defaultFont());
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("LE1")), 0);
    EXPECT_GT(metrics.height(), 0);
    fonts.finish();
}

}  // namespace
}  // namespace le::gui
