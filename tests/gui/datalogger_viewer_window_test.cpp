// The datalogger viewer through the renderer, on a throw-away drive C: and
// the simulated clock: a loaded day file is seen as curves, and ticking a
// channel's box with the mouse draws that channel's curve.
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "gui/caption_button.h"
#include "gui/form_window.h"
#include "gui/painted_widgets.h"
#include "platform/paths.h"
#include "shell/log_form.h"
#include "station/station.h"
#include "station_gui_fixture.h"
#include "traces/datalog2_form.h"
#include "traces/day_file_choice.h"
#include "traces/lecture_datalogger2_form.h"
#include "traces/strip_layout.h"

namespace le::gui {
namespace {

struct ViewerWindowTest : StationGuiFixture {
    ViewerWindowTest() {
        std::filesystem::create_directories(driveCRoot() / "Station" / "Stat");
        loop.setWallClock(WallTime{2015, 12, 13, 14, 0, 0});
    }

    // The station started (its main window shown, its start-up run), then
    // the window that an item of the main window's menu opens.
    void startAndOpen(MenuItem LogForm::*item) {
        station().Log().show();
        advance(1500);
        (station().Log().*item).userClick();
        advance(20);
    }

    // What a control shows, through its widget: a failure naming the
    // control when it has none (an empty text, a null image, not shown).
    template <class W>
    QString textOf(const Form& f, const Control& c) {
        W* w = widget<W>(f, c);
        if (!w) ADD_FAILURE() << c.name() << " has no widget";
        return w ? w->text() : QString();
    }
    QImage grabOf(const Form& f, const Control& c) {
        QWidget* w = widget(f, c);
        if (!w) ADD_FAILURE() << c.name() << " has no widget";
        return w ? w->grab().toImage() : QImage();
    }
    bool shownOnScreen(const Form& f, const Control& c) {
        QWidget* w = widget(f, c);
        if (!w) ADD_FAILURE() << c.name() << " has no widget";
        return w && w->isVisible();
    }
    // A click on a button's widget.
    void clickOn(const Form& f, const Control& c) {
        auto* b = widget<QPushButton>(f, c);
        if (!b) ADD_FAILURE() << c.name() << " has no button";
        if (b) b->click();
    }

    // Counts the pixels of a colour in a widget as it is shown.
    static int pixelsOf(QWidget* w, QRgb colour) {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    }

    // A record of phase 5 at minute m of the day with its LPC and LFC.
    static std::string record(int m, int lpc, int lfc) {
        char rec[256];
        std::snprintf(rec, sizeof rec,
                      "%02d:%02d:30,13/12/2015,005,%03d,%03d,000,000,000,000,000,000,041,000,1000,000,000,000,128,"
                      "000,000,000,000,000,000,000,000,000,000,000\r\n",
                      m / 60 % 24, m % 60, lpc, lfc);
        return rec;
    }

    // The station started with a day file in Stat, the viewer open with the
    // channels ticked and the file loaded, the renderer in step.
    LectureDatalogger2Form* openViewerOn(const std::string& day, std::initializer_list<int> ticked) {
        if (!writeFileAtomic(driveCRoot() / "Station" / "Stat" / "LE-1_13.12.2015.cvs", day)) return nullptr;
        startAndOpen(&LogForm::mnuDataloggerLecture);
        LectureDatalogger2Form& v = station().LectureDatalogger2();
        for (int k : ticked) v.Check1[k].setValue(1);
        if (!LoadDayFile(v, "LE-1_13.12.2015.cvs")) return nullptr;
        advance(400);  // legends and grey ramp
        return &v;
    }

