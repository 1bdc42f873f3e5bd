// The renderer on Qt's offscreen platform: windows and controls where the
// twips say, in their colours, kept in step with the objects, and the user's
// input reaching the controls' events.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "gui_test_support.h"
#include "platform/modal_stack.h"
#include "platform/picture_box.h"

namespace le::gui {
namespace {

class BenchForm : public Form {
public:
    BenchForm() : Form("Bench") {
        setCaption("Bench window");
        move(1500, 750, 6000, 4500);  // 400 x 300 pixels
        Label1.move(150, 150, 1500, 300);
        Label1.setCaption("Hi");
        Label1.setBackColor(ColorRed);
        Command1.move(150, 600, 1500, 450);
        Command1.setCaption("Go");
        Check1.move(150, 1200, 1500, 300);
        Check1.setCaption("Check");
        Check1.setBackColor(ColorYellow);
        List1.move(150, 1650, 2400, 1200);
        for (const char* item : {"one\t1", "two\t2", "three\t3"}) List1.addItem(item);
        Picture1.move(3000, 150, 1500, 1500);
        Picture1.setBackColor(ColorWhite);
        Picture1.line(0, 300, 1485, 300, ColorBlack);
        VScroll1.move(4800, 150, 255, 1500);
        VScroll1.setRange(255, 0);  // top is 255
        VScroll1.setValue(200);
    }
    Label Label1{this, "Label1"};
    CommandButton Command1{this, "Command1"};
    CheckBox Check1{this, "Check1"};
    ListBox List1{this, "List1"};
    PictureBox Picture1{this, "Picture1"};
    VScrollBar VScroll1{this, "VScroll1"};
    ControlArray<Label> Cells{this, "Cells"};
    Timer Follow{this, "Follow"};
};

struct RendererTest : RendererFixture {
    void SetUp() override {
        form.show();
        renderer->syncNow();
    }
    BenchForm form;
};

TEST_F(RendererTest, ShownFormIsAWindowWithItsControlsInPlaceAndColour) {
    QWidget* w = window(form);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Bench window");
    EXPECT_EQ(w->size(), QSize(400, 300));
    EXPECT_EQ(w->pos(), QPoint(100, 50));

    auto* label = widget<QLabel>(form, form.Label1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(widget<QPushButton>(form, form.Command1)->geometry(), QRect(10, 40, 100, 30));
    EXPECT_EQ(widget<QListWidget>(form, form.List1)->count(), 3);

    const QImage img = grabClient(form);
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "le-station-renderer-test.png";
    ASSERT_TRUE(img.save(QString::fromStdString(png.string()), "PNG"));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    std::filesystem::remove(png);

    EXPECT_EQ(img.pixelColor(105, 25), QColor(255, 0, 0)) << "label's back colour";
    EXPECT_EQ(img.pixelColor(105, 95), QColor(255, 255, 0)) << "check box's back colour";
    // The picture's canvas lies inside its 2-pixel border: canvas row 20 is
    // window row 10 + 2 + 20.
    EXPECT_EQ(img.pixelColor(200 + 2 + 50, 32), QColor(0, 0, 0)) << "line drawn on the picture";
    EXPECT_EQ(img.pixelColor(200 + 2 + 50, 40), QColor(255, 255, 255)) << "picture's back colour";
    EXPECT_EQ(img.pixelColor(300, 250), QColor(212, 208, 200)) << "window's button-face background";
}

TEST_F(RendererTest, PropertyChangesAndNewDrawingShowAfterTheNextSync) {
    form.Label1.setCaption("Changed");
    form.Label1.setBackColor(ColorGreen);
    form.Label1.move(300, 150, 1500, 300);
    form.Command1.setVisible(false);
    form.Picture1.box(0, 600, 1485, 900, ColorRed, true);
    form.setCaption("Renamed");
    processQt();

    auto* label = widget<QLabel>(form, form.Label1);
    EXPECT_EQ(label->text(), "Changed");
    EXPECT_EQ(label->geometry().topLeft(), QPoint(20, 10));
    EXPECT_FALSE(widget<QPushButton>(form, form.Command1)->isVisible());
    EXPECT_EQ(window(form)->windowTitle(), "Renamed");
    const QImage img = grabClient(form);
    EXPECT_EQ(img.pixelColor(115, 25), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(200 + 2 + 50, 10 + 2 + 50), QColor(255, 0, 0));
}

// A sync applies the controls changed since the last one without a look at
// the others; a control that comes while the window is shown is found too,
// with the changes made in the same breath to the ones already there.
TEST_F(RendererTest, ChangedAndNewControlsShowAfterTheNextSync) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string text = "Round " + std::to_string(round);
        form.Label1.setCaption(text);
        if (round == 1) {
            Label& cell = form.Cells.add(0);
            cell.move(150, 3000, 1500, 300);
            cell.setCaption("New cell");
        }
        if (round == 2) form.Cells[0].setCaption("Cell again");
        processQt();
        EXPECT_EQ(widget<QLabel>(form, form.Label1)->text(), QString::fromStdString(text));
        if (round >= 1) {
            auto* cell = widget<QLabel>(form, form.Cells[0]);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(cell->text(), round == 1 ? "New cell" : "Cell again");
        }
    }
}

// A hidden window is not brought in step while hidden (its state is kept),
// and shows every change, drawings included, when it comes back.
TEST_F(RendererTest, HiddenWindowCatchesUpWhenShownAgain) {
    auto* label = widget<QLabel>(form, form.Label1);
    form.hide();
    processQt();
    form.Label1.setCaption("While hidden");
    form.Picture1.box(0, 600, 1485, 900, ColorRed, true);
    form.setCaption("Hidden title");
    renderer->syncNow();
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(window(form)->windowTitle(), "Bench window");

    form.show();
    processQt();
    EXPECT_EQ(label->text(), "While hidden");
    EXPECT_EQ(window(form)->windowTitle(), "Hidden title");
    EXPECT_EQ(grabClient(form).pixelColor(200 + 2 + 50, 10 + 2 + 50), QColor(255, 0, 0));
}

// A picture shows again only what was drawn on it since the last sync:
// after every kind of drawing (and a clear, which takes back what was
// drawn) the screen holds exactly the picture's image, also when the
// whole widget is painted again.
TEST_F(RendererTest, WhatIsDrawnOnAPictureReachesTheScreenAndNothingIsLeftBehind) {
    PictureBox& pic = form.Picture1;
    auto* w = widget(form, pic);
    ASSERT_NE(w, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"line", [&] { pic.line(0, 0, 1400, 1400, ColorRed); }},
        {"box and point", [&] {
             pic.box(300, 150, 600, 450, ColorCyan, true);
             pic.pset(1200, 150, ColorBlack);
         }},
        {"text", [&] {
             pic.setCurrentX(150);
             pic.setCurrentY(900);
             pic.print("LE1");
         }},
        {"clear", [&] { pic.cls(); }},
        {"after the clear", [&] { pic.line(1400, 0, 0, 1400, ColorGreen); }},
        {"back colour", [&] { pic.setBackColor(ColorYellow); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        processQt();
        // The image starts at the inner corner; what lies under the border
        // is hidden.
        const QRect inner(0, 0, w->width() - 4, w->height() - 4);
        const QImage image = pic.canvas().image().copy(inner);
        const QImage shown = onScreen(form, *w).copy(inner.translated(2, 2)).convertToFormat(image.format());
        EXPECT_EQ(shown, image);
        // The widget's copy is whole, not only its repainted parts.
        w->repaint();
        EXPECT_EQ(onScreen(form, *w).copy(inner.translated(2, 2)).convertToFormat(image.format()), image);
    }
}

// A picture with nothing drawn on it is shown by its back colour alone: the
// renderer makes no pixels for it, and a new back colour and what is drawn
// on it later reach the screen as for any picture.
class BlankPictureForm : public Form {
public:
    BlankPictureForm() : Form("Blank") {
        move(1500, 750, 3000, 3000);
        Picture1.move(150, 150, 1500, 1500);  // 100 x 100 pixels, a border of 2
        Picture1.setBorderStyle(1);
        Picture1.setBackColor(ColorYellow);
    }
    PictureBox Picture1{this, "Picture1"};
};

TEST_F(RendererTest, ABlankPictureIsShownByItsBackColourWithoutPixelsUntilDrawnOn) {
    BlankPictureForm blank;
    blank.show();
    processQt();
    auto* w = widget(blank, blank.Picture1);
    ASSERT_NE(w, nullptr);
    const Canvas& canvas = blank.Picture1.canvas();
    EXPECT_TRUE(canvas.blank());
    EXPECT_EQ(onScreen(blank, *w).pixelColor(2 + 50, 2 + 50), QColor(255, 255, 0));

    blank.Picture1.setBackColor(ColorCyan);
    processQt();
    EXPECT_TRUE(canvas.blank());
    EXPECT_EQ(onScreen(blank, *w).pixelColor(2 + 50, 2 + 50), QColor(0, 255, 255));

    blank.Picture1.line(0, 0, 1485, 1485, ColorRed);
    processQt();
    EXPECT_FALSE(canvas.blank());
    const QImage shown = onScreen(blank, *w);
    EXPECT_EQ(shown.pixelColor(2 + 40, 2 + 40), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(2 + 60, 2 + 20), QColor(0, 255, 255));
}

// The hook before the first window runs once, before that window's widgets
// exist (the station waits there for its font configuration).
TEST_F(RendererTest, TheHookBeforeTheFirstWindowRunsOnceBeforeItIsMade) {
    // A renderer that has made no window yet.
    renderer.reset();
    renderer = std::make_unique<Renderer>();
    int calls = 0;
    bool windowThen = true;
    renderer->beforeFirstWindow = [&] {
        ++calls;
        windowThen = window(form) != nullptr;
    };
    form.hide();
    form.show();
    BlankPictureForm second;
    second.show();
    processQt();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(windowThen);
    EXPECT_NE(window(form), nullptr);
    EXPECT_NE(window(second), nullptr);
}

// A sync with nothing changed leaves the widgets alone, and a drawing alone
// (no property of any control changed) still reaches the screen.
TEST_F(RendererTest, DrawingAloneReachesTheScreenAndAnIdleSyncChangesNothing) {
    auto* label = widget<QLabel>(form, form.Label1);
    label->setText("touched by Qt only");  // would be put back by a walk over the controls
    renderer->syncNow();
    EXPECT_EQ(label->text(), "touched by Qt only");
    form.Picture1.box(0, 600, 1485, 900, ColorRed, true);
    renderer->syncNow();
    EXPECT_EQ(grabClient(form).pixelColor(200 + 2 + 50, 10 + 2 + 50), QColor(255, 0, 0));
    EXPECT_EQ(label->text(), "touched by Qt only");
}

TEST_F(RendererTest, ClicksOnButtonsAndTicksReachTheControls) {
    int clicks = 0, ticks = 0;
    form.Command1.onClick = [&] {
        ++clicks;
        form.Label1.setCaption("clicked");
    };
    form.Check1.onClick = [&] { ++ticks; };
    widget<QPushButton>(form, form.Command1)->click();
    widget<QCheckBox>(form, form.Check1)->click();
    processQt();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(widget<QLabel>(form, form.Label1)->text(), "clicked");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(form.Check1.value(), 1);
    EXPECT_EQ(widget<QCheckBox>(form, form.Check1)->checkState(), Qt::Checked);

    // A disabled control gets nothing, whatever Qt does.
    form.Check1.setEnabled(false);
    processQt();
    form.Check1.userClick();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(widget<QCheckBox>(form, form.Check1)->isEnabled());
}

// A user's action counts as something happened for the poll timers, even
// when no handler runs: a label that a poll keeps in line with a bar follows
// the user's click on the bar's arrow.
TEST_F(RendererTest, APollFollowsWhatTheUserSetWithoutAHandler) {
    form.Follow.setPoll(Timer::Poll::Display);
    form.Follow.onTimer = [this] { form.Label1.setCaption(std::to_string(form.VScroll1.value())); };
    form.Follow.setInterval(100);
    form.Follow.goLive();  // the bench window is not loaded through a slot
    loop.advance(200);
    ASSERT_EQ(form.Label1.caption(), "200");
    ASSERT_FALSE(loop.nextWakeMs().has_value()) << "the poll is up to date: nothing to wake for";

    widget<QScrollBar>(form, form.VScroll1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    processQt();
    ASSERT_TRUE(loop.nextWakeMs().has_value()) << "the user's action gives the poll a tick to make";
    loop.advanceTo(*loop.nextWakeMs());
    renderer->syncNow();
    EXPECT_EQ(widget<QLabel>(form, form.Label1)->text(), "199");
    form.Follow.setEnabled(false);
}

TEST_F(RendererTest, ListSelectionAndReversedScrollBarGoThroughTheControl) {
    int listClicks = 0, changes = 0;
    form.List1.onClick = [&] { ++listClicks; };
    form.VScroll1.onChange = [&] { ++changes; };

    widget<QListWidget>(form, form.List1)->setCurrentRow(2);
    processQt();
    EXPECT_EQ(form.List1.listIndex(), 2);
    EXPECT_EQ(listClicks, 1);

    // Min 255 above Max 0: Qt's range is negated so that the bar's top is 255.
    auto* bar = widget<QScrollBar>(form, form.VScroll1);
    EXPECT_EQ(bar->minimum(), -255);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), -200);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the down arrow
    processQt();
    EXPECT_EQ(form.VScroll1.value(), 199);
    EXPECT_EQ(changes, 1);

    form.List1.setListIndex(0);
    form.VScroll1.setValue(10);
    processQt();
    EXPECT_EQ(widget<QListWidget>(form, form.List1)->currentRow(), 0);
    EXPECT_EQ(bar->value(), -10);
}

TEST_F(RendererTest, MouseOnAPictureGivesTwipsInsideItsBorderThenClick) {
    std::vector<MouseEvent> downs, ups;
    int clicks = 0;
    form.Picture1.onMouseDown = [&](const MouseEvent& e) { downs.push_back(e); };
    form.Picture1.onMouseUp = [&](const MouseEvent& e) { ups.push_back(e); };
    form.Picture1.onClick = [&] { ++clicks; };
    QWidget* pic = widget(form, form.Picture1);
    ASSERT_NE(pic, nullptr);
    const QPointF at(12, 7);
    QMouseEvent press(QEvent::MouseButtonPress, at, pic->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pic->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::ShiftModifier);
    QCoreApplication::sendEvent(pic, &press);
    QCoreApplication::sendEvent(pic, &release);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 2);
    EXPECT_EQ(downs[0].shift, 1);
    EXPECT_DOUBLE_EQ(downs[0].x, 150);  // (12 - 2) pixels
    EXPECT_DOUBLE_EQ(downs[0].y, 75);
    EXPECT_EQ(ups.size(), 1u);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RendererTest, ErrorOfAUserEventHandlerIsReportedNotThrownIntoQt) {
    form.Command1.onClick = [] { throw RuntimeError(ErrSubscript, "Subscript out of range"); };
    widget<QPushButton>(form, form.Command1)->click();
    ASSERT_EQ(handlerErrors.size(), 1u);
    EXPECT_NE(handlerErrors[0].find("Command1"), std::string::npos);
}

