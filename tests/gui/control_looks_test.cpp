// How controls look and take input through the renderer (offscreen), on
// grabs of the real Qt widgets: a password box shows its password character,
// a disabled frame takes no input for what it holds but leaves its look.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "gui_test_support.h"

namespace le::gui {
namespace {

class LooksForm : public Form {
public:
    LooksForm() : Form("Looks") {
        move(1500, 750, 6000, 4500);
        First.move(150, 150, 1500, 450);  // first in tab order: the focus is here
        First.setCaption("First");
        Secret.move(150, 900, 1800, 375);
        Secret.setPasswordChar('*');
        Plain.move(150, 1500, 1800, 375);
        Frame1.move(2400, 150, 3000, 2400);
        Frame1.setCaption("Frame");
        Inside.setContainer(&Frame1);
        Inside.move(240, 480, 1500, 450);
        Inside.setCaption("Inside");
        Note.setContainer(&Frame1);
        Note.move(240, 1200, 1500, 255);
        Note.setCaption("a read-out");
    }
    CommandButton First{this, "First"};
    TextBox Secret{this, "Secret"};
    TextBox Plain{this, "Plain"};
    Frame Frame1{this, "Frame1"};
    CommandButton Inside{this, "Inside"};
    Label Note{this, "Note"};
};

struct ControlLooksTest : RendererFixture {
    void SetUp() override {
        form.show();
        renderer->syncNow();
    }
    // A press and a release of the left button where the user points at the
    // middle of a control: to the widget found there.
    void clickAt(const Control& c) {
        QWidget* client = static_cast<FormWindow*>(window(form))->client();
        QWidget* w = widget(form, c);
        const QPoint at = w->mapTo(client, w->rect().center());
        QWidget* target = client->childAt(at);
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(client, at);
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        processQt();
    }
    LooksForm form;
};

TEST_F(ControlLooksTest, PasswordBoxShowsItsPasswordCharacter) {
    form.Secret.setText("abc");
    form.Plain.setText("***");
    renderer->syncNow();
    auto* secret = widget<QLineEdit>(form, form.Secret);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(secret->displayText(), "***");
    EXPECT_EQ(secret->grab().toImage(), widget(form, form.Plain)->grab().toImage())
        << "\"abc\" shows as the three stars of a plain box";

    // Without its password character the box shows what it holds.
    form.Secret.setPasswordChar(0);
    renderer->syncNow();
    EXPECT_EQ(secret->displayText(), "abc");
}

TEST_F(ControlLooksTest, DisabledFrameBlocksInputButKeepsTheLookOfWhatItHolds) {
    int clicks = 0;
    form.Inside.onClick = [&] { ++clicks; };
    clickAt(form.Inside);
    ASSERT_EQ(clicks, 1);
    const QImage button = widget(form, form.Inside)->grab().toImage();
    const QImage note = widget(form, form.Note)->grab().toImage();

    form.Frame1.setEnabled(false);
    renderer->syncNow();
    EXPECT_EQ(widget(form, form.Inside)->grab().toImage(), button) << "the button is not greyed";
    EXPECT_EQ(widget(form, form.Note)->grab().toImage(), note) << "the label is not greyed";
    clickAt(form.Inside);
    EXPECT_EQ(clicks, 1) << "the click did not reach the button";

    // A control brought to the front stays behind the frame's cover.
    form.Inside.bringToFront();
    renderer->syncNow();
    clickAt(form.Inside);
    EXPECT_EQ(clicks, 1);

    form.Frame1.setEnabled(true);
    renderer->syncNow();
    clickAt(form.Inside);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(handlerErrors.empty()) << handlerErrors.front();
}

}  // namespace
}  // namespace le::gui