    // Pixels of a grab darker than mid-grey: the ink of a text in black.
    static int inkOf(const QImage& img, QRect within) {
        int n = 0;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++n;
        return n;
    }
    // The rows of a grab that hold ink, as runs [first, last] (lines of text).
    static std::vector<std::pair<int, int>> inkRows(const QImage& img, QRect within) {
        std::vector<std::pair<int, int>> runs;
        for (int y = within.top(); y <= within.bottom(); ++y) {
            if (inkOf(img, QRect(within.left(), y, within.width(), 1)) == 0) continue;
            if (!runs.empty() && runs.back().second == y - 1) runs.back().second = y;
            else runs.push_back({y, y});
        }
        return runs;
    }
};

TEST_F(ViewerWindowTest, ALoadedDayFileShowsAsCurvesAndATickedBoxDrawsItsChannel) {
    // An hour of phase 5 with LPC and LFC climbing; the phase ticked.
    std::string day = "13:59:30,13/12/2015\r\n \r\n";
    for (int m = 0; m < 60; ++m) day += record(14 * 60 + m, 60 + 2 * m, 30 + m);
    LectureDatalogger2Form* opened = openViewerOn(day, {0});
    ASSERT_NE(opened, nullptr);
    LectureDatalogger2Form& v = *opened;

    QWidget* w = window(v);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "  Lecture du Datalogger2");
    EXPECT_EQ(textOf<QLabel>(v, v.Label1), "13:59:30");
    EXPECT_EQ(textOf<QLabel>(v, v.Label2), "LE-1_13.12.2015.cvs");
    QWidget* curves = widget(v, v.Picture1);
    ASSERT_NE(curves, nullptr);
    EXPECT_GT(pixelsOf(curves, qRgb(0, 0, 255)), 20) << "the phase curve";
    EXPECT_EQ(pixelsOf(curves, qRgb(255, 0, 255)), 0) << "LPC is not ticked yet";

    // The user ticks LPC: the box changes after the button's release, and
    // the curve follows.
    auto* box = widget<QCheckBox>(v, v.Check1[1]);
    ASSERT_NE(box, nullptr);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
    EXPECT_EQ(v.Check1[1].value(), 1);
    advance(1);
    EXPECT_GT(pixelsOf(curves, qRgb(255, 0, 255)), 20) << "the LPC curve";