class MenuForm : public Form {
public:
    MenuForm() : Form("MenuForm") {
        mnuFile.setCaption("File");
        mnuOpen.setCaption("Open");
        mnuSep.setCaption("-");
        mnuQuit.setCaption("Quit");
        mnuQuit.setChecked(true);
        mnuPop.setCaption("Pop");
        mnuPop.setVisible(false);  // used as a pop-up only
        mnuPopItem.setCaption("Do it");
    }
    MenuItem mnuFile{this, "mnuFile"};
    MenuItem mnuOpen{this, "mnuOpen", -1, &mnuFile};
    MenuItem mnuSep{this, "mnuSep", -1, &mnuFile};
    MenuItem mnuQuit{this, "mnuQuit", -1, &mnuFile};
    MenuItem mnuPop{this, "mnuPop"};
    MenuItem mnuPopItem{this, "mnuPopItem", -1, &mnuPop};
};

TEST_F(RendererFixture, MenusFollowTheItemsAndOpeningOneRaisesItsClick) {
    MenuForm form;
    form.show();
    renderer->syncNow();
    FormView* view = renderer->viewOf(form);
    auto* bar = static_cast<FormWindow*>(window(form))->menuBar();
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "File");
    EXPECT_FALSE(bar->actions()[1]->isVisible());
    EXPECT_TRUE(view->actionOf(form.mnuSep)->isSeparator());
    EXPECT_TRUE(view->actionOf(form.mnuQuit)->isChecked());

    // Opening "File" runs its Click, which may untick an item before it shows.
    int fileClicks = 0, quits = 0;
    form.mnuFile.onClick = [&] {
        ++fileClicks;
        form.mnuQuit.setChecked(false);
        form.mnuOpen.setEnabled(false);
    };
    form.mnuQuit.onClick = [&] { ++quits; };
    QMenu* file = view->actionOf(form.mnuFile)->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    EXPECT_EQ(fileClicks, 1);
    EXPECT_FALSE(view->actionOf(form.mnuQuit)->isChecked());
    EXPECT_FALSE(view->actionOf(form.mnuOpen)->isEnabled());
    view->actionOf(form.mnuQuit)->trigger();
    EXPECT_EQ(quits, 1);

    // A pop-up opens at the pointer, and the call returns while it stands
    // (no loop of its own holds the handler that popped it up); choosing its
    // item later runs the item's Click.
    int done = 0;
    form.mnuPopItem.onClick = [&] { ++done; };
    form.popupMenu(form.mnuPop);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "the pop-up is not open once the call returned";
    EXPECT_EQ(done, 0);
    popup->actions().at(0)->trigger();
    popup->close();
    EXPECT_EQ(done, 1);
}

