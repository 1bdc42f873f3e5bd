// A box that asks on the screen (the real Qt widgets, offscreen): it shows
// its title, text, icon and buttons, the default one marked, in front of
// every window without Qt's own modality; the call that raised it returned
// before it showed, and what follows the answer runs only when the user
// clicks one of its buttons (or closes it: Cancel where it has one, else its
// only button). While it stands the other windows refuse the user's clicks,
// but a stop's. Raised while a pop-up menu is open, it comes up once the
// menu has closed and still waits for the user's click.
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "menu_form_fixture.h"
#include "platform/modal_stack.h"

namespace le::gui {
namespace {

struct AskingBoxRenderTest : MenuFormFixture {
    // The box as the user sees it, kept where LE_STATION_KEEP_GRABS says.
    static QImage grabKept(QWidget* box, const std::string& name) {
        const QImage img = box->grab().toImage();
        if (const char* dir = std::getenv("LE_STATION_KEEP_GRABS"))
            img.save(QString::fromStdString((std::filesystem::path(dir) / (name + ".png")).string()), "PNG");
        return img;
    }

    std::vector<int> answers;
};

TEST_F(AskingBoxRenderTest, ItShowsItsButtonsAndOnlyTheUsersAnswerReachesWhatFollows) {
    using B = QMessageBox;
    struct Case {
        const char* name;
        int flags;
        std::vector<B::StandardButton> buttons;  // in the order shown
        B::StandardButton defaultButton;
        B::Icon icon;
        B::StandardButton clicked;  // NoButton: the box closed without one
        int answer;
    };
    const Case cases[] = {
        {"Yes and No, No the default", BoxYesNo + BoxQuestion + BoxDefaultButton2, {B::Yes, B::No}, B::No,
         B::Question, B::No, AnswerNo},
        {"Yes and No, Yes clicked", BoxYesNo, {B::Yes, B::No}, B::Yes, B::NoIcon, B::Yes, AnswerYes},
        {"OK and Cancel", BoxOkCancel + BoxExclamation + BoxDefaultButton2, {B::Ok, B::Cancel}, B::Cancel,
         B::Warning, B::Ok, AnswerOk},
        {"Yes and No, closed without a button", BoxYesNo + BoxQuestion, {B::Yes, B::No}, B::Yes, B::Question,
         B::NoButton, AnswerCancel},
        {"OK alone, read before what follows, closed", BoxExclamation, {B::Ok}, B::Ok, B::Warning, B::NoButton,
         AnswerOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        form.stops = form.others = 0;
        Ask("Are you sure you want to exit the program!", c.flags, " Warning!",
            [this](int a) { answers.push_back(a); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        processQt();
        QPointer<QMessageBox> box = shownBox();
        ASSERT_FALSE(box.isNull()) << "no box on the screen";
        EXPECT_EQ(box->windowTitle(), " Warning!");
        EXPECT_EQ(box->text(), "Are you sure you want to exit the program!");
        EXPECT_EQ(box->icon(), c.icon);
        std::vector<B::StandardButton> shown;
        for (QAbstractButton* b : box->buttons()) {
            EXPECT_TRUE(b->isVisible());
            shown.push_back(box->standardButton(b));
        }
        std::sort(shown.begin(), shown.end());
        std::vector<B::StandardButton> want = c.buttons;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(shown, want);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
        EXPECT_EQ(box->windowModality(), Qt::NonModal) << "Qt's own modality drops a stop's click";
        EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
        const QImage seen = grabKept(box, std::string("asking-box-") + std::to_string(&c - cases));
        EXPECT_FALSE(seen.isNull());
        EXPECT_TRUE(ModalStack::standing());

        // The other window refuses a click but the stop's; time goes on and
        // nothing answers the box but the user.
        clickOn(form.Other);
        clickOn(form.Stop);
        EXPECT_EQ(form.others, 0);
        EXPECT_EQ(form.stops, 1);
        loop.advance(10 * 60 * 1000);
        processQt();
        EXPECT_TRUE(answers.empty()) << "answered without the user";
        ASSERT_FALSE(box.isNull());
        EXPECT_TRUE(box->isVisible());

        if (c.clicked == B::NoButton)
            box->close();
        else
            QTest::mouseClick(box->button(c.clicked), Qt::LeftButton);
        processQt();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_TRUE(box.isNull() || !box->isVisible()) << "the box stays after its answer";
        EXPECT_FALSE(ModalStack::standing());
        clickOn(form.Other);
        EXPECT_EQ(form.others, 1) << "the window refuses clicks once the box went";
    }
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

// Raised while a pop-up menu is open, the box stands at once (the menu's
// other items grey, the window refuses its clicks) but comes up only once
// the menu has closed, and then waits for the user's click: closing the
// menu answers nothing.
TEST_F(AskingBoxRenderTest, RaisedUnderAnOpenMenuItWaitsForTheUsersClick) {
    QPointer<QMenu> menu = popUp();
    ASSERT_FALSE(menu.isNull()) << "the menu did not open";

    Ask("Reset the H-Lamp counter of LE-2? A reset cannot be undone.", BoxYesNo + BoxQuestion + BoxDefaultButton2,
        " Warning!", [this](int a) { answers.push_back(a); });
    processQt();
    loop.advance(5000);
    processQt();
    EXPECT_TRUE(answers.empty()) << "answered while the menu was open";
    EXPECT_EQ(shownBox(), nullptr) << "the box came up over the open menu";
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible()) << "the box took the menu down";
    EXPECT_TRUE(ModalStack::standing());

    menu->close();
    // It is looked for again a few milliseconds after the menu closed.
    for (int k = 0; k < 100 && !shownBox(); ++k) QTest::qWait(10);
    QPointer<QMessageBox> box = shownBox();
    ASSERT_FALSE(box.isNull()) << "the box did not come up once the menu closed";
    loop.advance(5000);
    processQt();
    EXPECT_TRUE(answers.empty()) << "answered without the user's click";
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    processQt();
    EXPECT_EQ(answers, std::vector<int>{AnswerYes});
    EXPECT_FALSE(ModalStack::standing());
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