    // The open chooser's list lies in front of the curve area.
    v.mnuDownloadFiles.userClick();
    renderer->syncNow();
    QWidget* list = widget(v, v.List1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    const QPoint inside = list->geometry().center();
    ASSERT_TRUE(curves->geometry().contains(inside));
    ASSERT_EQ(list->parentWidget(), curves->parentWidget());
    QWidget* top = list->parentWidget()->childAt(inside);
    EXPECT_TRUE(top == list || list->isAncestorOf(top));
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ViewerWindowTest, AfterAZoomTheFullViewsTooltipNamesTheRecordUnderThePointer) {
    // Fifteen hours of records; row r holds minute r - 3, and row 150
    // (02:27) has LPC at 200.
    std::string day = "00:00:00,13/12/2015\r\n \r\n";
    for (int m = 0; m < 900; ++m) day += record(m, m == 147 ? 200 : 20, 0);
    LectureDatalogger2Form* opened = openViewerOn(day, {1});
    ASSERT_NE(opened, nullptr);
    LectureDatalogger2Form& v = *opened;
    QWidget* curves = widget(v, v.Picture1);
    ASSERT_NE(curves, nullptr);

    auto send = [](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // The widget's pixel of a twip coordinate of the curve area (inside its
    // border), and the pixel row of level 113.
    auto* picture = dynamic_cast<PictureWidget*>(curves);
    ASSERT_NE(picture, nullptr);
    const int border = picture->border();
    auto px = [border](double twips) { return border + static_cast<int>(twips / 15); };
    const int level113 = px(1995);

    // The user drags from record 100 (x 705) to record 201 (x 1410; 7 twips
    // a record) and lets go: the zoomed view, 100 twips a record, row 150
    // at x 5000.
    send(curves, QEvent::MouseButtonPress, {px(705), 60}, Qt::LeftButton, Qt::LeftButton);
    send(curves, QEvent::MouseMove, {px(705), 60}, Qt::NoButton, Qt::LeftButton);
    send(curves, QEvent::MouseMove, {px(1050), 100}, Qt::NoButton, Qt::LeftButton);
    send(curves, QEvent::MouseMove, {px(1410), 140}, Qt::NoButton, Qt::LeftButton);
    send(curves, QEvent::MouseButtonRelease, {px(1410), 140}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(v.view.zoomFactor, 100);
    send(curves, QEvent::MouseMove, {px(5010), level113}, Qt::NoButton, Qt::NoButton);
    renderer->syncNow();
    EXPECT_EQ(curves->toolTip(), "02:27  [113]");
    EXPECT_EQ(curves->grab().toImage().pixel(px(5000), px(14 * 56)) & 0xFFFFFF, qRgb(255, 0, 255) & 0xFFFFFF)
        << "row 150 in the zoom";

    // A click on the LFC box draws the full view: the pointer over row 150
    // and over row 720 (11:57) reads those rows.
    auto* lfc = widget<QCheckBox>(v, v.Check1[2]);
    ASSERT_NE(lfc, nullptr);
    send(lfc, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    send(lfc, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    loop.advance(1);
    send(curves, QEvent::MouseMove, {px(1050), level113}, Qt::NoButton, Qt::NoButton);
    renderer->syncNow();
    EXPECT_EQ(curves->toolTip(), "02:27  [113]");
    EXPECT_EQ(curves->grab().toImage().pixel(px(1050), px(14 * 56)) & 0xFFFFFF, qRgb(255, 0, 255) & 0xFFFFFF)
        << "row 150 in the full view";
    send(curves, QEvent::MouseMove, {px(5040), level113}, Qt::NoButton, Qt::NoButton);
    renderer->syncNow();
    EXPECT_EQ(curves->toolTip(), "11:57  [113]");
    EXPECT_EQ(textOf<QLabel>(v, v.Label13), "720");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Return in the text of the month or year box of the chooser: a text that
// names an item chooses it, as picking it does; any other text adds no item
// and changes nothing; no error either way.
TEST_F(ViewerWindowTest, ReturnInTheMonthOrYearBoxChoosesAMatchingItemAndAddsNone) {
    startAndOpen(&LogForm::mnuDataloggerLecture);
    LectureDatalogger2Form& v = station().LectureDatalogger2();
    v.mnuDownloadFiles.userClick();
    renderer->syncNow();
    auto typeAndReturn = [](QComboBox* box, const char* text) {
        box->lineEdit()->setText(QString::fromUtf8(text));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box->lineEdit(), &press);
        QCoreApplication::sendEvent(box->lineEdit(), &release);
    };
    auto* month = widget<QComboBox>(v, v.Combo1);
    auto* year = widget<QComboBox>(v, v.Combo2);
    ASSERT_NE(month, nullptr);
    ASSERT_NE(year, nullptr);
    ASSERT_NE(month->lineEdit(), nullptr);
    const int months = v.Combo1.listCount(), years = v.Combo2.listCount();

    typeAndReturn(month, "Mars");
    EXPECT_EQ(v.Combo1.listIndex(), 2);
    EXPECT_EQ(v.view.chosenMonth, 3);
    typeAndReturn(year, "2015");
    EXPECT_EQ(v.Combo2.list(v.Combo2.listIndex()), "2015");
    EXPECT_EQ(v.view.chosenYear, 2015);

    typeAndReturn(month, "Brumaire");
    typeAndReturn(year, "1799");
    renderer->syncNow();
    EXPECT_EQ(v.Combo1.listCount(), months);
    EXPECT_EQ(v.Combo2.listCount(), years);
    EXPECT_EQ(month->count(), months);
    EXPECT_EQ(year->count(), years);
    EXPECT_EQ(v.view.chosenMonth, 3);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

TEST_F(ViewerWindowTest, TheRecorderWindowShowsItsEngineAndChannels) {
    startAndOpen(&LogForm::mnuDatalogger);
    Datalog2Form& r = station().Datalog2();
    QWidget* w = window(r);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "  Datalogger (2015) type 2    (8 x Dataloggers)");
    EXPECT_EQ(textOf<QLabel>(r, r.Label15), "LE-1");
    EXPECT_EQ(textOf<QCheckBox>(r, r.Check1[11]), "PWRin (Pwe)");
    EXPECT_FALSE(shownOnScreen(r, r.Check1[12])) << "LE1 has no LFC-2 and LFC-3 probes";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The recorder window opened for LE2 while LE8 records too names LE2's day
// file on screen after a minute's pass, not the file of the last engine the
// pass went through.
TEST_F(ViewerWindowTest, TheRecorderWindowNamesTheDayFileOfItsEngine) {
    station().Log().show();
    advance(1500);
    for (int i : {7, 1}) {
        station().s.TracedLE = static_cast<Byte>(i);
        station().Log().mnuDatalogger.userClick();
        advance(20);
        clickOn(station().Datalog2(), station().Datalog2().DatalogActivation);
    }
    Datalog2Form& r = station().Datalog2();
    advance(60000);
    EXPECT_EQ(textOf<QLabel>(r, r.Label15), "LE-2");
    EXPECT_EQ(textOf<QLabel>(r, r.Label2), "C:\\Station\\Stat\\LE-2_13.12.2015.cvs");
    ASSERT_NE(window(r), nullptr);
    EXPECT_TRUE(window(r)->isVisible());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Opened from LE2's strip by a press on it and "Datalogger" in the menu
// that pops up, while LE1 records, the recorder window names LE2's day file
// as it opens: the label as seen then is the one the next minute's pass
// leaves, not the one it showed for LE1.
TEST_F(ViewerWindowTest, TheRecorderWindowNamesItsEnginesDayFileFromItsOpening) {
    station().Log().show();
    advance(1500);
    Datalog2Form& r = station().Datalog2();
    station().Log().mnuDatalogger.userClick();  // LE1, the strip in hand
    advance(20);
    clickOn(r, r.DatalogActivation);
    advance(60000);  // LE1's header
    QLabel* label = widget<QLabel>(r, r.Label2);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text().toStdString(), "C:\\Station\\Stat\\LE-1_13.12.2015.cvs");
    const QImage le1 = label->grab().toImage();

    // A press in the middle of LE2's strip; its menu's "Datalogger".
    QWidget* strips = widget(station().Log(), station().Log().Picture13);
    ASSERT_NE(strips, nullptr);
    const StripRect& strip = StripLayouts[1].erase;
    const QPoint at((strip.left + strip.right) / 2 / 15, (strip.top + strip.bottom) / 2 / 15);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (a->text() == "Datalogger" && a->isEnabled()) {
                menu->close();
                a->trigger();
                chosen = true;
                return;
            }
        menu->close();
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(strips->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strips, &press);
    processQt();
    ASSERT_TRUE(chosen) << "no menu with \"Datalogger\" popped up";
    advance(20);  // the set-up step
    EXPECT_EQ(textOf<QLabel>(r, r.Label15), "LE-2");
    EXPECT_EQ(label->text().toStdString(), "C:\\Station\\Stat\\LE-2_13.12.2015.cvs");
    const QImage atOpening = label->grab().toImage();
    EXPECT_NE(atOpening, le1) << "the label still shows LE1's file";
    keep(grabClient(r), "datalogger-opened-for-le2.png", "LE_STATION_KEEP_SCREENSHOT");

    advance(60000);  // the next pass: LE1's record
    EXPECT_EQ(label->text().toStdString(), "C:\\Station\\Stat\\LE-2_13.12.2015.cvs");
    EXPECT_EQ(label->grab().toImage(), atOpening) << "the pass shows another file than the opening did";
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The viewer's three buttons two lines high show their captions on two
// lines, each whole: as much ink as the caption drawn on one unbounded line,
// none of it on the edges of the caption's room.
TEST_F(ViewerWindowTest, TwoLineButtonCaptionsShowWhole) {
    startAndOpen(&LogForm::mnuDataloggerLecture);
    LectureDatalogger2Form& v = station().LectureDatalogger2();
    for (CommandButton* b : {&v.CalculConsommationWe, &v.EclairageLEArtificiel, &v.EclairageSolairePlusLE}) {
        auto* w = dynamic_cast<CaptionButton*>(widget(v, *b));
        ASSERT_NE(w, nullptr) << b->fullName();
        const QImage img = w->grab().toImage();
        const QRect room = w->captionRect() & img.rect();
        // Ink of the caption's room only: the button's dark edges lie outside.
        const std::vector<std::pair<int, int>> lines = inkRows(img, room);
        ASSERT_EQ(lines.size(), 2u) << b->caption();
        EXPECT_GT(lines.front().first, room.top()) << b->caption();
        EXPECT_LT(lines.back().second, room.bottom()) << b->caption();
        EXPECT_EQ(inkOf(img, QRect(room.left(), room.top(), 1, room.height())), 0) << b->caption() << ": cut on the left";
        EXPECT_EQ(inkOf(img, QRect(room.right(), room.top(), 1, room.height())), 0) << b->caption() << ": cut on the right";

        // The same caption on a button wide enough for it on one line.
        QPushButton line(QString::fromStdString(b->caption()));
        line.setFont(w->font());
        line.setPalette(w->palette());
        line.resize(QFontMetrics(w->font()).horizontalAdvance(line.text()) + 40, w->height());
        const QImage lineImg = line.grab().toImage();
        const int expected = inkOf(lineImg, lineImg.rect().adjusted(3, 3, -3, -3));
        EXPECT_NEAR(inkOf(img, room), expected, expected / 8) << b->caption() << ": every letter is drawn";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// "Activate" disables the frame "Timing": its read-outs take no input but
// keep their own colours, black on the window's lavender, not greyed.
TEST_F(ViewerWindowTest, RecorderReadOutsKeepTheirColoursAfterActivate) {
    startAndOpen(&LogForm::mnuDatalogger);
    Datalog2Form& r = station().Datalog2();
    const std::vector<Label*> titles{&r.Label4, &r.Label5, &r.Label7, &r.Label8, &r.Label10, &r.Label11};
    std::vector<QImage> before;
    for (Label* l : titles) before.push_back(grabOf(r, *l));

    clickOn(r, r.DatalogActivation);
    advance(1000);  // the clock read-out ticks
    ASSERT_FALSE(r.Frame1.enabled());
    for (std::size_t k = 0; k < titles.size(); ++k)
        EXPECT_EQ(grabOf(r, *titles[k]), before[k]) << titles[k]->caption() << " looks as before";
    for (Label* l : {&r.Label6, &r.Label9}) {
        ASSERT_FALSE(l->caption().empty());
        const QImage img = grabOf(r, *l);
        ASSERT_FALSE(img.isNull());
        EXPECT_GT(inkOf(img, img.rect()), 10) << l->caption() << ": black text";
        EXPECT_EQ(img.pixelColor(img.width() - 2, 1), QColor(192, 192, 255)) << "on lavender";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// The listing row at the bottom of the viewer, collapsed as it opens and
// again after "Cacher la Liste", lies whole inside the window under its menu
// bar: its frame's bottom edge is drawn on the grab, with the window's
// colour below it. Opened, the listing lies inside too.
TEST_F(ViewerWindowTest, ListingRowLiesWholeInsideTheWindow) {
    startAndOpen(&LogForm::mnuDataloggerLecture);
    LectureDatalogger2Form& v = station().LectureDatalogger2();
    auto* client = static_cast<FormWindow*>(window(v))->client();
    auto inside = [&](const char* state) {
        QWidget* list = widget(v, v.List2);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible()) << state;
        const QRect at(list->mapTo(client, QPoint(0, 0)), list->size());
        EXPECT_TRUE(client->rect().contains(at)) << state << ": the row ends at " << at.bottom() << ", the window at "
                                                 << client->rect().bottom();
        // On the grab: the row's bottom edge, and under it the window's own
        // colour (the row is not cut by the window's edge).
        const QImage img = grabAndKeep(v, std::string("viewer-listing-") + state);
        const int x = at.center().x();
        ASSERT_LT(at.bottom() + 1, img.height()) << state;
        EXPECT_NE(img.pixelColor(x, at.bottom()), img.pixelColor(x, at.bottom() + 1)) << state;
        EXPECT_EQ(img.pixelColor(x, at.bottom() + 1), img.pixelColor(4, img.height() - 2)) << state;
    };
    inside("collapsed");
    v.AffichageDuFichier.userClick();
    advance(20);
    inside("open");
    v.CacherLaListe.userClick();
    advance(20);
    inside("collapsed-again");
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