struct SlotForm : Form {
    SlotForm() : Form("SlotForm") { Command1.setCaption("Close"); }
    CommandButton Command1{this, "Command1"};
};

// A modal window stands in front, kept on top, and holds the other windows'
// input until it closes (without Qt's own modality, which would hold a stop
// marked reachable too): a click on another window's button, even as the
// window gets it from the screen, reaches nothing and does not show the
// button pressed; the modal window's own button takes its click. Its show
// returns at once: nothing waits for it.
TEST_F(RendererFixture, ModalFormBlocksTheOtherWindowsUntilItCloses) {
    FormSlot<SlotForm> other("Other", [] { return std::make_shared<SlotForm>(); });
    int otherClicks = 0;
    other().Command1.onClick = [&] { ++otherClicks; };
    other().show();
    SlotForm dialog;
    dialog.runLoad();
    int ownClicks = 0;
    dialog.Command1.onClick = [&] { ++ownClicks; };
    dialog.showModal();
    EXPECT_EQ(loop.nowMs(), 0) << "the show waited";
    processQt();
    QWidget* w = window(dialog);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* button = widget<QPushButton>(other(), other().Command1);
    QWindow* screenWindow = window(other())->windowHandle();
    const QPoint at = screenWindow->mapFromGlobal(button->mapToGlobal(button->rect().center()));
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, at);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, at);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>(dialog, dialog.Command1), Qt::LeftButton);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(ownClicks, 1);
    dialog.hide();
    processQt();
    EXPECT_FALSE(window(dialog)->isVisible());
    // Closed, it holds nothing.
    QTest::mouseClick(widget<QPushButton>(other(), other().Command1), Qt::LeftButton);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_TRUE(handlerErrors.empty());
}

