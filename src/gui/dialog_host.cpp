#include "gui/dialog_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "gui/qt_convert.h"
#include "gui/window_frame.h"

namespace le::gui {

namespace {

struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;  // in the order shown, with the answer
};

ButtonSet buttonsOf(int flags) {
    using B = QMessageBox;
    switch (flags & 7) {
        case BoxOkCancel: return {{{B::Ok, AnswerOk}, {B::Cancel, AnswerCancel}}};
        case BoxAbortRetryIgnore: return {{{B::Abort, AnswerAbort}, {B::Retry, AnswerRetry}, {B::Ignore, AnswerIgnore}}};
        case BoxYesNoCancel: return {{{B::Yes, AnswerYes}, {B::No, AnswerNo}, {B::Cancel, AnswerCancel}}};
        case BoxYesNo: return {{{B::Yes, AnswerYes}, {B::No, AnswerNo}}};
        case BoxRetryCancel: return {{{B::Retry, AnswerRetry}, {B::Cancel, AnswerCancel}}};
        default: return {{{B::Ok, AnswerOk}}};
    }
}

QMessageBox::Icon iconOf(int flags) {
    switch (flags & 0x70) {
        case BoxCritical: return QMessageBox::Critical;
        case BoxQuestion: return QMessageBox::Question;
        case BoxExclamation: return QMessageBox::Warning;
        case BoxInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// A box without a title of its own carries the program's name.
QString titleOf(const ShownBox& box) {
    return box.title.empty() ? QCoreApplication::applicationName() : qs(box.title);
}

// A box as the station's code asked for it: its title, text, icon and
// buttons, the default one marked. It opens in front of every window of the
// station, the always-on-top ones included.
void dress(QMessageBox& mb, const ShownBox& box, const ButtonSet& set) {
    mb.setIcon(iconOf(box.flags));
    mb.setWindowTitle(titleOf(box));
    mb.setText(qs(box.text));
    mb.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (const auto& [b, answer] : set.buttons) mb.addButton(b);
    const std::size_t defaultIndex = (box.flags >> 8) & 3;  // default button 1, 2 or 3
    if (defaultIndex < set.buttons.size()) mb.setDefaultButton(set.buttons[defaultIndex].first);
}

}  // namespace

int showBox(ShownBox& box) {
    // A box that waits is modal: the station's code goes on once it is
    // answered.
    QMessageBox mb(QApplication::activeWindow());
    const ButtonSet set = buttonsOf(box.flags);
    dress(mb, box, set);
    mb.exec();
    const auto clicked = mb.standardButton(mb.clickedButton());
    for (const auto& [b, answer] : set.buttons)
        if (b == clicked) return answer;
    // Closed without a button: Cancel where there is one, else the only button.
    for (const auto& [b, answer] : set.buttons)
        if (answer == AnswerCancel) return answer;
    return set.buttons.size() == 1 ? set.buttons[0].second : AnswerCancel;
}

void showNotice(const ShownBox& box) {
    // It takes the user's input to itself until OK, as a box that waits
    // does, but nothing waits for it: the box goes when OK is pressed, and
    // the window that was active when it opened is active again (once the
    // window manager has done what it does as a window closes).
    // The box is a window of its own: it outlives the window it was raised
    // over (a dialog that closes meanwhile does not take it along).
    QPointer<QWidget> owner = QApplication::activeWindow();
    auto* mb = new QMessageBox();
    mb->setAttribute(Qt::WA_DeleteOnClose);
    mb->setWindowModality(Qt::ApplicationModal);
    dress(*mb, box, buttonsOf(box.flags));
    QObject::connect(mb, &QDialog::finished, [owner] {
        QTimer::singleShot(0, [owner] {
            if (owner && owner->isVisible() && !QApplication::activeModalWidget()) owner->activateWindow();
        });
    });
    mb->show();
    // It takes the keyboard when the station has it: a window manager that
    // keeps a new window from taking the activation from the window the
    // user clicked last (the login pane clicked just before) would leave it
    // without, and then no window of the station could take a key or the
    // first click. Another program the user works in keeps the keyboard.
    if (owner) {
        mb->activateWindow();
        activateForUser(mb);
    }
}

}  // namespace le::gui