TEST_F(RendererFixture, UnloadedWindowGoesAwayEvenFromItsOwnButton) {
    FormSlot<SlotForm> slot("SlotForm", [] { return std::make_shared<SlotForm>(); });
    slot().Command1.onClick = [&] { slot().unloadMe(); };
    slot().show();
    renderer->syncNow();
    ASSERT_NE(window(slot()), nullptr);
    QPointer<QWidget> top = window(slot());
    widget<QPushButton>(slot(), slot().Command1)->click();
    EXPECT_FALSE(slot.loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull());

    // Loaded again, it is a new window from its design state.
    slot().show();
    renderer->syncNow();
    EXPECT_NE(window(slot()), nullptr);
}

// A window's button whose handler waits (a start waiting for its read) while
// the user's click on another window unloads the first one ("Stop All LE"
// closing the timed-operation dialog): the pump of the wait deletes what was
// deferred, yet the window and its view stay until the handler has ended,
// and go then. Under the sanitizers a view freed under its handler is a
// use after free.
TEST_F(RendererFixture, AWindowUnloadedWhileItsOwnHandlerWaitsGoesOnlyOnceItEnds) {
    FormSlot<SlotForm> slot("SlotForm", [] { return std::make_shared<SlotForm>(); });
    FormSlot<SlotForm> other("Other", [] { return std::make_shared<SlotForm>(); });
    bool waited = false;
    QPointer<QWidget> top;
    QPointer<QObject> view;
    other().Command1.onClick = [&] { slot.unload(); };
    slot().Command1.onClick = [&] {
        // The wait's pump: the other window's button is clicked, then Qt's
        // deferred deletions run as a pump on the real clock runs them.
        widget<QPushButton>(other(), other().Command1)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waited = true;
        EXPECT_FALSE(top.isNull()) << "the window was deleted under its own handler";
        EXPECT_FALSE(view.isNull()) << "the window's view was deleted under its own handler";
    };
    slot().show();
    other().show();
    renderer->syncNow();
    top = window(slot());
    view = renderer->viewOf(slot());
    ASSERT_FALSE(top.isNull());
    widget<QPushButton>(slot(), slot().Command1)->click();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(slot.loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull()) << "the window stayed after its handler ended";
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(handlerErrors.empty());
}

// A box that only tells (OK) stands in front, modal to the user, but the
// code that raised it goes on at once. It outlives the window it was raised
// over (here unloaded while the box stands); OK closes it.
TEST_F(RendererFixture, ABoxThatTellsHoldsNotTheCodeThatRaisedIt) {
    FormSlot<SlotForm> slot("SlotForm", [] { return std::make_shared<SlotForm>(); });
    slot().show();
    renderer->syncNow();
    window(slot())->activateWindow();
    processQt();

    const int answer = MsgBox("Reading the settings on LE2 failed: its board did not reply ! ",
                              BoxExclamation + BoxOkOnly, " Warning ! ");
    EXPECT_EQ(answer, AnswerOk);
    processQt();
    QPointer<QMessageBox> box = shownBox();
    ASSERT_FALSE(box.isNull()) << "no box in front";
    // In front of every window, holding their input (the stops excepted)
    // by the platform's rule, not by Qt's own modality.
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_TRUE(ModalStack::boxInFront(Dialogs::instance().shown().back().serial));
    EXPECT_TRUE(slot().heldByModal());
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->windowTitle(), " Warning ! ");
    EXPECT_EQ(box->text(), "Reading the settings on LE2 failed: its board did not reply ! ");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);

    slot().unloadMe();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processQt();
    ASSERT_FALSE(box.isNull()) << "the box went with the window it was raised over";
    EXPECT_TRUE(box->isVisible());

    box->button(QMessageBox::Ok)->click();
    processQt();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "the box stays after OK";
    EXPECT_FALSE(ModalStack::standing());
}

}  // namespace
}  // namespace le::gui
